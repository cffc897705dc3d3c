// The window's icons: resource names ("ICON", "SMALL_ICON") mapped to image files of the data tree,
// decoded and set on the window.
#pragma once

#include "platform/window/window.h"

namespace zolt::awt {

// The data file behind an icon resource name; null for a name that has none.
const char16_t* iconFileOf(const char16_t* resourceName);

// Sets the icon of the first name whose file can be read and decoded; false when none could.
bool setWindowIcon(platform::window::Window* window, const char16_t* largeName, const char16_t* smallName);

} // namespace zolt::awt

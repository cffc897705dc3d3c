// Opens a data file of lines by its name: a name ending in "dat" is a byte file of unkeyed lines, any
// other a Japanese text file. The map reader and the stage list read their files through it.
#pragma once

#include "foundation/file_reader.h"

#include <memory>

namespace vesk::action::stage {

// FileNotFoundException with the path when no such file exists, and with the reason as well when a
// folder or a FIFO has its name.
std::unique_ptr<zolt::io::FileReader> openLineFile(const char16_t* path);
// True when something of the path's name exists, a file or not.
bool exists(const char16_t* path);

} // namespace vesk::action::stage

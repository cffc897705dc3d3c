// The texts of the window's boxes that show two numbers: a lead-in, the first, ", ", the second, ")".
#pragma once

#include "foundation/zstring.h"

namespace zolt::awt {

inline ZString pairText(const char16_t* leadIn, int first, int second) {
    ZString text(leadIn);
    text += first;
    text += u", ";
    text += second;
    text += u")";
    return text;
}

} // namespace zolt::awt

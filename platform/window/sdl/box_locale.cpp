#include "platform/window/sdl/box_locale.h"

#include <clocale>
#include <cstdlib>
#include <langinfo.h>
#include <locale.h>
#include <string_view>

namespace platform::window::sdl {
namespace {

constexpr const char* utf8Locale = "C.UTF-8";

// Whether the locale (its name read as setlocale reads it, "" from the environment) can be loaded
// whole and holds UTF-8 text.
bool isUtf8(const char* name) {
    const locale_t locale = newlocale(LC_ALL_MASK, name, locale_t{});
    if (locale == locale_t{}) {
        return false;
    }
    const bool utf8 = std::string_view(nl_langinfo_l(CODESET, locale)) == "UTF-8";
    freelocale(locale);
    return utf8;
}

} // namespace

void selectUtf8Locale() {
    if (!isUtf8("") && isUtf8(utf8Locale)) {
        setenv("LC_ALL", utf8Locale, 1);
    }
}

} // namespace platform::window::sdl

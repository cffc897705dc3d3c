/*
 * Resolves a name by its text alone: applyNames splits a path and pushes or pops its parts on one
 * stack, first for the working directory when the name is relative, then for the name itself.
 * lexicalFullPath joins the stack again. The stack holds views into both arguments, so both must
 * stay alive until the join.
 */
#include "platform/files/full_path.h"

#include "platform/files/file_system.h"

#include <vector>

namespace platform::files {
namespace {

bool isAbsolute(std::u16string_view name) {
    return !name.empty() && isPathSeparator(name.front());
}

void applyNames(std::vector<std::u16string_view>& names, std::u16string_view path) {
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = start;
        while (end < path.size() && !isPathSeparator(path[end])) {
            ++end;
        }
        const std::u16string_view name = path.substr(start, end - start);
        if (name == u"..") {
            if (!names.empty()) {
                names.pop_back();
            }
        } else if (!name.empty() && name != u".") {
            names.push_back(name);
        }
        start = end + 1;
    }
}

} // namespace

bool isPathSeparator(char16_t c) {
    return c == u'\\' || c == u'/';
}

std::u16string lexicalFullPath(std::u16string_view name, std::u16string_view workingDirectory) {
    if (name.empty()) {
        return {};
    }
    std::vector<std::u16string_view> names;
    if (!isAbsolute(name)) {
        applyNames(names, workingDirectory);
    }
    applyNames(names, name);
    std::u16string path;
    for (const std::u16string_view part : names) {
        path += pathSeparator;
        path += part;
    }
    // In `\a`, the name `..\b\` gives `\b\`; a name that cancels out entirely, such as `\a\..`,
    // gives the root `\`.
    if (path.empty() || isPathSeparator(name.back())) {
        path += pathSeparator;
    }
    return path;
}

} // namespace platform::files

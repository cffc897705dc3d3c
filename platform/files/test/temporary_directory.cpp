/*
 * Moves the whole process into a new directory and back again on destruction, so relative names
 * resolve there in between. The current directory is shared by the process, so overlapping objects
 * must be destroyed in reverse order.
 */
#include "platform/files/test/temporary_directory.h"

#include "platform/unicode.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace platform::files::test {

TemporaryDirectory::TemporaryDirectory() : previous_(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "vesk-files-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so pattern must be writable and afterwards holds the
    // real name.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary directory");
    }
    // Resolves symbolic links, so that path_ is the directory's real path.
    path_ = std::filesystem::canonical(pattern);
    std::filesystem::current_path(path_);
}

TemporaryDirectory::~TemporaryDirectory() {
    std::error_code ignored;
    // The error-code overloads keep the destructor from throwing.
    std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(path_, ignored);
}

std::u16string TemporaryDirectory::frameworkPath() const {
    std::u16string path = fromUtf8(path_.string());
    for (char16_t& c : path) {
        if (c == u'/') {
            c = u'\\';
        }
    }
    return path;
}

void TemporaryDirectory::writeFile(std::string_view name, std::string_view bytes) const {
    std::ofstream file(path_ / name, std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TemporaryDirectory::readFile(std::string_view name) const {
    std::ifstream file(path_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

} // namespace platform::files::test

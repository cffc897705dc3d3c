/*
 * Resolves a name to a full path through the platform file system and keeps a snapshot of that
 * path's attributes. Assignment takes a fresh snapshot, while copy construction carries over the
 * old one. The getters that return char16_t* share one buffer, so a second call overwrites the
 * text the first one gave.
 */
#include "foundation/zfile.h"

#include "platform/files/file_system.h"

namespace zolt::io {
namespace {

using platform::files::pathSeparator;

// One trailing separator goes, except from the root itself.
std::u16string withoutTrailingSeparator(std::u16string path) {
    if (path.size() > 1 && path.back() == pathSeparator) {
        path.pop_back();
    }
    return path;
}

} // namespace

ZFile::ZFile() : path_(withoutTrailingSeparator(platform::files::fileSystem().fullPath(u"./"))) {}

ZFile::ZFile(const char16_t* name) {
    if (name != nullptr) {
        resolve(name);
    }
}

ZFile::ZFile(const std::u16string& name) {
    resolve(name);
}

ZFile& ZFile::operator=(const ZFile& other) {
    if (this != &other) {
        path_ = other.getPath();
        readAttributes();
    }
    return *this;
}

void ZFile::resolve(std::u16string_view name) {
    path_ = withoutTrailingSeparator(platform::files::fileSystem().fullPath(name));
    readAttributes();
}

void ZFile::readAttributes() {
    const platform::files::Attributes attributes = platform::files::fileSystem().attributes(path_);
    exists_ = attributes.exists;
    isFile_ = !attributes.exists || (!attributes.directory && !attributes.special);
    hidden_ = attributes.hidden;
    readOnly_ = attributes.readOnly;
    // The size wraps at 4 GiB: a file of 4,294,967,301 bytes reports 5.
    size_ = static_cast<std::uint32_t>(attributes.size);
}

ZString ZFile::getPath() const {
    return path_.length() >= sharedPathBufferSize ? ZString() : path_;
}

char16_t* ZFile::getAbsolutePath() const {
    return path_.toCharArray();
}

char16_t* ZFile::getName() const {
    const auto separator = path_.rfind(pathSeparator);
    // In "C:\data\a.txt" the last separator is at index 7, so the name starts at 8. The limit
    // below is tested on the whole path, so a short name in an overlong directory still gives
    // null.
    const ZString name =
        separator == std::u16string::npos ? path_ : path_.substring(static_cast<int>(separator) + 1);
    return path_.length() >= sharedPathBufferSize ? nullptr : name.toCharArray();
}

bool ZFile::createNewFile() {
    using platform::files::OpenMode;
    using platform::files::Translation;
    const auto file =
        platform::files::fileSystem().open(path_, OpenMode::createNew, Translation::binary, nullptr);
    return file && file->close();
}

} // namespace zolt::io

#include "foundation/file_failure.h"

#include "foundation/exceptions.h"

#include <algorithm>

namespace zolt::io {

using platform::files::FileError;

std::u16string shownPath(std::u16string_view path) {
    std::u16string shown(path);
    std::replace(shown.begin(), shown.end(), u'\\', u'/');
    return shown;
}

std::u16string reasonText(FileError error) {
    switch (error) {
    case FileError::none:
        return u"";
    case FileError::notFound:
        return u"ファイルがありません。";
    case FileError::accessDenied:
        return u"アクセスが拒否されました。";
    case FileError::readOnlyFileSystem:
        return u"読み取り専用のファイルシステムです。";
    case FileError::noSpace:
        return u"ディスクの空きが足りません。";
    case FileError::isDirectory:
        return u"ファイルではなくフォルダです。";
    case FileError::notRegularFile:
        return u"通常のファイルではありません。";
    case FileError::tooLarge:
        return u"ファイルが大きすぎます。";
    case FileError::other:
        break;
    }
    return u"入出力エラーが発生しました。";
}

std::u16string pathWithReason(std::u16string_view path, FileError error) {
    std::u16string text = shownPath(path);
    if (error != FileError::none) {
        text += u"：" + reasonText(error);
    }
    return text;
}

std::u16string namingFile(std::u16string_view text, std::u16string_view path, FileError error) {
    return std::u16string(text) + u"：" + pathWithReason(path, error);
}

void raiseIOExceptionNaming(std::u16string_view path, FileError error) {
    throw excp::IOException(namingFile(excp::IOException().getMessage(), path, error).c_str());
}

FileError kindError(std::u16string_view path) {
    auto& files = platform::files::fileSystem();
    const platform::files::Attributes attributes = files.attributes(files.fullPath(path));
    if (attributes.directory) {
        return FileError::isDirectory;
    }
    return attributes.special ? FileError::notRegularFile : FileError::none;
}

} // namespace zolt::io

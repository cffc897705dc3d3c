#include "foundation/setting_store.h"

#include "foundation/byte_file_reader.h"
#include "foundation/byte_file_writer.h"
#include "foundation/exceptions.h"
#include "foundation/file_failure.h"
#include "foundation/string_tokenizer.h"
#include "foundation/text_file_reader.h"
#include "foundation/text_file_writer.h"
#include "platform/files/file_system.h"

namespace zolt::io {
namespace {

constexpr const char16_t* delimiters = u"[], =";
constexpr const char16_t* temporarySuffix = u".tmp";

ZString lineOf(const std::u16string& key, const std::u16string& value) {
    ZString line(u"[");
    line += ZString(key);
    line += u"] = ";
    line += ZString(value);
    return line;
}

// Whether the entry, saved as "[key] = value", is a line short enough to be read again whole (a reader
// drops or cuts longer lines): an entry read from a damaged file that would not be is skipped, so that
// what is saved reads back as it was.
bool readsBack(const std::u16string& key, const std::u16string& value) {
    return key.size() + value.size() + std::u16string_view(u"[] = ").size() <
           static_cast<std::size_t>(sharedPathBufferSize);
}

// Commits the closed file's contents to the disk; fsync commits a file through any handle on it.
void commitToDisk(const ZFile& file) {
    using namespace platform::files;
    FileError error = FileError::none;
    const auto handle = fileSystem().open(file.getPath(), OpenMode::read, Translation::binary, &error);
    if (!handle) {
        raiseIOExceptionNaming(file.getPath(), error);
    }
    if (!handle->sync()) {
        raiseIOExceptionNaming(file.getPath(), handle->error());
    }
}

// A folder, a FIFO or a device of the settings file's name is the user's: a save never puts a file in
// its place.
void refuseToReplaceOtherThanAFile(const ZFile& file) {
    const platform::files::FileError kind = kindError(file.getPath());
    if (kind != platform::files::FileError::none) {
        throw excp::FileNotFoundException(pathWithReason(file.getPath(), kind).c_str());
    }
}

void replaceFile(const ZFile& file, const ZFile& replacement) {
    platform::files::FileError error = platform::files::FileError::none;
    if (!platform::files::fileSystem().rename(replacement.getPath(), file.getPath(), &error)) {
        raiseIOExceptionNaming(file.getPath(), error);
    }
}

} // namespace

SettingStore::SettingStore(const char16_t* fileName)
    : fileName_(fileName ? fileName : u""), values_(std::make_unique<Values>()) {
    load();
}

bool SettingStore::load() {
    const ZString name(fileName_);
    binaryMode_ = !name.hasExtension("txt") && !name.hasExtension("ini");
    return open();
}

bool SettingStore::open() {
    file_ = ZFile(fileName_);
    values_ = std::make_unique<Values>();
    return read();
}

bool SettingStore::read() {
    if (!file_.exists()) {
        file_.createNewFile();
        return false;
    }
    // A folder or a FIFO in the file's place is not read (a FIFO would never end): the owner's defaults
    // apply, and a save refuses to replace it.
    if (!file_.isFile()) {
        return false;
    }
    try {
        const std::unique_ptr<FileReader> reader = openReader();
        readEntries(*reader);
        reader->close();
    } catch (const excp::Exception&) {
        // A damaged or unreadable file: the entries read so far stay, the owner's defaults fill the rest.
    }
    return true;
}

std::unique_ptr<FileReader> SettingStore::openReader() const {
    if (binaryMode_) {
        return std::make_unique<ByteFileReader>(file_);
    }
    return std::make_unique<TextFileReader>(file_);
}

void SettingStore::readEntries(FileReader& reader) {
    while (!reader.isEOF()) {
        const char16_t* line = reader.readLine();
        if (line != nullptr && *line == u'\0') {
            return;
        }
        insertLine(line);
    }
}

// A line too long to be read (null) or with fewer than two tokens is skipped; the first value of a
// key that occurs twice stays.
void SettingStore::insertLine(const char16_t* line) {
    if (line == nullptr) {
        return;
    }
    util::StringTokenizer tokens(line, delimiters);
    try {
        std::u16string key = tokens.nextToken();
        std::u16string value = tokens.nextToken();
        if (!readsBack(key, value)) {
            return;
        }
        values_->emplace(std::move(key), std::move(value));
    } catch (const excp::NoSuchElementException&) {
    }
}

bool SettingStore::contains(const std::u16string& key) const {
    return values_->contains(key);
}

std::u16string SettingStore::get(const std::u16string& key) const {
    const auto entry = values_->find(key);
    return entry == values_->end() ? std::u16string() : entry->second;
}

void SettingStore::set(const std::u16string& key, const std::u16string& value) {
    values_->insert_or_assign(key, value);
}

// The temporary file is removed after a failure only once it has been opened: what was refused (a
// folder or a FIFO of its name) is left alone.
void SettingStore::save() {
    refuseToReplaceOtherThanAFile(file_);
    const ZFile temporary(file_.getPath() + temporarySuffix);
    const std::unique_ptr<FileWriter> writer = openWriter(temporary);
    try {
        writeEntries(*writer);
        commitToDisk(temporary);
        replaceFile(file_, temporary);
    } catch (...) {
        platform::files::fileSystem().remove(temporary.getPath());
        throw;
    }
}

void SettingStore::writeEntries(FileWriter& writer) const {
    for (const auto& [key, value] : *values_) {
        writer.write(lineOf(key, value));
        writer.newLine();
    }
    writer.close();
}

std::unique_ptr<FileWriter> SettingStore::openWriter(const ZFile& target) const {
    if (binaryMode_) {
        return std::make_unique<ByteFileWriter>(target);
    }
    return std::make_unique<TextFileWriter>(target);
}

} // namespace zolt::io

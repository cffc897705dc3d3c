#include "foundation/setting_store.h"

#include "foundation/byte_file_reader.h"
#include "foundation/byte_file_writer.h"
#include "foundation/exceptions.h"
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
    const auto handle = fileSystem().open(file.getPath(), OpenMode::read, Translation::binary);
    if (!handle || !handle->sync()) {
        throw excp::IOException();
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

void SettingStore::save() {
    const ZFile temporary(file_.getPath() + temporarySuffix);
    try {
        writeTemporary(temporary);
        commitToDisk(temporary);
        if (!platform::files::fileSystem().rename(temporary.getPath(), file_.getPath())) {
            throw excp::IOException();
        }
    } catch (...) {
        platform::files::fileSystem().remove(temporary.getPath());
        throw;
    }
}

void SettingStore::writeTemporary(const ZFile& temporary) const {
    const std::unique_ptr<FileWriter> writer = openWriter(temporary);
    for (const auto& [key, value] : *values_) {
        writer->write(lineOf(key, value));
        writer->newLine();
    }
    writer->close();
}

std::unique_ptr<FileWriter> SettingStore::openWriter(const ZFile& target) const {
    try {
        if (binaryMode_) {
            return std::make_unique<ByteFileWriter>(target);
        }
        return std::make_unique<TextFileWriter>(target);
    } catch (const excp::FileNotFoundException&) {
        throw excp::FileNotFoundException(file_.getPath().c_str());
    }
}

} // namespace zolt::io

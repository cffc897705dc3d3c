// zolt::io::SettingStore: the configuration as key-value texts, kept in "setting.env" in the working
// directory, one "[key] = value" line per key in code-unit key order.
#pragma once

#include "foundation/zfile.h"

#include <map>
#include <memory>
#include <string>

namespace zolt::io {

class FileReader;
class FileWriter;

class SettingStore {
public:
    using Values = std::map<std::u16string, std::u16string>;

    // Reads the file at once (or creates it empty when it is missing). A file named with the extension
    // "txt" or "ini" is a text file; any other is a byte file of lines.
    explicit SettingStore(const char16_t* fileName = u"setting.env");
    SettingStore(const SettingStore&) = delete;
    SettingStore& operator=(const SettingStore&) = delete;
    virtual ~SettingStore() = default;

    // Decides the file's kind from its name and reads it (open); returns what read returned.
    bool load();
    // Resolves the file in the working directory, empties the map and reads the file.
    bool open();
    // True when the file existed and was read; false when it was missing (it is then created empty) or
    // is no regular file (a folder, a FIFO: it is left as it is).
    // A line with fewer than two tokens is skipped, and so is one whose entry would be saved as a line
    // too long to be read again; a file that ends inside a line or cannot be read further keeps the
    // entries read before it.
    bool read();

    bool contains(const std::u16string& key) const;
    // The value of the key; the empty text when the key is missing.
    std::u16string get(const std::u16string& key) const;
    // Stores the value, replacing an earlier one.
    void set(const std::u16string& key, const std::u16string& value);
    const Values& values() const { return *values_; }

    // Writes every entry in key order to a temporary file beside the settings file, commits it to the
    // disk and only then puts it in place of the old file, so that a failed save (reported with the
    // exception of the failing step, naming its file and the system's reason) leaves the old file
    // whole. Something other than a regular file in the settings file's place is refused with
    // FileNotFoundException and left untouched.
    void save();

    bool isBinaryMode() const { return binaryMode_; }
    const ZFile& getFile() const { return file_; }

private:
    void readEntries(FileReader& reader);
    void insertLine(const char16_t* line);
    void writeEntries(FileWriter& writer) const;
    std::unique_ptr<FileReader> openReader() const;
    std::unique_ptr<FileWriter> openWriter(const ZFile& target) const;

    std::u16string fileName_;
    bool binaryMode_ = true;
    ZFile file_;
    std::unique_ptr<Values> values_;
};

} // namespace zolt::io

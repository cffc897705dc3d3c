// A fresh directory that tests work in: made and entered on construction, left and removed afterwards.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform::files::test {

class TemporaryDirectory {
public:
    TemporaryDirectory();
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The directory as the framework's full paths name it ("\"-separated).
    std::u16string frameworkPath() const;

    // Helpers to set up and inspect files by their Linux names relative to the directory.
    void writeFile(std::string_view name, std::string_view bytes) const;
    std::string readFile(std::string_view name) const;

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

} // namespace platform::files::test

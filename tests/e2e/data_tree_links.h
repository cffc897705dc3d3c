// A copy of the build folder's data tree made of links, one for each of its files, so that an e2e case
// can put a file of its own in the place of one of them without touching the build folder's.
#pragma once

#include <filesystem>
#include <string>

namespace e2e {

// Links every file of the data tree ("image", "sound", "data", "script") under `from` into the same
// place under `to`, making the folders; false, with the reason in `error`, when it cannot.
bool linkDataTree(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error);

} // namespace e2e

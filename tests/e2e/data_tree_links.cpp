/*
 * Mirrors four folders of a data tree: the directories are made for real and the files become
 * symbolic links, so that replacing a link in the copy leaves the source file alone.
 */
#include "tests/e2e/data_tree_links.h"

namespace e2e {

bool linkDataTree(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error) {
    std::error_code failure;
    for (const char* folder : {"image", "sound", "data", "script"}) {
        std::filesystem::create_directories(to / folder, failure);
        for (std::filesystem::recursive_directory_iterator entry(from / folder, failure), end;
             !failure && entry != end; entry.increment(failure)) {
            // Taken relative to `from`, not to the folder, so the folder's name is kept: image/a/b
            // goes to image/a/b under `to`.
            const std::filesystem::path target = to / std::filesystem::relative(entry->path(), from);
            if (entry->is_directory()) {
                std::filesystem::create_directories(target, failure);
            } else {
                std::filesystem::create_symlink(entry->path(), target, failure);
            }
        }
        if (failure) {
            error = "cannot link " + (from / folder).string() + ": " + failure.message();
            return false;
        }
    }
    return true;
}

} // namespace e2e

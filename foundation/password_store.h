// zolt::security::PasswordStore: the process-wide table of the 32-bit keys with which files of each
// extension ("ztx", "zsf", "dat") are read.
#pragma once

#include "foundation/global_object.h"

#include <cstdint>
#include <map>
#include <string>

namespace zolt::security {

class PasswordStore : public manager::Singleton<PasswordStore> {
    friend class manager::Singleton<PasswordStore>;

public:
    // Stores the key of an extension (without the dot), replacing an earlier one.
    static void setPassword(const char* extension, std::int32_t key);
    // The key registered for the extension (compared case-sensitively), 0 when none is.
    static std::int32_t getPassword(const char* extension);

private:
    PasswordStore() = default;

    std::map<std::string, std::int32_t> keys_;
};

} // namespace zolt::security

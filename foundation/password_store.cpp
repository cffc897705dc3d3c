/*
 * Keeps one key per extension in a map on the singleton, which the first set or get creates; a
 * null extension shares the entry of the empty text.
 */
#include "foundation/password_store.h"

namespace zolt::security {
namespace {

std::string extensionText(const char* extension) {
    return extension ? std::string(extension) : std::string();
}

} // namespace

void PasswordStore::setPassword(const char* extension, std::int32_t key) {
    getInstance()->keys_[extensionText(extension)] = key;
}

std::int32_t PasswordStore::getPassword(const char* extension) {
    const auto& keys = getInstance()->keys_;
    // Unlike operator[], find adds no entry for an unknown extension.
    const auto found = keys.find(extensionText(extension));
    return found == keys.end() ? 0 : found->second;
}

} // namespace zolt::security

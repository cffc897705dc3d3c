/*
 * Checks a store that keeps one integer key per file extension behind static functions. These work
 * on a registered singleton that is created on first use, so keys last until it is released.
 */
#include "foundation/password_store.h"

#include "foundation/global_object.h"

#include <gtest/gtest.h>

using zolt::manager::GlobalObjectManager;
using zolt::security::PasswordStore;

namespace {

class PasswordStoreTest : public ::testing::Test {
protected:
    // The instance outlives a single test, so it is dropped before and after each one to keep keys
    // from leaking into others.
    void SetUp() override { PasswordStore::releaseInstance(); }
    void TearDown() override { PasswordStore::releaseInstance(); }
};

} // namespace

TEST_F(PasswordStoreTest, KeepsOneKeyPerExtension) {
    PasswordStore::setPassword("ztx", 0x11);
    PasswordStore::setPassword("zsf", 0x22);
    PasswordStore::setPassword("dat", 0x33);
    // A second key for the same extension replaces the first, and negative keys are kept as they
    // are.
    PasswordStore::setPassword("dat", -5);

    struct Case {
        const char* extension;
        int key;
    };
    // Lookup is exact: upper case or a leading dot finds nothing. An unknown extension yields 0,
    // so a caller cannot tell it from a stored key of 0.
    const Case cases[] = {
        {"ztx", 0x11}, {"zsf", 0x22}, {"dat", -5}, {"ZTX", 0}, {"wav", 0}, {".ztx", 0}, {"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extension);
        EXPECT_EQ(PasswordStore::getPassword(c.extension), c.key);
    }
}

TEST_F(PasswordStoreTest, IsASingletonOfTheRegistry) {
    EXPECT_FALSE(PasswordStore::exists());
    // Even a lookup creates the instance, as the checks before and after it show.
    EXPECT_EQ(PasswordStore::getPassword("ztx"), 0);
    ASSERT_TRUE(PasswordStore::exists());
    EXPECT_TRUE(GlobalObjectManager::getInstance()->isRegistered(PasswordStore::getInstance()));

    PasswordStore::setPassword("ztx", 7);
    GlobalObjectManager::getInstance()->releaseAll();
    EXPECT_FALSE(PasswordStore::exists());
    // This call creates a new, empty instance, so the key 7 is gone.
    EXPECT_EQ(PasswordStore::getPassword("ztx"), 0);
}

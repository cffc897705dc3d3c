/*
 * Checks how singletons enter a common registry on creation and leave it on release. Each test
 * class writes its letter to a shared log when it is destroyed, so the log shows which objects
 * were released, in what order and how often. The fixture empties the registry first and the log
 * last, since releasing leftovers writes to that log.
 */
#include "foundation/global_object.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using zolt::manager::GlobalObject;
using zolt::manager::GlobalObjectManager;
using zolt::manager::Singleton;

namespace {

std::vector<std::string> releaseLog;

// Each letter makes a separate class with an instance of its own, so one template supplies as many
// independent singletons as a test needs.
template <char Name> class Recorded : public Singleton<Recorded<Name>> {
    friend class Singleton<Recorded<Name>>;

public:
    // Logging in the destructor proves that the object was really destroyed, not just that a
    // release was requested.
    ~Recorded() override { releaseLog.push_back(std::string(1, Name)); }
};

class Registry : public ::testing::Test {
protected:
    void SetUp() override {
        GlobalObjectManager::getInstance()->releaseAll();
        GlobalObjectManager::destroyInstance();
        releaseLog.clear();
    }
};

TEST_F(Registry, ReleasesInRegistrationOrderOnce) {
    Recorded<'A'>::getInstance();
    Recorded<'B'>::getInstance();
    Recorded<'C'>::getInstance();
    GlobalObjectManager::getInstance()->releaseAll();
    // Oldest first, which is the reverse of how C++ destroys static objects.
    EXPECT_EQ(releaseLog, (std::vector<std::string>{"A", "B", "C"}));
    // A second run finds the registry empty, so the log keeps its three entries.
    GlobalObjectManager::getInstance()->releaseAll();
    EXPECT_EQ(releaseLog.size(), 3u);
    EXPECT_FALSE(Recorded<'A'>::exists());
}

TEST_F(Registry, ReleaseOfAnAbsentSingletonDoesNothing) {
    // Nothing is created just to be released, which the empty log confirms.
    Recorded<'A'>::releaseInstance();
    EXPECT_TRUE(releaseLog.empty());
}

TEST_F(Registry, ASingletonReleasedEarlyLeavesTheRegistry) {
    Recorded<'A'>* a = Recorded<'A'>::getInstance();
    Recorded<'B'>::getInstance();
    Recorded<'A'>::releaseInstance();
    // The object is gone by now, so the pointer serves merely as an address to look up.
    EXPECT_FALSE(GlobalObjectManager::getInstance()->isRegistered(a));
    GlobalObjectManager::getInstance()->releaseAll();
    // A appears once: had it stayed registered, releaseAll would have released a destroyed object.
    EXPECT_EQ(releaseLog, (std::vector<std::string>{"A", "B"}));
}

TEST_F(Registry, AFreshInstanceAfterReleaseRegistersAgain) {
    Recorded<'A'>::getInstance();
    GlobalObjectManager::getInstance()->releaseAll();
    Recorded<'A'>* again = Recorded<'A'>::getInstance();
    EXPECT_TRUE(GlobalObjectManager::getInstance()->isRegistered(again));
    GlobalObjectManager::getInstance()->releaseAll();
    EXPECT_EQ(releaseLog.size(), 2u);
}

class CreatesAnotherOnRelease : public Singleton<CreatesAnotherOnRelease> {
    friend class Singleton<CreatesAnotherOnRelease>;

public:
    // Registers another singleton while the registry is in the middle of its release run, then
    // lets the base class do the normal release.
    void release() override {
        Recorded<'Z'>::getInstance();
        Singleton::release();
    }
};

// A run over a list fixed at the start would miss Z, so releaseAll has to go on until nothing is
// registered. The outer class does not log, which leaves Z as the only entry.
TEST_F(Registry, ASingletonCreatedDuringReleaseIsReleasedInTheSameRun) {
    CreatesAnotherOnRelease::getInstance();
    GlobalObjectManager::getInstance()->releaseAll();
    EXPECT_EQ(releaseLog, (std::vector<std::string>{"Z"}));
    EXPECT_FALSE(Recorded<'Z'>::exists());
}

TEST_F(Registry, DestroyingTheRegistryAfterReleaseAllReleasesNothingAgain) {
    Recorded<'A'>::getInstance();
    GlobalObjectManager::getInstance()->releaseAll();
    GlobalObjectManager::destroyInstance();
    EXPECT_EQ(releaseLog.size(), 1u);
}

TEST_F(Registry, DestroyingTheRegistryReleasesWhatIsLeft) {
    Recorded<'A'>::getInstance();
    // Destroying the registry releases remaining objects by itself, without a releaseAll() before
    // it.
    GlobalObjectManager::destroyInstance();
    EXPECT_EQ(releaseLog, (std::vector<std::string>{"A"}));
}

} // namespace

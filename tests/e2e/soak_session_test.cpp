// The soak's judgement of a program's memory and of its standard error, on sample series and texts
// made here.
// Google Test before the session's header: Xlib's macros (None, Bool) would break its templates.
#include <gtest/gtest.h>

#include "tests/e2e/soak_session.h"

#include <string>
#include <vector>

namespace e2e {
namespace {

// Samples are in KiB, so a megabyte is 1024 of them. With this limit each quarter's floor must
// rise by at least an eighth, 4 MB.
constexpr std::int64_t mb = 1024;
constexpr std::int64_t limit = 32 * mb;

// `count` samples per level, in KiB.
std::vector<std::int64_t> levels(std::initializer_list<std::int64_t> megabytes, int count) {
    // Four levels of 15 samples make 60, so each level fills exactly one quarter.
    std::vector<std::int64_t> samples;
    for (const std::int64_t level : megabytes) {
        samples.insert(samples.end(), count, level * mb);
    }
    return samples;
}

struct GrowthCase {
    const char* what;
    std::vector<std::int64_t> samples;
    bool growing;
};

TEST(SoakMemory, OnlyGrowthThatGoesOnCountsAsALeak) {
    std::vector<std::int64_t> leaking;
    std::vector<std::int64_t> oscillating;
    // The leak's floors are 130, 145, 160 and 175 MB: 15 MB a step and 45 in all, past both
    // thresholds. The other series changes level every ten samples, so each quarter of 15 still
    // touches 132 MB and the floor never rises.
    for (int second = 0; second < 60; ++second) {
        leaking.push_back((130 + second) * mb);
        oscillating.push_back((second / 10 % 2 == 0 ? 132 : 206) * mb);
    }
    // The late stage fails at the first step, which is flat, and the title series at its last,
    // from 206 to 206. Nineteen samples are one short of the fewest judged, and steps of 3 MB fall
    // below the 4 MB needed.
    const std::vector<GrowthCase> cases{
        {"steady", levels({206}, 60), false},
        {"the stage entered once, late", levels({132, 132, 132, 206}, 15), false},
        {"title, story, stage", levels({126, 142, 206, 206}, 15), false},
        {"in and out of the stage", oscillating, false},
        {"a megabyte a second", leaking, true},
        {"too few samples to tell", std::vector<std::int64_t>(leaking.begin(), leaking.begin() + 19), false},
        {"rising in steps too small to matter", levels({200, 203, 206, 209}, 15), false},
    };
    for (const GrowthCase& growth : cases) {
        EXPECT_EQ(keepsGrowing(growth.samples, limit), growth.growing) << growth.what;
    }
}

// The undefined behaviour report names no sanitizer, so "runtime error:" is its only marker.
TEST(SoakErrors, SanitizerReportsAreFoundAndOrdinaryOutputIsNot) {
    const std::vector<std::pair<std::string, bool>> texts{
        {"==12==ERROR: AddressSanitizer: heap-use-after-free on address", true},
        {"==12==ERROR: LeakSanitizer: detected memory leaks", true},
        {"WARNING: ThreadSanitizer: data race (pid=7)", true},
        {"game/objects/player.cpp:40:3: runtime error: signed integer overflow", true},
        {"key = 0\nbgm sound/story.mid\n", false},
        {"", false},
    };
    for (const auto& [text, report] : texts) {
        EXPECT_EQ(holdsSanitizerReport(text), report) << text;
    }
}

} // namespace
} // namespace e2e

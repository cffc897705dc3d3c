/*
 * Checks that selectUtf8Locale leaves the process with an environment that leads to a UTF-8
 * locale, and that it touches LC_ALL only when the environment did not lead to one already. SetUp
 * saves and clears the locale variables, the test sets those of its case, calls the function and
 * reads the outcome back, and TearDown restores the saved values. The variables belong to the
 * whole process, so values left behind would reach later tests.
 */
#include "platform/window/sdl/box_locale.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <langinfo.h>
#include <locale.h>
#include <optional>
#include <string>

namespace platform::window::sdl {
namespace {

// LC_MESSAGES is cleared too, though no case sets it, because an inherited value could make the
// lookup of all categories fail.
constexpr std::array localeVariables{"LC_ALL", "LC_CTYPE", "LC_MESSAGES", "LANG"};

// The environment as a box's process sees it, and whether LC_ALL must be set to C.UTF-8 for it.
struct LocaleEnvironment {
    const char* name;
    const char* lcAll;
    const char* lcCtype;
    const char* lang;
    bool changes;
};

// Sets the locale variables for the test and puts the old ones back afterwards.
class LocaleEnvironmentTest : public testing::TestWithParam<LocaleEnvironment> {
protected:
    void SetUp() override {
        for (std::size_t i = 0; i < localeVariables.size(); ++i) {
            const char* value = std::getenv(localeVariables[i]);
            // Nullopt records a variable that was unset, as distinct from an empty one, so that
            // TearDown can unset it again.
            saved[i] = value ? std::optional<std::string>(value) : std::nullopt;
            unsetenv(localeVariables[i]);
        }
    }
    void TearDown() override {
        for (std::size_t i = 0; i < localeVariables.size(); ++i) {
            if (saved[i]) {
                setenv(localeVariables[i], saved[i]->c_str(), 1);
            } else {
                unsetenv(localeVariables[i]);
            }
        }
    }
    // A null value leaves the variable unset, which relies on SetUp having cleared it.
    static void set(const char* name, const char* value) {
        if (value) {
            setenv(name, value, 1);
        }
    }
    // The character set of the locale that setlocale(LC_ALL, "") would now choose; empty when it
    // would fail and leave the box in C.
    static std::string environmentCodeset() {
        const locale_t locale = newlocale(LC_ALL_MASK, "", locale_t{});
        if (locale == locale_t{}) {
            return {};
        }
        // The name belongs to the locale object, so it is copied before freelocale.
        std::string codeset = nl_langinfo_l(CODESET, locale);
        freelocale(locale);
        return codeset;
    }

    std::array<std::optional<std::string>, localeVariables.size()> saved;
};

TEST_P(LocaleEnvironmentTest, TheBoxesGetAUtf8LocaleAndAUtf8EnvironmentIsLeftAlone) {
    const LocaleEnvironment& environment = GetParam();
    set("LC_ALL", environment.lcAll);
    set("LC_CTYPE", environment.lcCtype);
    set("LANG", environment.lang);
    selectUtf8Locale();
    EXPECT_EQ(environmentCodeset(), "UTF-8");
    const char* lcAll = std::getenv("LC_ALL");
    if (environment.changes) {
        EXPECT_STREQ(lcAll, "C.UTF-8");
    } else {
        EXPECT_EQ(lcAll ? std::string(lcAll) : std::string(), environment.lcAll ? environment.lcAll : "");
    }
}

// LC_ALL outranks LC_CTYPE, which outranks LANG: LC_ALL=C hides a UTF-8 LANG and has to change,
// while LC_CTYPE=C.UTF-8 over LANG=POSIX may stay.
INSTANTIATE_TEST_SUITE_P(
    Environments, LocaleEnvironmentTest,
    testing::Values(LocaleEnvironment{"Unset", nullptr, nullptr, nullptr, true},
                    LocaleEnvironment{"LangC", nullptr, nullptr, "C", true},
                    LocaleEnvironment{"AllCOverUtf8Lang", "C", nullptr, "C.UTF-8", true},
                    LocaleEnvironment{"NotInstalled", nullptr, nullptr, "xx_NOWHERE.UTF-8", true},
                    LocaleEnvironment{"Utf8CharacterType", nullptr, "C.UTF-8", "POSIX", false},
                    LocaleEnvironment{"Utf8Lang", nullptr, nullptr, "C.UTF-8", false},
                    LocaleEnvironment{"Utf8All", "C.UTF-8", nullptr, "C", false}),
    [](const testing::TestParamInfo<LocaleEnvironment>& info) { return std::string(info.param.name); });

} // namespace
} // namespace platform::window::sdl

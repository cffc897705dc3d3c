/*
 * Checks how the game settings are read from "setting.env", corrected, handed to ButtonData and
 * written back. Constructing a GameSettings loads the file and sets the six button entries, and
 * save writes the fields out, so the tests prepare a file, construct, and compare the fields, the
 * buttons or the saved text. Each test works in its own temporary directory. ButtonData is a
 * singleton that outlives a test, so its entries mean something only after a GameSettings has been
 * constructed.
 */
#include "game/app/game_settings.h"
#include "graphics/input/button_data.h"
#include "platform/files/test/temporary_directory.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

namespace vesk {
namespace {

using Entries = std::vector<std::pair<std::u16string, std::u16string>>;

class GameSettingsTest : public ::testing::Test {
protected:
    // Writes "setting.env" with exactly these entries, through the store the game itself uses.
    static void writeSettings(const Entries& entries) {
        zolt::io::SettingStore store(u"setting.env");
        for (const auto& [key, value] : entries) {
            store.set(key, value);
        }
        store.save();
    }

    // Entries 1 to 6 stand for attack, jump, skill, soak, help and pause, in that order.
    static std::array<int, 6> boundButtons() {
        auto* buttons = zolt::dxt::event::ButtonData::getInstance();
        return {buttons->get(1), buttons->get(2), buttons->get(3),
                buttons->get(4), buttons->get(5), buttons->get(6)};
    }

    // File names in the tests are relative and resolve inside this directory, so it has to exist
    // before a store or a GameSettings is made.
    platform::files::test::TemporaryDirectory directory;
};

// The defaults for missing keys are not in rising order: pause takes 128, ahead of soak with 256
// and help with 512.
TEST_F(GameSettingsTest, WithoutAFileEveryKeyTakesItsMissingDefaultAndTheFileIsCreated) {
    GameSettings settings;
    EXPECT_FALSE(settings.fullScreen);
    EXPECT_EQ(settings.level, LEVEL_DEFAULT);
    EXPECT_EQ((std::array{settings.attackKey, settings.jumpKey, settings.skillKey, settings.soakKey,
                          settings.helpKey, settings.pauseKey}),
              (std::array{16, 32, 64, 256, 512, 128}));
    EXPECT_EQ(boundButtons(), (std::array{16, 32, 64, 256, 512, 128}));
    EXPECT_EQ(settings.seVolume, 100);
    EXPECT_EQ(settings.combo, 0);
    EXPECT_TRUE(std::filesystem::exists(directory.path() / "setting.env"));
}

TEST_F(GameSettingsTest, OneKeyAloneSetsOnlyItsField) {
    writeSettings({{u"VOLUMEse", u"40"}});
    GameSettings settings;
    EXPECT_EQ(settings.seVolume, 40);
    EXPECT_EQ(settings.voiceVolume, 100);
    EXPECT_EQ(settings.bgmVolume, 100);
}

// One key with the text put in the file and the text expected after a load and a save.
struct StoredValueCase {
    std::u16string key;
    std::u16string stored;
    std::u16string savedBack;
};

class GameSettingsValueTest : public GameSettingsTest,
                              public ::testing::WithParamInterface<StoredValueCase> {};

// The check goes through the file, so it covers both directions: a value corrected on loading is
// also stored corrected.
TEST_P(GameSettingsValueTest, IsReadAndWrittenBackInItsOwnForm) {
    writeSettings({{GetParam().key, GetParam().stored}});
    {
        GameSettings settings;
        settings.save();
    }
    const zolt::io::SettingStore saved(u"setting.env");
    EXPECT_EQ(saved.get(GetParam().key), GetParam().savedBack);
}

// Levels outside 10 to 14 become 11, volumes are limited to 0 to 100, and a screen value of 0
// becomes 1. The lowest int is included because taking 10 from it before the range check would
// overflow.
INSTANTIATE_TEST_SUITE_P(
    Forms, GameSettingsValueTest,
    ::testing::Values(StoredValueCase{u"LEVEL", u"13", u"13"}, StoredValueCase{u"LEVEL", u"7", u"11"},
                      StoredValueCase{u"LEVEL", u"-2147483648", u"11"},
                      StoredValueCase{u"SCREEN", u"2", u"2"}, StoredValueCase{u"SCREEN", u"1", u"1"},
                      StoredValueCase{u"SCREEN", u"0", u"1"}, StoredValueCase{u"VOLUMEbgm", u"250", u"100"},
                      StoredValueCase{u"VOLUMEse", u"-5", u"0"}, StoredValueCase{u"COMBO", u"3", u"3"}));

TEST_F(GameSettingsTest, LevelsAreStoredAsTenToFourteen) {
    writeSettings({{u"LEVEL", u"13"}});
    // The stored number is the level's offset plus 10: 13 - 10 = 3, added to 0x20000.
    EXPECT_EQ(GameSettings().level, 0x20003);
}

struct BindingCase {
    const char* name;
    std::u16string jumpKey;
};

class GameSettingsBindingTest : public GameSettingsTest, public ::testing::WithParamInterface<BindingCase> {};

TEST_P(GameSettingsBindingTest, ABindingThatIsNotOneButtonResetsAllSix) {
    // The attack button 512 is valid on its own, yet it is dropped too, since one bad binding
    // resets the whole set.
    writeSettings({{u"KEYattack", u"512"}, {u"KEYjump", GetParam().jumpKey}});
    GameSettings settings;
    EXPECT_EQ(settings.attackKey, 16);
    EXPECT_EQ(settings.jumpKey, 32);
    // These differ from the defaults for missing keys: after a reset soak, help and pause are 128,
    // 256 and 512 in rising order.
    EXPECT_EQ(boundButtons(), (std::array{16, 32, 64, 128, 256, 512}));
}

// The ten buttons are the single bits from 16 to 8192. 48 is 16 + 32, 4 lies below the range,
// 16384 is the next bit above it, and -1 has every bit set.
INSTANTIATE_TEST_SUITE_P(Bindings, GameSettingsBindingTest,
                         ::testing::Values(BindingCase{"Zero", u"0"}, BindingCase{"TwoButtons", u"48"},
                                           BindingCase{"ADirection", u"4"}, BindingCase{"Negative", u"-1"},
                                           BindingCase{"BeyondTheTenButtons", u"16384"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The six buttons all differ, as do the three volumes, so two keys swapped in loading or saving
// would show.
TEST_F(GameSettingsTest, ASaveAndALoadReproduceEveryField) {
    {
        GameSettings settings;
        settings.fullScreen = true;
        settings.level = 0x20004;
        settings.attackKey = 1024;
        settings.jumpKey = 2048;
        settings.skillKey = 16;
        settings.soakKey = 32;
        settings.helpKey = 64;
        settings.pauseKey = 8192;
        settings.seVolume = 10;
        settings.voiceVolume = 20;
        settings.bgmVolume = 30;
        settings.combo = 5;
        settings.save();
    }
    const GameSettings loaded;
    EXPECT_TRUE(loaded.fullScreen);
    EXPECT_EQ(loaded.level, 0x20004);
    EXPECT_EQ((std::array{loaded.attackKey, loaded.jumpKey, loaded.skillKey, loaded.soakKey, loaded.helpKey,
                          loaded.pauseKey}),
              (std::array{1024, 2048, 16, 32, 64, 8192}));
    EXPECT_EQ((std::array{loaded.seVolume, loaded.voiceVolume, loaded.bgmVolume, loaded.combo}),
              (std::array{10, 20, 30, 5}));
    EXPECT_EQ(boundButtons(), (std::array{1024, 2048, 16, 32, 64, 8192}));
}

// The names are the keys as they stand in the file, mixed case included. An unknown id gives an
// empty string, not an exception.
TEST(SettingKeyNameTest, NamesEveryIdAndNothingElse) {
    EXPECT_EQ(settingKeyName(SETTING_SCREEN), u"SCREEN");
    EXPECT_EQ(settingKeyName(SETTING_VOLUME_BGM), u"VOLUMEbgm");
    EXPECT_EQ(settingKeyName(SETTING_KEY_PAUSE), u"KEYpause");
    EXPECT_EQ(settingKeyName(0x123462), u"");
}

} // namespace
} // namespace vesk

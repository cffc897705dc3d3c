/*
 * Loads twelve settings from a text store into public fields and writes them back. Loading and
 * saving both name an entry through settingKeyName, so they agree on its key. load replaces
 * unusable levels, volumes and bindings instead of refusing the file. A changed field reaches the
 * file only through save, and a changed key reaches ButtonData only through applyKeyBindings.
 */
#include "game/app/game_settings.h"

#include "foundation/string_util.h"
#include "foundation/zstring.h"
#include "graphics/input/button_data.h"
#include "graphics/input/input_word.h"

#include <algorithm>
#include <array>

namespace vesk {
namespace {

constexpr std::int32_t SCREEN_FULL = 2;
constexpr std::int32_t SCREEN_WINDOW = 1;
// "LEVEL" is stored as 10 to 14 for the levels 0x20000 to 0x20004.
constexpr std::int32_t LEVEL_STORED_FIRST = 10;

// A binding names exactly one of the ten buttons; anything else cannot be pressed or is ambiguous.
bool isOneButton(std::int32_t key) {
    using namespace zolt::dxt::event;
    // 48 is 16 + 32, two bits, and fails the first test; the range then rejects single bits
    // outside the ten buttons.
    return isSingleBit(key) && key >= INPUT_BUTTON1 && key <= INPUT_BUTTON10;
}

} // namespace

// These texts are the keys in the settings file. Changing one makes load miss the stored value and
// take the default.
std::u16string settingKeyName(std::int32_t id) {
    switch (id) {
    case SETTING_SCREEN:
        return u"SCREEN";
    case SETTING_LEVEL:
        return u"LEVEL";
    case SETTING_KEY_ATTACK:
        return u"KEYattack";
    case SETTING_KEY_JUMP:
        return u"KEYjump";
    case SETTING_KEY_SKILL:
        return u"KEYskill";
    case SETTING_KEY_SOAK:
        return u"KEYsoak";
    case SETTING_KEY_HELP:
        return u"KEYhelp";
    case SETTING_KEY_PAUSE:
        return u"KEYpause";
    case SETTING_COMBO:
        return u"COMBO";
    case SETTING_VOLUME_SE:
        return u"VOLUMEse";
    case SETTING_VOLUME_VOICE:
        return u"VOLUMEvoice";
    case SETTING_VOLUME_BGM:
        return u"VOLUMEbgm";
    default:
        return u"";
    }
}

GameSettings::GameSettings() : settings(std::make_unique<zolt::io::SettingStore>(u"setting.env")) {
    load();
}

bool GameSettings::contains(const std::u16string& key) const {
    return settings->contains(key);
}

std::u16string GameSettings::get(const std::u16string& key) const {
    return settings->get(key);
}

void GameSettings::load() {
    // Only a stored 2 gives full screen; a missing entry or another number means a window.
    fullScreen = readNumber(SETTING_SCREEN, SCREEN_WINDOW) == SCREEN_FULL;
    // Compared before the offset is taken away, so that the most negative number cannot overflow.
    const std::int32_t storedLevel = readNumber(SETTING_LEVEL, -1);
    // A stored 12 lies within 10 to 14 and becomes 0x20000 + 12 - 10 = 0x20002. 9, 15 or the -1 of
    // a missing entry gives LEVEL_DEFAULT.
    level = storedLevel >= LEVEL_STORED_FIRST && storedLevel <= LEVEL_STORED_FIRST + LEVEL_LAST - LEVEL_FIRST
                ? LEVEL_FIRST + storedLevel - LEVEL_STORED_FIRST
                : LEVEL_DEFAULT;
    attackKey = readNumber(SETTING_KEY_ATTACK, 16);
    jumpKey = readNumber(SETTING_KEY_JUMP, 32);
    skillKey = readNumber(SETTING_KEY_SKILL, 64);
    soakKey = readNumber(SETTING_KEY_SOAK, 256);
    helpKey = readNumber(SETTING_KEY_HELP, 512);
    pauseKey = readNumber(SETTING_KEY_PAUSE, 128);
    combo = readNumber(SETTING_COMBO, 0);
    seVolume = readVolume(SETTING_VOLUME_SE);
    voiceVolume = readVolume(SETTING_VOLUME_VOICE);
    bgmVolume = readVolume(SETTING_VOLUME_BGM);
    // Comes after the six keys are read, because it checks them and passes them on.
    applyKeyBindings();
}

void GameSettings::applyKeyBindings() {
    const auto keys = keyBindings();
    // Each key is tested alone, so two actions on the same button pass. The array holds pointers
    // to the fields, so after a reset the loop below already reads the new values.
    if (!std::all_of(keys.begin(), keys.end(), [](const std::int32_t* key) { return isOneButton(*key); })) {
        resetKeyBindings();
    }
    auto* buttons = zolt::dxt::event::ButtonData::getInstance();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // Entries count from 1: keys[0], attack, goes to entry 1 and keys[5], pause, to entry 6.
        buttons->set(static_cast<int>(i) + 1, *keys[i]);
    }
}

void GameSettings::save() {
    store(SETTING_SCREEN, fullScreen ? SCREEN_FULL : SCREEN_WINDOW);
    // The reverse of the sum in load: 0x20003 is stored as 13. Clamping first keeps the result
    // within 10 to 14, so a level of 0 is stored as 10.
    store(SETTING_LEVEL, LEVEL_STORED_FIRST + std::clamp(level, LEVEL_FIRST, LEVEL_LAST) - LEVEL_FIRST);
    store(SETTING_KEY_ATTACK, attackKey);
    store(SETTING_KEY_JUMP, jumpKey);
    store(SETTING_KEY_SKILL, skillKey);
    store(SETTING_KEY_SOAK, soakKey);
    store(SETTING_KEY_HELP, helpKey);
    store(SETTING_KEY_PAUSE, pauseKey);
    store(SETTING_COMBO, combo);
    store(SETTING_VOLUME_SE, seVolume);
    store(SETTING_VOLUME_VOICE, voiceVolume);
    store(SETTING_VOLUME_BGM, bgmVolume);
    settings->save();
}

std::int32_t GameSettings::readNumber(std::int32_t id, std::int32_t missing) const {
    const std::u16string key = settingKeyName(id);
    // The fallback serves only an absent key; text that is present goes to parseInt, whatever it
    // holds.
    return contains(key) ? zolt::util::StringUtil::parseInt(get(key)) : missing;
}

// A volume is a percentage; a hand-edited file may hold anything.
std::int32_t GameSettings::readVolume(std::int32_t id) const {
    // A missing volume counts as 100, a stored 250 becomes 100 and -5 becomes 0.
    return std::clamp(readNumber(id, 100), 0, 100);
}

void GameSettings::store(std::int32_t id, std::int32_t value) {
    settings->set(settingKeyName(id), zolt::decimal(value));
}

std::array<std::int32_t*, 6> GameSettings::keyBindings() {
    // The order decides which ButtonData entry each key fills, so reordering would swap the
    // actions' buttons.
    return {&attackKey, &jumpKey, &skillKey, &soakKey, &helpKey, &pauseKey};
}

void GameSettings::resetKeyBindings() {
    attackKey = 16;
    jumpKey = 32;
    skillKey = 64;
    soakKey = 128;
    helpKey = 256;
    pauseKey = 512;
}

} // namespace vesk

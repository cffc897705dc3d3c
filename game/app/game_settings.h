// vesk::GameSettings: the game's twelve settings (screen mode, level, six key bindings, three volumes,
// combo option) with their keys, ids and defaults, loaded from and saved to "setting.env".
#pragma once

#include "foundation/setting_store.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace vesk {

inline constexpr std::int32_t SETTING_SCREEN = 0x123456;
inline constexpr std::int32_t SETTING_LEVEL = 0x123457;
inline constexpr std::int32_t SETTING_KEY_ATTACK = 0x123458;
inline constexpr std::int32_t SETTING_KEY_JUMP = 0x123459;
inline constexpr std::int32_t SETTING_KEY_SKILL = 0x12345A;
inline constexpr std::int32_t SETTING_KEY_SOAK = 0x12345B;
inline constexpr std::int32_t SETTING_KEY_HELP = 0x12345C;
inline constexpr std::int32_t SETTING_KEY_PAUSE = 0x12345D;
inline constexpr std::int32_t SETTING_COMBO = 0x12345E;
inline constexpr std::int32_t SETTING_VOLUME_SE = 0x12345F;
inline constexpr std::int32_t SETTING_VOLUME_VOICE = 0x123460;
inline constexpr std::int32_t SETTING_VOLUME_BGM = 0x123461;

inline constexpr std::int32_t LEVEL_FIRST = 0x20000;
inline constexpr std::int32_t LEVEL_DEFAULT = 0x20001;
inline constexpr std::int32_t LEVEL_LAST = 0x20004;

// The key text of a setting id; the empty text for any other id.
std::u16string settingKeyName(std::int32_t id);

class GameSettings {
public:
    // Reads "setting.env" in the working directory (creating it empty when it is missing).
    GameSettings();
    GameSettings(const GameSettings&) = delete;
    GameSettings& operator=(const GameSettings&) = delete;

    bool contains(const std::u16string& key) const;
    // The stored value text; the empty text when the key is missing.
    std::u16string get(const std::u16string& key) const;
    void load();
    // Resets all six bindings when one is not a single button bit, then copies them into ButtonData.
    void applyKeyBindings();
    // Stores all twelve settings and writes the file; a failed write is passed on.
    void save();

    bool fullScreen = false;
    std::int32_t level = LEVEL_DEFAULT;
    std::int32_t attackKey = 16;
    std::int32_t jumpKey = 32;
    std::int32_t skillKey = 64;
    std::int32_t soakKey = 128;
    std::int32_t helpKey = 256;
    std::int32_t pauseKey = 512;
    std::int32_t seVolume = 100;
    std::int32_t voiceVolume = 100;
    std::int32_t bgmVolume = 100;
    std::int32_t combo = 0;

private:
    std::int32_t readNumber(std::int32_t id, std::int32_t missing) const;
    std::int32_t readVolume(std::int32_t id) const;
    void store(std::int32_t id, std::int32_t value);
    // The six bindings in the order of ButtonData entries 1 to 6.
    std::array<std::int32_t*, 6> keyBindings();
    void resetKeyBindings();

    std::unique_ptr<zolt::io::SettingStore> settings;
};

} // namespace vesk

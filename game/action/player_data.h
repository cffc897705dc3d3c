// vesk::action::data::PlayerData: what the game keeps of the player between scenes: the codes of the
// special items collected, in the order of collection.
#pragma once

#include <cstdint>
#include <vector>

namespace vesk::action::data {

// The herb stage is cleared when the collected codes hold exactly this many herbs.
inline constexpr int HERBS_TO_CLEAR = 5;

class PlayerData {
public:
    PlayerData() = default;
    virtual ~PlayerData() = default;

    std::vector<std::int32_t> getItems() const { return items; }
    // Removes every herb, keeping the other codes in their order.
    void resetItems();
    int countItem(std::int32_t code) const;
    // Exactly five herbs: a sixth would not count.
    bool hasAllHerbs() const;

    std::int32_t reserved1 = 0;
    std::int32_t reserved2 = 0;
    std::int32_t reserved3 = 3;
    // The object manager appends each collected code.
    std::vector<std::int32_t> items;
};

} // namespace vesk::action::data

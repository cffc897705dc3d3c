// zolt::dxt::event::ButtonData: the process-wide table of the ten logical buttons, each the input-word
// bit it stands for; the game copies its key bindings into the first six.
#pragma once

#include "foundation/global_object.h"
#include "graphics/input/input_word.h"

#include <array>

namespace zolt::dxt::event {

class ButtonData : public manager::Singleton<ButtonData> {
    friend class manager::Singleton<ButtonData>;

public:
    // Entry n (1 to 10); another n throws zolt::excp::ArrayIndexOutOfBoundsException with n - 1.
    int get(int n) const;
    void set(int n, int mask);

private:
    ButtonData();
    static std::size_t indexOf(int n);

    std::array<int, BUTTON_COUNT> masks_{};
};

} // namespace zolt::dxt::event

#pragma once

#include <cstdint>

#include "gui/layouts/box/CLKLayoutBox.h"

// Widget option bits of a check's row: the label seat of that side follows the checked
// state.
inline constexpr uint16_t kCheckFirstFollows = 0x0040;
inline constexpr uint16_t kCheckLastFollows = 0x4000;

// The row of a "check" control: a horizontal box of three seats (first label, the state
// part or the button, last label) that keeps the two side options. No behaviour of its own
// beyond the box's. Counted as the widget base; user-interface thread only.
class CLQCheckBox final : public CLKLayoutBox
{
public:
    explicit CLQCheckBox(uint32_t initialCount) : CLKLayoutBox(0, initialCount) {}

    bool GetFollows(uint16_t side) const { return HasOption(side); }
    void SetFollows(uint16_t side, bool follows) { SetOption(side, follows); }

private:
    ~CLQCheckBox() override = default;
};

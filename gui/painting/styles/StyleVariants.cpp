#include "gui/painting/styles/StyleVariants.h"

#include "GP/WidgetStateRecord.h"

// note [variant index]
// The first rule that applies wins. The inactive rule: the code has an inactive variant and
// the window is inactive (enabled byte 0). The enable-state rule: the code has enable-state
// variants and the mark byte is 2 or 3.
//
//   kind                     index
//   simple                   0
//   mouse                    inactive 4; enable state 4 (mark 2) or 5 (mark 3), one higher
//                            with an inactive variant; else the mouse state
//   select / focus / clicked the same with base 2; else 1 when the kind's byte is set
//   enable                   mark 2 gives 1, mark 3 gives 2, else 0
//   active                   1 when the window is inactive
//   most (active window)     enable state 20 + selected + 2 x (mark 3); clicked 16 + selected
//                            + 2 x focused; else mouse + 4 x selected + 8 x focused
//   most (inactive window)   enable state 28 + selected + 2 x (mark 3); else 24 + selected
//                            + 2 x focused
//   full                     mouse + 4 x selected + 8 x focused + 16 x clicked + 32 x active,
//                            plus 64 for mark 2 or 128 for mark 3
//
// Widgets fill the state bytes without bounds: a mouse state above 3 counts as 0 so that
// the index stays below the count.

namespace {

struct Bits
{
    uint16_t mouse;
    uint16_t selected;
    uint16_t focused;
    uint16_t clicked;
    uint16_t active;
    uint8_t mark;
};

Bits ReadBits(const WidgetStateRecord* state)
{
    static const WidgetStateRecord kZero;
    const WidgetStateRecord& s = state != nullptr ? *state : kZero;
    return {static_cast<uint16_t>(s.mouseState <= 3 ? s.mouseState : 0),
            static_cast<uint16_t>(s.selected != 0),
            static_cast<uint16_t>(s.focus != 0),
            static_cast<uint16_t>(s.clicked != 0),
            static_cast<uint16_t>(s.enabled != 0),
            s.mark};
}

bool IsEnableState(uint8_t mark)
{
    return mark == 2 || mark == 3;
}

uint16_t TwoStateIndex(uint8_t code, const Bits& b)
{
    const uint8_t kind = code & kStyleKindMask;
    const uint16_t base = kind == kStyleMouse ? 4 : 2;
    const bool inactive = (code & kStyleInactiveFlag) != 0;
    if (inactive && b.active == 0)
        return base;
    if ((code & kStyleEnableFlag) != 0 && IsEnableState(b.mark))
        return base + (b.mark == 3) + inactive;
    switch (kind) {
    case kStyleMouse:
        return b.mouse;
    case kStyleSelect:
        return b.selected;
    case kStyleFocus:
        return b.focused;
    default:
        return b.clicked;
    }
}

uint16_t MostIndex(const Bits& b)
{
    const uint16_t markThree = b.mark == 3;
    if (b.active == 0) {
        if (IsEnableState(b.mark))
            return 28 + b.selected + 2 * markThree;
        return 24 + b.selected + 2 * b.focused;
    }
    if (IsEnableState(b.mark))
        return 20 + b.selected + 2 * markThree;
    if (b.clicked != 0)
        return 16 + b.selected + 2 * b.focused;
    return b.mouse + 4 * b.selected + 8 * b.focused;
}

uint16_t FullIndex(const Bits& b)
{
    const uint16_t enable = b.mark == 2 ? 64 : b.mark == 3 ? 128 : 0;
    return b.mouse + 4 * b.selected + 8 * b.focused + 16 * b.clicked + 32 * b.active + enable;
}

} // namespace

uint16_t StyleVariantCount(uint8_t code)
{
    const uint16_t extra =
        ((code & kStyleInactiveFlag) != 0 ? 1 : 0) + ((code & kStyleEnableFlag) != 0 ? 2 : 0);
    switch (code & kStyleKindMask) {
    case kStyleSimple:
        return 1;
    case kStyleMouse:
        return 4 + extra;
    case kStyleSelect:
    case kStyleFocus:
    case kStyleClicked:
        return 2 + extra;
    case kStyleEnable:
        return 3;
    case kStyleActive:
        return 2;
    case kStyleFull:
        return 192;
    default:
        return 32;
    }
}

uint16_t StyleVariantIndex(uint8_t code, const WidgetStateRecord* state)
{
    const Bits b = ReadBits(state);
    switch (code & kStyleKindMask) {
    case kStyleSimple:
        return 0;
    case kStyleMouse:
    case kStyleSelect:
    case kStyleFocus:
    case kStyleClicked:
        return TwoStateIndex(code, b);
    case kStyleEnable:
        return b.mark == 2 ? 1 : b.mark == 3 ? 2 : 0;
    case kStyleActive:
        return b.active == 0 ? 1 : 0;
    case kStyleFull:
        return FullIndex(b);
    default:
        return MostIndex(b);
    }
}

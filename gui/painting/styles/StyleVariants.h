#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"

// Style kind codes: bits 0-5 the kind, bit 6 an inactive variant, bit 7 the two
// enable-state variants. A kind number not listed counts as most.
enum : uint8_t
{
    kStyleSimple = 0,
    kStyleMouse = 1,
    kStyleSelect = 2,
    kStyleFocus = 3,
    kStyleClicked = 4,
    kStyleEnable = 5,
    kStyleActive = 6,
    kStyleMost = 7,
    kStyleFull = 8,
    kStyleKindMask = 0x3F,
    kStyleInactiveFlag = 0x40,
    kStyleEnableFlag = 0x80,
};

// The number of variants a style of the code holds: 1 to 192.
uint16_t StyleVariantCount(uint8_t code);

// The variant a style of the code uses for the state; always below StyleVariantCount(code).
// A null state is an all-zero record; a mouse-state byte above 3 counts as 0. See note
// [variant index] in the implementation.
uint16_t StyleVariantIndex(uint8_t code, const WidgetStateRecord* state);

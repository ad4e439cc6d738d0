#pragma once

#include <cstdint>

// The alpha record of a fading layer: two alpha bytes and a word whose bit 0 and bit 1
// are flags and whose bits 2-15 hold a 14-bit value. The fader animator drives it. A
// plain value, copied by assignment.
class CGPAlphaPair
{
public:
    static constexpr uint16_t kFlagBit = 0x0001;
    static constexpr uint16_t kSecondFlagBit = 0x0002;
    static constexpr int kValueShift = 2;

    void SetAlphas(uint8_t firstAlpha, uint8_t secondAlpha);
    // Bit 0 of the word becomes the low bit of the argument; the rest of the word stays.
    void SetFlag(uint32_t bit);
    // Stores v + 0x4000 in bits 2-15 (so its low 14 bits) for v from -0x4000 to 0x3FFF,
    // else 0. Bits 0 and 1 stay.
    void SetValue(int32_t v);

    uint8_t first = 0;
    uint8_t second = 0;
    uint16_t word = 0;
};

static_assert(sizeof(CGPAlphaPair) == 4, "the alpha record is two alpha bytes and a 16-bit word");

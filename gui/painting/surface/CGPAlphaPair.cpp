#include "gui/painting/surface/CGPAlphaPair.h"

void CGPAlphaPair::SetAlphas(uint8_t firstAlpha, uint8_t secondAlpha)
{
    first = firstAlpha;
    second = secondAlpha;
}

void CGPAlphaPair::SetFlag(uint32_t bit)
{
    word = static_cast<uint16_t>((word & ~kFlagBit) | (bit & kFlagBit));
}

void CGPAlphaPair::SetValue(int32_t v)
{
    // The range is tested on the whole argument: taken as a 16-bit value after the sum,
    // 0x13FFF would pass as 0x7FFF.
    const bool accepted = v >= -0x4000 && v <= 0x3FFF;
    const uint16_t stored = accepted ? static_cast<uint16_t>(v + 0x4000) : 0;
    const uint16_t flags = word & (kFlagBit | kSecondFlagBit);
    word = static_cast<uint16_t>(flags | static_cast<uint16_t>(stored << kValueShift));
}

#pragma once

#include <bit>
#include <cstdint>

// Packed settings kept as bit fields of a 16-bit or 32-bit word and flags of a byte. A
// field is named by its mask: reading shifts the bits under the mask down to bit 0,
// writing shifts the value up to the mask's lowest bit and merges it under the mask, so
// bits of the value beyond the field are dropped. A mask of 0 names no field: it reads 0
// and writes nothing.
class CLQBitField
{
public:
    static constexpr uint16_t Get(uint16_t word, uint16_t mask)
    {
        return static_cast<uint16_t>(Read(word, mask));
    }
    static constexpr uint32_t Get(uint32_t word, uint32_t mask) { return Read(word, mask); }
    static constexpr uint16_t Set(uint16_t word, uint16_t mask, uint32_t value)
    {
        return static_cast<uint16_t>(Write(word, mask, value));
    }
    static constexpr uint32_t Set(uint32_t word, uint32_t mask, uint32_t value)
    {
        return Write(word, mask, value);
    }

    // Flags of a byte: whether any bit of the mask is set, and the mask's bits set or cleared.
    static constexpr bool Test(uint8_t flags, uint8_t mask) { return (flags & mask) != 0; }
    static constexpr uint8_t Put(uint8_t flags, uint8_t mask, bool on)
    {
        return static_cast<uint8_t>(on ? (flags | mask) : (flags & ~mask));
    }

private:
    static constexpr uint32_t Read(uint32_t word, uint32_t mask)
    {
        return mask == 0 ? 0 : (word & mask) >> std::countr_zero(mask);
    }
    static constexpr uint32_t Write(uint32_t word, uint32_t mask, uint32_t value)
    {
        return mask == 0 ? word : (word & ~mask) | ((value << std::countr_zero(mask)) & mask);
    }
};

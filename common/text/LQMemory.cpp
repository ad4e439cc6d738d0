/*
 * Null-tolerant wrappers over the C library's copy and fill, together with swaps, bit fields
 * addressed by a mask, and degree conversion. The 8-, 16- and 32-bit swap and bit-field functions
 * each forward to one shared template, so the null and zero-mask checks live there alone.
 */
#include "common/text/LQMemory.h"

#include <bit>
#include <cstring>
#include <utility>

namespace {

template <typename T> T GetBits(const T* value, T mask)
{
    // A zero mask has no lowest set bit: countr_zero would give the full width, and shifting a
    // 32-bit value by 32 is undefined.
    if (value == nullptr || mask == 0)
        return 0;
    return static_cast<T>((*value & mask) >> std::countr_zero(mask));
}

template <typename T> void SetBits(T* value, T mask, T field)
{
    if (value == nullptr || mask == 0)
        return;
    // The mask drops the bits of a field too wide for it: mask 0x38 with field 13 shifts to 0x68,
    // is masked to 0x28, and so stores 5.
    uint32_t shifted = static_cast<uint32_t>(field) << std::countr_zero(mask);
    *value = static_cast<T>((shifted & mask) | (*value & static_cast<T>(~mask)));
}

template <typename T> void Swap(T* a, T* b)
{
    if (a != nullptr && b != nullptr)
        std::swap(*a, *b);
}

} // namespace

void MemCopy(void* destination, const void* source, size_t n)
{
    // memmove lets the two ranges overlap.
    if (destination != nullptr && source != nullptr && n != 0)
        std::memmove(destination, source, n);
}

void MemSet(void* destination, int value, size_t n)
{
    if (destination != nullptr && n != 0)
        std::memset(destination, value, n);
}

void SwapChar(uint8_t* a, uint8_t* b)
{
    Swap(a, b);
}
void SwapShort(uint16_t* a, uint16_t* b)
{
    Swap(a, b);
}
void SwapInt(uint32_t* a, uint32_t* b)
{
    Swap(a, b);
}

uint8_t GetBits8(const uint8_t* value, uint8_t mask)
{
    return GetBits(value, mask);
}
uint16_t GetBits16(const uint16_t* value, uint16_t mask)
{
    return GetBits(value, mask);
}
uint32_t GetBits32(const uint32_t* value, uint32_t mask)
{
    return GetBits(value, mask);
}

void SetBits8(uint8_t* value, uint8_t mask, uint8_t field)
{
    SetBits(value, mask, field);
}
void SetBits16(uint16_t* value, uint16_t mask, uint16_t field)
{
    SetBits(value, mask, field);
}
void SetBits32(uint32_t* value, uint32_t mask, uint32_t field)
{
    SetBits(value, mask, field);
}

float DegToRadF(float degrees)
{
    return degrees / 180.0f * 3.141593f;
}

double DegToRad(double degrees)
{
    return degrees / 180.0 * 3.1415926535898;
}

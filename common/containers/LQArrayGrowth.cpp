/*
 * Grows a raw heap block in place or by moving it, then clears only the added tail.
 */
#include "common/containers/LQArrayGrowth.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

void* GrowZeroFilled(void* block, int32_t oldCount, int64_t newCount, size_t elementSize)
{
    if (oldCount < 0 || newCount < oldCount || newCount > INT32_MAX)
        return nullptr;
    // 64-bit arithmetic: the byte count of a 32-bit element count can overflow size_t.
    const uint64_t newBytes = static_cast<uint64_t>(newCount) * elementSize;
    // Zero bytes are refused because realloc with size 0 may free a block the caller still owns.
    if (newBytes > static_cast<uint64_t>(INT32_MAX) || newBytes == 0)
        return nullptr;
    auto* grown = static_cast<uint8_t*>(std::realloc(block, static_cast<size_t>(newBytes)));
    if (grown == nullptr)
        return nullptr;
    const size_t oldBytes = static_cast<size_t>(oldCount) * elementSize;
    // Going from 4 to 10 elements of 8 bytes clears 48 bytes from offset 32.
    std::memset(grown + oldBytes, 0, static_cast<size_t>(newBytes) - oldBytes);
    return grown;
}

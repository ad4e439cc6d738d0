#pragma once

#include <cstddef>
#include <cstdint>

// Resizes a malloc'd block of oldCount elements to newCount elements of elementSize bytes
// each, keeping the old elements and zero-filling the added ones (a null block starts
// empty). Answers the new block, or null when the size leaves the signed 32-bit range or
// the memory cannot be had; the old block is then untouched and still owned by the caller.
[[nodiscard]] void* GrowZeroFilled(void* block, int32_t oldCount, int64_t newCount, size_t elementSize);

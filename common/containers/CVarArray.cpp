/*
 * Stores elements of a width chosen at run time in one byte buffer, finding each by position times
 * width. Growth goes through Grow, which yields a new buffer and capacity, and Adopt, which writes
 * them into the array only on success. Reserving and inserting grow by the fewest steps of 16 that
 * suffice, while appending doubles. Removing never shrinks the buffer.
 */
#include "common/containers/CVarArray.h"

#include <cstdlib>
#include <cstring>

#include "common/containers/LQArrayGrowth.h"

namespace {

uint8_t* ElementAt(const CVarArray* array, int32_t position)
{
    // Widened before multiplying, so the byte offset of a high position does not overflow 32 bits.
    return array->m_buffer + static_cast<size_t>(position) * array->m_width;
}

bool InRange(const CVarArray* array, int32_t position)
{
    return array != nullptr && position >= 0 && position < array->m_count;
}

int64_t Load(const uint8_t* element, uint8_t width)
{
    switch (width) {
    case 1:
        // The signed type makes the widening to 64 bits extend the sign: a byte 0xFF reads back as
        // -1.
        return static_cast<int8_t>(*element);
    case 2: {
        int16_t value;
        std::memcpy(&value, element, sizeof value);
        return value;
    }
    case 4: {
        int32_t value;
        std::memcpy(&value, element, sizeof value);
        return value;
    }
    default: {
        int64_t value;
        std::memcpy(&value, element, sizeof value);
        return value;
    }
    }
}

// The buffer grown to `capacity` elements, the added room zero-filled. A buffer without
// elements is replaced by a fresh zeroed block: what removed elements left behind does not
// come back.
VarArrayGrowth Grow(uint8_t* buffer, int32_t count, int32_t oldCapacity, int64_t capacity, uint8_t width)
{
    const bool keep = count > 0;
    void* grown = GrowZeroFilled(keep ? buffer : nullptr, keep ? oldCapacity : 0, capacity, width);
    if (grown == nullptr)
        return {nullptr, oldCapacity};
    // Freed only once the new block exists, so a failed growth leaves the caller's buffer usable.
    if (!keep)
        std::free(buffer);
    return {static_cast<uint8_t*>(grown), static_cast<int32_t>(capacity)};
}

bool Adopt(CVarArray* array, VarArrayGrowth grown)
{
    if (grown.buffer == nullptr)
        return false;
    array->m_buffer = grown.buffer;
    array->m_capacity = grown.capacity;
    return true;
}

} // namespace

bool VarArrayReserve(CVarArray* array, int32_t wanted)
{
    if (array == nullptr)
        return false;
    if (array->m_capacity >= wanted)
        return true;
    // Rounds the shortfall up to whole steps: with capacity 16 and 40 wanted, (40 - 16 + 15) / 16
    // is 2 steps, giving 48. The 64-bit arithmetic keeps a large request from overflowing.
    const int64_t steps =
        (static_cast<int64_t>(wanted) - array->m_capacity + CVarArray::kGrowStep - 1) / CVarArray::kGrowStep;
    return Adopt(array, Grow(array->m_buffer, array->m_count, array->m_capacity,
                             array->m_capacity + steps * CVarArray::kGrowStep, array->m_width));
}

bool VarArraySetCount(CVarArray* array, int32_t count)
{
    if (array == nullptr)
        return false;
    if (count <= 0)
        return true;
    if (count > array->m_count) {
        if (!VarArrayReserve(array, count))
            return false;
        // Zero-filled growth does not cover slots between the count and the old capacity. Those
        // may hold leftovers, as VarArrayRemoveAt leaves the bytes of the old last slot behind.
        std::memset(ElementAt(array, array->m_count), 0,
                    static_cast<size_t>(count - array->m_count) * array->m_width);
    }
    array->m_count = count;
    return true;
}

VarArrayGrowth VarArrayGrowOneMore(uint8_t* buffer, int32_t count, int32_t capacity, uint8_t width)
{
    if (count == INT32_MAX)
        return {nullptr, capacity};
    // The larger candidate wins: capacity 0 gives 16, 16 gives 32 either way, and 32 gives 64
    // rather than 48.
    const int64_t doubled = static_cast<int64_t>(capacity) * 2;
    const int64_t step = static_cast<int64_t>(capacity) + CVarArray::kGrowStep;
    // Short of memory for the doubled size, one step may still fit.
    const VarArrayGrowth grown = Grow(buffer, count, capacity, doubled > step ? doubled : step, width);
    // A second attempt is made only if the first asked for more than one step; otherwise it would
    // repeat the same request.
    return grown.buffer != nullptr || doubled <= step ? grown : Grow(buffer, count, capacity, step, width);
}

bool VarArrayReserveOneMore(CVarArray* array)
{
    if (array == nullptr || array->m_count == INT32_MAX)
        return false;
    return array->m_count < array->m_capacity ||
           Adopt(array,
                 VarArrayGrowOneMore(array->m_buffer, array->m_count, array->m_capacity, array->m_width));
}

int32_t VarArrayInsertAt(CVarArray* array, int32_t position, int64_t value)
{
    if (array == nullptr || position < 0 || position > array->m_count || array->m_count == INT32_MAX)
        return -1;
    // Grows by a step, not by doubling, so many inserts into a full array reallocate more often
    // than appends do. The check above keeps count + 1 from overflowing.
    if (!VarArrayReserve(array, array->m_count + 1))
        return -1;
    uint8_t* element = ElementAt(array, position);
    // The ranges overlap, hence memmove. With 5 elements and position 2, the last 3 move up one
    // slot; at position 5 nothing moves.
    std::memmove(element + array->m_width, element,
                 static_cast<size_t>(array->m_count - position) * array->m_width);
    VarArrayStoreElement(element, array->m_width, value);
    ++array->m_count;
    return position;
}

int32_t VarArrayRemoveAt(CVarArray* array, int32_t position)
{
    if (!InRange(array, position))
        return position;
    uint8_t* element = ElementAt(array, position);
    // Closes the gap: with 5 elements and position 1, the last 3 move down one slot. Removing the
    // last element moves nothing.
    std::memmove(element, element + array->m_width,
                 static_cast<size_t>(array->m_count - position - 1) * array->m_width);
    return --array->m_count;
}

int64_t VarArrayGet(const CVarArray* array, int32_t position)
{
    // A stored 0 and a position out of range give the same answer; callers that must tell them
    // apart check the count.
    return InRange(array, position) ? Load(ElementAt(array, position), array->m_width) : 0;
}

bool VarArraySet(CVarArray* array, int32_t position, int64_t value)
{
    if (!InRange(array, position))
        return false;
    VarArrayStoreElement(ElementAt(array, position), array->m_width, value);
    return true;
}

void VarArrayFree(CVarArray* array)
{
    if (array == nullptr)
        return;
    // Clearing the pointer keeps the destructor from freeing the buffer twice. The width stays, so
    // the array can be filled again.
    std::free(array->m_buffer);
    array->m_buffer = nullptr;
    array->m_count = 0;
    array->m_capacity = 0;
}

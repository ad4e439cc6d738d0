#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>

// A growable array of signed integers of one width, worked on by the VarArray functions
// below. Reading sign-extends an element to 64 bits; writing keeps its low width bytes.
// The buffer grows in steps of 16 elements (appends double a full buffer, by at least 16)
// and is zero-filled when it grows. Arrays that keep pointers use Width::Pointer; whoever
// stores a pointer owns what it points at.
struct CVarArray
{
    enum class Width : uint8_t
    {
        Byte = 1,
        Short = 2,
        Int = 4,
        Int64 = 8,
        Pointer = sizeof(void*),
    };

    static constexpr int32_t kGrowStep = 16;

    explicit CVarArray(Width width) : m_width(static_cast<uint8_t>(width)) {}
    // Inline, as the appends are: an array whose address reaches no call can live in registers.
    ~CVarArray() { std::free(m_buffer); }

    CVarArray(const CVarArray&) = delete;
    CVarArray& operator=(const CVarArray&) = delete;

    int32_t m_count = 0;         // elements in use
    int32_t m_capacity = 0;      // elements the buffer holds
    uint8_t* m_buffer = nullptr; // owned, m_capacity x m_width bytes; null before the first growth
    uint8_t m_width;             // bytes per element: 1, 2, 4 or 8
};

// Makes room for at least `wanted` elements, growing the capacity in steps of 16. False,
// with the array unchanged, when the memory cannot be had.
[[nodiscard]] bool VarArrayReserve(CVarArray* array, int32_t wanted);
// Makes room for the whole count and sets it. Elements a larger count brings in are 0,
// also where removed elements or a smaller count left values behind; a smaller count drops
// the elements past it (whoever stored pointers there frees what they point at first). A
// count of 0 or less does nothing. False, with the array unchanged, when the memory cannot
// be had.
[[nodiscard]] bool VarArraySetCount(CVarArray* array, int32_t count);
// Makes room for one more element, doubling the capacity (by at least 16 elements) when it is
// full, so that arrays filled one element at a time grow in amortised constant time. False,
// with the array unchanged, when the memory cannot be had.
[[nodiscard]] bool VarArrayReserveOneMore(CVarArray* array);
// Appends the value; answers its position, or -1 when the array cannot grow. A full array
// grows as VarArrayReserveOneMore grows it, so filling an array one element at a time costs
// amortised constant time. Inline: callers fill arrays in tight loops.
[[nodiscard]] inline int32_t VarArrayAdd(CVarArray* array, int64_t value);
// Inserts the value before `position` (0..count); answers the position, or -1 for a
// position out of range or an array that cannot grow.
[[nodiscard]] int32_t VarArrayInsertAt(CVarArray* array, int32_t position, int64_t value);
// Removes the element and answers the new count; a position outside 0..count-1 changes
// nothing and is answered as it was given.
int32_t VarArrayRemoveAt(CVarArray* array, int32_t position);
// The element sign-extended; 0 for a position outside 0..count-1.
int64_t VarArrayGet(const CVarArray* array, int32_t position);
// Overwrites an element; false for a position outside 0..count-1.
bool VarArraySet(CVarArray* array, int32_t position, int64_t value);
// Frees the buffer; count and capacity become 0. A null array does nothing.
void VarArrayFree(CVarArray* array);

// The elements as objects of types of their own. Stores through them cannot change the
// array's own fields (an element of 4 bytes is no int32_t count), so a loop of appends
// keeps the count in a register instead of reading it back from memory after every store.
template <typename Bits> struct VarArrayElement
{
    Bits bits;
};

// Stores the low width bytes of value at element (aligned to the width, as every element is).
// The widths of ints and pointers come first, so that their stores fall through.
inline void VarArrayStoreElement(uint8_t* element, uint8_t width, int64_t value)
{
    if (width == 4) [[likely]]
        reinterpret_cast<VarArrayElement<uint32_t>*>(element)->bits = static_cast<uint32_t>(value);
    else if (width == 8) [[likely]]
        reinterpret_cast<VarArrayElement<uint64_t>*>(element)->bits = static_cast<uint64_t>(value);
    else if (width == 2)
        reinterpret_cast<VarArrayElement<uint16_t>*>(element)->bits = static_cast<uint16_t>(value);
    else
        reinterpret_cast<VarArrayElement<uint8_t>*>(element)->bits = static_cast<uint8_t>(value);
}

// A full array's buffer grown for one more element as VarArrayReserveOneMore grows it: the
// new buffer (the old one is given up) and its capacity, or a null buffer, the old one
// untouched, when the memory cannot be had. It takes the array's fields rather than the
// array, so that an array filled in a loop need not be kept in memory for the call.
struct VarArrayGrowth
{
    uint8_t* buffer;
    int32_t capacity;
};
[[nodiscard]] VarArrayGrowth VarArrayGrowOneMore(uint8_t* buffer, int32_t count, int32_t capacity,
                                                 uint8_t width);

inline int32_t VarArrayAdd(CVarArray* array, int64_t value)
{
    if (array == nullptr)
        return -1;
    const int32_t position = array->m_count;
    if (position >= array->m_capacity) [[unlikely]] {
        const VarArrayGrowth grown =
            VarArrayGrowOneMore(array->m_buffer, position, array->m_capacity, array->m_width);
        if (grown.buffer == nullptr)
            return -1;
        array->m_buffer = grown.buffer;
        array->m_capacity = grown.capacity;
    }
    VarArrayStoreElement(array->m_buffer + static_cast<size_t>(position) * array->m_width, array->m_width,
                         value);
    array->m_count = position + 1;
    return position;
}

// The element of a pointer array as a T*; null for a position outside 0..count-1.
template <typename T> T* VarArrayGetPointer(const CVarArray* array, int32_t position)
{
    return reinterpret_cast<T*>(static_cast<uintptr_t>(VarArrayGet(array, position)));
}
// Appends a pointer; answers its position, or -1 when the array cannot grow.
[[nodiscard]] inline int32_t VarArrayAddPointer(CVarArray* array, const void* pointer)
{
    return VarArrayAdd(array, static_cast<int64_t>(reinterpret_cast<uintptr_t>(pointer)));
}

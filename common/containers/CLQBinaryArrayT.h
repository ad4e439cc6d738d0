#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "common/containers/LQArrayGrowth.h"

// A growable array kept in the ascending order of a compare function and searched by
// halving. The compare function takes pointers to two elements, the key first, and
// answers a negative number, 0 or a positive number. The buffer grows by 16 elements at
// the start of every sorted insertion that needs room, zero-filled. The array never
// owns what its elements point at: an array of object pointers holds references only
// where its owner adds them.
template <typename T> class CLQBinaryArrayT
{
    static_assert(std::is_trivially_copyable_v<T>, "elements are moved as bytes");

public:
    using Compare = int (*)(const T* key, const T* element);

    static constexpr int32_t kGrowStep = 16;

    explicit CLQBinaryArrayT(Compare compare) : m_compare(compare) {}
    virtual ~CLQBinaryArrayT();

    CLQBinaryArrayT(const CLQBinaryArrayT&) = delete;
    CLQBinaryArrayT& operator=(const CLQBinaryArrayT&) = delete;

    // No range check: index must lie in 0..count-1.
    T GetAt(int32_t index) const { return m_buffer[index]; }
    int32_t GetCount() const { return m_count; }
    int32_t GetCapacity() const { return m_capacity; }

    // True and the position of the first equal element, or false and the position at
    // which the key would be inserted (the lower bound). An array that never had a
    // buffer answers false and leaves *index untouched.
    bool FindSorted(const T* key, int32_t* index) const;
    // Inserts the key at its sorted place and answers the position. When an equal
    // element is present nothing is stored and its position is answered. -1 when the
    // array cannot grow.
    [[nodiscard]] int32_t InsertSorted(const T* key);
    // Removes the first element equal to the key; false when there is none.
    bool RemoveSorted(const T* key);
    // Inserts the element at the index (0..count), shifting the tail up, and answers the
    // index; -1, with nothing stored, for an index out of range or when the array cannot
    // grow. The caller keeps the order.
    [[nodiscard]] int32_t InsertAt(int32_t index, const T& element);
    // Removes the element at the index, shifting the tail down; false out of range.
    bool RemoveAt(int32_t index);

protected:
    // Grows the buffer by kGrowStep when it is full; false when it cannot grow.
    bool MakeRoom();

    int32_t m_capacity = 0;
    int32_t m_count = 0;
    T* m_buffer = nullptr; // owned; null until the first growth
    Compare m_compare;
};

// Signed comparisons of 32-bit and 64-bit integers.
int CompareInt32(const int32_t* key, const int32_t* element);
int CompareInt64(const int64_t* key, const int64_t* element);

// Orders pointers by their addresses read as unsigned numbers.
template <typename P> int ComparePointers(P* const* key, P* const* element)
{
    const auto a = reinterpret_cast<uintptr_t>(*key);
    const auto b = reinterpret_cast<uintptr_t>(*element);
    return (a > b) - (a < b);
}

using CLQBinaryArray32 = CLQBinaryArrayT<int32_t>;
using CLQBinaryArray64 = CLQBinaryArrayT<int64_t>;

template <typename T> CLQBinaryArrayT<T>::~CLQBinaryArrayT()
{
    std::free(m_buffer);
}

// see note [sorted search] in CLQBinaryArrayT.cpp
template <typename T> bool CLQBinaryArrayT<T>::FindSorted(const T* key, int32_t* index) const
{
    if (m_buffer == nullptr)
        return false;
    int32_t position = 0;
    bool found = false;
    if (m_count > 0) {
        const T* const buffer = m_buffer;
        const Compare compare = m_compare;
        int32_t low = 0;
        int32_t high = m_count - 1;
        while (low < high) {
            const int32_t middle = low + (high - low) / 2;
            // Both places the next step may probe are fetched while the compare runs, and
            // the step is taken by masks rather than a branch: on keys that come in no
            // order the branch would be a coin toss, dearer than the compare itself.
            __builtin_prefetch(&buffer[low + (middle - low) / 2]);
            __builtin_prefetch(&buffer[middle + 1 + (high - middle - 1) / 2]);
            const int32_t after = -static_cast<int32_t>(compare(key, &buffer[middle]) > 0);
            low += (middle + 1 - low) & after;
            high = middle + ((high - middle) & after);
        }
        const int comparison = compare(key, &buffer[low]);
        found = comparison == 0;
        position = comparison > 0 ? low + 1 : low;
    }
    if (index != nullptr)
        *index = position;
    return found;
}

template <typename T> bool CLQBinaryArrayT<T>::MakeRoom()
{
    if (m_capacity >= static_cast<int64_t>(m_count) + 1)
        return true;
    void* grown =
        GrowZeroFilled(m_buffer, m_capacity, static_cast<int64_t>(m_capacity) + kGrowStep, sizeof(T));
    if (grown == nullptr)
        return false;
    m_buffer = static_cast<T*>(grown);
    m_capacity += kGrowStep;
    return true;
}

template <typename T> int32_t CLQBinaryArrayT<T>::InsertSorted(const T* key)
{
    if (!MakeRoom())
        return -1;
    int32_t position = -1;
    if (FindSorted(key, &position))
        return position;
    return InsertAt(position, *key);
}

template <typename T> bool CLQBinaryArrayT<T>::RemoveSorted(const T* key)
{
    int32_t position = -1;
    if (!FindSorted(key, &position))
        return false;
    return RemoveAt(position);
}

template <typename T> int32_t CLQBinaryArrayT<T>::InsertAt(int32_t index, const T& element)
{
    if (index < 0 || index > m_count || !MakeRoom())
        return -1;
    std::memmove(&m_buffer[index + 1], &m_buffer[index], sizeof(T) * static_cast<size_t>(m_count - index));
    m_buffer[index] = element;
    ++m_count;
    return index;
}

template <typename T> bool CLQBinaryArrayT<T>::RemoveAt(int32_t index)
{
    if (index < 0 || index >= m_count)
        return false;
    std::memmove(&m_buffer[index], &m_buffer[index + 1],
                 sizeof(T) * static_cast<size_t>(m_count - index - 1));
    --m_count;
    return true;
}

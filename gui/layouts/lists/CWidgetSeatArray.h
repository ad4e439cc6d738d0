#pragma once

#include <cstdint>
#include <memory>

#include "GP/ForwardGP.h"

class CWidgetSeatArrayNode;

// The seats of a widget array in index order, each numbered with its index (see note
// [array numbering] in the .cpp). The elements are borrowed: the array widget holds the
// references. The storage grows by doubling through the nothrow allocator, so that running
// out of memory is an answer (-1) rather than an exception, and an insertion that cannot
// grow leaves the elements as they were. User-interface thread only.
class CWidgetSeatArray
{
public:
    CWidgetSeatArray() = default;
    // The seats still held keep their indexes as plain ones.
    ~CWidgetSeatArray();
    CWidgetSeatArray(const CWidgetSeatArray&) = delete;
    CWidgetSeatArray& operator=(const CWidgetSeatArray&) = delete;

    int32_t GetCount() const { return m_count; }
    // Null out of range.
    IGPWidgetSeatImpl* GetAt(int32_t index) const;
    // Inserts before the index (0..count), moving the later elements up one, and numbers
    // every seat with its index; answers the index, or -1 for an index out of range, a seat
    // that is no array seat (CWidgetSeatArrayNode) or when the storage cannot grow.
    [[nodiscard]] int32_t InsertAt(int32_t index, IGPWidgetSeatImpl* seat);
    // Removes the element, moving the later ones down one; the removed seat keeps its index
    // as a plain one. False out of range.
    bool RemoveAt(int32_t index);
    // Forgets every element, each keeping its index as a plain one, and frees the storage.
    void Free();

private:
    // The storage is raw memory from the nothrow operator new: pointers need no
    // construction, and a failure is a null answer.
    struct StorageDeleter
    {
        void operator()(CWidgetSeatArrayNode** seats) const;
    };

    // Room for one more element; false when the storage cannot grow.
    bool MakeRoom();
    // The seats from index first to the end move by step places, those below index before
    // stay: the shorter side is renumbered, the other one through the origin.
    void StepSeats(int32_t before, int32_t first, int32_t step);

    std::unique_ptr<CWidgetSeatArrayNode*[], StorageDeleter> m_seats;
    int32_t m_count = 0;
    int32_t m_capacity = 0;
    uint32_t m_origin = 0; // every seat's kept index less its place, modulo 2^32
};

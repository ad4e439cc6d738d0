#pragma once

#include <cstdint>
#include <memory>

#include "GP/ForwardGP.h"

// The seats of a widget array in index order. The elements are borrowed: the array widget
// holds the references. The storage grows by doubling through the nothrow allocator, so
// that running out of memory is an answer (-1) rather than an exception, and an insertion
// that cannot grow leaves the elements as they were. User-interface thread only.
class CWidgetSeatArray
{
public:
    CWidgetSeatArray() = default;
    CWidgetSeatArray(const CWidgetSeatArray&) = delete;
    CWidgetSeatArray& operator=(const CWidgetSeatArray&) = delete;

    int32_t GetCount() const { return m_count; }
    // Null out of range.
    IGPWidgetSeatImpl* GetAt(int32_t index) const;
    // Inserts before the index (0..count), moving the later elements up one; answers the
    // index, or -1 for an index out of range or when the storage cannot grow.
    [[nodiscard]] int32_t InsertAt(int32_t index, IGPWidgetSeatImpl* seat);
    // Removes the element, moving the later ones down one; false out of range.
    bool RemoveAt(int32_t index);
    // Tells every seat from the index on its index (IGPWidgetSeatBase::SetPosition).
    void Renumber(int32_t from);
    // Forgets every element and frees the storage.
    void Free();

private:
    // The storage is raw memory from the nothrow operator new: pointers need no
    // construction, and a failure is a null answer.
    struct StorageDeleter
    {
        void operator()(IGPWidgetSeatImpl** seats) const;
    };

    // Room for one more element; false when the storage cannot grow.
    bool MakeRoom();

    std::unique_ptr<IGPWidgetSeatImpl*[], StorageDeleter> m_seats;
    int32_t m_count = 0;
    int32_t m_capacity = 0;
};

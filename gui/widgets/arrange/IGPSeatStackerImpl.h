#pragma once

#include <cstdint>
#include <forward_list>
#include <vector>

#include "gui/widgets/arrange/SeatStackRecord.h"

// The stack of seat records that input descent pushes and the mouse behaviours and
// draggers read back by key (a key is a seat's address or 0). Each entry holds a record and
// a second rectangle. Lives for one input record; user-interface thread only.
class IGPSeatStackerImpl final
{
public:
    // A new top with key 0 and an empty second rectangle.
    void Push(const SeatStackRecord& record);
    void PushKeyed(uintptr_t key, const SeatStackRecord& record, const CGPRect& rect);
    // The record of the first entry from the top with the key, its second rectangle copied
    // to *rect (may be null); null, with *rect untouched, when none has the key. The record
    // stays valid until its entry is popped.
    SeatStackRecord* Find(uintptr_t key, CGPRect* rect);
    // Copies the top's record out and removes it; false when the stack is empty.
    bool Pop(SeatStackRecord* record);
    // Removes the top, copying its record and second rectangle out (either may be null);
    // answers its key, 0 when the stack is empty.
    uintptr_t PopKeyed(SeatStackRecord* record, CGPRect* rect);
    // Empties the stack into places, oldest first: each record's rectangle moved by its
    // origin (the places a request collected, see CWidgetRequest::stacker).
    void PopPlaces(std::vector<CGPRect>* places);
    // Moves the origin of every record.
    void OffsetAll(int32_t dx, int32_t dy);
    // The top's key, 0 when the stack is empty.
    uintptr_t GetTopKey() const;
    bool IsEmpty() const { return m_entries.empty(); }

private:
    struct Entry
    {
        CGPRect rect; // the second rectangle
        uintptr_t key;
        SeatStackRecord record;
    };

    std::forward_list<Entry> m_entries; // the top first
};

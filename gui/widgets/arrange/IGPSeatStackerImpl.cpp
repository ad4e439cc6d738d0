/*
 * Keeps the stack as a linked list with the top at the front, so pushing and popping work there
 * and Find meets the newest entry of a key first. Push and Pop are the keyed forms without a key
 * or second rectangle.
 */
#include "gui/widgets/arrange/IGPSeatStackerImpl.h"

#include <algorithm>
#include <cstddef>

void IGPSeatStackerImpl::Push(const SeatStackRecord& record)
{
    PushKeyed(0, record, CGPRect());
}

void IGPSeatStackerImpl::PushKeyed(uintptr_t key, const SeatStackRecord& record, const CGPRect& rect)
{
    m_entries.push_front(Entry{rect, key, record});
}

SeatStackRecord* IGPSeatStackerImpl::Find(uintptr_t key, CGPRect* rect)
{
    for (Entry& entry : m_entries) {
        if (entry.key != key)
            continue;
        if (rect != nullptr)
            *rect = entry.rect;
        // Points into the list, so the caller can change the record in place, and later pushes do
        // not move it.
        return &entry.record;
    }
    return nullptr;
}

bool IGPSeatStackerImpl::Pop(SeatStackRecord* record)
{
    // Tested here because PopKeyed answers 0 both for an empty stack and for an entry with key 0.
    if (m_entries.empty())
        return false;
    PopKeyed(record, nullptr);
    return true;
}

uintptr_t IGPSeatStackerImpl::PopKeyed(SeatStackRecord* record, CGPRect* rect)
{
    if (m_entries.empty())
        return 0;
    const Entry& top = m_entries.front();
    if (record != nullptr)
        *record = top.record;
    if (rect != nullptr)
        *rect = top.rect;
    // Copied before pop_front destroys the entry that top refers to.
    const uintptr_t key = top.key;
    m_entries.pop_front();
    return key;
}

void IGPSeatStackerImpl::OffsetAll(int32_t dx, int32_t dy)
{
    for (Entry& entry : m_entries)
        entry.record.origin.Offset(dx, dy);
}

uintptr_t IGPSeatStackerImpl::GetTopKey() const
{
    return m_entries.empty() ? 0 : m_entries.front().key;
}

void IGPSeatStackerImpl::PopPlaces(std::vector<CGPRect>* places)
{
    const size_t first = places->size();
    SeatStackRecord record;
    while (Pop(&record)) {
        record.rect.Offset(record.origin.x, record.origin.y);
        places->push_back(record.rect);
    }
    // Only the new part is turned round: after pushing A and B, popping appends B, A and this
    // makes it A, B behind what places already held.
    std::reverse(places->begin() + static_cast<std::ptrdiff_t>(first), places->end());
}

/*
 * Keeps spans and must-run marks in a table sorted by seat address, which the reads and writes
 * search through Find. Reads do not create entries, so asking about an unknown seat leaves the
 * table as it is; writes and marks do.
 */
#include "gui/widgets/arrange/CSeatRecorderPolymorphic.h"

#include <algorithm>
#include <new>

#include "common/graphics/GPCoord.h"

void CSeatRecorderPolymorphic::Release()
{
    if (--m_count == 0)
        delete this;
}

CSeatRecorderPolymorphic::Entry* CSeatRecorderPolymorphic::Find(IGPWidgetSeatImpl* seat, bool create)
{
    if (seat == nullptr)
        return nullptr;
    // When the seat is missing, this is the place it would take, so inserting there keeps the
    // order the search relies on.
    auto at =
        std::lower_bound(m_entries.begin(), m_entries.end(), seat,
                         [](const Entry& entry, IGPWidgetSeatImpl* key) { return entry.seat.Get() < key; });
    if (at != m_entries.end() && at->seat.Get() == seat)
        return &*at;
    if (!create)
        return nullptr;
    try {
        // Inserting can move the other entries, so a pointer from an earlier Find must not be used
        // after this.
        at = m_entries.insert(at, Entry{RefPtr<IGPWidgetSeatImpl>(seat)});
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    return &*at;
}

void CSeatRecorderPolymorphic::GetSpan(IGPWidgetSeatImpl* seat, int32_t* start, int32_t* end)
{
    const Entry* entry = Find(seat, false);
    if (start != nullptr)
        *start = entry != nullptr ? entry->start : 0;
    if (end != nullptr)
        *end = entry != nullptr ? entry->end : 0;
}

bool CSeatRecorderPolymorphic::ShouldArrange(IGPWidgetSeatImpl* seat)
{
    const Entry* entry = Find(seat, false);
    return entry == nullptr || entry->mustRun != 0;
}

void CSeatRecorderPolymorphic::MarkArranged(IGPWidgetSeatImpl* seat, bool mustRun)
{
    if (Entry* entry = Find(seat, true))
        entry->mustRun = mustRun ? 1 : 0;
}

void CSeatRecorderPolymorphic::Store(IGPWidgetSeatImpl* seat, int32_t start, int32_t end)
{
    Entry* entry = Find(seat, true);
    // Storing (0, 0) in a new entry returns here too, and the seat still runs because its mustRun
    // starts at 1.
    if (entry == nullptr || (entry->start == start && entry->end == end))
        return;
    entry->start = start;
    entry->end = end;
    entry->mustRun = 1;
}

void CSeatRecorderPolymorphic::ShiftEntry(IGPWidgetSeatImpl* seat, int32_t amount, bool mark, bool atStart)
{
    Entry* entry = Find(seat, true);
    if (entry == nullptr)
        return;
    // A new entry starts at (0, 0), so shifting its end by 7 gives (0, 7).
    int32_t& edge = atStart ? entry->start : entry->end;
    edge = AddCoord(edge, amount);
    if (mark && amount != 0)
        entry->mustRun = 1;
}

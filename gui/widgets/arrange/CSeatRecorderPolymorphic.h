#pragma once

#include <cstdint>
#include <vector>

#include "common/object/RefPtr.h"
#include "gui/widgets/arrange/CSeatRecorderBase.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// A recorder that keeps the spans of one axis in its own table, apart from the seats, so
// that a layout can try arrangements (wrapping, several placements of one seat) without
// touching them. Each entry holds its seat with one reference, released with the recorder;
// an entry's must-run byte starts at 1 and is set again when its span changes. Raises no
// events.
class CSeatRecorderPolymorphic final : public CSeatRecorderBase
{
public:
    explicit CSeatRecorderPolymorphic(bool horizontal) : CSeatRecorderBase(horizontal) {}

    // Counted so that a holder can keep the recorder past its maker's use: the maker holds
    // the first reference, and the last Release deletes a recorder made with new (one on
    // the stack is never released to 0).
    void AddRef() { ++m_count; }
    void Release();

    // (0, 0) for a seat without entry.
    void GetSpan(IGPWidgetSeatImpl* seat, int32_t* start, int32_t* end) override;
    // True for a seat without entry.
    bool ShouldArrange(IGPWidgetSeatImpl* seat) override;
    void MarkArranged(IGPWidgetSeatImpl* seat, bool mustRun) override;
    bool KeepsPositions() override { return true; }
    // Both store the span in the seat's entry, whatever the recorder's axis.
    void SetSpanH(IGPWidgetSeatImpl* seat, int32_t start, int32_t end) override { Store(seat, start, end); }
    void SetSpanV(IGPWidgetSeatImpl* seat, int32_t start, int32_t end) override { Store(seat, start, end); }
    void ShiftH(IGPWidgetSeatImpl* seat, int32_t amount, bool mark, bool atStart) override
    {
        ShiftEntry(seat, amount, mark, atStart);
    }
    void ShiftV(IGPWidgetSeatImpl* seat, int32_t amount, bool mark, bool atStart) override
    {
        ShiftEntry(seat, amount, mark, atStart);
    }

private:
    struct Entry
    {
        RefPtr<IGPWidgetSeatImpl> seat;
        int32_t start = 0;
        int32_t end = 0;
        uint8_t mustRun = 1;
    };

    // The seat's entry, made when asked; null without one or when memory runs out.
    Entry* Find(IGPWidgetSeatImpl* seat, bool create);
    void Store(IGPWidgetSeatImpl* seat, int32_t start, int32_t end);
    void ShiftEntry(IGPWidgetSeatImpl* seat, int32_t amount, bool mark, bool atStart);

    std::vector<Entry> m_entries; // sorted by seat address
    uint32_t m_count = 1;
};

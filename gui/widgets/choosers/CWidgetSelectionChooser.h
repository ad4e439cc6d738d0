#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "GP/IGPWidget2Chooser.h"
#include "common/object/RefPtr.h"
#include "gui/widgets/choosers/CWidgetSelectionStat.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// Selection event codes and the keys of their bags.
inline constexpr uint32_t kEventSelectionChanging = 15;
inline constexpr uint32_t kEventSelectionChanged = 16;

// Keeps a current seat and the selected seats in selection order (one, or many in multiple
// mode), each with one reference. Selected seats get layer state 2, seats let go layer 1;
// the selection events 15 and 16 carry "old_seat" and "new_seat", or after a batch
// "curr_seat". See note [selection] in CWidgetSelectionChooser.cpp. A null seat is never
// listed: selecting null in single mode lets every seat go and leaves no current seat.
class CWidgetSelectionChooser final : public IGPWidget2Chooser
{
public:
    explicit CWidgetSelectionChooser(bool multiple) : m_multiple(multiple) {}
    // Lets every seat go without redraw.
    ~CWidgetSelectionChooser() override;

    CWidgetSelectionChooser(const CWidgetSelectionChooser&) = delete;
    CWidgetSelectionChooser& operator=(const CWidgetSelectionChooser&) = delete;

    void AddRef() override {}
    int Release() override { return 1; }
    void Destroy() override { delete this; }
    bool GetCurrentValue() override;
    bool IsMultiple() override { return m_multiple; }
    IGPWidgetImpl* GetCurrentWidget() override { return nullptr; }
    IGPWidgetSeatImpl* GetCurrentSeat() override { return m_current.Get(); }
    void BeginBatch() override;
    void Select(IGPWidgetSeatImpl* seat, bool notify) override;
    void Unselect(IGPWidgetSeatImpl* seat, bool notify) override;
    void Clear(bool notify) override;
    void EndBatch(IGPWidgetImpl* widget) override;
    IQXVObjectIterator* NewIterator() override;

    // Switching to single mode lets every seat but the current one go, with redraws.
    void SetMultiple(bool multiple);
    bool IsSelected(IGPWidgetSeatImpl* seat) const { return FindPosition(seat) != kNoPosition; }
    int32_t GetSelectedCount() const { return static_cast<int32_t>(m_selected.size() - m_holes); }

private:
    static constexpr size_t kNoPosition = static_cast<size_t>(-1);

    // The index of the listed seats: open addressing over the seat's address, so that a
    // selection allocates nothing of its own and the index stays small; see note
    // [selection index] in the .cpp.
    size_t FindPosition(IGPWidgetSeatImpl* seat) const;
    // The slot that holds the seat, else the empty slot that ends its run; the index has
    // slots.
    size_t FindSlot(IGPWidgetSeatImpl* seat, uint32_t hash) const;
    uint32_t MakeEntry(uint32_t hash, size_t position) const;
    size_t EntryPosition(uint32_t entry) const { return (entry & m_positionMask) - 1; }
    // Indexes every listed seat afresh.
    void IndexAll();
    // Takes the listed seat at position out of the index; before its entry is emptied.
    void UnindexPosition(size_t position);
    void GrowIndex();
    // Lists the seat last and indexes it unless it is listed already; true when listed now.
    bool List(IGPWidgetSeatImpl* seat);
    // What a seat listed now hears: the batch notes it and the seat takes layer 2.
    void TakeUp(IGPWidgetSeatImpl* seat);

    // Select in single mode or with events: the steps that may run other code.
    void SelectWithCallouts(IGPWidgetSeatImpl* seat, bool notify);
    void LetGo(size_t position, bool redraw);
    void LetAllGo(IGPWidgetSeatImpl* keep, bool redraw);
    // Closes the holes that seats let go left, unless a walk over the list is under way.
    void Compact();

    bool m_multiple;
    RefPtr<IGPWidgetSeatImpl> m_current;
    // In selection order; a seat let go leaves a null hole until the list is compacted. A
    // deque: it grows by small blocks, without moving or copying what it holds.
    std::deque<RefPtr<IGPWidgetSeatImpl>> m_selected;
    size_t m_holes = 0;
    int32_t m_walks = 0;                          // LetAllGo walks under way
    std::vector<uint32_t> m_slots;                // a power of two long, at most three quarters full
    size_t m_slotsUsed = 0;                       // the seats listed: with m_holes, the list's length
    uint32_t m_positionMask = 0;                  // the slots' position bits; the bits above are the tag
    std::unique_ptr<CWidgetSelectionStat> m_stat; // made by BeginBatch
};

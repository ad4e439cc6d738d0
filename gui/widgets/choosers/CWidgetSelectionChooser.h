#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>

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
    bool IsSelected(IGPWidgetSeatImpl* seat) const { return m_index.count(seat) != 0; }
    int32_t GetSelectedCount() const { return static_cast<int32_t>(m_selected.size()); }

private:
    using SeatList = std::list<RefPtr<IGPWidgetSeatImpl>>;

    void LetGo(SeatList::iterator node, bool redraw);
    void LetAllGo(IGPWidgetSeatImpl* keep, bool redraw);

    bool m_multiple;
    RefPtr<IGPWidgetSeatImpl> m_current;
    SeatList m_selected; // in selection order
    std::unordered_map<IGPWidgetSeatImpl*, SeatList::iterator> m_index;
    std::unique_ptr<CWidgetSelectionStat> m_stat; // made by BeginBatch
};

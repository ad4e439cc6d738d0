#pragma once

#include <cstdint>

#include "gui/widgets/core/IGPWidgetImpl.h"

// An invisible marker in a list layout: widgets added to the section go into the section's
// parent right after the marker and its earlier items, so that a run of sibling seats can
// be added, removed and dropped as one group. See note [section items] in CLQSection.cpp.
// Counted as the widget base; user-interface thread only.
class CLQSection : public IGPWidgetImpl
{
public:
    explicit CLQSection(uint32_t initialCount);

    // IGPWidgetImpl
    // The section's own seat leaves the parent: the section forgets its items.
    void OnSeatLeaving(IGPWidgetSeatImpl* seat) override { OnSeatCleared(seat); }
    void OnSeatCleared(IGPWidgetSeatImpl* seat) override;
    // True, after the last item steps back, when both seats are given and the cleared one
    // is the last item.
    bool OnMarkedSeatCleared(IGPWidgetSeatImpl* ownSeat, IGPWidgetSeatImpl* cleared) override;

    // The new seat after the last item (after the section's own seat without one), which
    // becomes the last item; null without a parent or when the parent takes no widget.
    IGPWidgetSeatImpl* AddItem(IGPWidgetImpl* widget, bool userPointer);
    // After a seat other than the last item: there, the last item unchanged. After the last
    // item or null: as AddItem.
    IGPWidgetSeatImpl* InsertItem(IGPWidgetSeatImpl* after, IGPWidgetImpl* widget, bool userPointer);
    // The parent removes the seat; the last item first steps back when it is the seat.
    void RemoveItem(IGPWidgetSeatImpl* seat);
    // The parent removes the section's own seat and every item after it.
    void RemoveWithItems();

    // Borrowed: a seat of the parent, null without items.
    IGPWidgetSeatImpl* GetLastItem() const { return m_lastItem; }
    // The public control's value.
    uint16_t GetSectionValue() const { return m_value; }
    void SetSectionValue(uint16_t value) { m_value = value; }

protected:
    ~CLQSection() override = default;

private:
    IGPWidgetImpl* ParentWidget();
    // The parent's seat after (before) the seat, continuation seats passed over; null at
    // the end or for a seat the parent does not hold.
    static IGPWidgetSeatImpl* Neighbour(IGPWidgetImpl* parent, IGPWidgetSeatImpl* seat, bool forward);
    // The seat before the last item takes its place, unless it is the section's own seat.
    void StepBack();
    void ForgetLastItem();

    uint16_t m_value = 0;
    // Not counted: cleared whenever the seat leaves the parent (see note [section items]).
    IGPWidgetSeatImpl* m_lastItem = nullptr;
};

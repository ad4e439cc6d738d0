#pragma once

#include <cstdint>

#include "gui/layouts/box/CLKLayoutBox.h"
#include "gui/layouts/composites/DateTimeTexts.h"

// The value events the year-month raises when a button changed its year or month, both
// with the bag "old_y", "old_m", "y", "m", "d".
inline constexpr uint32_t kYearMonthEventChanging = 20;
inline constexpr uint32_t kYearMonthEventChanged = 21;

// The positions of the year-month's children.
struct YearMonthChildren
{
    int32_t yearBack;
    int32_t yearEdit;
    int32_t yearLabel;
    int32_t yearForward;
    int32_t today;
    int32_t monthBack;
    int32_t monthEdit;
    int32_t monthLabel;
    int32_t monthForward;
};

// The year and month selector: a horizontal box of step buttons, the year and month edits
// with a label after each and a today button; the full layout adds year steps. The
// edits' texts are the only store of the values. Every click (event 2) that reaches it is
// taken here; see note [year-month clicks] in CLQYearMonth.cpp. User-interface thread only.
class CLQYearMonth : public CLKLayoutBox
{
public:
    // full: the nine-child layout with year steps, else the seven-child compact one. The
    // edits start at the platform's UTC date (empty without a platform that answers one).
    CLQYearMonth(const DateTimeTexts& texts, bool full, uint32_t initialCount);

    // IQXVObject: a new year-month of the same texts and layout.
    IQXVObject* Clone(uint32_t word) override;

    // IGPWidget2
    bool RaiseEvent(WidgetEventSender* record, uint32_t code, IBDPropBag* params,
                    IQXVObject** result) override;

    bool IsFull() const { return m_full; }
    // Where each child stands in this layout; -1 for the year steps of the compact one.
    const YearMonthChildren& Children() const;
    // The child at the position; null for -1.
    IGPWidgetImpl* ChildAt(int32_t position) { return position < 0 ? nullptr : GetWidgetAt(position); }

    uint16_t GetYear();
    void SetYear(uint16_t year);
    uint8_t GetMonth();
    void SetMonth(uint8_t month);

protected:
    ~CLQYearMonth() override = default;

private:
    void Build();
    // The year and month after a click of the sender; false when it changes nothing.
    bool Step(IGPWidget2* sender, int32_t* year, int32_t* month, int32_t* day);
    bool IsChild(IGPWidget2* sender, int32_t position);

    const DateTimeTexts& m_texts;
    bool m_full;
};

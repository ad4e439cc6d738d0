#pragma once

#include <cstdint>

#include "QUI/IQuiNoteBook.h"

// The "tabpages" control: tabs beside the page area, one page shown at a time. The order
// of the operations is part of the contract between separately built libraries.
class IQuiTabPages : public IQuiNoteBook
{
public:
    // Makes the tab current, which shows its page; null changes nothing.
    virtual void SelectTab(IGPWidgetSeat* tabSeat) = 0;
    // The current tab seat; null without one.
    virtual IGPWidgetSeat* GetCurrentTab() = 0;
    // 0 left, 1 top, 2 right, 3 bottom.
    virtual uint8_t GetTabPosition() = 0;
    // Moves the tabs to the side (0 left, 1 top, 2 right, 3 bottom) and restores the list's
    // default margins; the tab list keeps its tabs' size towards the pages, lines them up
    // along its edge and the pages stretch. Any other position and the present one change
    // nothing.
    virtual void SetTabPosition(uint8_t position) = 0;

protected:
    ~IQuiTabPages() = default;
};

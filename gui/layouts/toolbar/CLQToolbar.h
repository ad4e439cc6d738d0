#pragma once

#include <cstdint>

#include "gui/layouts/box/CLKLayoutBox.h"

class CLQPopup;

// The toolbar: a horizontal box of tools whose tools that do not fit are cut off behind an
// overflow button, a popup behaviour without a popupper standing in the box's first
// ellipsis seat at the end of the row (ellipsis mode 4). The public control gives the
// button its popupper, which fills its popup from NewOverflowIterator when it opens (see
// note [toolbar overflow] in CLQToolbar.cpp). The box's shared arrange setting aligns
// horizontally with 1. No fields of its own. Counted as the widget base; user-interface
// thread only.
class CLQToolbar : public CLKLayoutBox
{
public:
    CLQToolbar();

    // A toolbar with copies of the tools and of the overflow button.
    IQXVObject* Clone(uint32_t word) override;

    // IGPWidget2
    // Event 22 (a box's out state changed) asks for arrangement of the toolbar and is
    // taken; every other event goes on as in the box.
    bool RaiseEvent(WidgetEventSender* record, uint32_t code, IBDPropBag* params,
                    IQXVObject** result) override;

    // IGPWidgetImpl
    // The box's seat, whose tool is hidden whole on either axis when it does not fit.
    IGPWidgetSeatImpl* NewSeat(bool userPointer) override;

    // The first ellipsis widget (the overflow button) and its seat.
    IGPWidgetImpl* GetOverflowPopup() const { return GetEllipsisWidget(true); }
    // The overflow button as the popup it is; null when the seat holds something else.
    CLQPopup* GetOverflowButton() const;
    IGPWidgetSeatImpl* GetOverflowSeat() const { return GetEllipsisSeat(true); }
    // Over the tools the last arrangement cut off, in their order in the row (each a
    // widget, referenced while the iterator lives); empty while every tool fits. The
    // caller destroys it; null when memory runs out.
    IQXVObjectIterator* NewOverflowIterator();

protected:
    CLQToolbar(CLQToolbar& source, uint32_t initialCount) : CLKLayoutBox(source, initialCount) {}
    ~CLQToolbar() override = default;
};

#pragma once

#include <cstdint>
#include <memory>

#include "gui/layouts/box/CLKLayoutBox.h"

class CWidgetSeatGroupNode;
class CWidgetSelectionChooser;

// A box of items that a selection chooser picks from (a strip of header or option buttons).
// Its seats are group seats: selectable items are marked in their seat, and a seat can be
// tied to another object whose size it takes (a list's header follows its column). The
// keyboard moves the choice among the selectable items along the group's direction (see
// note [group keys] in CLKLayoutGroup.cpp).
//
// Owns its chooser, which the box borrows; the chooser lets go of the group's seats before
// the group goes, and a clone gets a chooser of its own. User-interface thread only.
class CLKLayoutGroup : public CLKLayoutBox
{
public:
    // multiple: the chooser keeps several choices.
    CLKLayoutGroup(bool multiple, uint32_t initialCount);

    // IQXVObject
    // A copy with its own chooser (of the same kind), in which the copied seats of layer 2
    // are chosen again.
    IQXVObject* Clone(uint32_t word) override;

    // IGPWidget2
    // (widget or 0, IGPWidgetImpl** or 0): null for a widget whose seat is not a
    // selectable seat of this group; otherwise the widget is stored in the out slot when one
    // is given (with a deferred redraw) and the chooser answered.
    IGPWidget2Chooser* GetChildChooser(uintptr_t widget, uintptr_t out) override;
    // Event 2 fired by a selectable child seated directly here stops here.
    bool RaiseEvent(WidgetEventSender* record, uint32_t code, IBDPropBag* params,
                    IQXVObject** result) override;

    // IGPWidgetImpl
    void AppendSelectable(IGPWidgetImpl* widget, bool selectable, uint32_t userPointer) override;
    // A CWidgetSeatGroupNode, or with userPointer a CWidgetSeatGroupNodeUserPtr.
    IGPWidgetSeatImpl* NewSeat(bool userPointer) override;

    // CLKLayoutBox
    // The box's level, or 1 for a floating seat (layer 2) of level 0.
    int8_t GetSeatDrawLevel(IGPWidgetSeatImpl* seat) override;
    bool SelectFirst(CWidgetKeyEvent* record, bool extend) override;
    bool SelectLeft(CWidgetKeyEvent* record, bool extend) override;
    bool SelectRight(CWidgetKeyEvent* record, bool extend) override;
    bool SelectUp(CWidgetKeyEvent* record, bool extend) override;
    bool SelectDown(CWidgetKeyEvent* record, bool extend) override;
    bool SelectLast(CWidgetKeyEvent* record, bool extend) override;

    // The widget at the position (0 or less first, past the end last; a null widget gets
    // an empty seat) with the seat's selectable mark; answers the seat, null when nothing
    // was seated.
    IGPWidgetSeatImpl* InsertSelectable(IGPWidgetImpl* widget, bool selectable, int32_t position);
    // In front of the seat (a seat of this group; null: last).
    IGPWidgetSeatImpl* InsertSelectableBefore(IGPWidgetSeatImpl* seat, IGPWidgetImpl* widget, bool selectable,
                                              bool userPointer);
    // The chooser's current seat; null without one.
    IGPWidgetSeatImpl* GetChosenSeat();
    // Selects the seat with notification.
    void ChooseSeat(IGPWidgetSeatImpl* seat);
    // The group seat of this group, null for any other.
    CWidgetSeatGroupNode* GroupSeat(IGPWidgetSeatImpl* seat);

protected:
    CLKLayoutGroup(CLKLayoutGroup& source, uint32_t initialCount);
    ~CLKLayoutGroup() override;

private:
    // See note [group keys].
    bool SelectFrom(IGPWidgetSeatImpl* start, bool forward);
    bool SelectAfterCurrent();
    bool SelectBeforeCurrent();
    bool IsSelectableSeat(IGPWidgetSeatImpl* seat);
    void AdoptChooser(bool multiple);

    std::unique_ptr<CWidgetSelectionChooser> m_ownChooser;
};

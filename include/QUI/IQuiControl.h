#pragma once

#include <cstdint>

#include "QUI/IQuiBase.h"

// The public face of a control: the operations every kind shares, on its widget. Counting
// it counts the widget, so a control lives as long as its widget. The order of the
// operations is part of the contract between separately built libraries.
class IQuiControl : public IQuiBase
{
public:
    using IQXVObject::Clone;
    using IQXVObject::CreateChildIterator;

    // The seat that holds the widget, searching up.
    virtual IGPWidgetSeat* GetSeat() = 0;
    // The handler and context of the widget's first event handler; null and 0 when none.
    virtual IQuiControlEvent* GetEventHandler(uintptr_t* context) = 0;
    // Whether events the widget's handlers leave unhandled climb to the parent.
    virtual bool GetPassEventsToParent() = 0;
    virtual void SetPassEventsToParent(bool pass) = 0;
    virtual bool GetMark() = 0;
    virtual void SetMark(bool mark) = 0;
    // True without widget.
    virtual bool GetStateFlag() = 0;
    virtual void SetStateFlag(bool flag) = 0;
    virtual void PassOption(uintptr_t value) = 0;
    // Owned by the caller, who frees it with IQuiControlIterator::Destroy.
    virtual IQuiControlIterator* CreateChildIterator(uint32_t flag) = 0;
    // After every child there; with userValue the seat carries a 32-bit user value.
    virtual IGPWidgetSeat* AddChild(IQuiControl* child, bool userValue) = 0;
    // Right after the seat, or first for a null seat.
    virtual IGPWidgetSeat* InsertChild(IGPWidgetSeat* after, IQuiControl* child, bool userValue) = 0;
    virtual void RemoveSeat(IGPWidgetSeat* seat) = 0;
    // Appends a copy of the child's widget; answers 0.
    virtual int32_t AddChildCopy(uintptr_t seatOrWidget, IQuiControl* child) = 0;
    virtual void MergeChildren(IQuiControl* source, bool byId) = 0;
    // The public control the widget's copy has; null when the copy has none.
    virtual IQuiControl* Clone() = 0;
    // Direct children only; names compare without regard to case.
    virtual IQuiControl* GetChildByName(const char* name) = 0;
    virtual IQuiControl* GetChildById(int32_t id) = 0;
    virtual IGPWidgetSeat* FindSeatOfKind(int32_t kind) = 0;
    virtual bool IsLayoutFlagged() = 0;
    virtual void ClearItems() = 0;
    virtual void PropagateToChildren(bool value) = 0;
    virtual void PassToSeats(uintptr_t value) = 0;
    // Deletes the control at once (IQXVObject's Destroy); the widget stays.

protected:
    ~IQuiControl() = default;
};

#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QXV/IQXVObject.h"

// The public faces of the widget layer's choosers: counted objects (count 1 when made) that
// own their chooser and free it with themselves. The order of the operations is part of the
// contract between separately built libraries.

// Keeps one chosen seat; the seat let go gets widget value 0, the chosen one 1.
class IQuiRadioChooser : public IQXVObject
{
public:
    // The chosen seat, borrowed; null when none.
    virtual IGPWidgetSeat* GetSelection() = 0;
    // Chooses the seat (null lets the chosen one go), telling both widgets.
    virtual void Select(IGPWidgetSeat* seat) = 0;
    // Whether the chosen seat's widget answers a set value.
    virtual bool QuerySelection() = 0;
    virtual ~IQuiRadioChooser() = default;
};

// Keeps a current seat and the selected seats (one, or many in multiple mode); changes
// raise the selection events 15 and 16 on the seat's widget.
class IQuiSelectionChooser : public IQXVObject
{
public:
    virtual void Select(IGPWidgetSeat* seat) = 0;
    virtual void Unselect(IGPWidgetSeat* seat) = 0;
    // Lets every seat go and drops the current seat.
    virtual void ClearSelection() = 0;
    // Whether the current seat's widget answers a set value.
    virtual bool QueryState() = 0;
    virtual bool IsSelected(IGPWidgetSeat* seat) = 0;
    // Borrowed; null when none.
    virtual IGPWidgetSeat* GetCurrent() = 0;
    // A new iterator over the selected seats, owned by the caller; null when none can be made.
    virtual IQXVObjectIterator* CreateIterator() = 0;
    virtual ~IQuiSelectionChooser() = default;
};

// What IQXVGui makes; applications use them through their interfaces.
class CQuiRadioChooser : public IQuiRadioChooser
{
protected:
    ~CQuiRadioChooser() override = default;
};

class CQuiSelectionChooser : public IQuiSelectionChooser
{
protected:
    ~CQuiSelectionChooser() override = default;
};

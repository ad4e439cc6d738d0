#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QXV/ForwardQXV.h"

// Keeps which seats of a layout are chosen and tells the widgets concerned. Choosers are not
// counted: the reference operations do nothing and the holder frees the chooser with
// Destroy. Seats and widgets are borrowed for each call; a chooser holds one reference to
// each seat it keeps. User-interface thread only.
class IGPWidget2Chooser
{
public:
    virtual void AddRef() = 0;
    virtual int Release() = 0;
    virtual void Destroy() = 0;
    virtual ~IGPWidget2Chooser() = default;
    // The current seat's widget value (its bound value 1) as a truth; false without a seat.
    virtual bool GetCurrentValue() = 0;
    virtual bool IsMultiple() = 0;
    // The chosen seat's widget, where the chooser answers one; else null.
    virtual IGPWidgetImpl* GetCurrentWidget() = 0;
    virtual IGPWidgetSeatImpl* GetCurrentSeat() = 0;
    // Opens a batch of changes, which EndBatch closes; batches nest.
    virtual void BeginBatch() = 0;
    // notify: raise the selection events and ask for redraws.
    virtual void Select(IGPWidgetSeatImpl* seat, bool notify) = 0;
    virtual void Unselect(IGPWidgetSeatImpl* seat, bool notify) = 0;
    virtual void Clear(bool notify) = 0;
    // Closes a batch; when the outermost closes with changes, the widget (may be null)
    // raises the selection events once.
    virtual void EndBatch(IGPWidgetImpl* widget) = 0;
    // A new iterator over the chosen seats, owned by the caller (Destroy); null when the
    // chooser keeps no list.
    virtual IQXVObjectIterator* NewIterator() = 0;
};

#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QUI/ForwardQUI.h"
#include "QXV/ForwardQXV.h"

class CQuiControl;
class IGPWidgetImpl;

// The ways between a public control, its outer object and its widget.

// The control's widget; null for null.
IGPWidgetImpl* WidgetFromControl(IQuiControl* control);
// The control's outer object; null for null or an object that is no control of this library.
CQuiControl* OuterFromInterface(IQuiControl* control);
// The widget's public control, through its outer object; without one, a new CQuiAny holding
// the widget when wrap is set (the caller frees it with Destroy), else null.
IQuiControl* ControlFromWidget(IGPWidgetImpl* widget, bool wrap);
// The widget's outer control; null without one.
CQuiControl* GetOwnerControl(IGPWidgetImpl* widget);
// The public control of the first of the widget and its parents that has one; null when none.
IQuiControl* FindParentControl(IGPWidget2* widget);
// The id an event raised by the widget carries, a click's command id among them: the
// widget's own id; when that is 0, the id of its public control (FindParentControl of the
// sender, or senderControl when the caller has it) or of the first control wrapping that one
// which has an id, so a button's face raises the button's clicks with the button's id. A
// control that merely contains another lends it no id. 0 when none has one.
int32_t RaisedEventId(IGPWidget2* sender, IQuiControl* senderControl);
// The public control of the seated widget; null for a null or empty seat or a widget without
// a control.
IQuiControl* SeatControlOf(IGPWidgetSeat* seat);
// The seat takes the control's widget; a null control empties it. Nothing for a null seat.
void SeatSetControl(IGPWidgetSeat* seat, IQuiControl* control);
// A new iterator over the controls of the widget iterator's children; it owns the iterator.
IQuiControlIterator* CreateControlIterator(IQXVObjectIterator* children);
// The window object a control (or activity, or sash) climbs to; null when what its GetWindow
// answers is no window object.
IQuiWindow* QuiWindowOf(IQuiBase* control);
// The seat interface of the widget layer behind a public seat; null for null or a stranger.
IGPWidgetSeatImpl* SeatImplOf(IGPWidgetSeat* seat);

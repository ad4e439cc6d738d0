#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QXV/ForwardQXV.h"
#include "common/graphics/CGPPoint.h"
#include "common/graphics/CGPRect.h"

class CLQObjectList;
class CWidgetRegistry;
class IGPFindRectCallback;
class IGPSeatStackerImpl;

// The record a widget bubbles up its owner chain to the window root, built on the sender's
// stack for one bubbling and finished afterwards. Every pointer is borrowed for the
// bubbling. Fields are zero or null unless said.
class CWidgetRequest
{
public:
    // sender: the widget that makes the request, also the first target (may be null);
    // seat: the target seat of a redraw; argument: the deferred flag of a redraw, 1 for
    // the other senders.
    CWidgetRequest(IGPWidget2* sender, IGPWidgetSeatImpl* seat, uint8_t argument)
        : argument(argument), sender(sender), target(sender), seat(seat)
    {
    }

    // Clears the pointers that the bubbling wrote (last widget, stop widget, mouser, seat
    // path, stacker), so that nothing the request passed stays reachable from it. Defined
    // here, so that a sender's call of it is a handful of stores.
    void Finish()
    {
        lastWidget = nullptr;
        stopWidget = nullptr;
        mouser = nullptr;
        seatPath = nullptr;
        stacker = nullptr;
    }

    // Codes 8 and 11: the first widget on the way up that is a request target becomes the
    // target and the byte is cleared; a seat passed by code 8 sets it again.
    uint8_t needsTarget = 1;
    uint8_t argument;
    // Code 11: the next seat replaces the rectangle by its own instead of moving it.
    uint8_t resetRect = 1;
    // Code 11: the next seat (or the root) replaces the seat rectangle by its own.
    uint8_t resetSeatRect = 0;
    // Code 9: close the level and flush whatever its depth.
    uint8_t flush = 0;
    // Code 14: the new layer value.
    uint8_t value = 0;
    // Set when a widget took over the target.
    uint8_t retargeted = 0;
    // Code 8: set by each seat passed.
    uint8_t arrangedResult = 0;
    // Code 11: 1 once a reference widget has carried the redraw on to the place it stands
    // at, so the sender's widget is drawn there too.
    uint32_t result = 0;
    // Code 4: moved into each owner's coordinates on the way up.
    CGPPoint point;
    // Codes 2, 3, 11: moved (code 11: and clipped) into each owner's coordinates.
    CGPRect rect;
    // Code 11: the target seat's rectangle in window coordinates.
    CGPRect seatRect;
    // Code 13: the record DescribeLocation fills.
    WidgetLocation* location = nullptr;
    IGPWidget2* sender;
    IGPWidget2* target;
    // Set by each widget before it passes the request on.
    IGPWidget2* lastWidget = nullptr;
    // The request ends when it reaches this widget.
    IGPWidget2* stopWidget = nullptr;
    // Codes 5, 11, 12: the window's current mouser, written by the root.
    IGPWidgetImpl* mouser = nullptr;
    // Code 6: the focused widget of the sash that answered it.
    IGPWidgetImpl* focused = nullptr;
    IGPWidgetSeatImpl* seat;
    // Set by each seat before it passes the request on.
    IGPWidgetSeatImpl* lastSeat = nullptr;
    // Code 4: told the point and rectangle at the root, and answered by FindRect.
    IGPFindRectCallback* callback = nullptr;
    // Codes 1-4, 8: each seat passed adds itself.
    IGPWidgetSeatPath* seatPath = nullptr;
    // Codes 2 and 3: when given, the request collects every place the sender stands at:
    // the root pushes the rectangle that arrived, and a reference widget on the way pushes
    // one for each place it stands at itself (see CLQRefrenceBase::DrawAllPlaces).
    IGPSeatStackerImpl* stacker = nullptr;
    // Code 1: told when the request is made and at its end (by the seats' sender).
    IQXVObject* guard = nullptr;
    // Written by the root when it carries the request out.
    WindowWidgetContext* windowContext = nullptr;
    // Codes 16 and 17: when given, each object on the way is added here instead of being
    // referenced.
    CLQObjectList* referenceList = nullptr;
    // The widget registry, looked up by the first widget that passes the request on.
    CWidgetRegistry* registry = nullptr;
};

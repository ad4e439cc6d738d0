#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "GP/WidgetStateRecord.h"
#include "common/graphics/CGPPoint.h"
#include "common/graphics/CGPRect.h"
#include "gui/widgets/arrange/ArrangeContext.h"

class CGPRectList;
class CHelperDrawFloatingList;
struct WidgetDragSelection;
class WidgetEllipsisCallback;
class WidgetEndMarker;

// The record of one draw pass, built on the stack by the window root's draw and by the
// redraw batch and handed by pointer down the seat tree, as the arrange context is in the
// passes. Every pointer is borrowed for the pass. A seat or widget that changes a field
// for its children puts it back after them.
struct WidgetDrawContext
{
    // 1 when the root starts a draw.
    uint8_t flag = 0;
    CGPRect clip;
    CGPRect rect;
    CGPRect focusRect;
    CGPRect focusClip;
    CGPRect markedRect;
    // The rectangle of the current seat, and the origin it is offset by.
    CGPRect seatRect;
    CGPPoint origin;
    // The areas layer seats add while they draw.
    CGPRectList* layerRegion = nullptr;
    // Collects the seats drawn after their siblings (layer state 2).
    CHelperDrawFloatingList* floating = nullptr;
    // Percent; a seat copies its scale bytes here.
    uint8_t scale[2] = {100, 100};
    IGPSurface* surface = nullptr;
    // Widgets set its hover, focus and mouse-state bytes for their own drawing.
    WidgetStateRecord state;
    SeatRecorderPair recorders;
    IGPWidgetSeatPath* seatPath = nullptr;
    IGPWidgetBeginnings* beginnings = nullptr;
    WindowWidgetContext* windowContext = nullptr;
    IGPWidgetImpl* mouser = nullptr;
    // Set by CLQWidgetRect::SkipChildrenOnce.
    uint8_t childrenMode = 0;
    uint8_t beyondRight = 0;
    uint8_t beyondBottom = 0;
    // A dragger's selection.
    WidgetDragSelection* selection = nullptr;
    // A range of seats to draw.
    IGPWidgetSeatImpl* firstSeat = nullptr;
    IGPWidgetSeatImpl* endSeat = nullptr;
    // The room of ellipsis marks, horizontal first; null without one.
    WidgetEllipsisCallback* ellipsis[2] = {nullptr, nullptr};
    // The end of the run being drawn, closed by an ending anchoret; null for none.
    WidgetEndMarker* endMarker = nullptr;
    // The part of its text a light text widget draws; null: the whole text.
    const WidgetTextRange* textRange = nullptr;
    // The scroll position (x, y) of the nearest scroller widget above, in pixels.
    CGPPoint scrollOffset;
};

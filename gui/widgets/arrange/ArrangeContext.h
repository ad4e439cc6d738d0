#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QXV/ForwardQXV.h"
#include "common/graphics/CGPPoint.h"
#include "common/graphics/CGPRect.h"

class CArrangeBreakPointProxy;
class WidgetEndMarker;
struct WidgetTextRange;

// The two recorders of a pass, one per axis; borrowed from whoever runs the pass.
struct SeatRecorderPair
{
    IGPSeatRecorder* horizontal = nullptr;
    IGPSeatRecorder* vertical = nullptr;
};

// The record of one arrangement, on the stack of its starter (the window root or
// ArrangeWidget) and handed by pointer down the whole tree through both passes. Every
// pointer is borrowed for the arrangement. A seat or widget that changes a field for its
// children puts it back after them. Fields hold the values the window root starts with
// unless said.
struct ArrangeContext
{
    WindowWidgetContext* windowContext = nullptr;
    uint8_t flag = 0;
    // Written by each widget pass: the extent by which the layout hook exceeded the content
    // rectangle on the pass' axis (0 when it did not); -1 for the other axis.
    int32_t passResult[2] = {0, 0};
    // -1: none.
    int32_t availableWidth = -1;
    IGPWindow* gpWindow = nullptr;
    // Moved by layouts that arrange a seat at a given corner.
    CGPPoint origin;
    // The rectangle of the seat being arranged.
    CGPRect rect;
    SeatRecorderPair recorders;
    // Each widget pass stores its option bit 12 here.
    uint32_t widgetOptions = 0;
    // Percent; the seat being measured copies its scale bytes here.
    uint8_t scale[2] = {100, 100};
    // Hidden from a child whose seat does not pass it on.
    IQXVObject* inheritedAdjuster = nullptr;
    // For measuring text.
    IGPSurface* surface = nullptr;
    // Filled per seat during the pass.
    WidgetStateRecord* state = nullptr;
    // Two lists that layouts fill during the pass and flush after it.
    IGPWidgetBeginnings* beginnings = nullptr;
    // What a layout hook leaves for its seat: the seat grows by the first (accumulate mode
    // 2) or the sum of the first two (mode 3); the third sums what the seats grew.
    int32_t accumulators[3] = {0, 0, 0};
    // The current widget's pair of hover counters: seats that need a redraw, and seats that
    // need a new arrangement, when the pointer enters or leaves.
    int32_t* hoverCounters = nullptr;
    // Set while a layout hook runs for the second time.
    uint8_t repeatFlag = 0;
    // Counted by seats of pass mode 3 during the first run.
    int32_t repeatRequests = 0;
    IGPWidgetStacker* stacker = nullptr;
    uint8_t flag2 = 0;
    int32_t pair[2] = {0, 0};
    // The widget's preferred size when its pass measured it, else -1, -1.
    int32_t measured[2] = {0, 0};
    // The break points of a wrapping layout's trial: while bound, widgets keep their
    // measured sizes in the current break point instead of their size caches.
    CArrangeBreakPointProxy* breakPoints = nullptr;
    // The row routines' values (see note [flow engine] in FlowEngine.cpp): the summed
    // lengths of seats that do not count in a row, the children an ellipsis step hid, what
    // is left at the end of a placed row or where it was cut, and the slack the stretch
    // seats share.
    int32_t uncountedLength = 0;
    int32_t hiddenCount = 0;
    int32_t endSlack = 0;
    int32_t cutLength = 0;
    int32_t stretchSlack = 0;
    // The range of seats a pass is restricted to, from the first to before the end seat;
    // null for none and for the end of the row. Borrowed.
    IGPWidgetSeatImpl* rangeFirst = nullptr;
    IGPWidgetSeatImpl* rangeEnd = nullptr;
    // The end of the run being arranged, closed by an ending anchoret; null for none.
    WidgetEndMarker* endMarker = nullptr;
    // The part of its text a light text widget measures; null: the whole text.
    const WidgetTextRange* textRange = nullptr;
    // The widget whose arrangement ArrangeWidget keeps: its own passes leave the kept record
    // alone, any other pass of a widget forgets the widget's. Null for none.
    IGPWidgetImpl* keptRoot = nullptr;
};

#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "GP/ForwardGP.h"
#include "common/graphics/CGPPoint.h"
#include "common/graphics/CGPRect.h"
#include "gui/widgets/arrange/ArrangeContext.h"

class IGPCursorSupplier;
class IGPMapManager;
class IGPSeatStackerImpl;

// Input kinds of the pointer record.
inline constexpr uint8_t kInputClickOutside = 1;
inline constexpr uint8_t kInputButton = 2;
inline constexpr uint8_t kInputPointer = 3;
inline constexpr uint8_t kInputWheel = 4;
inline constexpr uint8_t kInputDragDrop = 5;
inline constexpr uint8_t kInputHitProbe = 6;
// The detail of pointer input that reports the pointer leaving, and of a drag's second
// pass.
inline constexpr uint8_t kPointerLeave = 2;

// The record that pointer input carries down the tree: built by the window root for each
// input it routes and handed by pointer to the seats' hit tests and the widgets' OnMouse.
// Every pointer is borrowed for the input; a seat or widget that changes a field for its
// children puts it back after them. User-interface thread only.
class CWidgetInputEvent
{
public:
    // The root builds it with its record's kind, its second detail as the detail, its
    // detail as the button, the keyboard state and the extra value.
    CWidgetInputEvent(uint8_t kind, uint8_t detail, uint8_t button, uint16_t value,
                      WindowWidgetContext* windowContext, IGPSeatRecorder* horizontal,
                      IGPSeatRecorder* vertical, uint32_t keyState, uintptr_t extra,
                      IGPStyleSheetStack* styleSheets, IGPWidgetSeatPath* seatPath, uint8_t flag);

    // What the record names, in order.
    // 0 from the root; seats of pass mode 3 take part only when it is set.
    uint8_t secondLayer = 0;
    // Wheel input climbs past a widget that did not take it only with this byte.
    uint8_t passOn = 0;
    uint8_t pressesBlocked = 0;
    // The modifier state (kind 5: the drag record's key flags).
    uint32_t keyState = 0;
    // The window slot of the widget that captured the pointer, or null.
    IGPWidgetImpl** captureSlot = nullptr;
    // The mouse behaviours' slot of the pressed widget, or null.
    IGPWidgetImpl** pressedSlot = nullptr;
    // The origin and rectangle of the seat being passed (the hit seat's after a hit test),
    // in window coordinates.
    CGPPoint origin;
    CGPRect rect;
    SeatRecorderPair recorders;
    IGPSeatStackerImpl* stacker = nullptr;
    IGPWidgetSeatPath* seatPath = nullptr;
    // The window's cursor supplier, not counted; null without one.
    IGPCursorSupplier* cursorSupplier = nullptr;
    WindowWidgetContext* windowContext = nullptr;
    // Kind 5: the drag data record; else 0.
    uintptr_t extra = 0;
    uint8_t kind = 0;
    // Kind 3: 0 enter, 1 move, 2 leave; kind 5: the drag kind.
    uint8_t detail = 0;
    // Kind 2: the button (1 left, 2 right, 3 middle).
    uint8_t button = 0;
    // The low 16 bits carry the wheel delta.
    int32_t wheelDelta = 0;
    // A hit-test probe may hit widgets that do not take input only while it is set.
    uint8_t includeInactive = 1;
    uint16_t value = 0;
    uint8_t flag = 0;
    // 1 while a sash hands wheel input to its focused widget.
    uint8_t throughSash = 0;
    IGPStyleSheetStack* styleSheets = nullptr;
    // The map manager of the nearest autonomy above; null from the root.
    IGPMapManager* mapManager = nullptr;
    // Kind 6: the widget under which the probe searches; else null.
    IGPWidgetImpl* searchRoot = nullptr;
    // Kind 6: what the probe hit.
    IGPWidgetImpl* resultWidget = nullptr;
    IGPWidgetSeatImpl* resultSeat = nullptr;
    uintptr_t resultThird = 0;
    CGPRect savedHitRect;
    CGPPoint lastTracked;

    // The walk's own fields.
    // The surface of the window the input belongs to; nothing is hit without one.
    IGPSurface* surface = nullptr;
    // The widget routing the input, and the widget it routes it to.
    IGPWidgetImpl* currentWidget = nullptr;
    IGPWidgetImpl* targetWidget = nullptr;
    // Set while the children are offered the input the first time.
    uint8_t firstPass = 0;
    // Set while the passes of one walk run (RunPasses): a widget reached in a pass takes
    // part in that pass only.
    uint8_t inPasses = 0;
    // A seat's hit test sets the first to stop the walk with no answer, the second to end
    // the walk after it.
    uint8_t stop[2] = {0, 0};
    // Whether the point lies before the last seat tested on its owner's direction.
    uint8_t beforeSeat = 0;
    IGPWidgetSeatImpl* hitSeat = nullptr;
    IGPWidgetSeatImpl* stoppingSeat = nullptr;
    IGPWidgetSeatImpl* lastSeat = nullptr;
    // The seat a hit test is on, recorded by the seat itself.
    IGPWidgetSeatImpl* testedSeat = nullptr;
    // A seat's hit test leaves here a floating seat it passed over; the walk gathers them.
    IGPWidgetSeatImpl* floatingSeat = nullptr;
    std::vector<IGPWidgetSeatImpl*> floatingSeats;
    // A seat whose hit lies in a part that holds another widget than its own names that
    // widget here; the walk hands it the probe in the seat widget's place.
    IGPWidgetImpl* forwardTarget = nullptr;
    // The scroll position (x, y) of the nearest scroller widget above, in pixels.
    CGPPoint scrollOffset;

    // Runs offer, which answers whether the input was taken, once for each pass the caller
    // takes part in, the first-pass byte telling which: both passes (set, then clear) when
    // the walk starts at the caller, else only the pass the widget above is in. Were every
    // widget to run both passes itself, an input nobody takes would reach a widget at depth
    // d 2^d times. Answers whether it was taken; the walk's starter leaves the byte clear.
    template <typename Offer> bool RunPasses(Offer&& offer)
    {
        if (inPasses != 0)
            return offer();
        inPasses = 1;
        bool taken = false;
        for (const uint8_t pass : {uint8_t{1}, uint8_t{0}}) {
            firstPass = pass;
            taken = offer();
            if (taken)
                break;
        }
        firstPass = 0;
        inPasses = 0;
        return taken;
    }
};

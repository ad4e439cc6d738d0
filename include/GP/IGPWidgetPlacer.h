#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "GP/IGPWidgetSeat.h"

// The placement operations of a seat: the per-axis size settings (size mode and its
// value, minimum, maximum, alignment, gaps, scale), the display, layer and mark states and
// the other packed settings, and the seat's rectangle. The order of the operations is
// fixed. Axis arguments are an axis index (0 horizontal, anything else vertical) or a bool
// horizontal, as each says. Setters never redraw: whoever changes a setting asks for
// arrangement or redraw. Every pointer is borrowed for the call and every answer borrowed
// from the seat unless said. User-interface thread only.
class IGPWidgetPlacer : public IGPWidgetSeat
{
public:
    // Size modes 1-15 (8 "size" is the default, and stands for any other number); the value
    // is the mode's number. Clears the axis' shared-mode bit. Modes 14 and 15 hold an object
    // and come through IGPWidgetSeatAdvance::SetSubscribe and SetConsult.
    virtual void SetHorzMode(uint8_t mode, int32_t value) = 0;
    virtual void SetVertMode(uint8_t mode, int32_t value) = 0;
    // Stores the minimum / maximum; a seated widget is told of a change.
    virtual void SetMinSize(bool horizontal, int32_t value) = 0;
    virtual void SetMaxSize(bool horizontal, int32_t value) = 0;
    // 1 start, 2 centre, 3 end, 7 centre unless longer than the space.
    virtual uint8_t GetAlign(bool horizontal) = 0;
    // Stores the 4-bit code and clears the axis' shared-alignment bit.
    virtual void SetAlign(bool horizontal, uint8_t code) = 0;
    virtual void SetCrossBytes(uint8_t horizontal, uint8_t vertical) = 0;
    // The gap byte; percent and negative (either may be null) receive its two flags.
    virtual uint8_t GetGapSetting(bool horizontal, bool* percent, bool* negative) = 0;
    virtual void SetGapSetting(uint8_t axis, bool percent, bool negative, uint8_t gap) = 0;
    // 0 shown, 1 not drawn, 2 hidden; read as 2 while a scale byte is 0. Values with bit 7
    // set count as 0, others above 2 as 2. A change tells the widget and asks for its
    // arrangement.
    virtual uint8_t GetDisplay() = 0;
    virtual void SetDisplay(uint8_t display) = 0;
    // 0 none, 1 not selected, 2 selected; clamped as the display. A change is shared with
    // the related seats whose relation has flag 4, each bubbling request 14 (with the layer
    // as its value and the argument) when tell is set; path is the walk's seat path (null:
    // a new one).
    virtual uint8_t GetLayer() = 0;
    virtual void SetLayer(uint8_t layer, bool tell, IGPWidgetSeatPath* path, uint8_t argument) = 0;
    // 0-3 (larger values count as 3); a change is told to the widget.
    virtual uint8_t GetMark() = 0;
    virtual void SetMark(uint8_t mark) = 0;
    virtual bool IsFoldOpen() = 0;
    virtual void SetFoldOpen(bool open) = 0;
    // Whether the child sees the pass' inherited adjuster.
    virtual bool GetPassAdjuster() = 0;
    virtual void SetPassAdjuster(bool pass) = 0;
    // Whether the child's margins are left out when the seat places or hit-tests it.
    virtual bool GetIgnoreMargins() = 0;
    virtual void SetIgnoreMargins(bool ignore) = 0;
    // 0 leaves the enabled byte of the widget state, 1 forces it to 1, 2 copies the inherited
    // byte into it; clamped as the display.
    virtual uint8_t GetStateOverride() = 0;
    virtual void SetStateOverride(uint8_t value) = 0;
    // 0 and 1 always take part, 2 only under the pointer, 3 only in a pass' first run;
    // clamped to 3 (values with bit 7 set count as 0).
    virtual uint8_t GetPassMode() = 0;
    virtual void SetPassMode(uint8_t mode) = 0;
    // Whether the child keeps its own margin handling on the axis.
    virtual bool GetKeepsOrigin(bool horizontal) = 0;
    virtual void SetKeepsOrigin(bool horizontal, bool keep) = 0;
    // The seat's rectangle (rect when given, else the stored one, both in the owner's
    // coordinates) carried up by a request of code 1, 2 or 3; written into out.
    virtual void GetRectByRequest(const CGPRect* rect, CGPRect* out) = 0;
    virtual void GetRectInWindow(const CGPRect* rect, CGPRect* out) = 0;
    virtual void GetRectInRoot(const CGPRect* rect, CGPRect* out) = 0;
    // The seated widget's id, 0 without one.
    virtual uint32_t GetWidgetId() = 0;
    // 0 inside the owner's visible part on the axis, 1 partly outside, 2 outside.
    virtual uint8_t ClassifyInOwner(bool horizontal) = 0;
    // The seat carries the object (one reference) until it goes.
    virtual void AddTote(IQXVObject* object) = 0;
    // Sets both pass must-run marks to the value.
    virtual void MarkDirty(bool mustRun) = 0;
    // The seat's self value (null in the base), passed through the function when given.
    virtual IQXVObject* ApplyToSelf(IQXVObject* (*function)(IQXVObject*)) = 0;
    // The seat's second interface.
    virtual IGPWidgetSeatAdvance* GetAdvance() = 0;
    // The size mode 1-15 in effect on the axis (the owner's shared one when the axis shares
    // it; 7 while the axis' fill flag is set).
    virtual uint8_t GetArrangeType(uint8_t axis) = 0;
    virtual bool IsOutOfFlow(uint8_t axis) = 0;
    // 0 and 2147483647 without settings.
    virtual int32_t GetMinSize(uint8_t axis) = 0;
    virtual int32_t GetMaxSize(uint8_t axis) = 0;
    // The mode's value in effect (the shared one when shared).
    virtual int32_t GetArrangeSize(ArrangeContext* context, uint8_t axis) = 0;
    // The fixed value, adjusted by the widget (OnSeatClamp with clampFlag) when tellWidget,
    // then clamped to the minimum and maximum.
    virtual int32_t GetFixedSize(bool clampFlag, uint8_t axis, bool tellWidget) = 0;
    // For an axis in mode 15 ("consult"): the consulted seat's length in the context (with
    // the consult comparison against the seat's own measured length), and the consulted
    // seat's measured length; 0 for any other axis and while the axis' mode is shared.
    virtual int32_t GetConsultSize(ArrangeContext* context, uint8_t axis) = 0;
    virtual int32_t GetConsultMeasure(uint8_t axis) = 0;
    virtual int32_t GetFixedValue(uint8_t axis) = 0;
    virtual uint8_t GetCrossByte(bool second) = 0;
    // Hidden on the axis: no part in its pass, not drawn.
    virtual bool IsHidden(bool horizontal) = 0;
    virtual void SetHidden(bool horizontal, bool hidden) = 0;
    // False while the display state or the record's (may be null) display byte is 2; else
    // the widget's own answer, true without a widget.
    virtual bool IsShown(WidgetStateRecord* state) = 0;
    // Whether the seat takes part in the pass of the axis (0 horizontal, 1 vertical); with
    // count the answer is counted in the context (repeat requests, hover counters). context
    // may be null.
    virtual bool TakesPartInFlow(uint8_t axis, const CGPRect* rect, ArrangeContext* context, bool count) = 0;
    // The same rules without counting, for layouts that only need the answer.
    virtual bool TakesPart(uint8_t axis, ArrangeContext* context) = 0;
    // The seated widget's answer for a fold marker kind (1 nested begin, 2 independent
    // begin, 3 end); false without a widget.
    virtual bool IsFoldMarker(uint32_t kind) = 0;
    // The seat's preferred size, written into width and height. context may be null.
    virtual void MeasureSeat(ArrangeContext* context, int32_t* width, int32_t* height) = 0;
    // The gap before the seat on the axis in pixels: the byte, or with the percent flag the
    // byte's percentage of the total (-1: of the seat's measured length), at most 255;
    // negative when its flag says so and negativeAllowed.
    virtual int32_t GetGap(bool vertical, int32_t total, bool negativeAllowed) = 0;
    // Both gaps at once, each 0-255; flags receives the seat's four gap flag bits.
    virtual void GetGaps(int32_t widthTotal, int32_t heightTotal, uint8_t* flags, int32_t* gaps) = 0;
    // One axis of MeasureSeat.
    virtual int32_t GetMeasuredSize(ArrangeContext* context, bool vertical) = 0;
    // The seat's current length on the axis: the axis record's current length (which a
    // seated widget may adjust in mode 1), else the measured size.
    virtual int32_t GetExtent(ArrangeContext* context, bool vertical) = 0;
    // The seat's rectangle in its owner, through the context's recorders when a context is
    // given; empty for a seat without a rectangle.
    virtual void GetRect(CGPRect* out, ArrangeContext* context, IGPWidgetImpl* widget, uint32_t flag) = 0;
    // The tie seat the registry keeps for this seat, or null.
    virtual IGPWidgetSeatImpl* GetTie() = 0;
    // The smaller of the maximum and, in mode 1, the fixed value.
    virtual int32_t GetMaxExtent(uint8_t axis) = 0;
    // The current length kept by the layouts; set clamped to the bounds, or grown within the
    // maximum; both answer the stored or added amount.
    virtual int32_t GetStoredSize(uint8_t axis) = 0;
    virtual int32_t SetSize(uint8_t axis, int32_t value) = 0;
    virtual int32_t GrowSize(uint8_t axis, int32_t amount) = 0;
    // Asks the seat to refit its widget (scale modes of the axis); 0 when done, the mode
    // argument back when it is not the axis' extra value, -3 when the seat cannot.
    virtual int32_t Remeasure(uint8_t axis, int32_t value, int32_t mode, int32_t reset) = 0;
    // The seated widget's cached size (zeros without one); storing it also bubbles request 15.
    virtual void GetChildCachedSize(int32_t* width, int32_t* height) = 0;
    virtual void SetChildCachedSize(int32_t width, int32_t height, bool flag) = 0;
    // Places the seat's span on the axis at the start, keeping its length, through the
    // context's recorder of the axis.
    virtual void PlaceOnAxis(bool vertical, int32_t start, ArrangeContext* context) = 0;
    // The seat's step of each pass; parent is handed to the widget's pass entry as it
    // stands.
    virtual void DoHorzArrange(ArrangeContext* context, ArrangeContext* parent) = 0;
    virtual void DoVertArrange(ArrangeContext* context, ArrangeContext* parent) = 0;
    // For a seated external seat: whether it takes part in the axis, and the hand-over of
    // the pass; false for any other widget.
    virtual bool ExternalMatchesAxis(uint8_t axis) = 0;
    virtual bool HandOverToExternal(uint8_t axis, const CGPRect* rect, ArrangeContext* context) = 0;
    // A spacer that follows the owner's direction.
    virtual bool IsDirectionSpacer() = 0;
    virtual void SetDirectionSpacer(bool spacer) = 0;
    // A new child-less seat of the same owner in mode 1 on both axes, 1 wide and size high
    // when vertical, else size wide and 1 high; it holds count references for the caller.
    virtual IGPWidgetSeatImpl* NewFixedSeat(bool vertical, int32_t size, uint32_t count) = 0;

protected:
    ~IGPWidgetPlacer() = default;
};

#pragma once

#include <cstdint>

#include "gui/widgets/arrange/SeatStackRecord.h"
#include "gui/widgets/core/CLQWidget.h"

struct CWidgetHoverNode;
class CWidgetSeatTieNode;
class IGPArrangeAdjuster;

// The base of every layout, decoration and leaf widget: rectangle layout over CLQWidget.
// It measures itself (content plus margins, scaled, cached) and runs the two arrange
// entries that the seats call, whose layout hooks (OnHorzArrange, OnVertArrange) place
// the children; see note [widget passes] in CLQWidgetRect.cpp. Counted as the base;
// user-interface thread only.
class CLQWidgetRect : public CLQWidget
{
public:
    explicit CLQWidgetRect(uint32_t initialCount) : CLQWidget(initialCount) {}

    // IGPWidgetImpl
    // Adds one to the context's redraw count for hover level 1, to its re-arrange count for
    // level 2; nothing without counters.
    void AddHoverLevel(ArrangeContext* context) override;
    // For a widget of hover level 2 that is not tracked itself: a changed value counts one
    // and, unless the hook handles it, asks for arrangement; the hook's handled value is
    // counted too.
    void OnStateChangedQuiet(uint32_t oldValue, uint32_t newValue, int32_t* counter) override;
    // The cached size, measured when there is none; see note [measuring].
    void MeasureSize(ArrangeContext* context, int32_t* width, int32_t* height) override;
    void DoHorzArrange(ArrangeContext* context, ArrangeContext* parent) override;
    void DoVertArrange(ArrangeContext* context, ArrangeContext* parent) override;
    // Tracked widgets are kept by the registry's hover registry.
    bool IsHoverTracked() override;
    void SetHoverTracked(bool tracked) override;
    // See note [drawing] in CLQWidgetRect.cpp.
    bool DrawInRect(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext* context) override;
    // The context's seat rectangle moved by its origin, drawn by DrawInRect.
    bool Draw(IGPSurface* surface, WidgetDrawContext* context) override;
    // The child seat hit by the point (HitTestChildSeats over the seats); null without one.
    IGPWidgetImpl* ChildAt(const CGPPoint* point, bool deep, CWidgetInputEvent* event) override;
    // See note [pointer input] in CLQWidgetRect.cpp.
    bool OnMouse(const CGPPoint* point, IGPWidgetImpl** captureSlot, CWidgetInputEvent* event) override;
    // The key or text is offered to each child in order until one takes it.
    bool OnKey(uint32_t code, uint32_t flags, uint32_t extra, CWidgetKeyEvent* record) override;
    bool OnChar(const char* text, CWidgetKeyEvent* record) override;
    // Each seated widget is visited in seat order until the visitor stops.
    void VisitChildren(WidgetVisitRecord* record, IGPWidgetVisiter* visitor, uintptr_t a, uintptr_t b,
                       uintptr_t c, uintptr_t d) override;
    // The value goes to each child in order until *stop is set.
    void ForwardKey(uintptr_t value, uint8_t* stop) override;
    // The chooser above is cleared (with notice) before the base step.
    void ResetSelection(bool reset) override;

    // Operations added by the rectangle base, in slot order.
    bool HasNoCachedSize() { return CachedWidth() == -1 && CachedHeight() == -1; }
    // Hook (hover): the hover value changed from old to new (the node is null when the
    // change came through OnStateChangedQuiet); *handled counts what the hook did about it.
    virtual void OnHoverChanged(CWidgetHoverNode*, uint32_t, uint32_t, int32_t*) {}
    // Whether auto size adds up the children's sizes (else it takes the largest).
    virtual bool SumsChildSizes() { return true; }
    // The adjuster measures the widget into *width and *height; nothing without one.
    virtual void MeasureByAdjuster(IGPArrangeAdjuster* adjuster, ArrangeContext* context, int32_t* width,
                                   int32_t* height);
    // With whole: the rectangle is not wholly inside the context's clip; without: it has no
    // area in common with it.
    virtual bool IsOutsideClip(const CGPRect* rect, WidgetDrawContext* context, bool whole);
    // The layout hooks: place the child seats through the context's recorders in the
    // content rectangle and run their passes; answer the length they needed on the axis.
    virtual int32_t OnHorzArrange(const CGPRect*, ArrangeContext*, ArrangeContext*) { return 0; }
    virtual int32_t OnVertArrange(const CGPRect*, ArrangeContext*, ArrangeContext*) { return 0; }
    // Routes pointer input to the child under the point; see note [pointer input].
    virtual bool RouteMouseToChildren(const CGPPoint* point, IGPWidgetImpl** captureSlot,
                                      CWidgetInputEvent* event);

    // Helpers of the families' draw hooks; see note [draw modes] in CLQWidgetRect.cpp.
    bool SkipChildrenOnce(WidgetDrawContext* context);
    uint8_t TakeChildrenMode(WidgetDrawContext* context);
    bool TakeContentMode(WidgetDrawContext* context);
    // *out takes the clip; the clip and the second rectangle are each limited to the
    // rectangle less the margins.
    void ClipToContent(CGPRect* out, CGPRect* clip, CGPRect* second, const CGPRect* rect);
    // The widget takes the input as this widget's target when it accepts it; the event's
    // current widget is put back afterwards.
    bool GiveMouseTo(IGPWidgetImpl* widget, const CGPPoint* point, IGPWidgetImpl** captureSlot,
                     CWidgetInputEvent* event);
    // The arrange adjuster of the widget's painter; null without either.
    IGPArrangeAdjuster* GetArrangeAdjuster();
    // The widget tied to the seat in the registry's seat ties (with isTieSeat the seat is
    // taken as the tie seat itself); null without a tie.
    IGPWidgetImpl* GetTiedWidget(IGPWidgetSeatImpl* seat, bool isTieSeat);
    // Ties the widget to the seat for this widget, making the tie seat when the seat has
    // none; answers the tie seat, null for a null seat or when memory runs out.
    CWidgetSeatTieNode* TieSeat(IGPWidgetSeatImpl* seat, IGPWidgetImpl* widget);

protected:
    // Percents, options and margins of the source; the size is measured again.
    CLQWidgetRect(CLQWidgetRect& source, uint32_t initialCount) : CLQWidget(source, initialCount) {}
    // Leaves the hover registry first.
    ~CLQWidgetRect() override;

private:
    // The least visible part of the axis (1 horizontal, 0 vertical) below which nothing is
    // drawn: the own percent, else the parent's inherited one (0 near the top).
    uint8_t EffectivePercent(uint8_t axis);
    bool ShowsEnough(const CGPRect* rect, WidgetDrawContext* context);
    // The probe's floating seats, each offered the probe at its place in the window.
    // The record HitTestPoint takes for the widget's seat where the event stands.
    SeatStackRecord* EventSeatRecord(CWidgetInputEvent* event, SeatStackRecord* record);
    void OfferProbeToFloatingSeats(const CGPPoint* point, IGPWidgetImpl** captureSlot,
                                   CWidgetInputEvent* event);
    // The adjuster's steps of measuring and of a pass' content rectangle.
    void MeasureWithAdjuster(ArrangeContext* context, int32_t size[2]);
    void AdjustContentRect(CGPRect* content, ArrangeContext* context, bool vertical);
    // Content plus margins, scaled by the context's percents when the content allows it.
    void MeasureContent(ArrangeContext* context, int32_t size[2]);
    // The widget's rectangle from the context moved to the origin, less the margins. Filled
    // in place, a field at a time: a rectangle built by word stores and read back whole
    // stalls the pass of every widget.
    void ContentRect(ArrangeContext* context, CGPRect* content);
    // The entry of one axis; see note [widget passes].
    void RunPass(ArrangeContext* context, ArrangeContext* parent, bool vertical);
    int32_t RunHook(const CGPRect* content, ArrangeContext* context, ArrangeContext* parent, bool vertical);
    void CountHover(const int32_t counters[2], int32_t* parentCounters);
};

// The widget's hover state into *hover when it is hover-tracked; answers the old value.
uint8_t TakeHoverState(CLQWidgetRect* widget, uint8_t* hover);

#pragma once

#include <cstdint>

#include "gui/widgets/core/CLQWidget.h"

struct CWidgetHoverNode;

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

    // Operations added by the rectangle base, in slot order.
    bool HasNoCachedSize() { return CachedWidth() == -1 && CachedHeight() == -1; }
    // Hook (hover): the hover value changed from old to new (the node is null when the
    // change came through OnStateChangedQuiet); *handled counts what the hook did about it.
    virtual void OnHoverChanged(CWidgetHoverNode*, uint32_t, uint32_t, int32_t*) {}
    // Whether auto size adds up the children's sizes (else it takes the largest).
    virtual bool SumsChildSizes() { return true; }
    // The layout hooks: place the child seats through the context's recorders in the
    // content rectangle and run their passes; answer the length they needed on the axis.
    virtual int32_t OnHorzArrange(const CGPRect*, ArrangeContext*, ArrangeContext*) { return 0; }
    virtual int32_t OnVertArrange(const CGPRect*, ArrangeContext*, ArrangeContext*) { return 0; }

protected:
    // Percents, options and margins of the source; the size is measured again.
    CLQWidgetRect(CLQWidgetRect& source, uint32_t initialCount) : CLQWidget(source, initialCount) {}
    // Leaves the hover registry first.
    ~CLQWidgetRect() override;

private:
    // Content plus margins, scaled by the context's percents when the content allows it.
    void MeasureContent(ArrangeContext* context, int32_t size[2]);
    // The widget's rectangle from the context moved to the origin, less the margins.
    CGPRect ContentRect(ArrangeContext* context);
    // The entry of one axis; see note [widget passes].
    void RunPass(ArrangeContext* context, ArrangeContext* parent, bool vertical);
    int32_t RunHook(const CGPRect* content, ArrangeContext* context, ArrangeContext* parent, bool vertical);
    void CountHover(const int32_t counters[2], int32_t* parentCounters);
};

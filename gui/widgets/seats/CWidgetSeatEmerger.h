#pragma once

#include <cstdint>

#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

class CLQEmerger;

// The seat an emerging widget stands in: it holds no child of its own, answers the
// emerger's inner widget as its widget, and takes its rectangle from the pass recorders
// alone (the emerger's own), since it has no place in its owner's flow. The emerger owns
// the seat and is its owner; the seat points back at it without a reference and forgets it
// when the emerger goes (Detach). Counted; user-interface thread only.
class CWidgetSeatEmerger final : public IGPWidgetSeatImpl
{
public:
    // emerger: the widget the seat stands for, also its owner; not counted.
    CWidgetSeatEmerger(CLQEmerger* emerger, uint32_t count);

    // IQXVObject
    // A seat without a child of its own is not copied: null.
    IQXVObject* Clone(uint32_t) override { return nullptr; }

    // IGPWidgetPlacer
    // With a context: left and right from its horizontal recorder's span of the seat, top
    // and bottom from its vertical one's (an axis without a recorder gives 0, 0); without a
    // context *out is left as it is.
    void GetRect(CGPRect* out, ArrangeContext* context, IGPWidgetImpl* widget, uint32_t flag) override;

    // IGPWidgetSeatBase
    // The emerger's inner widget; null for a behaviour holding a kind number, and once the
    // emerger is gone.
    IGPWidgetImpl* GetWidget() override;

    // The window's emerger drawer draws and hit-tests the seat through these: the clip is
    // the rectangle of the seat the emerger stands by, in the window, and the place comes
    // from the emerger (CLQEmerger::DrawEmerging, CLQEmerger::HitTestEmerging). False once
    // the emerger is gone. out (may be null) takes the hit rectangle.
    bool Draw(IGPSurface* surface, const CGPRect* clip, WidgetDrawContext* context, bool throughTie) override;
    bool HitTest(const CGPPoint* point, CWidgetInputEvent* event, CGPRect* out) override;

    // IGPWidgetSeatImpl
    IGPWidgetSeatImpl* CloneFor(IGPWidget2*) override { return nullptr; }

    CLQEmerger* GetEmerger() const { return m_emerger; }
    // The emerger is going: the seat forgets it and its owner.
    void Detach();

private:
    ~CWidgetSeatEmerger() override = default;

    CLQEmerger* m_emerger; // not counted; null after Detach
};

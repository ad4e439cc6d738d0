#pragma once

#include <cstdint>

#include "gui/graph/magician/MagicianList.h"
#include "gui/widgets/core/CLQWidgetIncarnate.h"

// The magician decoration: draws, measures, arranges and hit-tests its inner widget through
// its transform list. The list starts empty, is made with the decoration and goes with it;
// its commands are only appended. Counted as the widget base; user-interface thread only.
class CLWMagician : public CLQWidgetIncarnate
{
public:
    // inner: the embodied widget (referenced; may be null, then a draw does nothing).
    CLWMagician(IGPWidgetImpl* inner, uint32_t initialCount);

    // IQXVObject: the copy starts with an empty list (the list cannot be copied).
    IQXVObject* Clone(uint32_t) override;

    // IGPWidgetImpl
    // Opens the list's effects around the inner draw; the inner widget draws into the
    // rectangle the effects leave.
    bool Draw(IGPSurface* surface, WidgetDrawContext* context) override;
    // The inner size, then the size after the effects.
    void MeasureSize(ArrangeContext* context, int32_t* width, int32_t* height) override;
    // The margins are taken off the seat rectangle on the pass' axis for the inner pass.
    void DoHorzArrange(ArrangeContext* context, ArrangeContext* parent) override;
    void DoVertArrange(ArrangeContext* context, ArrangeContext* parent) override;
    void ApplyMargins(CGPRect* rect) override;
    // The inner widget gets the point with the left and top margins added, as the transform
    // list moves points; the caller's point is untouched.
    // A null point reaches nobody.
    bool OnMouse(const CGPPoint* point, IGPWidgetImpl** captureSlot, CWidgetInputEvent* event) override;
    IGPWidgetImpl* ChildAt(const CGPPoint* point, bool deep, CWidgetInputEvent* event) override;

    MagicianList& GetList() { return m_list; }

protected:
    CLWMagician(CLWMagician& source, uint32_t initialCount);
    ~CLWMagician() override = default;

private:
    void ArrangeInset(bool horizontal, ArrangeContext* context, ArrangeContext* parent);

    MagicianList m_list;
};

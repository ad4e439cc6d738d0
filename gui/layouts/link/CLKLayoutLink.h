#pragma once

#include <cstdint>

#include "gui/widgets/core/CLQWidget.h"
#include "gui/widgets/painters/CGPPainterManager.h"

// A connection drawn between two other widgets of the same window wherever they stand:
// the link takes no room (it measures 0 x 0 and cannot be hidden) and, at each draw, hands
// both widgets and their window rectangles to its "link" painter. The two widgets are
// watched, not held (see note [linked widgets] in CLKLayoutLink.cpp): a linked widget that
// goes clears its slot, and the link then draws nothing. User-interface thread only.
class CLKLayoutLink final : public CLQWidget, public CGPPainterManager
{
public:
    // Either widget may be null; made with a count of 1.
    CLKLayoutLink(IGPWidgetImpl* first, IGPWidgetImpl* second);

    // IQXVObject
    IQXVObject* Clone(uint32_t word) override;

    // IGPWidgetImpl
    uint8_t GetVisibility() override { return 3; }
    // The link cannot be hidden.
    void SetVisibility(uint8_t) override {}
    CLQPainterManager* GetPainterManager() override { return this; }
    // See note [linked widgets].
    bool Draw(IGPSurface* surface, WidgetDrawContext* context) override;
    void MeasureSize(ArrangeContext* context, int32_t* width, int32_t* height) override;

    // CLQPainterManager
    const char* GetPainterType() override { return "link"; }

    // Each answers the widget it replaced.
    IGPWidgetImpl* SetWidget1(IGPWidgetImpl* widget);
    IGPWidgetImpl* SetWidget2(IGPWidgetImpl* widget);
    IGPWidgetImpl* GetWidget1() const { return m_widgets[0]; }
    IGPWidgetImpl* GetWidget2() const { return m_widgets[1]; }

private:
    CLKLayoutLink(CLKLayoutLink& source, uint32_t initialCount);
    ~CLKLayoutLink() override;

    IGPWidgetImpl* Relink(int index, IGPWidgetImpl* widget);

    // Not counted; cleared by the registry's weak slots when the widget goes.
    IGPWidgetImpl* m_widgets[2] = {nullptr, nullptr};
};

#pragma once

#include <cstdint>

#include "gui/layouts/lists/CLQWidgetList.h"

class IGPLayouterPanel;

// Children at rectangles of their own: each panel seat keeps a rectangle (set, or its
// corner with the child's measured size) and a stack of placement rules that the panel
// layouter applies (see note [anchors] in CLQPanelLayouterDefault.cpp). The layouter
// places the seats and runs both their passes in the vertical pass. Owns its layouter
// when it made it (option bit 3), borrows one handed in. User-interface thread only.
class CLKLayoutPanel : public CLQWidgetList
{
public:
    explicit CLKLayoutPanel(uint32_t initialCount);

    // IQXVObject
    IQXVObject* Clone(uint32_t word) override;

    // IGPWidgetImpl
    bool GetContentSize(ArrangeContext* context, int32_t* width, int32_t* height) override;
    // The seats in list order.
    bool OnDrawChildren(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext* context) override;
    // A CWidgetSeatPanelNode, or with userPointer a CWidgetSeatPanelNodeUserPtr.
    IGPWidgetSeatImpl* NewSeat(bool userPointer) override;

    // CLQWidgetRect
    int32_t OnVertArrange(const CGPRect* content, ArrangeContext* context, ArrangeContext* parent) override;

    // Pushes a rule (kind 0-5, value) in front of the seat's rules; nothing for a seat of
    // another layout.
    void AddSeatRule(IGPWidgetSeatImpl* seat, uint8_t kind, uint16_t value);
    // The seat keeps the rectangle through arrangement.
    void SetSeatRect(IGPWidgetSeatImpl* seat, const CGPRect& rect);
    // The stored rectangle; false (and *out untouched) for a seat of another layout.
    bool GetSeatRect(IGPWidgetSeatImpl* seat, CGPRect* out);
    IGPLayouterPanel* GetLayouter();
    // Replaces the layouter; an owned old one is deleted. Setting the one in use changes
    // nothing.
    void SetLayouter(IGPLayouterPanel* layouter);

private:
    CLKLayoutPanel(CLKLayoutPanel& source, uint32_t initialCount);
    ~CLKLayoutPanel() override;

    // Every seat starts the layouter's placement from its panel rectangle.
    void StartFromPanelRects(ArrangeContext* context);

    // Owned when option bit 3 is set, else borrowed (outlives the panel).
    IGPLayouterPanel* m_layouter = nullptr;
};

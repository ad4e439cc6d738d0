#pragma once

#include <cstdint>

#include "gui/widgets/lists/CWidgetSeatListNode.h"

// Set in the node bits once the panel rectangle was given explicitly.
inline constexpr uint16_t kPanelRectSet = 1u << 4;

// The seat of the panel layout: a free rectangle in the panel and a value of the panel's.
// Without a rectangle given explicitly the seat keeps the rectangle's top-left corner and
// takes its measured size.
class CWidgetSeatPanelNode final : public CWidgetSeatListNode
{
public:
    // rect: the rectangle's starting corner (and size, until measured).
    CWidgetSeatPanelNode(IGPWidget2* owner, uint32_t count, const CGPRect& rect = CGPRect())
        : CWidgetSeatListNode(owner, count), m_panelRect(rect)
    {
    }

    IGPWidgetSeatImpl* CloneFor(IGPWidget2* owner) override;
    // A shared span without a shared setting counts 0 for panel seats.
    uint8_t GetDefaultAlign() override { return 0; }

    // The stored rectangle; with a context and unless it was set explicitly, the seat is
    // measured and the rectangle takes the measured size from its top-left corner.
    void GetPanelRect(CGPRect* out, ArrangeContext* context);
    void SetPanelRect(const CGPRect& rect);
    int32_t GetPanelValue() const { return m_panelValue; }

private:
    CWidgetSeatPanelNode(CWidgetSeatPanelNode& source, IGPWidget2* owner)
        : CWidgetSeatListNode(source, owner), m_panelRect(source.m_panelRect),
          m_panelValue(source.m_panelValue)
    {
    }
    ~CWidgetSeatPanelNode() override = default;

    CGPRect m_panelRect;
    int32_t m_panelValue = 0;
};

#pragma once

#include <cstdint>

#include "gui/widgets/seats/CWidgetSeatArrayNode.h"

// The array seat of the flip layout, with one value of the layout's own (0 when made; a
// clone copies it). The flip's user-value seat derives from it.
class CWidgetSeatFlipNode : public CWidgetSeatArrayNode
{
public:
    CWidgetSeatFlipNode(IGPWidget2* owner, uint32_t count) : CWidgetSeatArrayNode(owner, count) {}

    IGPWidgetSeatImpl* CloneFor(IGPWidget2* owner) override;
    int32_t GetFlipValue() const { return m_value; }
    void SetFlipValue(int32_t value) { m_value = value; }

protected:
    CWidgetSeatFlipNode(CWidgetSeatFlipNode& source, IGPWidget2* owner)
        : CWidgetSeatArrayNode(source, owner), m_value(source.m_value)
    {
    }
    ~CWidgetSeatFlipNode() override = default;

private:
    int32_t m_value = 0;
};

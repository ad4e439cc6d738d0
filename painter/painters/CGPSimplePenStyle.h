#pragma once

#include "GP/IGPPenStyle.h"
#include "common/graphics/CGPPen.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCountImpl.h"

// One pen without variants (style 1, width 1, colour 0 by default): every state merges
// the same pen. Starts with one reference.
class CGPSimplePenStyle final : public CLQRefCountImpl<CGPSimplePenStyle, CLQObjectImpl<IGPPenStyle>>
{
public:
    CGPSimplePenStyle() = default;

    CGPPen* GetNormalPen() override { return &m_pen; }
    void ApplyForState(WidgetStateRecord*, CGPPen* pen) override { ApplyDefault(pen); }
    // Fills an unset pen (style 0) with this one; a set pen keeps its values.
    void ApplyDefault(CGPPen* pen) override;
    // Every variant is the one pen.
    CGPPen* GetPenVariant() { return &m_pen; }

private:
    friend CLQRefCountImpl;
    ~CGPSimplePenStyle() = default;

    int m_count = 1;
    CGPPen m_pen;
};

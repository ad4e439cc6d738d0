#pragma once

#include "common/graphics/CGPBrush.h"
#include "common/graphics/CGPPen.h"

// The pen and brush a limner shape draws with, copied from its factory when it is made. A
// shape made without a factory draws in a solid black one-pixel pen with no fill. Closed
// figures are filled with the brush unless it is unset (kind 0), then outlined with the pen;
// open figures take only the pen.
class CLimnerShapeStyle
{
public:
    CLimnerShapeStyle();

    const CGPPen& GetShapePen() const { return m_pen; }
    const CGPBrush& GetShapeBrush() const { return m_brush; }
    void SetShapeStyle(const CGPPen& pen, const CGPBrush& brush);
    // Whether a closed figure is filled before it is outlined.
    bool HasShapeFill() const { return m_brush.GetKind() != 0; }

private:
    CGPPen m_pen;
    CGPBrush m_brush;
};

/*
 * Gives shapes an unfilled default style that SetShapeStyle overwrites with copies.
 */
#include "gui/graph/shapes/CLimnerShapeStyle.h"

CLimnerShapeStyle::CLimnerShapeStyle()
{
    m_pen.Set(1, 1, 0, 0);
    m_brush.SetKind(0);
}

void CLimnerShapeStyle::SetShapeStyle(const CGPPen& pen, const CGPBrush& brush)
{
    m_pen = pen;
    m_brush = brush;
}

#pragma once

#include <cstdint>

#include "gui/painting/shapes/CGPShapeRectBase.h"

// An arc, pie or chord of the rectangle's ellipse between two angles, single-precision
// radians as CGPRect::GetEllipsePoint takes them. The second angle is where the figure
// ends, not how far it sweeps.
class CGPShapeSweep : public CGPShapeRectBase
{
public:
    // kind: kArc, kPie or kChord.
    CGPShapeSweep(const CGPRect& rect, float startAngle, float endAngle, int32_t kind)
        : CGPShapeRectBase(kind, rect), m_startAngle(startAngle), m_endAngle(endAngle)
    {
    }

    CGPShape* Clone() const override;
    float GetStartAngle() const { return m_startAngle; }
    float GetEndAngle() const { return m_endAngle; }

private:
    float m_startAngle;
    float m_endAngle;
};

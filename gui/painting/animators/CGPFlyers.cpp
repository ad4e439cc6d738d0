#include "gui/painting/animators/CGPFlyers.h"

#include <cmath>

// note [flyer kinds]
// Each step moves by FrameStep of the area's extent, so a run of N frames crosses the area
// once. The horizontal flyer moves left and exits once its right edge is left of the area;
// the vertical one moves up and exits above the top (or, stepping down, at the bottom);
// the diagonal and angled ones keep in the area by bouncing or wrapping. The angle
// flyer's step is the length of the diagonal step, split by the angle's sine and cosine
// with their signs taken from the to-end bits.

namespace {

constexpr double kDegreesToRadians = 3.1415926535898 / 180.0;

double Toward(bool toEnd)
{
    return toEnd ? 1.0 : -1.0;
}

} // namespace

bool CGPFlyerHorz::ComputePosition(int32_t* x, int32_t* y, const CGPRect* area)
{
    if (area == nullptr)
        return false;
    m_y = area->top;
    InitPositionX(*area);
    m_x = Moved(m_x, -static_cast<double>(FrameStep(area->Width())));
    if (static_cast<int64_t>(m_width) + m_x < area->left)
        ExitX();
    return Answer(x, y);
}

bool CGPFlyerVert::ComputePosition(int32_t* x, int32_t* y, const CGPRect* area)
{
    if (area == nullptr)
        return false;
    m_x = area->left;
    InitPositionY(*area);
    const int32_t step = FrameStep(area->Height());
    m_y = Moved(m_y, -static_cast<double>(step));
    if ((step > 0 && m_y < area->top) || (step < 0 && static_cast<int64_t>(m_y) + m_height >= area->bottom))
        ExitY();
    return Answer(x, y);
}

bool CGPFlyerHorzVert::ComputePosition(int32_t* x, int32_t* y, const CGPRect* area)
{
    if (area == nullptr)
        return false;
    InitPosition(*area);
    m_x = Moved(m_x, -static_cast<double>(FrameStep(area->Width())) * Toward(HasBit(kFirstToEndBit)));
    m_y = Moved(m_y, -static_cast<double>(FrameStep(area->Height())) * Toward(HasBit(kSecondToEndBit)));
    KeepInArea(*area);
    return Answer(x, y);
}

CGPFlyerAngle::CGPFlyerAngle(int16_t degrees, uint8_t direction, uint8_t curve)
    : CGPFlyerBase(direction, curve), m_radians((degrees % 360) * kDegreesToRadians)
{
}

bool CGPFlyerAngle::ComputePosition(int32_t* x, int32_t* y, const CGPRect* area)
{
    if (area == nullptr)
        return false;
    const double stepX = FrameStep(area->Width());
    const double stepY = FrameStep(area->Height());
    const double distance = std::sqrt(stepX * stepX + stepY * stepY);
    InitPosition(*area);
    m_x = Moved(m_x, -std::fabs(std::sin(m_radians)) * Toward(HasBit(kFirstToEndBit)) * distance);
    m_y = Moved(m_y, -std::fabs(std::cos(m_radians)) * Toward(HasBit(kSecondToEndBit)) * distance);
    KeepInArea(*area);
    return Answer(x, y);
}

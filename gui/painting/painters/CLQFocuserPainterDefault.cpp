/*
 * Draws the focus mark from settings that the setters store as given, so Draw alone decides what
 * an unusual value means.
 */
#include "gui/painting/painters/CLQFocuserPainterDefault.h"

#include "GP/IGPSurface.h"
#include "common/graphics/CGPPen.h"
#include "common/graphics/CGPRect.h"

namespace {

constexpr char kFocuser[] = "focuser";
constexpr int32_t kKindFocuser = 1014;

constexpr uint16_t kShapeRound = 2;
constexpr uint16_t kShapeEllipse = 3;
constexpr int kCorner = 12;
constexpr uint8_t kFocusPenDot = 3;

} // namespace

CLQFocuserPainterDefault::CLQFocuserPainterDefault() : CLQPainterImpl(kFocuser, kFocuser) {}

int32_t CLQFocuserPainterDefault::GetKind()
{
    return kKindFocuser;
}

uint16_t CLQFocuserPainterDefault::GetShape()
{
    return m_shape;
}

void CLQFocuserPainterDefault::SetShape(uint16_t shape)
{
    m_shape = shape;
}

uint16_t CLQFocuserPainterDefault::GetPenWidth()
{
    return m_penWidth;
}

void CLQFocuserPainterDefault::SetPenWidth(uint16_t width)
{
    m_penWidth = width;
}

uint32_t CLQFocuserPainterDefault::GetColor()
{
    return m_color;
}

void CLQFocuserPainterDefault::SetColor(uint32_t color)
{
    m_color = color;
}

void CLQFocuserPainterDefault::GetMargins(CGPEdge* margins)
{
    if (margins != nullptr)
        *margins = m_margins;
}

void CLQFocuserPainterDefault::SetMargins(const CGPEdge* margins)
{
    if (margins != nullptr)
        m_margins = *margins;
}

void CLQFocuserPainterDefault::Draw(IGPSurface* surface, const CGPRect* rect, PainterContext*)
{
    if (surface == nullptr || rect == nullptr)
        return;
    CGPRect mark = *rect;
    // Shrinking comes first, then one pixel is given back on each side: with the default margins
    // of 6, a rectangle 0, 0, 100, 40 becomes 6, 6, 94, 34 and the outline runs along 5, 5, 95,
    // 35.
    mark.Deflate(m_margins);
    mark.InflateXY(1, 1);
    CGPPen pen;
    pen.Set(kFocusPenDot, m_penWidth, m_color, 0);
    switch (m_shape) {
    case kShapeRound:
        surface->DrawRoundRect(mark.left, mark.top, mark.right, mark.bottom, kCorner, kCorner, &pen);
        break;
    case kShapeEllipse:
        surface->DrawEllipse(mark.left, mark.top, mark.right, mark.bottom, &pen);
        break;
    // Shape 0, the initial value, ends here like each value other than 2 and 3, so SetShape needs
    // no range check.
    default:
        surface->DrawRect(mark.left, mark.top, mark.right, mark.bottom, &pen);
        break;
    }
}

/*
 * Draws a ruler's ticks, numbers and optional base line. Draw works in one set of coordinates, x
 * along the ruler and y across it, and RulerPen exchanges the axes on output when the ruler is
 * vertical. The tick length and the base line flag share one word, so each setter keeps the
 * other's bits.
 */
#include "gui/painting/painters/CLQRulerPainterDefault.h"

#include <cmath>
#include <string>

#include "GP/CGPTextFormat.h"
#include "GP/IGPSurface.h"
#include "common/graphics/CGPFont.h"
#include "common/graphics/CGPRect.h"
#include "common/graphics/GPCoord.h"
#include "gui/painting/painters/CLQPainterArgs.h"
#include "gui/painting/surface/CGPHandierFor.h"

namespace {

constexpr char kRuler[] = "ruler";
constexpr int32_t kKindRuler = 1021;

constexpr uint32_t kLengthMask = 0x7FFFFFFF;
constexpr uint32_t kBaseLineBit = 0x80000000;
constexpr uint8_t kDirectionVertical = 1;
constexpr uint8_t kFontSize = 8;
constexpr int kVerticalAngle = 90;

constexpr int64_t kStep = 4;
constexpr int kTicksPerNumber = 10;
// Tick lengths per position within ten, in 21sts of the full length.
constexpr int kTickScale[kTicksPerNumber] = {13, 6, 6, 6, 8, 10, 8, 6, 8, 6};
constexpr double kScaleUnit = 21.0;
constexpr int64_t kNumberStep = 10;
// The number box starts 2 pixels after its tick and is 36 wide.
constexpr int64_t kNumberLeft = 2;
// Numbers stand 40 pixels apart (ten steps of 4), so a box ending at 38 stops before the next
// numbered tick.
constexpr int64_t kNumberRight = 38;

// Draws in ruler coordinates (x along, y across), exchanging the axes when vertical.
class RulerPen
{
public:
    RulerPen(IGPSurface& surface, bool vertical, uint32_t color)
        : m_surface(surface), m_handier(surface), m_vertical(vertical), m_color(color)
    {
    }

    void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
    {
        if (m_vertical)
            m_handier->DrawLine(y1, x1, y2, x2, m_color);
        else
            m_handier->DrawLine(x1, y1, x2, y2, m_color);
    }

    void Text(CGPRect box, const char* text, const CGPTextFormat& format)
    {
        if (m_vertical)
            box.Transpose();
        m_surface.DrawText(&box, text, &format);
    }

private:
    IGPSurface& m_surface;
    CGPHandierFor m_handier;
    bool m_vertical;
    uint32_t m_color;
};

} // namespace

CLQRulerPainterDefault::CLQRulerPainterDefault() : CLQPainterImpl(kRuler, kRuler) {}

int32_t CLQRulerPainterDefault::GetKind()
{
    return kKindRuler;
}

uint32_t CLQRulerPainterDefault::GetColor()
{
    return m_color;
}

void CLQRulerPainterDefault::SetColor(uint32_t color)
{
    m_color = color;
}

int32_t CLQRulerPainterDefault::GetTickLength()
{
    return static_cast<int32_t>(m_tickWord & kLengthMask);
}

void CLQRulerPainterDefault::SetTickLength(int32_t length)
{
    // A negative length becomes the largest one, 0x7FFFFFFF. This keeps bit 31 clear, so a length
    // cannot switch the base line on.
    const uint32_t stored = length < 0 ? kLengthMask : static_cast<uint32_t>(length);
    m_tickWord = (m_tickWord & kBaseLineBit) | stored;
}

bool CLQRulerPainterDefault::GetBaseLine()
{
    return (m_tickWord & kBaseLineBit) != 0;
}

void CLQRulerPainterDefault::SetBaseLine(bool draw)
{
    m_tickWord = draw ? (m_tickWord | kBaseLineBit) : (m_tickWord & kLengthMask);
}

void CLQRulerPainterDefault::Draw(IGPSurface* surface, const CGPRect* rect, PainterContext* context)
{
    if (surface == nullptr || rect == nullptr)
        return;
    const bool vertical = CLQPainterArgs(context).GetDirection() == kDirectionVertical;
    CGPRect r = *rect;
    // Brings the rectangle into ruler coordinates; RulerPen exchanges the axes again for each line
    // and box, so the loop needs no vertical case.
    if (vertical)
        r.Transpose();
    CGPFont font;
    font.SetSize(kFontSize);
    font.SetTextColor(m_color);
    if (vertical)
        font.SetAngle(kVerticalAngle);
    CGPTextFormat format{};
    format.font = &font;

    RulerPen pen(*surface, vertical, m_color);
    const int64_t length = GetTickLength();
    const int32_t boxTop = AddCoord(r.bottom, -length);
    int64_t number = 0;
    int k = 0;
    // x is 64-bit so that adding a step near the top of the 32-bit range cannot overflow and keep
    // the loop running. k counts the position within ten.
    for (int64_t x = r.left; x < r.right; x += kStep, k = (k + 1) % kTicksPerNumber) {
        const int32_t at = static_cast<int32_t>(x);
        if (k == 0) {
            const CGPRect box(AddCoord(at, kNumberLeft), boxTop, AddCoord(at, kNumberRight), r.bottom);
            pen.Text(box, std::to_string(number).c_str(), format);
            number += kNumberStep;
        }
        // No tick is drawn at coordinate 0 or below, though its number is. A ruler starting at 0
        // shows the number 0 and has its first tick at 4.
        if (x > 0) {
            const int64_t tick =
                x == r.left ? length : static_cast<int64_t>(std::trunc(length / kScaleUnit * kTickScale[k]));
            pen.Line(at, AddCoord(r.bottom, -tick), at, r.bottom);
        }
    }
    if (GetBaseLine())
        pen.Line(r.left, r.bottom, r.right, r.bottom);
}

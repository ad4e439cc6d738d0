#include "gui/painting/painters/CLQTextPainterBase.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "BD/IBDPropBag.h"
#include "GP/CGPTextFormat.h"
#include "GP/IGPPainter.h"
#include "GP/IGPSurface.h"
#include "GP/IGPSurfaceHandier.h"
#include "GP/PainterContext.h"
#include "QXV/IQXVObject.h"
#include "common/graphics/CGPBrush.h"
#include "common/graphics/CGPFont.h"
#include "common/graphics/CGPPen.h"
#include "common/graphics/CGPPoint.h"
#include "common/graphics/CGPRect.h"
#include "common/graphics/LQColor.h"
#include "gui/painting/painters/CLQPainterArgs.h"
#include "gui/painting/surface/CGPHandierFor.h"

// note [text marks]
// The engine hands each mark's rectangle (L, T, R, B) and names the mark under "n". C is the
// item font's text colour, C' its light grey (TextMarkGrey). "a line" is the handier's
// one-pixel line of a colour; "pen (s, w)" a pen of style s and width w.
//
// | name         | drawing                                                                   |
// |--------------|---------------------------------------------------------------------------|
// | body         | the object under "o" draws itself: Call("draw", context, painter)         |
// | baseline     | with bit 0: pen (3, 1) (L,T)-(R,T) in the baseline colour (bit 1) or C    |
// | underline    | y = B - 1: size > 1 fills (L, y - size, R + space, y), else a line        |
// | strikeout    | y = T + (|B - T| - size) / 2: size > 1 fills (L, y, R + space, y + size)  |
// | blank        | with bit 4, in C': the bottom line and a 3-pixel tick at each end         |
// | tab          | in C' at y = B - |B - T| / 2: an arrow ("last") or a plain line           |
// | enter        | in C': a return arrow at most 7 pixels wide at the bottom                 |
// | collapse     | in C': a vertical middle line and the outline shrunk by 1                 |
// | num          | "index" + 1 centred with the item font                                    |
// | num.back     | the number background, and with "interval" > 0 a rule at R ("left") or L |
// | bullet       | a list bullet by "type" (DrawBullet)                                      |
// | para.shading | fill with the item brush                                                  |
// | para.border  | (L,T)-(R,B) with the item pen, one side at a time                         |
// | para.cover   | fill with the item brush, colour alpha forbidden                          |
// | password     | a centred square shrunk by 1, outlined and filled in C                    |
// | openshut     | a 13-pixel box with a minus, and a plus stroke when not "expand"          |
// Every other name ("num.cover" among them) draws nothing. Sums that take a value from the
// bag saturate, so hostile sizes and spaces cannot overflow.

struct CLQTextPainterBase::Mark
{
    IGPSurface& surface;
    IGPSurfaceHandier& handier;
    CGPRect rect;
    const PainterContext& context;
    const CLQPainterArgs& args;
    IGPPainter* painter;

    CGPFont* Font() const { return static_cast<CGPFont*>(context.item); }
    int Int(const char* key) const { return args.GetInt(key); }
    uint8_t Byte(const char* key) const { return args.GetByte(key); }
    bool Bool(const char* key) const { return args.GetBool(key); }
};

namespace {

using Mark = CLQTextPainterBase::Mark;
using Base = CLQTextPainterBase;

int Add(int a, int b)
{
    const int64_t sum = int64_t{a} + b;
    return static_cast<int>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

int Span(int from, int to)
{
    return static_cast<int>(std::min<int64_t>(std::llabs(int64_t{to} - from), INT32_MAX));
}

void Line(const Mark& m, int x1, int y1, int x2, int y2, uint32_t color)
{
    m.handier.DrawLine(x1, y1, x2, y2, color);
}

void PenLine(const Mark& m, int x1, int y1, int x2, int y2, uint8_t style, uint16_t width, uint32_t color)
{
    CGPPen pen;
    pen.Set(style, width, color, 0);
    m.surface.DrawLine(x1, y1, x2, y2, &pen);
}

void DrawCentredText(const Mark& m, const CGPRect& rect, const char* text)
{
    CGPTextFormat format{};
    format.singleLine = 1;
    format.horizontalAlign = 2;
    format.verticalAlign = 2;
    format.font = m.Font();
    m.surface.DrawText(&rect, text, &format);
}

void DrawBody(const Base&, const Mark& m)
{
    IQXVObject* object = m.context.params != nullptr ? m.context.params->GetObject("o") : nullptr;
    if (object != nullptr)
        (void)object->Call("draw", nullptr, nullptr, m.painter, reinterpret_cast<uintptr_t>(&m.context));
}

// Only with kShowBaselines (the table's gate).
void DrawBaseline(const Base& base, const Mark& m)
{
    uint32_t color = base.GetBaselineColor();
    if (!base.HasOption(Base::kOwnBaselineColor)) {
        if (m.Font() == nullptr)
            return;
        color = m.Font()->GetTextColor();
    }
    PenLine(m, m.rect.left, m.rect.top, m.rect.right, m.rect.top, 3, 1, color);
}

// Underline and strike-out share the band: a line for size 0 or 1, else a filled band.
void DrawBand(const Mark& m, int y, int size, bool fromTop)
{
    const uint32_t color = m.Font()->GetTextColor();
    const int right = Add(m.rect.right, m.Int("space"));
    if (size <= 1)
        Line(m, m.rect.left, y, right, y, color);
    else if (fromTop)
        m.handier.FillRect(m.rect.left, y, right, Add(y, size), color);
    else
        m.handier.FillRect(m.rect.left, Add(y, -size), right, y, color);
}

void DrawUnderline(const Base&, const Mark& m)
{
    if (m.Font() != nullptr)
        DrawBand(m, Add(m.rect.bottom, -1), m.Byte("size"), false);
}

void DrawStrikeout(const Base&, const Mark& m)
{
    if (m.Font() == nullptr)
        return;
    const int size = m.Byte("size");
    DrawBand(m, Add(m.rect.top, (Span(m.rect.top, m.rect.bottom) - size) / 2), size, true);
}

// Only with kShowBlankMarks (the table's gate).
void DrawBlank(const Base&, const Mark& m)
{
    if (m.Font() == nullptr)
        return;
    const uint32_t grey = TextMarkGrey(m.Font()->GetTextColor());
    const CGPRect& r = m.rect;
    const int y = Add(r.bottom, -1);
    Line(m, r.left, y, r.right, y, grey);
    Line(m, r.left, Add(r.bottom, -3), r.left, y, grey);
    Line(m, r.right, Add(r.bottom, -3), r.right, y, grey);
}

void DrawTab(const Base&, const Mark& m)
{
    if (m.Font() == nullptr)
        return;
    const uint32_t grey = TextMarkGrey(m.Font()->GetTextColor());
    const CGPRect& r = m.rect;
    const int y = Add(r.bottom, -Span(r.top, r.bottom) / 2);
    if (!m.Bool("last")) {
        Line(m, Add(r.left, 1), y, Add(r.right, -1), y, grey);
        return;
    }
    Line(m, Add(r.left, 1), y, Add(r.right, -2), y, grey);
    m.handier.SetPixel(CGPPoint(Add(r.right, -4), Add(y, -2)), grey);
    m.handier.SetPixel(CGPPoint(Add(r.right, -3), Add(y, -1)), grey);
    m.handier.SetPixel(CGPPoint(Add(r.right, -3), Add(y, 1)), grey);
    m.handier.SetPixel(CGPPoint(Add(r.right, -4), Add(y, 2)), grey);
}

void DrawEnter(const Base&, const Mark& m)
{
    if (m.Font() == nullptr)
        return;
    const uint32_t grey = TextMarkGrey(m.Font()->GetTextColor());
    const int l = m.rect.left;
    const int y0 = Add(m.rect.bottom, -8);
    const int w = std::min(Span(l, m.rect.right) - 1, 7);
    Line(m, Add(l, 2), Add(y0, 4), Add(l, 2), Add(y0, 6), grey);
    Line(m, Add(l, 3), Add(y0, 3), Add(l, 3), Add(y0, 7), grey);
    Line(m, Add(l, 1), Add(y0, 5), Add(l, w), Add(y0, 5), grey);
    Line(m, Add(l, w), y0, Add(l, w), Add(y0, 5), grey);
}

void DrawCollapse(const Base&, const Mark& m)
{
    if (m.Font() == nullptr)
        return;
    const uint32_t grey = TextMarkGrey(m.Font()->GetTextColor());
    const CGPRect& r = m.rect;
    const int x = static_cast<int>((int64_t{r.left} + r.right) / 2);
    Line(m, x, Add(r.top, 3), x, Add(r.bottom, -3), grey);
    m.handier.DrawRect(Add(r.left, 1), Add(r.top, 1), Add(r.right, -1), Add(r.bottom, -1), grey);
}

void DrawNumber(const Base&, const Mark& m)
{
    if (m.Font() == nullptr)
        return;
    // In 64 bits: the last index still gets its number.
    char text[24];
    std::snprintf(text, sizeof text, "%" PRId64, int64_t{m.Int("index")} + 1);
    DrawCentredText(m, m.rect, text);
}

void DrawNumberBack(const Base& base, const Mark& m)
{
    const CGPRect& r = m.rect;
    m.handier.FillRect(r, base.GetNumberBackColor());
    if (m.Int("interval") <= 0)
        return;
    const int x = m.Bool("left") ? r.right : r.left;
    PenLine(m, x, Add(r.top, 1), x, r.bottom, 3, 1, base.GetNumberRuleColor());
}

// The bullet's square: the right side moved in by the interval, then centred vertically.
CGPRect BulletSquare(const Mark& m)
{
    CGPRect r = m.rect;
    r.right = Add(r.right, -m.Int("interval"));
    const int inset = static_cast<int>((int64_t{Span(r.top, r.bottom)} - Span(r.left, r.right)) / 2);
    r.top = Add(r.top, inset);
    r.bottom = Add(r.bottom, -inset);
    return r;
}

CGPRect Shrunk(const CGPRect& r, int by)
{
    return CGPRect(Add(r.left, by), Add(r.top, by), Add(r.right, -by), Add(r.bottom, -by));
}

void DrawBullet(const Base&, const Mark& m)
{
    if (m.Font() == nullptr)
        return;
    const int type = m.Int("type");
    if (type == 0)
        return;
    const uint32_t color = m.Font()->GetTextColor();
    const CGPRect square = BulletSquare(m);
    if (type == 4 || type == 5 || type == 6) {
        static const char* const kFormats[] = {"%d.", "%d)", "10.%d"};
        char text[24];
        std::snprintf(text, sizeof text, kFormats[type - 4], m.Int("index"));
        DrawCentredText(m, square, text);
    } else if (type == 2) {
        m.handier.DrawAndFillRect(Shrunk(square, 2), color, color);
    } else if (type == 3) {
        const CGPRect r = Shrunk(square, 1);
        const int cx = static_cast<int>((int64_t{r.left} + r.right) / 2);
        const int cy = static_cast<int>((int64_t{r.top} + r.bottom) / 2);
        const CGPPoint diamond[] = {{r.left, cy}, {cx, r.bottom}, {r.right, cy}, {cx, r.top}};
        m.handier.DrawAndFillPolygon(diamond, 4, color, color);
    } else {
        m.handier.DrawAndFillEllipse(Shrunk(square, 1), color, color);
    }
}

void DrawParaShading(const Base&, const Mark& m)
{
    if (m.context.item != nullptr)
        m.handier.FillRect(m.rect, static_cast<const CGPBrush*>(m.context.item));
}

void DrawParaBorder(const Base&, const Mark& m)
{
    if (m.context.item != nullptr)
        m.surface.DrawLine(m.rect.left, m.rect.top, m.rect.right, m.rect.bottom,
                           static_cast<const CGPPen*>(m.context.item));
}

void DrawParaCover(const Base&, const Mark& m)
{
    if (m.context.item == nullptr)
        return;
    m.surface.BeginForbidColorAlpha(0);
    m.handier.FillRect(m.rect, static_cast<const CGPBrush*>(m.context.item));
    m.surface.EndForbidColorAlpha();
}

void DrawPassword(const Base&, const Mark& m)
{
    if (m.Font() == nullptr)
        return;
    const uint32_t color = m.Font()->GetTextColor();
    const CGPRect& r = m.rect;
    const int side = Span(r.left, r.right);
    const int top = Add(r.top, static_cast<int>((int64_t{Span(r.top, r.bottom)} - side) / 2));
    m.handier.DrawAndFillRect(Add(r.left, 1), Add(top, 1), Add(r.left, side - 1), Add(top, side - 1), color,
                              color);
}

void DrawOpenShut(const Base&, const Mark& m)
{
    if (m.Font() == nullptr)
        return;
    uint32_t color = m.Font()->GetTextColor();
    if (m.Bool("disable"))
        color = TextMarkGrey(color);
    const int l = m.rect.left;
    const int b = m.rect.bottom;
    m.handier.DrawRect(l, Add(b, -14), Add(l, 13), Add(b, -1), color);
    const int cy = static_cast<int>((int64_t{Add(b, -1)} * 2 - 13) / 2);
    Line(m, Add(l, 2), cy, Add(l, 10), cy, color);
    if (!m.Bool("expand")) {
        const int cx = static_cast<int>((int64_t{l} * 2 + 13) / 2);
        Line(m, cx, Add(b, -12), cx, Add(b, -4), color);
    }
}

// Sorted by name (strcmp order) for the lookup.
const CLQTextPainterBase::MarkEntry kMarks[] = {
    {"baseline", &DrawBaseline, Base::kShowBaselines},
    {"blank", &DrawBlank, Base::kShowBlankMarks},
    {"body", &DrawBody},
    {"bullet", &DrawBullet},
    {"collapse", &DrawCollapse},
    {"enter", &DrawEnter},
    {"num", &DrawNumber},
    {"num.back", &DrawNumberBack},
    {"openshut", &DrawOpenShut},
    {"para.border", &DrawParaBorder},
    {"para.cover", &DrawParaCover},
    {"para.shading", &DrawParaShading},
    {"password", &DrawPassword},
    {"strikeout", &DrawStrikeout},
    {"tab", &DrawTab},
    {"underline", &DrawUnderline},
};

const CLQTextPainterBase::MarkEntry* FindMark(const char* name)
{
    const auto* end = std::end(kMarks);
    const auto* found =
        std::lower_bound(std::begin(kMarks), end, name,
                         [](const auto& entry, const char* key) { return std::strcmp(entry.name, key) < 0; });
    return found != end && std::strcmp(found->name, name) == 0 ? found : nullptr;
}

} // namespace

std::span<const CLQTextPainterBase::MarkEntry> CLQTextPainterBase::GetMarkTable()
{
    return kMarks;
}

const char* CLQTextPainterBase::MarkName(const PainterContext* context)
{
    return context != nullptr && context->params != nullptr ? context->params->GetString("n") : nullptr;
}

void CLQTextPainterBase::SetOption(uint32_t bit, bool on)
{
    m_options = on ? m_options | bit : m_options & ~bit;
}

void CLQTextPainterBase::SetBaselineColor(uint32_t color)
{
    m_baselineColor = color;
    m_options |= kOwnBaselineColor;
}

void CLQTextPainterBase::DrawMark(IGPSurface* surface, const CGPRect& rect, PainterContext& context,
                                  const char* name, IGPPainter* painter) const
{
    if (surface == nullptr || name == nullptr)
        return;
    const MarkEntry* entry = FindMark(name);
    if (entry == nullptr || (entry->option != 0 && !HasOption(entry->option)))
        return;
    CGPHandierFor handier(*surface);
    const CLQPainterArgs args(&context);
    const Mark mark{*surface, *handier.operator->(), rect, context, args, painter};
    entry->draw(*this, mark);
}

void CLQTextPainterBase::MeasureMark(IGPSurface* surface, int* width, int* height,
                                     const PainterContext& context, const char* name) const
{
    if (name == nullptr || width == nullptr || height == nullptr)
        return;
    if (std::strcmp(name, "openshut") == 0) {
        *width = 16;
        *height = 16;
        return;
    }
    if (std::strcmp(name, "bullet") != 0)
        return;
    const int type = context.params != nullptr ? context.params->GetInt("type") : 0;
    if (type == 0) {
        *width = 0;
        *height = 0;
        return;
    }
    const auto* font = static_cast<const CGPFont*>(context.item);
    if (surface == nullptr || font == nullptr)
        return;
    const char* sample = type == 4 ? "AA." : type == 5 ? "AA)" : type == 6 ? "AA.AA" : "A";
    int size[2] = {*width, *height};
    surface->MeasureText(sample, font, size);
    *width = size[0];
    *height = size[1];
}

uint32_t TextMarkGrey(uint32_t color)
{
    uint8_t rgb[3] = {static_cast<uint8_t>(color), static_cast<uint8_t>(color >> 8),
                      static_cast<uint8_t>(color >> 16)};
    ApplyColorEffect(rgb, 2, 0.5f);
    return (color & 0xFF000000u) | rgb[0] | (uint32_t{rgb[1]} << 8) | (uint32_t{rgb[2]} << 16);
}

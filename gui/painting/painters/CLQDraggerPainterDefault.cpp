/*
 * Draws the feedback shown while something is dragged or sized, and tells which sizing handle lies
 * under a point. Draw reads the "style" parameter and passes the rectangle to one drawing function
 * per style. SizerHandles computes the handle rectangles for both the drawing and the hit test, so
 * a change there moves the two together. The stored colour serves the other styles, while the
 * sizing frame uses fixed colours.
 */
#include "gui/painting/painters/CLQDraggerPainterDefault.h"

#include <cstdint>

#include "GP/IGPSurface.h"
#include "common/graphics/CGPEdge.h"
#include "common/graphics/CGPPen.h"
#include "common/graphics/CGPRectList.h"
#include "common/graphics/GPCoord.h"
#include "gui/painting/painters/CLQPainterArgs.h"
#include "gui/painting/surface/CGPHandierFor.h"

namespace {

constexpr char kDragger[] = "dragger";
constexpr int32_t kKindDragger = 1017;

// Fixed colours: SetColor does not change them.
constexpr uint32_t kRubberBandFill = 0xFFFF0000;
constexpr uint8_t kRubberBandAlpha = 128;
constexpr uint32_t kRingFill = 0xFFC0C0C0;
constexpr uint32_t kRingDots = 0xFF808080;
constexpr uint32_t kHandleSizable = 0xFF007800;
constexpr uint32_t kHandleFixed = 0xFFC8C8C8;
constexpr uint32_t kHandleOutline = 0xFF780000;

constexpr uint8_t kPenSolid = 1;
constexpr uint8_t kPenDash = 2;
constexpr uint8_t kPenDot = 3;

// A splitter bar is 6 pixels across.
constexpr int64_t kHalfBar = 3;

// One handle: the value the hit test answers, its rectangle, and whether it is filled as sizable.
struct Handle
{
    SizerHandle handle;
    CGPRect rect;
    bool sizable;
};

// The sides that may be moved. A corner counts as sizable only when both of its sides are.
struct Sizable
{
    bool left, top, right, bottom;
};

// Part of the array type SizerHandles takes, so an array of another length does not compile.
constexpr int kHandleCount = 8;

// The eight handles around the rectangle, in test and drawing order.
void SizerHandles(const CGPRect& r, int32_t e, const Sizable& can, Handle (&out)[kHandleCount])
{
    const auto at = [](int32_t value, int64_t delta) { return AddCoord(value, delta); };
    // Summed in 64 bits because two large coordinates could overflow 32. The division truncates:
    // left 0 and right 101 give 50.
    const int32_t cx = static_cast<int32_t>((static_cast<int64_t>(r.left) + r.right) / 2);
    const int32_t cy = static_cast<int32_t>((static_cast<int64_t>(r.top) + r.bottom) / 2);
    // An odd e puts its extra pixel before the centre. With e = 5, before is 3 and after is 2, so
    // around cx = 50 the top handle runs from 47 to 52, still 5 across.
    const int64_t before = (static_cast<int64_t>(e) + 1) / 2; // of the middle handles
    const int64_t after = e / 2;
    // Widened before negating, since the negative of INT32_MIN does not fit in 32 bits.
    const int32_t outL = at(r.left, -static_cast<int64_t>(e));
    const int32_t outT = at(r.top, -static_cast<int64_t>(e));
    const int32_t outR = at(r.right, e);
    const int32_t outB = at(r.bottom, e);
    out[0] = {SizerHandle::TopLeft, {outL, outT, r.left, r.top}, can.left && can.top};
    out[1] = {SizerHandle::Top, {at(cx, -before), outT, at(cx, after), r.top}, can.top};
    out[2] = {SizerHandle::TopRight, {r.right, outT, outR, r.top}, can.right && can.top};
    out[3] = {SizerHandle::Right, {r.right, at(cy, -before), outR, at(cy, after)}, can.right};
    out[4] = {SizerHandle::BottomRight, {r.right, r.bottom, outR, outB}, can.right && can.bottom};
    out[5] = {SizerHandle::Bottom, {at(cx, -before), r.bottom, at(cx, after), outB}, can.bottom};
    out[6] = {SizerHandle::BottomLeft, {outL, r.bottom, r.left, outB}, can.left && can.bottom};
    out[7] = {SizerHandle::Left, {outL, at(cy, -before), r.left, at(cy, after)}, can.left};
}

CGPPen MakePen(uint8_t style, uint16_t width, uint32_t color)
{
    CGPPen pen;
    pen.Set(style, width, color, 0);
    return pen;
}

void DrawSides(IGPSurface& surface, const CGPRect& r, const CGPPen& pen)
{
    surface.DrawLine(r.left, r.top, r.right, r.top, &pen);
    surface.DrawLine(r.left, r.bottom, r.right, r.bottom, &pen);
    surface.DrawLine(r.left, r.top, r.left, r.bottom, &pen);
    surface.DrawLine(r.right, r.top, r.right, r.bottom, &pen);
}

// note [sizing frame]: a grey ring e pixels wide around the rectangle, dotted rectangles
// every 2 pixels inside the ring (the outer one a pixel short on the right and bottom) and
// the eight handles, green where the frame can be sized that way.
void DrawSizingFrame(IGPSurface& surface, const CGPRect& rect, const CLQPainterArgs& args)
{
    const int32_t e = args.GetInt("sizer_out");
    // Growing by e and then subtracting an inner part e away from each side leaves exactly the
    // ring around the original rectangle.
    CGPRect grown = rect;
    grown.InflateXY(e, e);
    CGPRectList ring;
    ring.SubtractInner(grown, CGPEdge(e, e, e, e));
    CGPHandierFor handier(surface);
    if (!ring.IsEmpty())
        handier->FillRegion(&ring, kRingFill);

    const CGPPen dots = MakePen(kPenDot, 1, kRingDots);
    CGPRect side(grown.left, grown.top, AddCoord(grown.right, -1), AddCoord(grown.bottom, -1));
    // With e = 5 this makes three passes, 0, 2 and 4 pixels in from the outer rectangle. An e of 0
    // or less makes none.
    for (int64_t i = 0; i < (static_cast<int64_t>(e) + 1) / 2; ++i) {
        DrawSides(surface, side, dots);
        side.DeflateXY(2, 2);
    }

    const Sizable can{args.GetBool("sizable_l"), args.GetBool("sizable_t"), args.GetBool("sizable_r"),
                      args.GetBool("sizable_b")};
    Handle handles[kHandleCount];
    SizerHandles(rect, e, can, handles);
    const CGPPen outline = MakePen(kPenSolid, 1, kHandleOutline);
    // Drawn last, because the handles lie on the ring and have to cover its fill and dots.
    for (const Handle& handle : handles) {
        handier->FillRect(handle.rect, handle.sizable ? kHandleSizable : kHandleFixed);
        surface.DrawRect(handle.rect.left, handle.rect.top, handle.rect.right, handle.rect.bottom, &outline);
    }
}

} // namespace

// The answer matches the drawn frame only when e equals the "sizer_out" parameter given to the
// painter.
SizerHandle SizerHandleAt(const CGPRect& rect, const CGPPoint& point, int32_t e)
{
    Handle handles[kHandleCount];
    // All flags are false here because they affect only the fill colour. A handle on a side that
    // cannot be sized is therefore still reported.
    SizerHandles(rect, e, Sizable{}, handles);
    // The order matters on a rectangle narrower than e, where handles overlap. With left 0, right
    // 4 and e = 10, the top handle spans x from -3 to 7 and the top-right one from 4 to 14; a
    // point at x = 5 within their height answers Top.
    for (const Handle& handle : handles) {
        if (handle.rect.PtInRect(point.x, point.y, CGPRect::Edges::Exclusive))
            return handle.handle;
    }
    return SizerHandle::None;
}

CLQDraggerPainterDefault::CLQDraggerPainterDefault() : CLQPainterImpl(kDragger, kDragger) {}

int32_t CLQDraggerPainterDefault::GetKind()
{
    return kKindDragger;
}

uint32_t CLQDraggerPainterDefault::GetColor()
{
    return m_color;
}

void CLQDraggerPainterDefault::SetColor(uint32_t color)
{
    // Takes effect at the next Draw; nothing is redrawn from here.
    m_color = color;
}

void CLQDraggerPainterDefault::Draw(IGPSurface* surface, const CGPRect* rect, PainterContext* context)
{
    if (surface == nullptr || rect == nullptr)
        return;
    const CLQPainterArgs args(context);
    const CGPRect& r = *rect;
    // A value without a case of its own, such as 1 or 6, falls to the diagonal line.
    switch (args.GetByte("style")) {
    case 2:
        DrawRubberBand(*surface, r);
        break;
    case 3:
        DrawOutline(*surface, r);
        break;
    case 4:
        DrawSplitter(*surface, r, args);
        break;
    case 5:
        // Anything but a widget gets the same dashed outline as style 3, without handles.
        if (args.GetBool("is_widget"))
            DrawSizingFrame(*surface, r, args);
        else
            DrawOutline(*surface, r);
        break;
    case 7:
        DrawCorner(*surface, r, args.GetRect("brect"));
        break;
    default: {
        const CGPPen pen = MakePen(kPenDot, 1, m_color);
        surface->DrawLine(r.left, r.top, r.right, r.bottom, &pen);
        break;
    }
    }
}

void CLQDraggerPainterDefault::DrawRubberBand(IGPSurface& surface, const CGPRect& r)
{
    // Only the fill stands between BeginAlpha1 and EndAlpha. The outline follows once the blending
    // has ended, so the alpha of 128 does not apply to it.
    surface.BeginAlpha1(&r, kRubberBandAlpha);
    CGPHandierFor(surface)->FillRect(r, kRubberBandFill);
    surface.EndAlpha();
    const CGPPen pen = MakePen(kPenSolid, 1, m_color);
    surface.DrawRect(r.left, r.top, r.right, r.bottom, &pen);
}

void CLQDraggerPainterDefault::DrawOutline(IGPSurface& surface, const CGPRect& r)
{
    const CGPPen pen = MakePen(kPenDash, 3, m_color);
    surface.DrawRect(r.left, r.top, r.right, r.bottom, &pen);
}

// A splitter shows a bar 6 pixels across along its middle; anything else dragged shows
// three nested dotted outlines.
void CLQDraggerPainterDefault::DrawSplitter(IGPSurface& surface, const CGPRect& r, const CLQPainterArgs& args)
{
    if (!args.GetBool("is_splitter")) {
        const CGPPen pen = MakePen(kPenDot, 1, m_color);
        CGPRect nested = r;
        // The outlines lie 0, 2 and 4 pixels inside the rectangle.
        for (int i = 0; i < 3; ++i) {
            surface.DrawRect(nested.left, nested.top, nested.right, nested.bottom, &pen);
            nested.DeflateXY(2, 2);
        }
        return;
    }
    CGPRect bar = r;
    // A non-zero direction is a vertical bar, thinned from left and right; zero is a horizontal
    // one, thinned from top and bottom.
    const bool vertical = args.GetByte("direction") != 0;
    const int64_t half =
        (vertical ? static_cast<int64_t>(r.right) - r.left : static_cast<int64_t>(r.bottom) - r.top) / 2;
    // A width of 20 gives half 10 and a cut of 7 on both sides, leaving 6. Odd sizes keep one
    // pixel more: 21 leaves 7. Up to 7 across, half is at most 3 and the bar keeps its full size.
    if (half > kHalfBar) {
        const int32_t cut = static_cast<int32_t>(half - kHalfBar);
        if (vertical)
            bar.DeflateSides(cut, 0, cut, 0);
        else
            bar.DeflateSides(0, cut, 0, cut);
    }
    CGPHandierFor(surface)->FillRect(bar, m_color);
    // The dashes go around the whole rectangle, not the thinned bar.
    const CGPPen pen = MakePen(kPenDash, 1, m_color);
    surface.DrawRect(r.left, r.top, r.right, r.bottom, &pen);
}

// The corner where a dragged item would land: along the bottom from the left of "brect"
// and up the right side from its top.
void CLQDraggerPainterDefault::DrawCorner(IGPSurface& surface, const CGPRect& r, const CGPRect& brect)
{
    const CGPPen pen = MakePen(kPenDot, 1, m_color);
    // The lines run on the last row and column inside the rectangle: a bottom of 100 draws on row
    // 99.
    const int32_t bottom = AddCoord(r.bottom, -1);
    const int32_t right = AddCoord(r.right, -1);
    surface.DrawLine(brect.left, bottom, r.right, bottom, &pen);
    surface.DrawLine(right, brect.top, right, r.bottom, &pen);
}

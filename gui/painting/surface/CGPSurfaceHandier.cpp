/*
 * Turns drawing calls that take rectangles, points, point arrays, ellipse angles, colours or
 * gradients into the plain coordinate, pen and brush calls of m_surface. An overload either
 * unpacks its arguments and calls the surface, or rewrites them into another overload that does. A
 * colour or gradient becomes a pen or brush on the stack that lives until the surface call
 * returns. Arcs, pies and chords share one path: RadialFigure settles the geometry, StyleArgument
 * settles the pen or brush, and a Radial helper makes the call. The methods share no state but
 * m_surface, and pictures are sent to the bitmap or vector calls by type name.
 */
#include "gui/painting/surface/CGPSurfaceHandier.h"

#include <concepts>

#include "GP/IGPBitmap.h"
#include "GP/IGPImage.h"
#include "GP/IGPSurface.h"
#include "GP/IGPVector.h"
#include "common/graphics/CGPBrush.h"
#include "common/graphics/CGPPen.h"
#include "common/graphics/CGPPoint.h"
#include "common/graphics/CGPPointArray.h"
#include "common/graphics/CGPRect.h"
#include "common/graphics/CGPRectList.h"
#include "common/text/LQText.h"

namespace {

// Style 1 (solid), width 1, end cap 0.
CGPPen ColorPen(uint32_t color)
{
    // Returned by value, so each caller owns its pen and can pass the address of its own local to
    // the surface.
    CGPPen pen;
    // The colour goes third: the style and the width come before it, the end cap after it.
    pen.Set(1, 1, color, 0);
    return pen;
}

// Kind 1, the colour set.
CGPBrush ColorBrush(uint32_t color)
{
    // The kind comes from the colour constructor of CGPBrush, whereas GradientBrush sets its kind
    // by an explicit call.
    return CGPBrush(color);
}

// An arc, pie or chord: the bounding rectangle and its two radial points, from ellipse
// angles (radians), points or coordinates.
struct RadialFigure
{
    // Both ends are computed on the ellipse of the same box, so giving angles leads to the same
    // surface call as giving the points GetEllipsePoint returns for them. The angles are neither
    // sorted nor wrapped: swapping start and end swaps the two radial points.
    RadialFigure(const CGPRect& box, float start, float end)
        : rect(box), first(box.GetEllipsePoint(start)), second(box.GetEllipsePoint(end))
    {
    }
    // The points are taken as given and not moved onto the ellipse; unlike the angle form, nothing
    // here ties them to the box.
    RadialFigure(const CGPRect& box, const CGPPoint& from, const CGPPoint& to)
        : rect(box), first(from), second(to)
    {
    }
    // Pairs the loose numbers in argument order: 100, 25, 50, 0 gives the first point (100, 25)
    // and the second point (50, 0).
    RadialFigure(const CGPRect& box, int x1, int y1, int x2, int y2)
        : RadialFigure(box, CGPPoint(x1, y1), CGPPoint(x2, y2))
    {
    }
    // Held by value, so a figure built from a temporary CGPRect, as the overloads with four edges
    // do, does not refer back to it.
    CGPRect rect;
    CGPPoint first;
    CGPPoint second;
};

// Bundles the three gradient values into one object, because an implicit conversion to
// StyleArgument can start from a single argument only. It is filled by position, as in
// Gradient{color1, color2, horizontal}, so the order of the fields is part of its use.
struct Gradient
{
    uint32_t color1;
    uint32_t color2;
    bool horizontal;
};

// The pen or brush of a call: the caller's, or one made for the call's duration from a
// colour or (brushes) a gradient.
template <typename Style> class StyleArgument
{
public:
    // Passes the pointer on unchanged, a null one included; m_made is default-constructed and
    // stays unread. The caller's pen or brush must live until the draw call returns.
    StyleArgument(const Style* given) : m_style(given) {} // NOLINT: implicit, the argument as given
    // Here m_style points into this same object. As a temporary in the argument list of a Radial
    // helper it lives to the end of the full expression, so the pointer holds for the whole
    // surface call but not beyond it.
    StyleArgument(uint32_t color) : m_made(FromColor(color)), m_style(&m_made) {} // NOLINT: as above
    // Brushes only; implicit as the others. NOLINT
    StyleArgument(const Gradient& g)
        : m_made(GradientBrush(g.color1, g.color2, g.horizontal)), m_style(&m_made)
    {
    }
    // A copy would take over m_style as it is and so point at the m_made of the source, which may
    // be gone by the time the copy is used. The helpers therefore take the argument by reference.
    StyleArgument(const StyleArgument&) = delete;
    StyleArgument& operator=(const StyleArgument&) = delete;
    const Style* Get() const { return m_style; }

private:
    // Selects the maker at compile time. The constexpr test matters: with a plain if, both
    // branches would have to compile for both styles, and each maker returns only its own type.
    static Style FromColor(uint32_t color)
    {
        if constexpr (std::same_as<Style, CGPPen>)
            return ColorPen(color);
        else
            return ColorBrush(color);
    }

    // The pen or brush made from a colour or gradient. It is a member rather than a heap object,
    // so no draw has to release it.
    Style m_made;
    const Style* m_style;
};
using PenArgument = StyleArgument<CGPPen>;
using BrushArgument = StyleArgument<CGPBrush>;

using RadialOutline = void (IGPSurface::*)(int, int, int, int, int, int, int, int, const CGPPen*);
using RadialFill = void (IGPSurface::*)(int, int, int, int, int, int, int, int, const CGPBrush*);
using RadialOutlineAndFill = void (IGPSurface::*)(int, int, int, int, int, int, int, int, const CGPPen*,
                                                  const CGPBrush*);

// The one call each overload of an arc, pie or chord comes down to.
void DrawRadial(IGPSurface& surface, RadialOutline operation, const RadialFigure& f, const PenArgument& pen)
{
    (surface.*operation)(f.rect.left, f.rect.top, f.rect.right, f.rect.bottom, f.first.x, f.first.y,
                         f.second.x, f.second.y, pen.Get());
}

// The brush counterpart of DrawRadial. The member pointer selects FillPie or FillChord, and the
// eight numbers are always the box, the first point, then the second: the box 0, 0, 100, 50 with
// the points (100, 25) and (50, 0) is passed as 0, 0, 100, 50, 100, 25, 50, 0.
void FillRadial(IGPSurface& surface, RadialFill operation, const RadialFigure& f, const BrushArgument& brush)
{
    (surface.*operation)(f.rect.left, f.rect.top, f.rect.right, f.rect.bottom, f.first.x, f.first.y,
                         f.second.x, f.second.y, brush.Get());
}

// Hands the outline and the fill to the surface in one operation instead of calling DrawRadial and
// FillRadial in turn, so the order in which the two are painted is left to the surface.
void DrawAndFillRadial(IGPSurface& surface, RadialOutlineAndFill operation, const RadialFigure& f,
                       const PenArgument& pen, const BrushArgument& brush)
{
    (surface.*operation)(f.rect.left, f.rect.top, f.rect.right, f.rect.bottom, f.first.x, f.first.y,
                         f.second.x, f.second.y, pen.Get(), brush.Get());
}

// Splits a point array into the pointer and count that the surface calls take. The pointer is
// borrowed from the array, so it must not be used after the array changes or ends; the methods
// here use it at once.
struct Points
{
    // GetData returns the points and reports their number through count, which is why one call
    // fills both fields.
    explicit Points(const CGPPointArray& array) : data(array.GetData(count)) {}
    // Must stay declared before data. Members are initialised in declaration order, so count is
    // set to 0 first and then filled by GetData; declared after data, it would be reset to 0 once
    // GetData had filled it, and every array would look empty.
    int count = 0;
    const CGPPoint* data;
};

// The image must not be null, since its type name is read from it; the DrawImage overloads test
// for that first.
bool IsBitmap(IGPImage* image)
{
    // The comparison ignores case. A match is what permits the static_cast to IGPBitmap in the
    // callers, which has no check of its own at run time.
    return StrEqualNoCase(image->GetTypeName(), "IGPBitmap");
}

} // namespace

// Defined outside the unnamed namespace because it is declared in a header and so can be used by
// other code; StyleArgument above relies on that declaration too.
CGPBrush GradientBrush(uint32_t color1, uint32_t color2, bool horizontal)
{
    CGPBrush brush;
    // Kind 2 is the gradient kind, against kind 1 of a brush made from a single colour.
    brush.SetKind(2);
    brush.SetGradientColor(color1);
    brush.SetColor2(color2);
    // The flag is inverted on its way into the brush: horizontal true stores 0, false stores 1.
    brush.SetGradientParam(horizontal ? 0 : 1);
    return brush;
}

uint32_t CGPSurfaceHandier::GetPixel(const CGPPoint& point)
{
    return m_surface.GetPixel(point.x, point.y);
}

void CGPSurfaceHandier::SetPixel(const CGPPoint& point, uint32_t color)
{
    m_surface.SetPixel(point.x, point.y, color);
}

void CGPSurfaceHandier::MoveTo(const CGPPoint& point)
{
    m_surface.MoveTo(point.x, point.y);
}

void CGPSurfaceHandier::LineTo(const CGPPoint& point)
{
    m_surface.LineTo(point.x, point.y);
}

// An empty array is not filtered out: whatever pointer and count it gives reach the surface.
void CGPSurfaceHandier::BezierTo(const CGPPointArray& points)
{
    Points p(points);
    m_surface.BezierTo(p.data, p.count);
}

// The first of a chain of four overloads: edges become a rectangle, angles become points, points
// become coordinates, and the last one calls the surface. ArcTo takes no pen, so it does not go
// through DrawRadial.
void CGPSurfaceHandier::ArcTo(int left, int top, int right, int bottom, float start, float end)
{
    ArcTo(CGPRect(left, top, right, bottom), start, end);
}

void CGPSurfaceHandier::ArcTo(const CGPRect& rect, float start, float end)
{
    // Used only to turn the angles into the two radial points; the rectangle is then passed on
    // from the argument.
    RadialFigure figure(rect, start, end);
    ArcTo(rect, figure.first, figure.second);
}

void CGPSurfaceHandier::ArcTo(const CGPRect& rect, const CGPPoint& first, const CGPPoint& second)
{
    ArcTo(rect, first.x, first.y, second.x, second.y);
}

// The end of the ArcTo chain and its only call to the surface, so a change made here reaches all
// four forms.
void CGPSurfaceHandier::ArcTo(const CGPRect& rect, int x1, int y1, int x2, int y2)
{
    m_surface.ArcTo(rect.left, rect.top, rect.right, rect.bottom, x1, y1, x2, y2);
}

void CGPSurfaceHandier::PolylineTo(const CGPPointArray& points)
{
    Points p(points);
    m_surface.PolylineTo(p.data, p.count);
}

// Lines and open figures.

void CGPSurfaceHandier::DrawLine(const CGPPoint& from, const CGPPoint& to, const CGPPen* pen)
{
    m_surface.DrawLine(from.x, from.y, to.x, to.y, pen);
}

// Unpacks the points for the coordinate form below, which makes the pen.
void CGPSurfaceHandier::DrawLine(const CGPPoint& from, const CGPPoint& to, uint32_t color)
{
    DrawLine(from.x, from.y, to.x, to.y, color);
}

void CGPSurfaceHandier::DrawLine(int x1, int y1, int x2, int y2, uint32_t color)
{
    // The pen is a local, so the pointer given to the surface is good only until this method
    // returns. The other colour overloads here work under the same rule.
    CGPPen pen = ColorPen(color);
    m_surface.DrawLine(x1, y1, x2, y2, &pen);
}

void CGPSurfaceHandier::DrawBezier(const CGPPointArray& points, const CGPPen* pen)
{
    Points p(points);
    m_surface.DrawBezier(p.data, p.count, pen);
}

// Only unpacks the array; the pen is made in the overload for raw points, so both colour forms
// draw with the same one-unit solid pen.
void CGPSurfaceHandier::DrawBezier(const CGPPointArray& points, uint32_t color)
{
    Points p(points);
    DrawBezier(p.data, p.count, color);
}

// Neither the pointer nor the count is checked here, so a null pointer or a count of 0 goes to the
// surface as it is.
void CGPSurfaceHandier::DrawBezier(const CGPPoint* points, int count, uint32_t color)
{
    CGPPen pen = ColorPen(color);
    m_surface.DrawBezier(points, count, &pen);
}

void CGPSurfaceHandier::DrawPolyline(const CGPPointArray& points, const CGPPen* pen)
{
    Points p(points);
    m_surface.DrawPolyline(p.data, p.count, pen);
}

// The colour takes the same two steps as in DrawBezier: first the array is split, then the
// raw-point form makes the pen.
void CGPSurfaceHandier::DrawPolyline(const CGPPointArray& points, uint32_t color)
{
    Points p(points);
    DrawPolyline(p.data, p.count, color);
}

void CGPSurfaceHandier::DrawPolyline(const CGPPoint* points, int count, uint32_t color)
{
    CGPPen pen = ColorPen(color);
    m_surface.DrawPolyline(points, count, &pen);
}

// The points are passed as they are; the first one is not repeated at the end to close the figure.
void CGPSurfaceHandier::DrawPolygon(const CGPPointArray& points, const CGPPen* pen)
{
    Points p(points);
    m_surface.DrawPolygon(p.data, p.count, pen);
}

void CGPSurfaceHandier::DrawPolygon(const CGPPointArray& points, uint32_t color)
{
    Points p(points);
    DrawPolygon(p.data, p.count, color);
}

// The count is the number of points, not of coordinates: a triangle is passed with 3.
void CGPSurfaceHandier::DrawPolygon(const CGPPoint* points, int count, uint32_t color)
{
    CGPPen pen = ColorPen(color);
    m_surface.DrawPolygon(points, count, &pen);
}

// Arcs, pies and chords: float angles and points become the radial points of the call, and
// every overload of a figure ends in the surface operation of that figure.

void CGPSurfaceHandier::DrawArc(int left, int top, int right, int bottom, float start, float end,
                                const CGPPen* pen)
{
    // The temporary rectangle, the figure and the pen argument all live until DrawRadial returns,
    // as they belong to one full expression.
    DrawRadial(m_surface, &IGPSurface::DrawArc, RadialFigure(CGPRect(left, top, right, bottom), start, end),
               pen);
}

void CGPSurfaceHandier::DrawArc(const CGPRect& rect, float start, float end, const CGPPen* pen)
{
    DrawRadial(m_surface, &IGPSurface::DrawArc, RadialFigure(rect, start, end), pen);
}

void CGPSurfaceHandier::DrawArc(const CGPRect& rect, const CGPPoint& first, const CGPPoint& second,
                                const CGPPen* pen)
{
    DrawRadial(m_surface, &IGPSurface::DrawArc, RadialFigure(rect, first, second), pen);
}

void CGPSurfaceHandier::DrawArc(const CGPRect& rect, const CGPPoint& first, const CGPPoint& second,
                                uint32_t color)
{
    // The colour converts implicitly to a PenArgument, which makes the pen and holds it during the
    // call; this is why no local pen is needed as in DrawLine.
    DrawRadial(m_surface, &IGPSurface::DrawArc, RadialFigure(rect, first, second), color);
}

// The four numbers after the rectangle are two points, not a second rectangle: x1, y1 is the first
// radial point and x2, y2 the second.
void CGPSurfaceHandier::DrawArc(const CGPRect& rect, int x1, int y1, int x2, int y2, uint32_t color)
{
    DrawRadial(m_surface, &IGPSurface::DrawArc, RadialFigure(rect, x1, y1, x2, y2), color);
}

void CGPSurfaceHandier::DrawPie(int left, int top, int right, int bottom, float start, float end,
                                const CGPPen* pen)
{
    // Differs from the matching DrawArc only in the member pointer, so the box, angles and pen are
    // handled in exactly the same way.
    DrawRadial(m_surface, &IGPSurface::DrawPie, RadialFigure(CGPRect(left, top, right, bottom), start, end),
               pen);
}

void CGPSurfaceHandier::DrawPie(const CGPRect& rect, float start, float end, const CGPPen* pen)
{
    DrawRadial(m_surface, &IGPSurface::DrawPie, RadialFigure(rect, start, end), pen);
}

void CGPSurfaceHandier::DrawPie(const CGPRect& rect, const CGPPoint& first, const CGPPoint& second,
                                const CGPPen* pen)
{
    DrawRadial(m_surface, &IGPSurface::DrawPie, RadialFigure(rect, first, second), pen);
}

// The order of the two points is kept up to the surface call; exchanging them here would hand over
// a different figure.
void CGPSurfaceHandier::DrawPie(const CGPRect& rect, const CGPPoint& first, const CGPPoint& second,
                                uint32_t color)
{
    DrawRadial(m_surface, &IGPSurface::DrawPie, RadialFigure(rect, first, second), color);
}

void CGPSurfaceHandier::DrawPie(const CGPRect& rect, int x1, int y1, int x2, int y2, uint32_t color)
{
    DrawRadial(m_surface, &IGPSurface::DrawPie, RadialFigure(rect, x1, y1, x2, y2), color);
}

void CGPSurfaceHandier::DrawChord(int left, int top, int right, int bottom, float start, float end,
                                  const CGPPen* pen)
{
    // The chord takes its ends from the same angle conversion as the arc and the pie, so equal
    // boxes and angles give equal radial points for all three.
    DrawRadial(m_surface, &IGPSurface::DrawChord, RadialFigure(CGPRect(left, top, right, bottom), start, end),
               pen);
}

void CGPSurfaceHandier::DrawChord(const CGPRect& rect, float start, float end, const CGPPen* pen)
{
    DrawRadial(m_surface, &IGPSurface::DrawChord, RadialFigure(rect, start, end), pen);
}

void CGPSurfaceHandier::DrawChord(const CGPRect& rect, const CGPPoint& first, const CGPPoint& second,
                                  const CGPPen* pen)
{
    DrawRadial(m_surface, &IGPSurface::DrawChord, RadialFigure(rect, first, second), pen);
}

void CGPSurfaceHandier::DrawChord(const CGPRect& rect, const CGPPoint& first, const CGPPoint& second,
                                  uint32_t color)
{
    DrawRadial(m_surface, &IGPSurface::DrawChord, RadialFigure(rect, first, second), color);
}

// The coordinates go through the point form of RadialFigure, so they are not adjusted to the
// ellipse.
void CGPSurfaceHandier::DrawChord(const CGPRect& rect, int x1, int y1, int x2, int y2, uint32_t color)
{
    DrawRadial(m_surface, &IGPSurface::DrawChord, RadialFigure(rect, x1, y1, x2, y2), color);
}

// Rectangles, rounded rectangles and ellipses.

void CGPSurfaceHandier::DrawRect(const CGPRect& rect, const CGPPen* pen)
{
    m_surface.DrawRect(rect.left, rect.top, rect.right, rect.bottom, pen);
}

// The colour outlines unpack the rectangle and make the pen in the coordinate form, while the
// colour fills go the other way, from coordinates to rectangle. Rewriting one form in terms of the
// other without changing both would make them call each other without end.
void CGPSurfaceHandier::DrawRect(const CGPRect& rect, uint32_t color)
{
    DrawRect(rect.left, rect.top, rect.right, rect.bottom, color);
}

void CGPSurfaceHandier::DrawRect(int left, int top, int right, int bottom, uint32_t color)
{
    CGPPen pen = ColorPen(color);
    m_surface.DrawRect(left, top, right, bottom, &pen);
}

// The corner width and height are passed on unchecked, so corners larger than the rectangle are
// left to the surface.
void CGPSurfaceHandier::DrawRoundRect(const CGPRect& rect, int cornerWidth, int cornerHeight,
                                      const CGPPen* pen)
{
    m_surface.DrawRoundRect(rect.left, rect.top, rect.right, rect.bottom, cornerWidth, cornerHeight, pen);
}

void CGPSurfaceHandier::DrawRoundRect(const CGPRect& rect, int cornerWidth, int cornerHeight, uint32_t color)
{
    DrawRoundRect(rect.left, rect.top, rect.right, rect.bottom, cornerWidth, cornerHeight, color);
}

// The last step of the colour form: the rectangle overload above arrives here, so this is the one
// place where its pen is made.
void CGPSurfaceHandier::DrawRoundRect(int left, int top, int right, int bottom, int cornerWidth,
                                      int cornerHeight, uint32_t color)
{
    CGPPen pen = ColorPen(color);
    m_surface.DrawRoundRect(left, top, right, bottom, cornerWidth, cornerHeight, &pen);
}

void CGPSurfaceHandier::DrawEllipse(const CGPRect& rect, const CGPPen* pen)
{
    m_surface.DrawEllipse(rect.left, rect.top, rect.right, rect.bottom, pen);
}

void CGPSurfaceHandier::DrawEllipse(const CGPRect& rect, uint32_t color)
{
    DrawEllipse(rect.left, rect.top, rect.right, rect.bottom, color);
}

// Calls the surface with the address of its own pen, and the rectangle form with a colour ends
// here as well.
void CGPSurfaceHandier::DrawEllipse(int left, int top, int right, int bottom, uint32_t color)
{
    CGPPen pen = ColorPen(color);
    m_surface.DrawEllipse(left, top, right, bottom, &pen);
}

// The shape is only passed through and never read here, so a null shape reaches the surface as
// null.
void CGPSurfaceHandier::DrawShape(const CGPShape* shape, uint32_t color)
{
    CGPPen pen = ColorPen(color);
    m_surface.DrawShape(shape, &pen);
}

void CGPSurfaceHandier::DrawPath(const CGPPath* path, uint32_t color)
{
    CGPPen pen = ColorPen(color);
    m_surface.DrawPath(path, &pen);
}

// Fills.

void CGPSurfaceHandier::FillPie(int left, int top, int right, int bottom, float start, float end,
                                const CGPBrush* brush)
{
    // The brush pointer becomes a BrushArgument that merely refers to it; nothing is copied, and
    // the caller keeps ownership.
    FillRadial(m_surface, &IGPSurface::FillPie, RadialFigure(CGPRect(left, top, right, bottom), start, end),
               brush);
}

void CGPSurfaceHandier::FillPie(const CGPRect& rect, float start, float end, const CGPBrush* brush)
{
    FillRadial(m_surface, &IGPSurface::FillPie, RadialFigure(rect, start, end), brush);
}

void CGPSurfaceHandier::FillPie(const CGPRect& rect, float start, float end, uint32_t color)
{
    FillRadial(m_surface, &IGPSurface::FillPie, RadialFigure(rect, start, end), color);
}

void CGPSurfaceHandier::FillPie(const CGPRect& rect, const CGPPoint& first, const CGPPoint& second,
                                const CGPBrush* brush)
{
    FillRadial(m_surface, &IGPSurface::FillPie, RadialFigure(rect, first, second), brush);
}

// With a colour, the BrushArgument makes a solid brush that ends when FillRadial has returned.
void CGPSurfaceHandier::FillPie(const CGPRect& rect, const CGPPoint& first, const CGPPoint& second,
                                uint32_t color)
{
    FillRadial(m_surface, &IGPSurface::FillPie, RadialFigure(rect, first, second), color);
}

void CGPSurfaceHandier::FillPie(const CGPRect& rect, int x1, int y1, int x2, int y2, uint32_t color)
{
    FillRadial(m_surface, &IGPSurface::FillPie, RadialFigure(rect, x1, y1, x2, y2), color);
}

void CGPSurfaceHandier::FillPie(const CGPRect& rect, int x1, int y1, int x2, int y2, uint32_t color1,
                                uint32_t color2, bool horizontal)
{
    // The braces make one Gradient object, which then converts to a BrushArgument; the three loose
    // values could not convert together. Since color1 and color2 have the same type, exchanging
    // them would compile and reverse the gradient's colours.
    FillRadial(m_surface, &IGPSurface::FillPie, RadialFigure(rect, x1, y1, x2, y2),
               Gradient{color1, color2, horizontal});
}

void CGPSurfaceHandier::FillChord(int left, int top, int right, int bottom, float start, float end,
                                  const CGPBrush* brush)
{
    FillRadial(m_surface, &IGPSurface::FillChord, RadialFigure(CGPRect(left, top, right, bottom), start, end),
               brush);
}

void CGPSurfaceHandier::FillChord(const CGPRect& rect, float start, float end, const CGPBrush* brush)
{
    FillRadial(m_surface, &IGPSurface::FillChord, RadialFigure(rect, start, end), brush);
}

// The angles and the colour are converted separately, the first by RadialFigure and the second by
// BrushArgument, and meet only in FillRadial.
void CGPSurfaceHandier::FillChord(const CGPRect& rect, float start, float end, uint32_t color)
{
    FillRadial(m_surface, &IGPSurface::FillChord, RadialFigure(rect, start, end), color);
}

void CGPSurfaceHandier::FillChord(const CGPRect& rect, const CGPPoint& first, const CGPPoint& second,
                                  const CGPBrush* brush)
{
    FillRadial(m_surface, &IGPSurface::FillChord, RadialFigure(rect, first, second), brush);
}

void CGPSurfaceHandier::FillChord(const CGPRect& rect, const CGPPoint& first, const CGPPoint& second,
                                  uint32_t color)
{
    FillRadial(m_surface, &IGPSurface::FillChord, RadialFigure(rect, first, second), color);
}

void CGPSurfaceHandier::FillChord(const CGPRect& rect, int x1, int y1, int x2, int y2, uint32_t color)
{
    FillRadial(m_surface, &IGPSurface::FillChord, RadialFigure(rect, x1, y1, x2, y2), color);
}

// The first four numbers are the radial points and the last two integers the colours, so 100, 25,
// 50, 0 places the points at (100, 25) and (50, 0) before any colour is read.
void CGPSurfaceHandier::FillChord(const CGPRect& rect, int x1, int y1, int x2, int y2, uint32_t color1,
                                  uint32_t color2, bool horizontal)
{
    FillRadial(m_surface, &IGPSurface::FillChord, RadialFigure(rect, x1, y1, x2, y2),
               Gradient{color1, color2, horizontal});
}

// The colour and gradient forms of FillRect all end here, so this is the single call to the
// surface for rectangle fills.
void CGPSurfaceHandier::FillRect(const CGPRect& rect, const CGPBrush* brush)
{
    m_surface.FillRect(rect.left, rect.top, rect.right, rect.bottom, brush);
}

void CGPSurfaceHandier::FillRect(const CGPRect& rect, uint32_t color)
{
    CGPBrush brush = ColorBrush(color);
    FillRect(rect, &brush);
}

// Goes through two more overloads: the rectangle form with a colour, which makes the brush, and
// then the brush form.
void CGPSurfaceHandier::FillRect(int left, int top, int right, int bottom, uint32_t color)
{
    FillRect(CGPRect(left, top, right, bottom), color);
}

// The gradient brush belongs to this call, so filling many rectangles alike with this form builds
// it anew each time; the brush overload lets a caller reuse one.
void CGPSurfaceHandier::FillRect(const CGPRect& rect, uint32_t color1, uint32_t color2, bool horizontal)
{
    CGPBrush brush = GradientBrush(color1, color2, horizontal);
    FillRect(rect, &brush);
}

void CGPSurfaceHandier::FillRoundRect(const CGPRect& rect, int cornerWidth, int cornerHeight,
                                      const CGPBrush* brush)
{
    m_surface.FillRoundRect(rect.left, rect.top, rect.right, rect.bottom, cornerWidth, cornerHeight, brush);
}

// Makes the solid brush and leaves the unpacking of the rectangle to the brush form.
void CGPSurfaceHandier::FillRoundRect(const CGPRect& rect, int cornerWidth, int cornerHeight, uint32_t color)
{
    CGPBrush brush = ColorBrush(color);
    FillRoundRect(rect, cornerWidth, cornerHeight, &brush);
}

void CGPSurfaceHandier::FillRoundRect(int left, int top, int right, int bottom, int cornerWidth,
                                      int cornerHeight, uint32_t color)
{
    FillRoundRect(CGPRect(left, top, right, bottom), cornerWidth, cornerHeight, color);
}

// Here the two integers straight after the rectangle are the corner sizes and the next two the
// colours; mixed up, they would still convert and compile.
void CGPSurfaceHandier::FillRoundRect(const CGPRect& rect, int cornerWidth, int cornerHeight, uint32_t color1,
                                      uint32_t color2, bool horizontal)
{
    CGPBrush brush = GradientBrush(color1, color2, horizontal);
    FillRoundRect(rect, cornerWidth, cornerHeight, &brush);
}

void CGPSurfaceHandier::FillEllipse(const CGPRect& rect, const CGPBrush* brush)
{
    m_surface.FillEllipse(rect.left, rect.top, rect.right, rect.bottom, brush);
}

void CGPSurfaceHandier::FillEllipse(const CGPRect& rect, uint32_t color)
{
    CGPBrush brush = ColorBrush(color);
    FillEllipse(rect, &brush);
}

void CGPSurfaceHandier::FillEllipse(int left, int top, int right, int bottom, uint32_t color)
{
    FillEllipse(CGPRect(left, top, right, bottom), color);
}

// Takes the same route as the gradient form of FillRect, ending in the brush overload of
// FillEllipse.
void CGPSurfaceHandier::FillEllipse(const CGPRect& rect, uint32_t color1, uint32_t color2, bool horizontal)
{
    CGPBrush brush = GradientBrush(color1, color2, horizontal);
    FillEllipse(rect, &brush);
}

void CGPSurfaceHandier::FillPolygon(const CGPPointArray& points, const CGPBrush* brush)
{
    Points p(points);
    m_surface.FillPolygon(p.data, p.count, brush);
}

// Continues in the raw-point form with a colour, which calls the surface directly rather than the
// array form above.
void CGPSurfaceHandier::FillPolygon(const CGPPointArray& points, uint32_t color)
{
    Points p(points);
    FillPolygon(p.data, p.count, color);
}

void CGPSurfaceHandier::FillPolygon(const CGPPoint* points, int count, uint32_t color)
{
    CGPBrush brush = ColorBrush(color);
    m_surface.FillPolygon(points, count, &brush);
}

// The gradient is described by its two colours and direction alone; nothing is worked out from the
// points here.
void CGPSurfaceHandier::FillPolygon(const CGPPoint* points, int count, uint32_t color1, uint32_t color2,
                                    bool horizontal)
{
    CGPBrush brush = GradientBrush(color1, color2, horizontal);
    m_surface.FillPolygon(points, count, &brush);
}

// The whole list goes to the surface in one call instead of being split into a FillRect for each
// rectangle, so how a null or empty region is treated is up to the surface.
void CGPSurfaceHandier::FillRegion(const CGPRectList* region, uint32_t color)
{
    CGPBrush brush = ColorBrush(color);
    m_surface.FillRegion(region, &brush);
}

void CGPSurfaceHandier::FillRegion(const CGPRectList* region, uint32_t color1, uint32_t color2,
                                   bool horizontal)
{
    CGPBrush brush = GradientBrush(color1, color2, horizontal);
    m_surface.FillRegion(region, &brush);
}

void CGPSurfaceHandier::FillShape(const CGPShape* shape, uint32_t color)
{
    CGPBrush brush = ColorBrush(color);
    m_surface.FillShape(shape, &brush);
}

// No bounding box is computed for the gradient: the surface gets the shape and the brush and has
// to relate the two itself.
void CGPSurfaceHandier::FillShape(const CGPShape* shape, uint32_t color1, uint32_t color2, bool horizontal)
{
    CGPBrush brush = GradientBrush(color1, color2, horizontal);
    m_surface.FillShape(shape, &brush);
}

void CGPSurfaceHandier::FillPath(const CGPPath* path, uint32_t color)
{
    CGPBrush brush = ColorBrush(color);
    m_surface.FillPath(path, &brush);
}

// Only the brush is made here; the path stays the caller's and is handed over untouched.
void CGPSurfaceHandier::FillPath(const CGPPath* path, uint32_t color1, uint32_t color2, bool horizontal)
{
    CGPBrush brush = GradientBrush(color1, color2, horizontal);
    m_surface.FillPath(path, &brush);
}

// Filled and outlined figures: a pen colour and a fill colour.

void CGPSurfaceHandier::DrawAndFillPie(int left, int top, int right, int bottom, float start, float end,
                                       const CGPPen* pen, const CGPBrush* brush)
{
    // The pen and the brush are wrapped separately, so either pointer may be null as far as this
    // code goes; a null one is passed to the surface as null.
    DrawAndFillRadial(m_surface, &IGPSurface::DrawAndFillPie,
                      RadialFigure(CGPRect(left, top, right, bottom), start, end), pen, brush);
}

void CGPSurfaceHandier::DrawAndFillPie(const CGPRect& rect, float start, float end, const CGPPen* pen,
                                       const CGPBrush* brush)
{
    DrawAndFillRadial(m_surface, &IGPSurface::DrawAndFillPie, RadialFigure(rect, start, end), pen, brush);
}

// The outline colour comes first and the fill colour second throughout the filled and outlined
// figures. Both are plain 32-bit numbers, so a swapped pair compiles and draws with the colours
// exchanged.
void CGPSurfaceHandier::DrawAndFillPie(const CGPRect& rect, float start, float end, uint32_t penColor,
                                       uint32_t fillColor)
{
    // Two implicit conversions happen in this one call: the first colour becomes a pen, the second
    // a brush, and both last until the helper returns.
    DrawAndFillRadial(m_surface, &IGPSurface::DrawAndFillPie, RadialFigure(rect, start, end), penColor,
                      fillColor);
}

void CGPSurfaceHandier::DrawAndFillPie(const CGPRect& rect, const CGPPoint& first, const CGPPoint& second,
                                       const CGPPen* pen, const CGPBrush* brush)
{
    DrawAndFillRadial(m_surface, &IGPSurface::DrawAndFillPie, RadialFigure(rect, first, second), pen, brush);
}

void CGPSurfaceHandier::DrawAndFillPie(const CGPRect& rect, const CGPPoint& first, const CGPPoint& second,
                                       uint32_t penColor, uint32_t fillColor)
{
    DrawAndFillRadial(m_surface, &IGPSurface::DrawAndFillPie, RadialFigure(rect, first, second), penColor,
                      fillColor);
}

void CGPSurfaceHandier::DrawAndFillPie(const CGPRect& rect, int x1, int y1, int x2, int y2, uint32_t penColor,
                                       uint32_t fillColor)
{
    DrawAndFillRadial(m_surface, &IGPSurface::DrawAndFillPie, RadialFigure(rect, x1, y1, x2, y2), penColor,
                      fillColor);
}

void CGPSurfaceHandier::DrawAndFillChord(int left, int top, int right, int bottom, float start, float end,
                                         const CGPPen* pen, const CGPBrush* brush)
{
    // The member pointer decides the figure; passing the pie operation here would also compile,
    // because the two have the same signature.
    DrawAndFillRadial(m_surface, &IGPSurface::DrawAndFillChord,
                      RadialFigure(CGPRect(left, top, right, bottom), start, end), pen, brush);
}

void CGPSurfaceHandier::DrawAndFillChord(const CGPRect& rect, float start, float end, const CGPPen* pen,
                                         const CGPBrush* brush)
{
    DrawAndFillRadial(m_surface, &IGPSurface::DrawAndFillChord, RadialFigure(rect, start, end), pen, brush);
}

void CGPSurfaceHandier::DrawAndFillChord(const CGPRect& rect, float start, float end, uint32_t penColor,
                                         uint32_t fillColor)
{
    DrawAndFillRadial(m_surface, &IGPSurface::DrawAndFillChord, RadialFigure(rect, start, end), penColor,
                      fillColor);
}

void CGPSurfaceHandier::DrawAndFillChord(const CGPRect& rect, const CGPPoint& first, const CGPPoint& second,
                                         const CGPPen* pen, const CGPBrush* brush)
{
    DrawAndFillRadial(m_surface, &IGPSurface::DrawAndFillChord, RadialFigure(rect, first, second), pen,
                      brush);
}

void CGPSurfaceHandier::DrawAndFillChord(const CGPRect& rect, const CGPPoint& first, const CGPPoint& second,
                                         uint32_t penColor, uint32_t fillColor)
{
    DrawAndFillRadial(m_surface, &IGPSurface::DrawAndFillChord, RadialFigure(rect, first, second), penColor,
                      fillColor);
}

// Reads as box, first radial point, second radial point, outline colour, fill colour.
void CGPSurfaceHandier::DrawAndFillChord(const CGPRect& rect, int x1, int y1, int x2, int y2,
                                         uint32_t penColor, uint32_t fillColor)
{
    DrawAndFillRadial(m_surface, &IGPSurface::DrawAndFillChord, RadialFigure(rect, x1, y1, x2, y2), penColor,
                      fillColor);
}

// The other DrawAndFillRect overloads lead here, so the pen and the brush always reach the surface
// together in one call.
void CGPSurfaceHandier::DrawAndFillRect(const CGPRect& rect, const CGPPen* pen, const CGPBrush* brush)
{
    m_surface.DrawAndFillRect(rect.left, rect.top, rect.right, rect.bottom, pen, brush);
}

void CGPSurfaceHandier::DrawAndFillRect(const CGPRect& rect, uint32_t penColor, uint32_t fillColor)
{
    // The pen and the brush are separate locals that both outlive the nested call, which receives
    // their addresses.
    CGPPen pen = ColorPen(penColor);
    CGPBrush brush = ColorBrush(fillColor);
    DrawAndFillRect(rect, &pen, &brush);
}

void CGPSurfaceHandier::DrawAndFillRect(int left, int top, int right, int bottom, uint32_t penColor,
                                        uint32_t fillColor)
{
    DrawAndFillRect(CGPRect(left, top, right, bottom), penColor, fillColor);
}

void CGPSurfaceHandier::DrawAndFillRoundRect(const CGPRect& rect, int cornerWidth, int cornerHeight,
                                             const CGPPen* pen, const CGPBrush* brush)
{
    m_surface.DrawAndFillRoundRect(rect.left, rect.top, rect.right, rect.bottom, cornerWidth, cornerHeight,
                                   pen, brush);
}

// The corner sizes apply to the outline and the fill alike, since both are drawn by the same
// surface call.
void CGPSurfaceHandier::DrawAndFillRoundRect(const CGPRect& rect, int cornerWidth, int cornerHeight,
                                             uint32_t penColor, uint32_t fillColor)
{
    CGPPen pen = ColorPen(penColor);
    CGPBrush brush = ColorBrush(fillColor);
    DrawAndFillRoundRect(rect, cornerWidth, cornerHeight, &pen, &brush);
}

// Packs the four edges into a temporary rectangle, which lives until the nested call has returned.
void CGPSurfaceHandier::DrawAndFillRoundRect(int left, int top, int right, int bottom, int cornerWidth,
                                             int cornerHeight, uint32_t penColor, uint32_t fillColor)
{
    DrawAndFillRoundRect(CGPRect(left, top, right, bottom), cornerWidth, cornerHeight, penColor, fillColor);
}

void CGPSurfaceHandier::DrawAndFillEllipse(const CGPRect& rect, const CGPPen* pen, const CGPBrush* brush)
{
    m_surface.DrawAndFillEllipse(rect.left, rect.top, rect.right, rect.bottom, pen, brush);
}

void CGPSurfaceHandier::DrawAndFillEllipse(const CGPRect& rect, uint32_t penColor, uint32_t fillColor)
{
    CGPPen pen = ColorPen(penColor);
    CGPBrush brush = ColorBrush(fillColor);
    DrawAndFillEllipse(rect, &pen, &brush);
}

// Comes to the surface by way of the rectangle form with two colours, which makes the styles, and
// then the form with pen and brush.
void CGPSurfaceHandier::DrawAndFillEllipse(int left, int top, int right, int bottom, uint32_t penColor,
                                           uint32_t fillColor)
{
    DrawAndFillEllipse(CGPRect(left, top, right, bottom), penColor, fillColor);
}

void CGPSurfaceHandier::DrawAndFillPolygon(const CGPPointArray& points, const CGPPen* pen,
                                           const CGPBrush* brush)
{
    Points p(points);
    m_surface.DrawAndFillPolygon(p.data, p.count, pen, brush);
}

// The split array is used within this call only, while the caller's array is still alive behind
// the borrowed pointer.
void CGPSurfaceHandier::DrawAndFillPolygon(const CGPPointArray& points, uint32_t penColor, uint32_t fillColor)
{
    Points p(points);
    DrawAndFillPolygon(p.data, p.count, penColor, fillColor);
}

// Calls the surface directly, as the form with pen and brush takes a point array and not a raw
// pointer and count.
void CGPSurfaceHandier::DrawAndFillPolygon(const CGPPoint* points, int count, uint32_t penColor,
                                           uint32_t fillColor)
{
    CGPPen pen = ColorPen(penColor);
    CGPBrush brush = ColorBrush(fillColor);
    m_surface.DrawAndFillPolygon(points, count, &pen, &brush);
}

// The outline gets the one-unit solid pen of ColorPen; a caller wanting another width or style has
// to call the surface with its own pen.
void CGPSurfaceHandier::DrawAndFillShape(const CGPShape* shape, uint32_t penColor, uint32_t fillColor)
{
    CGPPen pen = ColorPen(penColor);
    CGPBrush brush = ColorBrush(fillColor);
    m_surface.DrawAndFillShape(shape, &pen, &brush);
}

void CGPSurfaceHandier::DrawAndFillPath(const CGPPath* path, uint32_t penColor, uint32_t fillColor)
{
    CGPPen pen = ColorPen(penColor);
    CGPBrush brush = ColorBrush(fillColor);
    m_surface.DrawAndFillPath(path, &pen, &brush);
}

// Pictures: bitmaps and vector drawings are told apart by their type name.

void CGPSurfaceHandier::DrawImage(IGPImage* image, const CGPRect& rect, uint8_t placement,
                                  const CGPRect* source, bool noLayer)
{
    // A null image draws nothing. The test has to come before IsBitmap, which reads the type name
    // through the pointer.
    if (image == nullptr)
        return;
    // Every type name but that of a bitmap is treated as a vector drawing, so an image of a third
    // type would be cast wrongly and needs its own branch here. The source rectangle and noLayer
    // reach the bitmap call only; a vector drawing ignores them and uses just the rectangle and
    // placement.
    if (IsBitmap(image))
        m_surface.DrawBitmap3(static_cast<IGPBitmap*>(image), &rect, placement, source, noLayer);
    else
        m_surface.DrawVector3(static_cast<IGPVector*>(image), &rect, placement);
}

// Takes a position and a size, not four edges: 10, 20, 30, 40 means a width of 30 and a height of
// 40. As above, noLayer has no effect on a vector drawing.
void CGPSurfaceHandier::DrawImage(IGPImage* image, int x, int y, int width, int height, bool noLayer)
{
    if (image == nullptr)
        return;
    if (IsBitmap(image))
        m_surface.DrawBitmap2(static_cast<IGPBitmap*>(image), x, y, width, height, noLayer);
    else
        m_surface.DrawVector2(static_cast<IGPVector*>(image), x, y, width, height);
}

// Passes no size, so the extent of the picture is left to the surface and the image.
void CGPSurfaceHandier::DrawImage(IGPImage* image, int x, int y, bool noLayer)
{
    if (image == nullptr)
        return;
    if (IsBitmap(image))
        m_surface.DrawBitmap1(static_cast<IGPBitmap*>(image), x, y, noLayer);
    else
        m_surface.DrawVector1(static_cast<IGPVector*>(image), x, y);
}

void CGPSurfaceHandier::SetForbidAlphaRect(const CGPRect& rect)
{
    // The surface takes a region, so the single rectangle is wrapped in a list, which is a local
    // and ends when this method returns.
    CGPRectList region(rect);
    m_surface.SetForbidAlpha(&region);
}

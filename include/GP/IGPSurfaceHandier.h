/*
 * Gives a surface's drawing operations in shorter forms: a caller names a figure with whatever it
 * holds (a rectangle, points, angles, a plain colour), and overload resolution picks the form that
 * translates it. Each translated call ends in the pointer-and-integer operation of IGPSurface, so
 * it works on the same current point, clips and alpha layers as a direct call, and the two kinds
 * can be mixed freely. Only forms that IGPSurface itself lacks are declared for the figures. The
 * last operations differ: they pick the picture operation by the image's type, or switch the
 * surface between drawing at once and collecting calls for a later replay.
 */
#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"

// Convenience overloads of a surface: each builds the IGPSurface arguments from simpler
// ones and calls the IGPSurface operation of the same figure on its own surface, so the
// calls are mapped and mirrored like direct ones. Owned by its surface (IGPSurface::
// GetHandier); arguments are borrowed for the call. The order is part of the contract.
//
// A colour argument becomes a pen of style 1, width 1, end cap 0 in that colour, or a
// one-colour brush (kind 1). Two colours and a flag become a gradient brush (kind 2) from
// the first to the second colour, running left to right when horizontal is true and top
// to bottom when false. Float angles become the two radial points that
// CGPRect::GetEllipsePoint gives for the rectangle (radians). A point array gives its
// points and count.
class IGPSurfaceHandier
{
public:
    // The answer has alpha byte 0, so it never equals an opaque colour directly: opaque red is
    // 0xFF0000FF, but a red pixel reads as 0x000000FF. Mask off the top byte before comparing.
    virtual uint32_t GetPixel(const CGPPoint& point) = 0;
    // The colour's alpha byte has no effect here, so a value from GetPixel, whose alpha is 0, can
    // be written back unchanged.
    virtual void SetPixel(const CGPPoint& point, uint32_t color) = 0;
    // The current point is kept by the surface, not here, so a MoveTo made directly on the surface
    // also sets the start for the LineTo, BezierTo and ArcTo forms below.
    virtual void MoveTo(const CGPPoint& point) = 0;
    virtual void LineTo(const CGPPoint& point) = 0;
    // The array must not repeat the starting point, because the curve begins at the current point.
    // Six points give two segments; with four, the last point is repeated to fill the second
    // group, which becomes p4, p4, p4.
    virtual void BezierTo(const CGPPointArray& points) = 0;
    // The angles are turned into two points before the surface sees them, and the surface takes
    // those as whole pixels, so in a very small rectangle two close angles can end up as the same
    // point. The arc runs counter-clockwise from start to end; exchanging the two gives the other
    // part of the ellipse.
    virtual void ArcTo(int left, int top, int right, int bottom, float start, float end) = 0;
    virtual void ArcTo(const CGPRect& rect, float start, float end) = 0;
    virtual void ArcTo(const CGPRect& rect, const CGPPoint& first, const CGPPoint& second) = 0;
    // The two points only set directions from the centre and need not lie on the ellipse. In the
    // box (0, 0, 100, 100), whose centre is (50, 50), the points (100, 50) and (200, 50) name the
    // same radial.
    virtual void ArcTo(const CGPRect& rect, int x1, int y1, int x2, int y2) = 0;
    virtual void PolylineTo(const CGPPointArray& points) = 0;

    // A null pen is passed on and so means the current pen. Write it as nullptr: a literal 0
    // converts equally well to a pen pointer and to the colour of the next overload, and the call
    // does not compile.
    virtual void DrawLine(const CGPPoint& from, const CGPPoint& to, const CGPPen* pen) = 0;
    virtual void DrawLine(const CGPPoint& from, const CGPPoint& to, uint32_t color) = 0;
    // The colour travels as the pen argument of the call, so the pen made current by SelectPen is
    // neither used nor replaced. That pen is needed only during the call, since a recording
    // surface keeps its own copy.
    virtual void DrawLine(int x1, int y1, int x2, int y2, uint32_t color) = 0;
    // The array holds the starting point too, unlike the one for BezierTo: four points make one
    // curve and seven make two, each curve starting where the one before it ended.
    virtual void DrawBezier(const CGPPointArray& points, const CGPPen* pen) = 0;
    virtual void DrawBezier(const CGPPointArray& points, uint32_t color) = 0;
    virtual void DrawBezier(const CGPPoint* points, int count, uint32_t color) = 0;
    virtual void DrawArc(int left, int top, int right, int bottom, float start, float end,
                         const CGPPen* pen) = 0;
    // With angles an arc outline takes a pen only; the colour forms below want radial points. The
    // pie and chord outlines are split the same way, while their fills also accept angles with a
    // colour.
    virtual void DrawArc(const CGPRect& rect, float start, float end, const CGPPen* pen) = 0;
    virtual void DrawArc(const CGPRect& rect, const CGPPoint& first, const CGPPoint& second,
                         const CGPPen* pen) = 0;
    virtual void DrawArc(const CGPRect& rect, const CGPPoint& first, const CGPPoint& second,
                         uint32_t color) = 0;
    virtual void DrawArc(const CGPRect& rect, int x1, int y1, int x2, int y2, uint32_t color) = 0;
    // The figure stays open: three points give two lines here, but three with DrawPolygon, which
    // also joins the last point to the first.
    virtual void DrawPolyline(const CGPPointArray& points, const CGPPen* pen) = 0;
    virtual void DrawPolyline(const CGPPointArray& points, uint32_t color) = 0;
    virtual void DrawPolyline(const CGPPoint* points, int count, uint32_t color) = 0;
    virtual void DrawPie(int left, int top, int right, int bottom, float start, float end,
                         const CGPPen* pen) = 0;
    virtual void DrawPie(const CGPRect& rect, float start, float end, const CGPPen* pen) = 0;
    virtual void DrawPie(const CGPRect& rect, const CGPPoint& first, const CGPPoint& second,
                         const CGPPen* pen) = 0;
    virtual void DrawPie(const CGPRect& rect, const CGPPoint& first, const CGPPoint& second,
                         uint32_t color) = 0;
    virtual void DrawPie(const CGPRect& rect, int x1, int y1, int x2, int y2, uint32_t color) = 0;
    virtual void DrawChord(int left, int top, int right, int bottom, float start, float end,
                           const CGPPen* pen) = 0;
    virtual void DrawChord(const CGPRect& rect, float start, float end, const CGPPen* pen) = 0;
    virtual void DrawChord(const CGPRect& rect, const CGPPoint& first, const CGPPoint& second,
                           const CGPPen* pen) = 0;
    virtual void DrawChord(const CGPRect& rect, const CGPPoint& first, const CGPPoint& second,
                           uint32_t color) = 0;
    virtual void DrawChord(const CGPRect& rect, int x1, int y1, int x2, int y2, uint32_t color) = 0;
    virtual void DrawRect(const CGPRect& rect, const CGPPen* pen) = 0;
    virtual void DrawRect(const CGPRect& rect, uint32_t color) = 0;
    // The one-pixel outline lies inside the rectangle: for (0, 0, 10, 5) it takes columns 0 and 9
    // and rows 0 and 4, exactly the border of what FillRect covers with the same numbers.
    virtual void DrawRect(int left, int top, int right, int bottom, uint32_t color) = 0;
    virtual void DrawRoundRect(const CGPRect& rect, int cornerWidth, int cornerHeight, const CGPPen* pen) = 0;
    virtual void DrawRoundRect(const CGPRect& rect, int cornerWidth, int cornerHeight, uint32_t color) = 0;
    virtual void DrawRoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight,
                               uint32_t color) = 0;
    virtual void DrawEllipse(const CGPRect& rect, const CGPPen* pen) = 0;
    virtual void DrawEllipse(const CGPRect& rect, uint32_t color) = 0;
    virtual void DrawEllipse(int left, int top, int right, int bottom, uint32_t color) = 0;
    virtual void DrawPolygon(const CGPPointArray& points, const CGPPen* pen) = 0;
    virtual void DrawPolygon(const CGPPointArray& points, uint32_t color) = 0;
    virtual void DrawPolygon(const CGPPoint* points, int count, uint32_t color) = 0;
    // Only the colour form is needed here and for DrawPath, because IGPSurface already takes a
    // shape or a path with a pen.
    virtual void DrawShape(const CGPShape* shape, uint32_t color) = 0;
    virtual void DrawPath(const CGPPath* path, uint32_t color) = 0;

    virtual void FillPie(int left, int top, int right, int bottom, float start, float end,
                         const CGPBrush* brush) = 0;
    virtual void FillPie(const CGPRect& rect, float start, float end, const CGPBrush* brush) = 0;
    virtual void FillPie(const CGPRect& rect, float start, float end, uint32_t color) = 0;
    virtual void FillPie(const CGPRect& rect, const CGPPoint& first, const CGPPoint& second,
                         const CGPBrush* brush) = 0;
    virtual void FillPie(const CGPRect& rect, const CGPPoint& first, const CGPPoint& second,
                         uint32_t color) = 0;
    virtual void FillPie(const CGPRect& rect, int x1, int y1, int x2, int y2, uint32_t color) = 0;
    // The radial points choose the slice, and the flag alone chooses the direction of the
    // gradient. To run it right to left or bottom to top, exchange the two colours.
    virtual void FillPie(const CGPRect& rect, int x1, int y1, int x2, int y2, uint32_t color1,
                         uint32_t color2, bool horizontal) = 0;
    virtual void FillChord(int left, int top, int right, int bottom, float start, float end,
                           const CGPBrush* brush) = 0;
    virtual void FillChord(const CGPRect& rect, float start, float end, const CGPBrush* brush) = 0;
    virtual void FillChord(const CGPRect& rect, float start, float end, uint32_t color) = 0;
    virtual void FillChord(const CGPRect& rect, const CGPPoint& first, const CGPPoint& second,
                           const CGPBrush* brush) = 0;
    virtual void FillChord(const CGPRect& rect, const CGPPoint& first, const CGPPoint& second,
                           uint32_t color) = 0;
    virtual void FillChord(const CGPRect& rect, int x1, int y1, int x2, int y2, uint32_t color) = 0;
    virtual void FillChord(const CGPRect& rect, int x1, int y1, int x2, int y2, uint32_t color1,
                           uint32_t color2, bool horizontal) = 0;
    virtual void FillRect(const CGPRect& rect, const CGPBrush* brush) = 0;
    virtual void FillRect(const CGPRect& rect, uint32_t color) = 0;
    // The right and bottom edges are not painted, so (0, 0, 10, 5) fills 10 by 5 pixels and a
    // neighbour starting at left 10 meets it without gap or overlap.
    virtual void FillRect(int left, int top, int right, int bottom, uint32_t color) = 0;
    virtual void FillRect(const CGPRect& rect, uint32_t color1, uint32_t color2, bool horizontal) = 0;
    virtual void FillRoundRect(const CGPRect& rect, int cornerWidth, int cornerHeight,
                               const CGPBrush* brush) = 0;
    virtual void FillRoundRect(const CGPRect& rect, int cornerWidth, int cornerHeight, uint32_t color) = 0;
    virtual void FillRoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight,
                               uint32_t color) = 0;
    virtual void FillRoundRect(const CGPRect& rect, int cornerWidth, int cornerHeight, uint32_t color1,
                               uint32_t color2, bool horizontal) = 0;
    virtual void FillEllipse(const CGPRect& rect, const CGPBrush* brush) = 0;
    virtual void FillEllipse(const CGPRect& rect, uint32_t color) = 0;
    virtual void FillEllipse(int left, int top, int right, int bottom, uint32_t color) = 0;
    virtual void FillEllipse(const CGPRect& rect, uint32_t color1, uint32_t color2, bool horizontal) = 0;
    // Fewer than two points fill nothing, and parts where the outline crosses itself are filled
    // rather than left as holes.
    virtual void FillPolygon(const CGPPointArray& points, const CGPBrush* brush) = 0;
    virtual void FillPolygon(const CGPPointArray& points, uint32_t color) = 0;
    // The count must not exceed the number of points behind the pointer, as nothing else tells the
    // surface where they end.
    virtual void FillPolygon(const CGPPoint* points, int count, uint32_t color) = 0;
    virtual void FillPolygon(const CGPPoint* points, int count, uint32_t color1, uint32_t color2,
                             bool horizontal) = 0;
    virtual void FillRegion(const CGPRectList* region, uint32_t color) = 0;
    virtual void FillRegion(const CGPRectList* region, uint32_t color1, uint32_t color2, bool horizontal) = 0;
    virtual void FillShape(const CGPShape* shape, uint32_t color) = 0;
    virtual void FillShape(const CGPShape* shape, uint32_t color1, uint32_t color2, bool horizontal) = 0;
    virtual void FillPath(const CGPPath* path, uint32_t color) = 0;
    virtual void FillPath(const CGPPath* path, uint32_t color1, uint32_t color2, bool horizontal) = 0;

    virtual void DrawAndFillPie(int left, int top, int right, int bottom, float start, float end,
                                const CGPPen* pen, const CGPBrush* brush) = 0;
    virtual void DrawAndFillPie(const CGPRect& rect, float start, float end, const CGPPen* pen,
                                const CGPBrush* brush) = 0;
    // The outline colour comes before the fill colour. Both have the same type, so exchanged
    // arguments compile without a warning and simply swap the colours.
    virtual void DrawAndFillPie(const CGPRect& rect, float start, float end, uint32_t penColor,
                                uint32_t fillColor) = 0;
    virtual void DrawAndFillPie(const CGPRect& rect, const CGPPoint& first, const CGPPoint& second,
                                const CGPPen* pen, const CGPBrush* brush) = 0;
    virtual void DrawAndFillPie(const CGPRect& rect, const CGPPoint& first, const CGPPoint& second,
                                uint32_t penColor, uint32_t fillColor) = 0;
    virtual void DrawAndFillPie(const CGPRect& rect, int x1, int y1, int x2, int y2, uint32_t penColor,
                                uint32_t fillColor) = 0;
    virtual void DrawAndFillChord(int left, int top, int right, int bottom, float start, float end,
                                  const CGPPen* pen, const CGPBrush* brush) = 0;
    virtual void DrawAndFillChord(const CGPRect& rect, float start, float end, const CGPPen* pen,
                                  const CGPBrush* brush) = 0;
    virtual void DrawAndFillChord(const CGPRect& rect, float start, float end, uint32_t penColor,
                                  uint32_t fillColor) = 0;
    virtual void DrawAndFillChord(const CGPRect& rect, const CGPPoint& first, const CGPPoint& second,
                                  const CGPPen* pen, const CGPBrush* brush) = 0;
    virtual void DrawAndFillChord(const CGPRect& rect, const CGPPoint& first, const CGPPoint& second,
                                  uint32_t penColor, uint32_t fillColor) = 0;
    virtual void DrawAndFillChord(const CGPRect& rect, int x1, int y1, int x2, int y2, uint32_t penColor,
                                  uint32_t fillColor) = 0;
    virtual void DrawAndFillRect(const CGPRect& rect, const CGPPen* pen, const CGPBrush* brush) = 0;
    // The fill is drawn first and the outline over it, so the border pixels end in penColor and
    // fillColor shows only inside them.
    virtual void DrawAndFillRect(const CGPRect& rect, uint32_t penColor, uint32_t fillColor) = 0;
    virtual void DrawAndFillRect(int left, int top, int right, int bottom, uint32_t penColor,
                                 uint32_t fillColor) = 0;
    virtual void DrawAndFillRoundRect(const CGPRect& rect, int cornerWidth, int cornerHeight,
                                      const CGPPen* pen, const CGPBrush* brush) = 0;
    virtual void DrawAndFillRoundRect(const CGPRect& rect, int cornerWidth, int cornerHeight,
                                      uint32_t penColor, uint32_t fillColor) = 0;
    virtual void DrawAndFillRoundRect(int left, int top, int right, int bottom, int cornerWidth,
                                      int cornerHeight, uint32_t penColor, uint32_t fillColor) = 0;
    virtual void DrawAndFillEllipse(const CGPRect& rect, const CGPPen* pen, const CGPBrush* brush) = 0;
    virtual void DrawAndFillEllipse(const CGPRect& rect, uint32_t penColor, uint32_t fillColor) = 0;
    virtual void DrawAndFillEllipse(int left, int top, int right, int bottom, uint32_t penColor,
                                    uint32_t fillColor) = 0;
    virtual void DrawAndFillPolygon(const CGPPointArray& points, const CGPPen* pen,
                                    const CGPBrush* brush) = 0;
    virtual void DrawAndFillPolygon(const CGPPointArray& points, uint32_t penColor, uint32_t fillColor) = 0;
    virtual void DrawAndFillPolygon(const CGPPoint* points, int count, uint32_t penColor,
                                    uint32_t fillColor) = 0;
    virtual void DrawAndFillShape(const CGPShape* shape, uint32_t penColor, uint32_t fillColor) = 0;
    virtual void DrawAndFillPath(const CGPPath* path, uint32_t penColor, uint32_t fillColor) = 0;

    // DrawBitmap3, 2 or 1 when the image's type name is "IGPBitmap" (any case), else
    // DrawVector3, 2 or 1 with the leading arguments those take. Null draws nothing.
    virtual void DrawImage(IGPImage* image, const CGPRect& rect, uint8_t placement, const CGPRect* source,
                           bool noLayer) = 0;
    // A bitmap is drawn whole with placement 0. For a vector picture noLayer is dropped, since
    // DrawVector2 has no such argument.
    virtual void DrawImage(IGPImage* image, int x, int y, int width, int height, bool noLayer) = 0;
    // No size is given, so a bitmap appears at its natural size and is cut at the surface's right
    // and bottom edges.
    virtual void DrawImage(IGPImage* image, int x, int y, bool noLayer) = 0;
    // SetForbidAlpha with a one-rectangle list.
    virtual void SetForbidAlphaRect(const CGPRect& rect) = 0;

    // Recording on the surface front: while recording, drawing goes into the front's
    // recording surface instead of its back end; ReplayRecording replays what was
    // recorded, in order, onto the back end and empties the recording. Starting a
    // recording does not clear it.
    virtual void EndRecording() = 0;
    // Because the recording is emptied, a second call straight afterwards draws nothing; the same
    // content must be recorded again to be drawn twice.
    virtual void ReplayRecording() = 0;
    // Since earlier content stays, recording A, ending, recording B and ending again leaves both,
    // and one replay draws A and then B. Call ReplayRecording in between when they must stay
    // apart.
    virtual void BeginRecording() = 0;

protected:
    // Protected, so a caller holding this interface cannot delete it; the surface ends its life.
    // Not being virtual, it adds no slot to the table, and the owner has to destroy the object
    // through its implementing type.
    ~IGPSurfaceHandier() = default;
};

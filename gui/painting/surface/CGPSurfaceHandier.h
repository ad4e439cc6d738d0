/*
 * Lets callers draw with plain colours, loose coordinates and angles where a surface works with
 * pens, brushes and points. A call comes in through IGPSurfaceHandier, has the arguments it lacks
 * built for it, and goes on to the one surface held in m_surface. The object keeps nothing else,
 * so a call here depends on an earlier one only through what the surface remembers. GradientBrush
 * stands behind the forms that take two colours and a direction.
 */
#pragma once

#include <cstdint>

#include "GP/IGPSurfaceHandier.h"

#include "common/graphics/CGPBrush.h"

// A declaration is enough here because the class only holds a reference; code that calls the
// surface needs the full type.
class IGPSurface;

// Kind 2 from the first colour to the second: parameter 0 runs left to right (horizontal),
// 1 top to bottom; both colours and the parameter are marked set, no attached object.
CGPBrush GradientBrush(uint32_t color1, uint32_t color2, bool horizontal);

// The convenience overloads over any surface: each builds the surface's arguments (a pen
// or brush from colours, radial points from angles, points from a point array) and calls
// the surface operation of the same figure, so the calls are mapped and mirrored like
// direct ones. The recording operations are left to the surface that records.
class CGPSurfaceHandier : public IGPSurfaceHandier
{
public:
    // surface: borrowed; it owns the handier.
    explicit CGPSurfaceHandier(IGPSurface& surface) : m_surface(surface) {}
    // A copy would refer to the same surface without being owned by it, and could then outlive it.
    CGPSurfaceHandier(const CGPSurfaceHandier&) = delete;
    CGPSurfaceHandier& operator=(const CGPSurfaceHandier&) = delete;
    // Touches nothing on the surface, which matters because the owner may already be partly
    // destroyed when it deletes its handier.
    virtual ~CGPSurfaceHandier() = default;

    uint32_t GetPixel(const CGPPoint& point) override;
    void SetPixel(const CGPPoint& point, uint32_t color) override;
    // This class has no field for a current position, so what MoveTo sets and the *To calls
    // continue from has to be kept by the surface.
    void MoveTo(const CGPPoint& point) override;
    void LineTo(const CGPPoint& point) override;
    void BezierTo(const CGPPointArray& points) override;
    // The loose integers are edges, not a corner and a size: 10, 20, 110, 70 means right edge 110
    // and bottom edge 70, an area 100 wide and 50 high.
    void ArcTo(int left, int top, int right, int bottom, float start, float end) override;
    void ArcTo(const CGPRect& rect, float start, float end) override;
    // The two points give the radial directions that the angle forms express as start and end, so
    // their order counts.
    void ArcTo(const CGPRect& rect, const CGPPoint& first, const CGPPoint& second) override;
    // The two radial points as loose coordinates, first x1, y1 and then x2, y2. Four integers
    // after the rectangle select this form, two floats the angle form.
    void ArcTo(const CGPRect& rect, int x1, int y1, int x2, int y2) override;
    void PolylineTo(const CGPPointArray& points) override;
    // The pen and colour forms differ only in the last argument. nullptr selects this one, while a
    // literal 0 converts equally well to a pointer and to uint32_t and does not compile; write 0u
    // or a uint32_t variable for colour zero. The same holds for the other pen and colour pairs
    // below.
    void DrawLine(const CGPPoint& from, const CGPPoint& to, const CGPPen* pen) override;
    void DrawLine(const CGPPoint& from, const CGPPoint& to, uint32_t color) override;
    void DrawLine(int x1, int y1, int x2, int y2, uint32_t color) override;
    void DrawBezier(const CGPPointArray& points, const CGPPen* pen) override;
    void DrawBezier(const CGPPointArray& points, uint32_t color) override;
    // count is the number of CGPPoint elements readable at points, not a number of curves. The
    // array forms need no count because the array carries its own.
    void DrawBezier(const CGPPoint* points, int count, uint32_t color) override;
    void DrawArc(int left, int top, int right, int bottom, float start, float end,
                 const CGPPen* pen) override;
    // Arcs, pies and chords given by angles can be outlined only with a pen here; the colour forms
    // of these outlines take radial points or their coordinates.
    void DrawArc(const CGPRect& rect, float start, float end, const CGPPen* pen) override;
    void DrawArc(const CGPRect& rect, const CGPPoint& first, const CGPPoint& second,
                 const CGPPen* pen) override;
    void DrawArc(const CGPRect& rect, const CGPPoint& first, const CGPPoint& second, uint32_t color) override;
    void DrawArc(const CGPRect& rect, int x1, int y1, int x2, int y2, uint32_t color) override;
    void DrawPolyline(const CGPPointArray& points, const CGPPen* pen) override;
    void DrawPolyline(const CGPPointArray& points, uint32_t color) override;
    void DrawPolyline(const CGPPoint* points, int count, uint32_t color) override;
    void DrawPie(int left, int top, int right, int bottom, float start, float end,
                 const CGPPen* pen) override;
    void DrawPie(const CGPRect& rect, float start, float end, const CGPPen* pen) override;
    void DrawPie(const CGPRect& rect, const CGPPoint& first, const CGPPoint& second,
                 const CGPPen* pen) override;
    void DrawPie(const CGPRect& rect, const CGPPoint& first, const CGPPoint& second, uint32_t color) override;
    void DrawPie(const CGPRect& rect, int x1, int y1, int x2, int y2, uint32_t color) override;
    // Chords take the same five argument forms as DrawArc and DrawPie, so a caller can switch
    // figure without changing its arguments.
    void DrawChord(int left, int top, int right, int bottom, float start, float end,
                   const CGPPen* pen) override;
    void DrawChord(const CGPRect& rect, float start, float end, const CGPPen* pen) override;
    void DrawChord(const CGPRect& rect, const CGPPoint& first, const CGPPoint& second,
                   const CGPPen* pen) override;
    void DrawChord(const CGPRect& rect, const CGPPoint& first, const CGPPoint& second,
                   uint32_t color) override;
    void DrawChord(const CGPRect& rect, int x1, int y1, int x2, int y2, uint32_t color) override;
    void DrawRect(const CGPRect& rect, const CGPPen* pen) override;
    void DrawRect(const CGPRect& rect, uint32_t color) override;
    void DrawRect(int left, int top, int right, int bottom, uint32_t color) override;
    void DrawRoundRect(const CGPRect& rect, int cornerWidth, int cornerHeight, const CGPPen* pen) override;
    void DrawRoundRect(const CGPRect& rect, int cornerWidth, int cornerHeight, uint32_t color) override;
    // All seven arguments are integers, so a wrong order still compiles. A box from 0, 0 to 100,
    // 50 with corners 8 by 6 is passed as 0, 0, 100, 50, 8, 6, color: edges first, then corner
    // size, colour last.
    void DrawRoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight,
                       uint32_t color) override;
    void DrawEllipse(const CGPRect& rect, const CGPPen* pen) override;
    void DrawEllipse(const CGPRect& rect, uint32_t color) override;
    void DrawEllipse(int left, int top, int right, int bottom, uint32_t color) override;
    void DrawPolygon(const CGPPointArray& points, const CGPPen* pen) override;
    void DrawPolygon(const CGPPointArray& points, uint32_t color) override;
    void DrawPolygon(const CGPPoint* points, int count, uint32_t color) override;
    // Shapes and paths have only colour forms in this class, with no overload for a ready pen or
    // brush.
    void DrawShape(const CGPShape* shape, uint32_t color) override;
    void DrawPath(const CGPPath* path, uint32_t color) override;
    void FillPie(int left, int top, int right, int bottom, float start, float end,
                 const CGPBrush* brush) override;
    void FillPie(const CGPRect& rect, float start, float end, const CGPBrush* brush) override;
    // Unlike the outline, a fill by angles does have a colour form.
    void FillPie(const CGPRect& rect, float start, float end, uint32_t color) override;
    void FillPie(const CGPRect& rect, const CGPPoint& first, const CGPPoint& second,
                 const CGPBrush* brush) override;
    void FillPie(const CGPRect& rect, const CGPPoint& first, const CGPPoint& second, uint32_t color) override;
    void FillPie(const CGPRect& rect, int x1, int y1, int x2, int y2, uint32_t color) override;
    // With horizontal true the fill runs from color1 at the left to color2 at the right; with
    // false, from color1 at the top to color2 at the bottom. Swapping the colours reverses the
    // direction, as there is no separate flag for that.
    void FillPie(const CGPRect& rect, int x1, int y1, int x2, int y2, uint32_t color1, uint32_t color2,
                 bool horizontal) override;
    // Chord fills repeat the seven forms of FillPie argument for argument.
    void FillChord(int left, int top, int right, int bottom, float start, float end,
                   const CGPBrush* brush) override;
    void FillChord(const CGPRect& rect, float start, float end, const CGPBrush* brush) override;
    void FillChord(const CGPRect& rect, float start, float end, uint32_t color) override;
    void FillChord(const CGPRect& rect, const CGPPoint& first, const CGPPoint& second,
                   const CGPBrush* brush) override;
    void FillChord(const CGPRect& rect, const CGPPoint& first, const CGPPoint& second,
                   uint32_t color) override;
    void FillChord(const CGPRect& rect, int x1, int y1, int x2, int y2, uint32_t color) override;
    void FillChord(const CGPRect& rect, int x1, int y1, int x2, int y2, uint32_t color1, uint32_t color2,
                   bool horizontal) override;
    // Brush against colour follows the rule of the pen forms: nullptr selects the brush overload,
    // and a literal 0 is ambiguous.
    void FillRect(const CGPRect& rect, const CGPBrush* brush) override;
    void FillRect(const CGPRect& rect, uint32_t color) override;
    void FillRect(int left, int top, int right, int bottom, uint32_t color) override;
    void FillRect(const CGPRect& rect, uint32_t color1, uint32_t color2, bool horizontal) override;
    void FillRoundRect(const CGPRect& rect, int cornerWidth, int cornerHeight,
                       const CGPBrush* brush) override;
    void FillRoundRect(const CGPRect& rect, int cornerWidth, int cornerHeight, uint32_t color) override;
    void FillRoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight,
                       uint32_t color) override;
    void FillRoundRect(const CGPRect& rect, int cornerWidth, int cornerHeight, uint32_t color1,
                       uint32_t color2, bool horizontal) override;
    void FillEllipse(const CGPRect& rect, const CGPBrush* brush) override;
    void FillEllipse(const CGPRect& rect, uint32_t color) override;
    void FillEllipse(int left, int top, int right, int bottom, uint32_t color) override;
    void FillEllipse(const CGPRect& rect, uint32_t color1, uint32_t color2, bool horizontal) override;
    void FillPolygon(const CGPPointArray& points, const CGPBrush* brush) override;
    void FillPolygon(const CGPPointArray& points, uint32_t color) override;
    void FillPolygon(const CGPPoint* points, int count, uint32_t color) override;
    // The gradient polygon exists only for a raw array with a count; a CGPPointArray has to be
    // unpacked first, or filled through the brush form.
    void FillPolygon(const CGPPoint* points, int count, uint32_t color1, uint32_t color2,
                     bool horizontal) override;
    void FillRegion(const CGPRectList* region, uint32_t color) override;
    void FillRegion(const CGPRectList* region, uint32_t color1, uint32_t color2, bool horizontal) override;
    void FillShape(const CGPShape* shape, uint32_t color) override;
    void FillShape(const CGPShape* shape, uint32_t color1, uint32_t color2, bool horizontal) override;
    void FillPath(const CGPPath* path, uint32_t color) override;
    void FillPath(const CGPPath* path, uint32_t color1, uint32_t color2, bool horizontal) override;
    // In the combined calls the outline argument comes before the fill argument. The pen and brush
    // types enforce this, but two colours are both uint32_t, so swapping them compiles and
    // exchanges outline and interior.
    void DrawAndFillPie(int left, int top, int right, int bottom, float start, float end, const CGPPen* pen,
                        const CGPBrush* brush) override;
    void DrawAndFillPie(const CGPRect& rect, float start, float end, const CGPPen* pen,
                        const CGPBrush* brush) override;
    void DrawAndFillPie(const CGPRect& rect, float start, float end, uint32_t penColor,
                        uint32_t fillColor) override;
    void DrawAndFillPie(const CGPRect& rect, const CGPPoint& first, const CGPPoint& second, const CGPPen* pen,
                        const CGPBrush* brush) override;
    void DrawAndFillPie(const CGPRect& rect, const CGPPoint& first, const CGPPoint& second, uint32_t penColor,
                        uint32_t fillColor) override;
    void DrawAndFillPie(const CGPRect& rect, int x1, int y1, int x2, int y2, uint32_t penColor,
                        uint32_t fillColor) override;
    void DrawAndFillChord(int left, int top, int right, int bottom, float start, float end, const CGPPen* pen,
                          const CGPBrush* brush) override;
    void DrawAndFillChord(const CGPRect& rect, float start, float end, const CGPPen* pen,
                          const CGPBrush* brush) override;
    void DrawAndFillChord(const CGPRect& rect, float start, float end, uint32_t penColor,
                          uint32_t fillColor) override;
    void DrawAndFillChord(const CGPRect& rect, const CGPPoint& first, const CGPPoint& second,
                          const CGPPen* pen, const CGPBrush* brush) override;
    void DrawAndFillChord(const CGPRect& rect, const CGPPoint& first, const CGPPoint& second,
                          uint32_t penColor, uint32_t fillColor) override;
    void DrawAndFillChord(const CGPRect& rect, int x1, int y1, int x2, int y2, uint32_t penColor,
                          uint32_t fillColor) override;
    void DrawAndFillRect(const CGPRect& rect, const CGPPen* pen, const CGPBrush* brush) override;
    // Two colours mean something else here than in FillRect: DrawAndFillRect(rect, a, b) outlines
    // in a and fills evenly with b, while FillRect(rect, a, b, true) blends from a to b.
    void DrawAndFillRect(const CGPRect& rect, uint32_t penColor, uint32_t fillColor) override;
    void DrawAndFillRect(int left, int top, int right, int bottom, uint32_t penColor,
                         uint32_t fillColor) override;
    void DrawAndFillRoundRect(const CGPRect& rect, int cornerWidth, int cornerHeight, const CGPPen* pen,
                              const CGPBrush* brush) override;
    void DrawAndFillRoundRect(const CGPRect& rect, int cornerWidth, int cornerHeight, uint32_t penColor,
                              uint32_t fillColor) override;
    // Eight integers in a row: four edges, two corner sizes, then the outline colour and the fill
    // colour.
    void DrawAndFillRoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight,
                              uint32_t penColor, uint32_t fillColor) override;
    void DrawAndFillEllipse(const CGPRect& rect, const CGPPen* pen, const CGPBrush* brush) override;
    void DrawAndFillEllipse(const CGPRect& rect, uint32_t penColor, uint32_t fillColor) override;
    void DrawAndFillEllipse(int left, int top, int right, int bottom, uint32_t penColor,
                            uint32_t fillColor) override;
    void DrawAndFillPolygon(const CGPPointArray& points, const CGPPen* pen, const CGPBrush* brush) override;
    void DrawAndFillPolygon(const CGPPointArray& points, uint32_t penColor, uint32_t fillColor) override;
    void DrawAndFillPolygon(const CGPPoint* points, int count, uint32_t penColor,
                            uint32_t fillColor) override;
    void DrawAndFillShape(const CGPShape* shape, uint32_t penColor, uint32_t fillColor) override;
    void DrawAndFillPath(const CGPPath* path, uint32_t penColor, uint32_t fillColor) override;
    // The target is a reference and must exist, while the source rectangle is a pointer and may be
    // passed as null.
    void DrawImage(IGPImage* image, const CGPRect& rect, uint8_t placement, const CGPRect* source,
                   bool noLayer) override;
    // Takes a size, unlike the rectangle figures, which take edges: the area with edges 10, 20,
    // 110, 70 is written here as 10, 20, 100, 50.
    void DrawImage(IGPImage* image, int x, int y, int width, int height, bool noLayer) override;
    // Width and height must be given together or not at all: DrawImage(image, 10, 20, 100) selects
    // this form and turns the 100 into noLayer = true.
    void DrawImage(IGPImage* image, int x, int y, bool noLayer) override;
    void SetForbidAlphaRect(const CGPRect& rect) override;

private:
    // Bound once by the constructor and never reseated, so one handier serves one surface for its
    // whole life.
    IGPSurface& m_surface;
};

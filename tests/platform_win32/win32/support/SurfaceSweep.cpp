/*
 * Drives a surface through its figure, text, clip, picture and bracket calls with ordinary,
 * degenerate and null arguments. It checks no result: answers are dropped, or handed on where a
 * later call needs them, such as a clip token or the previous draw mode. SweepEveryOperation runs
 * the five groups on one surface, so state that a group leaves is met by the next. The groups
 * build their own inputs through the Every... functions and keep them alive while they draw.
 */
#include "platform_win32/win32/support/SurfaceSweep.h"

#include <memory>
#include <vector>

#include "GP/CGPTextFormat.h"
#include "GP/IGPSurface.h"
#include "common/graphics/CGPBrush.h"
#include "common/graphics/CGPFont.h"
#include "common/graphics/CGPPen.h"
#include "common/graphics/CGPRectList.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "gui/painting/shapes/CGPShapeBezier.h"
#include "gui/painting/shapes/CGPShapeCombination.h"
#include "gui/painting/shapes/CGPShapeEllipse.h"
#include "gui/painting/shapes/CGPShapeLine.h"
#include "gui/painting/shapes/CGPShapePath.h"
#include "gui/painting/shapes/CGPShapePolygon.h"
#include "gui/painting/shapes/CGPShapeRoundRect.h"
#include "gui/painting/shapes/CGPShapeSweep.h"
#include "gui/painting/support/PathSegments.h"
#include "platform_win32/win32/support/TestVectorPicture.h"
#include "resource/images/CLQImageData.h"

namespace {

using Access = CGPPathTestAccess;

// Starts with an ordinary move so that the later commands have a current point, then adds
// well-formed commands, and puts the two odd ones at the end so that a walk over the path has
// handled the good ones before it meets them.
CGPPath EveryCommandPath()
{
    CGPPath path;
    path.MoveTo(2, 2);
    Access::Add(path, CGPPath::kLine, {{10, 4}});
    Access::Add(path, CGPPath::kBezier, {{12, 6}, {14, 2}, {16, 8}});
    Access::Add(path, CGPPath::kArc, {{2, 2}, {20, 20}, {20, 10}, {2, 10}});
    Access::Add(path, CGPPath::kPolyline, {{3, 3}, {9, 9}, {3, 12}});
    Access::AddSweep(path, CGPPath::kPie, {2, 2}, {20, 20}, 0.5f, 2.0f);
    Access::Add(path, CGPPath::kChord, {{2, 2}, {20, 20}});
    Access::Add(path, CGPPath::kRectangle, {{4, 4}, {14, 14}});
    Access::Add(path, CGPPath::kRoundRect, {{4, 4}, {14, 14}, {3, 3}});
    Access::Add(path, CGPPath::kEllipse, {{4, 4}, {14, 14}});
    Access::Add(path, CGPPath::kPolygon, {{5, 5}, {15, 5}, {5, 15}});
    // One point cannot make a cubic segment, which takes two control points and an end point as in
    // the Bezier command above.
    Access::Add(path, CGPPath::kBezier, {{1, 1}});
    Access::Add(path, 99, {{1, 1}});
    return path;
}

// A shape whose kind is whatever the caller says, without the data that a real shape of that kind
// carries. Made with kRoundRect it is still no CGPShapeRoundRect, so code that picks a cast by
// kind alone would treat it as a type it is not.
struct OddShape : CGPShape
{
    explicit OddShape(int kind) : CGPShape(kind) {}
    CGPShape* Clone() const override { return new OddShape(*this); }
};

// Gives 23 shapes, whose first two places matter: Clips takes shapes[0] and DrawnAndFilled takes
// shapes[1] by index. New shapes therefore belong after them.
std::vector<std::unique_ptr<CGPShape>> EveryShape(const CGPPath& path)
{
    const CGPPoint points[] = {{2, 2}, {20, 4}, {22, 18}, {4, 20}};
    std::vector<std::unique_ptr<CGPShape>> shapes;
    shapes.push_back(std::make_unique<CGPShapeRectBase>(CGPRect(2, 2, 20, 15)));
    shapes.push_back(std::make_unique<CGPShapeRoundRect>(CGPRect(2, 2, 20, 15), 5, 5));
    shapes.push_back(std::make_unique<CGPShapeEllipse>(CGPRect(2, 2, 20, 15)));
    shapes.push_back(std::make_unique<CGPShapeLine>(CGPPoint(2, 2), CGPPoint(20, 15), 3));
    // Start and end are the same point, so the line has no length and no direction to widen it
    // along.
    shapes.push_back(std::make_unique<CGPShapeLine>(CGPPoint(2, 2), CGPPoint(2, 2), 3));
    shapes.push_back(std::make_unique<CGPShapePolygon>(CGPPointArray(points, 4)));
    // Two points enclose no area, the polygon's degenerate case.
    shapes.push_back(std::make_unique<CGPShapePolygon>(CGPPointArray(points, 2)));
    shapes.push_back(std::make_unique<CGPShapeBezier>(CGPPointArray(points, 4), 2));
    // Four points are a start and one full cubic segment; three leave the segment incomplete.
    shapes.push_back(std::make_unique<CGPShapeBezier>(CGPPointArray(points, 3), 2));
    for (int kind : {CGPShape::kArc, CGPShape::kPie, CGPShape::kChord})
        shapes.push_back(std::make_unique<CGPShapeSweep>(CGPRect(2, 2, 30, 25), 0.3f, 2.5f, kind));
    shapes.push_back(std::make_unique<CGPShapePath>(path));
    shapes.push_back(std::make_unique<CGPShapePath>(CGPPath()));
    // The ellipse and the rectangle overlap only in part, so each operand has area of its own as
    // well as shared area, and the operations have something to tell apart.
    for (int operation : {0, 1, 2, 3, 4, 5})
        shapes.push_back(std::make_unique<CGPShapeCombination>(
            operation, std::make_unique<CGPShapeEllipse>(CGPRect(0, 0, 20, 20)),
            std::make_unique<CGPShapeRectBase>(CGPRect(10, 10, 30, 30))));
    shapes.push_back(std::make_unique<CGPShapeCombination>(1, nullptr, nullptr));
    shapes.push_back(std::make_unique<OddShape>(11));
    shapes.push_back(std::make_unique<OddShape>(CGPShape::kRoundRect));
    return shapes;
}

// Figures picks brushes[1] and brushes[2] by index, so their places must stay. Brushes 4 to 6 are
// given a kind but not the data that goes with it, which takes a surface through its handling of
// absent data.
std::vector<CGPBrush> EveryBrush()
{
    std::vector<CGPBrush> brushes(10);
    brushes[0].SetColor(0xFF0080FF);
    brushes[1].SetColor(0x800000FF);
    brushes[1].SetParam(5);
    brushes[2].SetKind(2);
    brushes[2].SetGradientColor(0xFF000000);
    brushes[2].SetColor2(0x80FFFFFF);
    brushes[3].SetKind(2);
    brushes[3].SetGradientParam(1);
    brushes[4].SetKind(3); // no grid block
    brushes[5].SetKind(4); // no inset list
    brushes[6].SetKind(5); // no object
    brushes[7].SetKind(0);
    brushes[8].SetKind(6);
    brushes[9].SetGrid(new CGPBrushGrid{new CGPBrush[2], 2, 0, 0}); // 0 rows and columns; the brush frees it
    return brushes;
}

// Figures uses pens[1] by index. The second argument runs from 0 up to 0x8000, which is 32768, one
// more than a signed 16-bit number holds.
std::vector<CGPPen> EveryPen()
{
    std::vector<CGPPen> pens(4);
    pens[0].Set(1, 1, 0xFF000000, 0);
    pens[1].Set(2, 5, 0x80FF0000, 1);
    pens[2].Set(3, 0, 0x00FFFFFF, 2);
    pens[3].Set(1, 0x8000, 0xFF00FF00, 0);
    return pens;
}

void Outlines(IGPSurface& s, const CGPPen* pen, const std::vector<std::unique_ptr<CGPShape>>& shapes,
              const CGPPath& path)
{
    // The array has five points because the largest count below is 5; a larger count needs more
    // points here, or the surface would read past the end.
    const CGPPoint points[] = {{2, 2}, {20, 4}, {22, 18}, {4, 20}, {30, 25}};
    s.DrawLine(1, 1, 30, 20, pen);
    s.DrawLine(5, 5, 5, 5, pen);
    // For a Bezier, 4 points make one whole segment and 5 leave one point over, while 1 and 2 are
    // too few; -1 and 0 test the count itself.
    for (int count : {-1, 0, 1, 2, 4, 5}) {
        s.DrawBezier(points, count, pen);
        s.DrawPolyline(points, count, pen);
        s.DrawPolygon(points, count, pen);
    }
    // A null array comes with a positive count, so a check of the count alone would not catch it.
    s.DrawBezier(nullptr, 3, pen);
    s.DrawPolyline(nullptr, 3, pen);
    s.DrawPolygon(nullptr, 3, pen);
    s.DrawArc(2, 2, 30, 25, 30, 12, 2, 12, pen);
    s.DrawPie(2, 2, 30, 25, 30, 12, 2, 12, pen);
    s.DrawChord(2, 2, 30, 25, 30, 12, 2, 12, pen);
    s.DrawRect(2, 2, 30, 25, pen);
    // The corners are swapped, the right edge being left of the left one and the bottom above the
    // top.
    s.DrawRect(30, 25, 2, 2, pen);
    s.DrawRoundRect(2, 2, 30, 25, 6, 6, pen);
    s.DrawEllipse(2, 2, 30, 25, pen);
    for (const auto& shape : shapes)
        s.DrawShape(shape.get(), pen);
    s.DrawShape(nullptr, pen);
    s.DrawPath(&path, pen);
    CGPPath empty;
    s.DrawPath(&empty, pen);
    s.DrawPath(nullptr, pen);
}

void Fills(IGPSurface& s, const CGPBrush* brush, const std::vector<std::unique_ptr<CGPShape>>& shapes,
           const CGPPath& path)
{
    const CGPPoint points[] = {{2, 2}, {20, 4}, {22, 18}, {4, 20}};
    CGPRectList region;
    // The two rectangles neither touch nor overlap, so the region cannot be merged into one
    // rectangle.
    region.AddRect({1, 1, 8, 8});
    region.AddRect({10, 10, 20, 20});
    CGPRectList empty;
    s.FillPie(2, 2, 30, 25, 30, 12, 2, 12, brush);
    s.FillChord(2, 2, 30, 25, 30, 12, 2, 12, brush);
    s.FillRect(2, 2, 30, 25, brush);
    s.FillRect(30, 25, 2, 2, brush);
    s.FillRoundRect(2, 2, 30, 25, 6, 6, brush);
    s.FillEllipse(2, 2, 30, 25, brush);
    for (int count : {-1, 0, 1, 2, 4})
        s.FillPolygon(points, count, brush);
    s.FillPolygon(nullptr, 4, brush);
    s.FillRegion(&region, brush);
    s.FillRegion(&empty, brush);
    s.FillRegion(nullptr, brush);
    for (const auto& shape : shapes)
        s.FillShape(shape.get(), brush);
    s.FillShape(nullptr, brush);
    s.FillPath(&path, brush);
    s.FillPath(nullptr, brush);
}

// Figures calls this once per pen with null pen and brush while both are selected on the surface,
// and once with explicit ones while null is selected. The shape list must hold at least two
// entries.
void DrawnAndFilled(IGPSurface& s, const CGPPen* pen, const CGPBrush* brush,
                    const std::vector<std::unique_ptr<CGPShape>>& shapes, const CGPPath& path)
{
    const CGPPoint points[] = {{2, 2}, {20, 4}, {22, 18}, {4, 20}};
    s.DrawAndFillPie(2, 2, 30, 25, 30, 12, 2, 12, pen, brush);
    s.DrawAndFillChord(2, 2, 30, 25, 30, 12, 2, 12, pen, brush);
    s.DrawAndFillRect(2, 2, 30, 25, pen, brush);
    s.DrawAndFillRoundRect(2, 2, 30, 25, 6, 6, pen, brush);
    s.DrawAndFillEllipse(2, 2, 30, 25, pen, brush);
    s.DrawAndFillPolygon(points, 4, pen, brush);
    s.DrawAndFillPolygon(points, 0, pen, brush);
    s.DrawAndFillShape(shapes[1].get(), pen, brush);
    s.DrawAndFillShape(nullptr, pen, brush);
    s.DrawAndFillPath(&path, pen, brush);
    s.DrawAndFillPath(nullptr, pen, brush);
}

void Figures(IGPSurface& s)
{
    CGPPath path = EveryCommandPath();
    std::vector<std::unique_ptr<CGPShape>> shapes = EveryShape(path);
    std::vector<CGPPen> pens = EveryPen();
    std::vector<CGPBrush> brushes = EveryBrush();
    const CGPPoint points[] = {{2, 2}, {20, 4}, {22, 18}, {4, 20}};
    // Sets the current position that LineTo and the other calls ending in To continue from.
    s.MoveTo(3, 3);
    s.LineTo(20, 3);
    for (int count : {-1, 0, 1, 2, 4}) {
        s.BezierTo(points, count);
        s.PolylineTo(points, count);
    }
    s.BezierTo(nullptr, 2);
    s.ArcTo(2, 2, 30, 25, 30, 12, 2, 12);
    s.SetPixel(1, 1, 0xFF123456);
    s.SetPixel(-5, 100, 0xFF123456);
    (void)s.GetPixel(1, 1);
    (void)s.GetPixel(-1, -1);
    // This pass has a null pen before the sweep has selected one; the loop over SelectPen below
    // repeats the same calls with a selected pen, so both meanings of a null argument are reached.
    Outlines(s, nullptr, shapes, path);
    for (const CGPPen& pen : pens)
        Outlines(s, &pen, shapes, path);
    Fills(s, nullptr, shapes, path);
    for (const CGPBrush& brush : brushes)
        Fills(s, &brush, shapes, path);
    for (const CGPPen& pen : pens) {
        s.SelectPen(&pen);
        s.SelectBrush(&brushes[1]);
        Outlines(s, nullptr, shapes, path);
        DrawnAndFilled(s, nullptr, nullptr, shapes, path);
        // Undone in the reverse order of the selections, once per round, so that selections do not
        // pile up from pen to pen.
        s.RevertBrush();
        s.RevertPen();
    }
    s.SelectPen(nullptr);
    s.SelectBrush(nullptr);
    DrawnAndFilled(s, &pens[1], &brushes[2], shapes, path);
    s.RevertBrush();
    s.RevertPen();
    // The pair above undoes the two null selections; this second pair reverts once more than was
    // selected, and the surface has to bear it.
    s.RevertPen();
    s.RevertBrush();
}

// Fonts of every carve kind, with and without shadow and background, turned or not.
std::vector<CGPFont> EveryFont()
{
    std::vector<CGPFont> fonts;
    // The properties derive from the one index so that they vary together: carve 5 gets second
    // argument 2, colour 0xFF00FF00, shadow (1, 1), an opaque back, interval 2 and angle 225.
    // Interval runs from -3 to 4, so letters are also drawn closer together.
    for (int carve = 0; carve < 8; ++carve) {
        CGPFont font;
        font.SetCarve(carve, carve % 3, carve % 2 != 0 ? 0xFF00FF00 : 0);
        font.SetShadow(carve % 3 - 1, 1);
        font.SetTransparentBack(carve % 2 == 0);
        font.SetInterval(static_cast<int8_t>(carve - 3));
        font.SetAngle(carve * 45);
        fonts.push_back(font);
    }
    return fonts;
}

void Text(IGPSurface& s)
{
    CGPFont font;
    int average = 0;
    int size[2] = {0, 0};
    CGPTextFormat format{0, 0, 0, 2, 2, &font};
    CGPRect rect(0, 0, 30, 20);
    // Metrics are asked before any measure bracket is open, with null for the outputs not wanted.
    s.GetFontMetrics(&font, &average, nullptr, nullptr);
    s.GetFontMetrics(nullptr, &average, nullptr, nullptr);
    s.BeginMeasure();
    s.MeasureText("text", &font, size);
    s.MeasureText(nullptr, nullptr, size);
    s.MeasureText("text", &font, nullptr);
    s.MeasureChar('t', &font, size);
    s.EndMeasure();
    s.BeginTextOut();
    s.OutputText(1, 1, "text", &font);
    s.OutputText(1, 1, nullptr, nullptr);
    s.OutputHiChar(1, 1, 't', &font);
    s.OutputHiChar(1, 1, 't', nullptr);
    s.EndTextOut();
    s.DrawText(&rect, "text", &format);
    s.DrawText(nullptr, "text", &format);
    s.DrawText(&rect, "text", nullptr);
    // A box without width or height leaves no room for even one letter, the hardest case for
    // wrapping and alignment.
    CGPRect empty(5, 5, 5, 5);
    s.BeginInvertColor(0x123456);
    // The format holds a pointer to the font, so the loop takes a reference to the vector's
    // element. The 8 fonts, 3 alignments and 2 values of single give 48 formats, each drawn into
    // both boxes.
    for (CGPFont& each : EveryFont()) {
        s.OutputText(2, 12, "Carved text", &each);
        for (int8_t align = 1; align <= 3; ++align) {
            for (uint8_t single = 0; single < 2; ++single) {
                CGPTextFormat f{
                    single, static_cast<uint8_t>(align == 2), static_cast<uint8_t>(single), align, align,
                    &each};
                s.DrawText(&rect, "wrapped words in a box", &f);
                s.DrawText(&empty, "a b", &f);
            }
        }
    }
    s.EndInvertColor();
}

void Clips(IGPSurface& s)
{
    CGPPath path = EveryCommandPath();
    std::vector<std::unique_ptr<CGPShape>> shapes = EveryShape(path);
    CGPRectList region(CGPRect(2, 2, 20, 20));
    CGPRectList empty;
    for (bool intersect : {false, true}) {
        // This clip stays open for the whole round, so the clips below are nested in it; it has to
        // be ended after them.
        GPClipToken* outer = s.BeginClipRegion(&region, intersect);
        // The clip is opened and ended in one expression, which hands EndClip whatever the opening
        // call answered, also for shapes that give no area.
        for (const auto& shape : shapes)
            s.EndClip(s.BeginClipShape(shape.get(), intersect));
        s.EndClip(s.BeginClipShape(nullptr, intersect));
        s.EndClip(s.BeginClipPath(&path, intersect));
        s.EndClip(s.BeginClipPath(nullptr, intersect));
        s.EndClip(s.BeginClipRegion(&empty, intersect));
        s.EndClip(s.BeginClipRegion(nullptr, intersect));
        (void)s.HasClip();
        // Draws while only the outer clip is open, after the nested ones have been undone.
        s.FillRect(0, 0, 40, 30, nullptr);
        s.EndClip(outer);
    }
    s.EndClip(nullptr);
    GPClipToken* token = s.BeginClipRegion(&region, true);
    s.EndClip(token);
    s.EndClip(token); // stale
    // The same list receives the results of all the conversions below and is not emptied here in
    // between.
    CGPRectList out;
    for (const auto& shape : shapes)
        s.ShapeToRegion(shape.get(), &out);
    s.ShapeToRegion(nullptr, &out);
    s.ShapeToRegion(shapes[0].get(), nullptr);
    s.PathToRegion(&path, &out);
    s.PathToRegion(nullptr, &out);
    s.PathToRegion(&path, nullptr);
}

// A picture of one record of each code with plain values.
RefPtr<TestVectorPicture> EveryRecord()
{
    RefPtr<TestVectorPicture> picture = MakeRef<TestVectorPicture>();
    picture->Add(1, {});
    picture->Add(19, {2, 0x00FF00, 2, 1});
    picture->Add(17, {0x0000FF, 0, 2, 0, 2});
    picture->Add(10, {1});
    picture->Add(10, {2});
    picture->Add(22, {1, 1, 20, 1, 20, 15});
    picture->Add(4, {8});
    picture->Add(13, {10, 10});
    picture->Add(15, {20, 20});
    picture->Add(11, {2});
    picture->Add(2, {0});
    picture->Add(2, {-3});
    return picture;
}

// The image is 6 by 4 pixels and the source rectangle lies inside it. The placement loop runs from
// 0 to 9, each value once with a source part and once with null for the source.
void Pictures(IGPSurface& s)
{
    RefPtr<CLQImageData> image = MakeRef<CLQImageData>(6, 4, 0x80FF0000);
    image->SetHasAlpha(true);
    CGPRect destination(2, 2, 14, 10);
    CGPRect source(1, 1, 4, 3);
    for (uint8_t placement = 0; placement < 10; ++placement) {
        s.DrawBitmap3(image.Get(), &destination, placement, &source, false);
        s.DrawBitmap3(image.Get(), &destination, placement, nullptr, true);
    }
    s.BeginGray(60, 3);
    s.DrawBitmap3(image.Get(), &destination, 3, &source, false);
    s.EndGray();
    s.DrawBitmap3(nullptr, &destination, 0, nullptr, false);
    s.DrawBitmap2(image.Get(), 2, 2, 10, 10, true);
    s.DrawBitmap1(image.Get(), 2, 2, false);
    // At (36, 28) the 6 by 4 image would reach to (42, 32), beyond the 40 by 30 area the sweep
    // works in, so it is cut at two edges.
    s.DrawBitmap1(image.Get(), 36, 28, false);
    s.DrawVector3(nullptr, &destination, 0);
    s.DrawVector2(nullptr, 1, 1, 5, 5);
    s.DrawVector1(nullptr, 1, 1);
    // The temporary reference lives until the end of the statement, which keeps the picture alive
    // during the call.
    s.DrawVector1(EveryRecord().Get(), 3, 4);
}

// Opens the brackets inside one another, draws through all of them, then closes them in reverse
// order. Each Begin needs its End here, or the later calls of the sweep would draw inside a
// bracket left open.
void Brackets(IGPSurface& s)
{
    RefPtr<CLQImageData> mask = MakeRef<CLQImageData>(6, 4, 0x80FFFFFF);
    mask->SetHasAlpha(true);
    CGPRect rect(2, 2, 30, 20);
    CGPRectList region(CGPRect(4, 4, 10, 10));
    const uint8_t alpha = 100;
    const CGPPen pen;
    s.BeginForbidColorAlpha(0);
    s.BeginHole(1);
    s.BeginEnvelopHole(1);
    (void)s.BeginAlpha4(&rect, &alpha);
    (void)s.BeginAlpha4(&rect, nullptr);
    (void)s.BeginAlpha1(&rect, 1);
    (void)s.BeginAlpha2(&rect, 0x00FF0000);
    (void)s.BeginAlpha3(&rect, mask.Get(), 0, false);
    (void)s.BeginAlpha3(&rect, nullptr, 0, true);
    // The regions are changed while the alpha layers are open, and the two drawings that follow go
    // through the resulting state.
    s.SetAlphaRegion(&region);
    s.SetAlphaRegion(nullptr);
    s.SetForbidAlpha(&region);
    s.SetAlphaFull();
    s.DrawRect(1, 1, 30, 20, &pen);
    s.FillRect(3, 3, 9, 9, nullptr);
    // Six passes match the six BeginAlpha calls above, those with null arguments included; a new
    // one needs the count raised.
    for (int i = 0; i < 6; ++i)
        s.EndAlpha();
    s.EndAlpha(); // unbalanced: no layer is left
    s.EndEnvelopHole();
    s.EndHole();
    s.EndForbidColorAlpha();
    s.BeginInvertColor(0);
    s.BeginGray(50, 2);
    s.EndGray();
    s.EndInvertColor();
    // The answer is the mode to put back after the line. The last call of the group does not
    // restore its mode, so it comes after all the group's drawing.
    int previous = s.SetDrawMode(1);
    s.DrawLine(0, 0, 10, 10, &pen);
    s.SetDrawMode(previous);
    s.SetDrawMode(7);
}

} // namespace

void SweepEveryOperation(IGPSurface& s)
{
    Figures(s);
    Text(s);
    Clips(s);
    Pictures(s);
    Brackets(s);
    (void)s.GetWindow();
    (void)s.GetHandier();
    (void)s.GetPieces();
    (void)s.GetTransformer();
    (void)s.GetSitterIns();
    (void)s.GetDpi(true);
    CGPRect all(0, 0, 40, 30);
    // Flushes once for a given rectangle and once with null, after the groups have drawn.
    s.Flush(&all, false);
    s.Flush(nullptr, true);
    (void)s.Reserved1(1, 2);
    (void)s.Reserved2(1);
    (void)s.Reserved3(1);
}

/*
 * Turns shapes, point lists and paths into short strings that tests can compare. ShapeText writes
 * the kind number and leaves the rest to Content, which finds the shape's class by casts and calls
 * back into the public functions, so a combination expands its operands recursively. PathText
 * joins the lines that SegmentTexts gathers by walking a path iterator.
 */
#include "gui/painting/support/ShapeText.h"

#include <cinttypes>
#include <cstdio>

#include "common/graphics/CGPPointArray.h"
#include "common/graphics/CGPRect.h"
#include "gui/painting/shapes/CGPPath.h"
#include "gui/painting/shapes/CGPPathIterator.h"
#include "gui/painting/shapes/CGPShapeBezier.h"
#include "gui/painting/shapes/CGPShapeCombination.h"
#include "gui/painting/shapes/CGPShapeLine.h"
#include "gui/painting/shapes/CGPShapePath.h"
#include "gui/painting/shapes/CGPShapePoints.h"
#include "gui/painting/shapes/CGPShapeRoundRect.h"
#include "gui/painting/shapes/CGPShapeSweep.h"

namespace {

std::string RectText(const CGPRect& r)
{
    // Formatted, not "(" + text: GCC 12 at -O3 takes that insert at the front for an
    // overlapping copy (its bug 105329) and fails the benchmarks' optimised build.
    char text[64];
    // At most 11 characters for each number, three commas, two brackets and the terminator make
    // 50, which fits the buffer.
    std::snprintf(text, sizeof text, "(%" PRId32 ",%" PRId32 ",%" PRId32 ",%" PRId32 ")", r.left, r.top,
                  r.right, r.bottom);
    return text;
}

std::string FloatText(float value)
{
    char text[32];
    // %g keeps six significant digits and drops trailing zeros: 1.5 prints as "1.5", and values
    // that differ only beyond the sixth digit print alike.
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

std::string PointText(const CGPPoint& point)
{
    char text[32];
    std::snprintf(text, sizeof text, "(%" PRId32 ",%" PRId32 ")", point.x, point.y);
    return text;
}

// What follows the kind and the colon.
std::string Content(const CGPShape& shape)
{
    // A cast to a base class also succeeds for what derives from it, so classes with more to print
    // are tried before CGPShapeRectBase; matched there, a shape would show its rectangle alone.
    if (auto* round = dynamic_cast<const CGPShapeRoundRect*>(&shape))
        return RectText(round->GetRect()) + " corner " + std::to_string(round->GetCornerWidth()) + "x" +
               std::to_string(round->GetCornerHeight());
    if (auto* sweep = dynamic_cast<const CGPShapeSweep*>(&shape))
        return RectText(sweep->GetRect()) + " from " + FloatText(sweep->GetStartAngle()) + " to " +
               FloatText(sweep->GetEndAngle());
    if (auto* rect = dynamic_cast<const CGPShapeRectBase*>(&shape))
        return RectText(rect->GetRect());
    if (auto* line = dynamic_cast<const CGPShapeLine*>(&shape))
        return PointsText(line->GetPoints()) + " setting " + std::to_string(line->GetWidth());
    if (auto* bezier = dynamic_cast<const CGPShapeBezier*>(&shape))
        return PointsText(bezier->GetPoints()) + " setting " + std::to_string(bezier->GetWidth());
    if (auto* points = dynamic_cast<const CGPShapePoints*>(&shape))
        return PointsText(points->GetPoints());
    if (auto* path = dynamic_cast<const CGPShapePath*>(&shape))
        return PathText(&path->GetPath());
    // A null operand prints as "null", because ShapeText checks for it.
    if (auto* both = dynamic_cast<const CGPShapeCombination*>(&shape))
        return std::to_string(both->GetOperation()) + " of " + ShapeText(both->GetFirst()) + " and " +
               ShapeText(both->GetSecond());
    // A shape class without a branch above ends here, and its text is just the kind and "?".
    return "?";
}

} // namespace

// Two points give "[(1,2) (3,4)]". With a count of 0 the result is "[]" and points is not read.
std::string PointsText(const CGPPoint* points, int count)
{
    std::string text = "[";
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            text += ' ';
        text += PointText(points[i]);
    }
    return text + "]";
}

std::string PointsText(const CGPPointArray& points)
{
    int count = 0;
    // GetData sets count, so it needs its own statement: within one call's arguments count might
    // be read first.
    const CGPPoint* p = points.GetData(count);
    return PointsText(p, count);
}

std::string ShapeText(const CGPShape* shape)
{
    if (shape == nullptr)
        return "null";
    return std::to_string(shape->GetKind()) + ":" + Content(*shape);
}

std::vector<std::string> SegmentTexts(const CGPPath& path)
{
    std::vector<std::string> lines;
    CGPPathIterator it(path);
    for (it.First(); !it.IsEnd(); it.Next()) {
        std::string line = std::to_string(it.GetCommand()) + ":";
        // A new array for each segment, so no points carry over from the one before.
        CGPPointArray points;
        it.GetPoints(&points);
        int count = 0;
        const CGPPoint* p = points.GetData(count);
        for (int i = 0; i < count; ++i) {
            line += ' ';
            line += PointText(p[i]);
        }
        float start = 0.0f;
        float end = 0.0f;
        // The braces appear only when the iterator reports extra values: command 5 could give "5:
        // (0,0) (10,10) {0,1.5}".
        if (it.GetExtraValues(&start, &end))
            line += " {" + FloatText(start) + "," + FloatText(end) + "}";
        lines.push_back(line);
    }
    return lines;
}

std::string PathText(const CGPPath* path)
{
    if (path == nullptr)
        return "null";
    std::string text = "{";
    // A size of 1 means only the opening brace is there, so the first segment gets no separator;
    // an empty path gives "{}".
    for (const std::string& segment : SegmentTexts(*path))
        text += (text.size() > 1 ? "; " : "") + segment;
    return text + "}";
}

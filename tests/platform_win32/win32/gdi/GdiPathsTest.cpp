/*
 * Turns path objects into GDI paths and checks three results: the bounds reported to the caller,
 * the number of points GDI recorded, and the pixels painted when the path is filled. The bounds
 * come from the points of the commands and the painted area from GDI's rasteriser, so the two are
 * compared separately. A path built in the device context stays there until it is filled or
 * aborted, so each test uses it up before building the next.
 */
#include "platform_win32/win32/gdi/GdiPaths.h"

#include <windows.h>

#include "common/graphics/CGPRect.h"
#include "gui/painting/support/PathSegments.h"
#include "platform_win32/win32/support/GdiTestDC.h"

#include <gtest/gtest.h>

namespace {

using Access = CGPPathTestAccess;

// The number of points of the device context's GDI path; -1 when it has none.
int GdiPathPoints(HDC dc)
{
    // With a size of 0, GetPath writes no points and only answers their number.
    return ::GetPath(dc, nullptr, nullptr, 0);
}

// Fills the device context's GDI path in white on black and answers the painted bounds.
CGPRect FilledBounds(GdiTestDC& dc)
{
    // Clears the pixels of the previous case, so the bounds cover this path alone. FillPath then
    // discards the path, which leaves the device context ready for the next one.
    dc.Fill(0);
    ::FillPath(dc.Get());
    return dc.BoundsNot(0);
}

TEST(GdiPathsTest, BuildsTheGdiPathAndGrowsNullBounds)
{
    GdiTestDC dc(40, 40, 0);
    CGPPath path;
    path.MoveTo(5, 5);
    Access::Add(path, CGPPath::kLine, {{20, 10}});
    Access::Add(path, CGPPath::kBezier, {{1, 1}, {2, 2}, {3, 3}, {4, 4}});
    CGPRect bounds;
    ASSERT_TRUE(BuildGdiPath(dc.Get(), &path, &bounds));
    // Had the cubic counted, its point (1, 1) would have pulled left and top from 5 to 1. Cubic
    // points come in threes, and four do not fit.
    EXPECT_EQ(bounds, CGPRect(5, 5, 20, 10)) << "a cubic of four points is skipped";
    // One point for the move and one for the end of the line.
    EXPECT_EQ(GdiPathPoints(dc.Get()), 2);
    ::AbortPath(dc.Get());
}

TEST(GdiPathsTest, EachCommandAddsItsFigure)
{
    struct Case
    {
        const char* name;
        void (*build)(CGPPath&);
        // The bounds expected from the command's points; they can be set even when nothing is
        // painted.
        CGPRect bounds;
        CGPRect painted;
    };
    // FillPath leaves out the right and bottom edge of what it fills.
    const Case cases[] = {
        {"rectangle",
         [](CGPPath& p) {
             Access::Add(p, CGPPath::kRectangle, {{2, 3}, {12, 9}});
         },
         {2, 3, 12, 9},
         {2, 3, 11, 8}},
        {"ellipse",
         [](CGPPath& p) {
             Access::Add(p, CGPPath::kEllipse, {{0, 0}, {20, 10}});
         },
         {0, 0, 20, 10},
         {0, 1, 19, 9}},
        {"rounded rectangle",
         [](CGPPath& p) {
             Access::Add(p, CGPPath::kRoundRect, {{0, 0}, {20, 10}, {4, 4}});
         },
         {0, 0, 20, 10},
         {0, 0, 19, 9}},
        {"rounded rectangle without a corner",
         [](CGPPath& p) {
             Access::Add(p, CGPPath::kRoundRect, {{0, 0}, {20, 10}});
         },
         {},
         {}},
        {"polygon",
         [](CGPPath& p) {
             Access::Add(p, CGPPath::kPolygon, {{1, 1}, {11, 1}, {11, 11}});
         },
         {1, 1, 11, 11},
         {1, 1, 11, 11}},
        {"move and polyline",
         [](CGPPath& p) {
             p.MoveTo(1, 1);
             Access::Add(p, CGPPath::kPolyline, {{11, 1}, {11, 11}});
         },
         {1, 1, 11, 11},
         {1, 1, 11, 11}},
        {"pie by angles",
         [](CGPPath& p) {
             // Angles are in radians and run counterclockwise from the right, so 0 to a quarter
             // turn paints the upper right quarter of the box.
             Access::AddSweep(p, CGPPath::kPie, {0, 0}, {20, 20}, 0.0f, 1.5707964f);
         },
         {0, 0, 20, 20},
         {9, 1, 19, 10}},
        {"chord by radial points",
         [](CGPPath& p) {
             // The third and fourth points give the start and end directions: from the right,
             // counterclockwise to the left, which leaves the upper half.
             Access::Add(p, CGPPath::kChord, {{0, 0}, {20, 20}, {20, 10}, {0, 10}});
         },
         {0, 0, 20, 20},
         {0, 1, 19, 10}},
        {"arc without angles or points adds only bounds",
         [](CGPPath& p) {
             // The box still grows the bounds although no figure reaches the GDI path.
             Access::Add(p, CGPPath::kArc, {{0, 0}, {20, 20}});
         },
         {0, 0, 20, 20},
         {}},
        {"unknown command",
         [](CGPPath& p) {
             Access::Add(p, 12, {{0, 0}, {20, 20}});
         },
         {},
         {}},
    };
    GdiTestDC dc(40, 40, 0);
    ::SelectObject(dc.Get(), ::GetStockObject(WHITE_BRUSH));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGPPath path;
        c.build(path);
        CGPRect bounds;
        // Success is expected even for commands that add nothing, such as the unknown one: a path
        // that has commands still begins a GDI path.
        ASSERT_TRUE(BuildGdiPath(dc.Get(), &path, &bounds));
        EXPECT_EQ(bounds, c.bounds);
        CGPRect painted = FilledBounds(dc);
        EXPECT_EQ(painted, c.painted);
    }
}

TEST(GdiPathsTest, AnEmptyPathBeginsNoGdiPath)
{
    GdiTestDC dc(4, 4, 0);
    CGPPath path;
    // Filled in beforehand, so that any write to the bounds by a failing call would show.
    CGPRect bounds(1, 2, 3, 4);
    EXPECT_FALSE(BuildGdiPath(dc.Get(), &path, &bounds));
    EXPECT_FALSE(BuildGdiPath(dc.Get(), nullptr, &bounds));
    EXPECT_EQ(bounds, CGPRect(1, 2, 3, 4));
    EXPECT_EQ(GdiPathPoints(dc.Get()), -1);
}

} // namespace

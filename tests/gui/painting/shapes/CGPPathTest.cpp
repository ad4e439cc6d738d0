/*
 * Checks how a path builds its segments: the cloud outline, single lines and Beziers, and the
 * copying done by Append. Results are mostly compared as text, one string per segment with the
 * command number, the points and, for flagged sweeps, the two angles in braces. The cloud tests
 * cover exact output for one rectangle, then sweep small sizes and the ends of the int range,
 * where a refusal is accepted but must leave the path as it was. The Append tests mix well-formed
 * segments with malformed ones to show which are taken over.
 */
#include "gui/painting/shapes/CGPPath.h"

#include <climits>
#include <string>
#include <vector>

#include "common/graphics/CGPRect.h"
#include "gui/painting/shapes/CGPPathIterator.h"
#include "gui/painting/support/PathSegments.h"
#include "gui/painting/support/ShapeText.h"

#include <gtest/gtest.h>

namespace {

using Access = CGPPathTestAccess;

TEST(CGPPathTest, AddCloudDrawsSixArcsThroughTheCrossings)
{
    CGPPath path;
    ASSERT_TRUE(path.AddCloud(CGPRect(0, 0, 100, 60)));
    // In each arc the first two points are the corners of the ellipse's box and the last two are
    // the arc's start and end. Every arc starts where the one before it ended, and the sixth
    // returns to (14,15), the point of the opening move, so the outline is closed.
    const std::vector<std::string> expected = {
        "1: (14,15)",
        "4: (0,15) (25,45) (14,15) (14,44)",
        "4: (12,0) (63,60) (14,44) (49,56)",
        "4: (37,0) (88,60) (49,56) (84,44)",
        "4: (75,15) (100,45) (84,44) (84,15)",
        "4: (37,0) (88,60) (84,15) (49,3)",
        "4: (12,0) (63,60) (49,3) (14,15)",
    };
    EXPECT_EQ(SegmentTexts(path), expected);

    // An inverted rectangle is normalised first; the cloud follows the rectangle.
    CGPPath inverted;
    ASSERT_TRUE(inverted.AddCloud(CGPRect(100, 60, 0, 0)));
    EXPECT_EQ(SegmentTexts(inverted), expected);
    CGPPath moved;
    ASSERT_TRUE(moved.AddCloud(CGPRect(-100, -60, 0, 0)));
    // Integer centres truncate toward zero, so the crossings move by a pixel or so.
    const std::vector<std::string> segments = SegmentTexts(moved);
    ASSERT_EQ(segments.size(), 7u);
    // Moving the first result exactly would give (14 - 100, 15 - 60) = (-86,-45); truncation makes
    // it (-84,-44).
    EXPECT_EQ(segments[0], "1: (-84,-44)");
}

TEST(CGPPathTest, AddCloudFailsWithoutAddingOnRectanglesItCannotFill)
{
    struct Case
    {
        const char* name;
        CGPRect rect;
    };
    const Case cases[] = {
        {"empty", CGPRect(0, 0, 0, 60)},
        {"flat", CGPRect(0, 5, 100, 5)},
        {"one pixel", CGPRect(0, 0, 1, 1)},
        {"narrow", CGPRect(0, 0, 3, 60)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGPPath path;
        // With a segment already there, the check below shows both that it survives a refusal and
        // that no opening move is left behind.
        path.MoveTo(1, 1);
        EXPECT_FALSE(path.AddCloud(c.rect));
        EXPECT_EQ(SegmentTexts(path), std::vector<std::string>{"1: (1,1)"});
    }
}

// Small rectangles give ellipses that may not cross: the cloud is then refused, never
// drawn through points outside the rectangle.
TEST(CGPPathTest, AddCloudOnSmallRectanglesStaysInsideOrFails)
{
    // Counts the accepted sizes, so the test cannot pass merely because every rectangle was
    // refused.
    int drawn = 0;
    for (int w = 1; w <= 40; ++w) {
        for (int h = 1; h <= 40; ++h) {
            SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
            CGPPath path;
            if (!path.AddCloud(CGPRect(0, 0, w, h))) {
                EXPECT_TRUE(SegmentTexts(path).empty());
                continue;
            }
            ++drawn;
            CGPPathIterator it(path);
            int segments = 0;
            for (it.First(); !it.IsEnd(); it.Next(), ++segments) {
                EXPECT_EQ(it.GetCommand(), segments == 0 ? CGPPath::kMove : CGPPath::kArc);
                CGPPointArray points;
                it.GetPoints(&points);
                int count = 0;
                const CGPPoint* p = points.GetData(count);
                EXPECT_EQ(count, segments == 0 ? 1 : 4);
                for (int i = 0; i < count; ++i) {
                    // The right and bottom edges count as inside. For arcs this covers the corners
                    // of the ellipse's box as well as the arc's ends.
                    EXPECT_TRUE(p[i].x >= 0 && p[i].x <= w && p[i].y >= 0 && p[i].y <= h)
                        << "(" << p[i].x << "," << p[i].y << ")";
                }
            }
            EXPECT_EQ(segments, 7);
        }
    }
    EXPECT_GT(drawn, 0);
}

TEST(CGPPathTest, AddCloudNearTheEndsOfTheCoordinateRange)
{
    // The first two rectangles are 2^32 - 1 wide and high, more than an int can hold, and the
    // second is inverted too. The others are small or narrow but touch an end of the range, where
    // adding to a coordinate could overflow.
    const CGPRect cases[] = {
        CGPRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX),
        CGPRect(INT_MAX, INT_MAX, INT_MIN, INT_MIN),
        CGPRect(INT_MAX - 100, INT_MAX - 60, INT_MAX, INT_MAX),
        CGPRect(INT_MIN, INT_MIN, INT_MIN + 100, INT_MIN + 60),
        CGPRect(INT_MIN, 0, INT_MIN + 1, INT_MAX),
    };
    for (const CGPRect& rect : cases) {
        SCOPED_TRACE(std::to_string(rect.left) + "," + std::to_string(rect.top));
        CGPRect box = rect;
        // The bounds come from a normalised copy, since an inverted rectangle has left greater
        // than right and no point could pass. AddCloud itself still gets the rectangle as given.
        box.Normalize();
        CGPPath path;
        if (!path.AddCloud(rect)) {
            EXPECT_TRUE(SegmentTexts(path).empty());
            continue;
        }
        CGPPathIterator it(path);
        for (it.First(); !it.IsEnd(); it.Next()) {
            CGPPointArray points;
            it.GetPoints(&points);
            int count = 0;
            const CGPPoint* p = points.GetData(count);
            for (int i = 0; i < count; ++i)
                EXPECT_TRUE(p[i].x >= box.left && p[i].x <= box.right);
        }
    }
}

TEST(CGPPathTest, AppendCopiesOnlySegmentsWithTheirPoints)
{
    CGPPath source;
    source.MoveTo(1, 2);
    // One point more than a line needs: Append keeps (3,4) and drops the rest. The rectangle with
    // three points below is cut to two in the same way.
    Access::Add(source, CGPPath::kLine, {{3, 4}, {99, 99}});
    Access::Add(source, CGPPath::kBezier, {{5, 6}, {7, 8}, {9, 10}});
    Access::Add(source, CGPPath::kArc, {{0, 0}, {20, 10}, {20, 5}, {0, 5}});
    Access::Add(source, CGPPath::kPolyline, {{1, 1}, {2, 2}, {3, 1}});
    Access::Add(source, CGPPath::kPie, {{0, 0}, {8, 8}, {8, 4}, {4, 0}});
    Access::Add(source, CGPPath::kChord, {{0, 0}, {6, 6}, {6, 3}, {3, 0}});
    Access::Add(source, CGPPath::kRectangle, {{1, 1}, {5, 5}, {9, 9}});
    Access::Add(source, CGPPath::kRoundRect, {{1, 1}, {9, 9}, {3, 2}});
    Access::Add(source, CGPPath::kEllipse, {{2, 2}, {7, 7}});
    Access::Add(source, CGPPath::kPolygon, {{0, 0}, {4, 0}, {2, 3}});
    // From here on the segments are short of points or unknown. A Bezier with two points, a line
    // with none, an unflagged arc with three, command 12 and a round rectangle without its corner
    // size are all skipped.
    Access::Add(source, CGPPath::kBezier, {{5, 6}, {7, 8}});
    Access::Add(source, CGPPath::kLine, {});
    Access::Add(source, CGPPath::kArc, {{0, 0}, {20, 10}, {20, 5}});
    // The exception among them: a flagged arc needs just its two box points, because the angles
    // stand in for the arc's start and end.
    Access::AddSweep(source, CGPPath::kArc, {0, 0}, {30, 30}, 0.5f, 1.5f);
    Access::Add(source, 12, {{0, 0}, {1, 1}});
    Access::Add(source, CGPPath::kRoundRect, {{1, 1}, {9, 9}});

    CGPPath path;
    path.MoveTo(-1, -1);
    path.Append(source);
    const std::vector<std::string> expected = {
        "1: (-1,-1)",
        "1: (1,2)",
        "2: (3,4)",
        "3: (5,6) (7,8) (9,10)",
        "4: (0,0) (20,10) (20,5) (0,5)",
        "5: (1,1) (2,2) (3,1)",
        "6: (0,0) (8,8) (8,4) (4,0)",
        "7: (0,0) (6,6) (6,3) (3,0)",
        "8: (1,1) (5,5)",
        "9: (1,1) (9,9) (3,2)",
        "10: (2,2) (7,7)",
        "11: (0,0) (4,0) (2,3)",
        "4: (0,0) (30,30) {0.5,1.5}",
    };
    EXPECT_EQ(SegmentTexts(path), expected);
}

TEST(CGPPathTest, AppendOfItselfDoublesItOnce)
{
    CGPPath path;
    path.MoveTo(1, 2);
    Access::Add(path, CGPPath::kLine, {{3, 4}});
    // Append must stop at the segments present when it was called. If it followed the list while
    // adding to it, it would keep meeting its own copies; two segments must become exactly four.
    path.Append(path);
    EXPECT_EQ(SegmentTexts(path), (std::vector<std::string>{"1: (1,2)", "2: (3,4)", "1: (1,2)", "2: (3,4)"}));
    CGPPath empty;
    empty.Append(empty);
    EXPECT_TRUE(SegmentTexts(empty).empty());
}

} // namespace

namespace {

TEST(CGPPathTest, LineToAndBezierToAppendTheirSegments)
{
    CGPPath path;
    path.MoveTo(0, 0);
    path.LineTo(10, -3);
    // The last point holds both ends of the int range, which must come through unchanged.
    path.BezierTo(CGPPoint(1, 2), CGPPoint(3, 4), CGPPoint(INT32_MAX, INT32_MIN));
    path.LineTo(0, 0);
    const std::vector<std::string> expected = {
        "1: (0,0)",
        "2: (10,-3)",
        "3: (1,2) (3,4) (2147483647,-2147483648)",
        "2: (0,0)",
    };
    EXPECT_EQ(SegmentTexts(path), expected);
    CGPPath copy;
    // The segments that LineTo and BezierTo make have the point counts Append asks for, so none is
    // dropped.
    copy.Append(path);
    EXPECT_EQ(SegmentTexts(copy), expected);
}

} // namespace

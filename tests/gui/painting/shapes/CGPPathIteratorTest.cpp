/*
 * Checks how the iterator walks a path's segments and what its getters read from each one. The
 * segments form a ring with a sentinel: a new iterator stands on the sentinel, First and Next lead
 * to the segments, and IsEnd is true on the sentinel again. ReadAll turns a whole path into
 * comparable Reading records, while Ask records which getters answer for a single segment. Both
 * preset the out-parameters with marker values, because a getter that answers false must leave
 * them alone.
 */
#include "gui/painting/shapes/CGPPathIterator.h"

#include <cstdint>
#include <vector>

#include "common/graphics/CGPRect.h"
#include "gui/painting/support/PathSegments.h"

#include <gtest/gtest.h>

namespace {

using Access = CGPPathTestAccess;

// What the iterator reads from each segment, with 0xDEADBEEF where a getter said false.
struct Reading
{
    int command;
    int x, y;
    CGPRect box;
    int cornerWidth, cornerHeight;
    CGPPoint start, end;
    float angles[2];
    // Taken from GetPoints, so it gives the segment's size independently of the getters that read
    // single points.
    int pointCount;

    bool operator==(const Reading&) const = default;
};

// The cast is needed because the constant does not fit a signed int. None of the coordinates used
// here equals it.
constexpr int kUnset = static_cast<int>(0xDEADBEEF);

std::vector<Reading> ReadAll(const CGPPath& path)
{
    std::vector<Reading> readings;
    CGPPathIterator it(path);
    for (it.First(); !it.IsEnd(); it.Next()) {
        // The answers of the getters below are ignored on purpose: a refusal shows as a preset
        // value that is still in place.
        Reading r{it.GetCommand(), kUnset, kUnset,           {kUnset, kUnset, kUnset, kUnset},
                  kUnset,          kUnset, {kUnset, kUnset}, {kUnset, kUnset},
                  {-1.0f, -1.0f},  0};
        it.GetPoint(&r.x, &r.y);
        it.GetBox(&r.box);
        it.GetCornerSize(&r.cornerWidth, &r.cornerHeight);
        it.GetArcPoints(&r.start, &r.end);
        it.GetExtraValues(&r.angles[0], &r.angles[1]);
        CGPPointArray points;
        EXPECT_TRUE(it.GetPoints(&points));
        // Called for the count it writes to its argument; the returned pointer is not needed.
        points.GetData(r.pointCount);
        readings.push_back(r);
    }
    return readings;
}

// Seven segments with 1, 1, 3, 4, 2, 3 and 0 points. The last one has none, so a walk that took an
// empty segment for the end would come out one short.
CGPPath EveryCommand()
{
    CGPPath path;
    path.MoveTo(1, 2);
    Access::Add(path, CGPPath::kLine, {{3, 4}});
    Access::Add(path, CGPPath::kBezier, {{5, 6}, {7, 8}, {9, 10}});
    Access::Add(path, CGPPath::kArc, {{0, 0}, {20, 10}, {20, 5}, {0, 5}});
    Access::AddSweep(path, CGPPath::kPie, {0, 0}, {30, 30}, 0.5f, 1.5f);
    Access::Add(path, CGPPath::kRoundRect, {{1, 1}, {9, 9}, {3, 2}});
    Access::Add(path, CGPPath::kLine, {});
    return path;
}

const CGPRect kNoBox{kUnset, kUnset, kUnset, kUnset};
const CGPPoint kNoPoint{kUnset, kUnset};

TEST(CGPPathIteratorTest, ReadsEachSegmentThroughItsGetters)
{
    // The getters go by point count, not by command: the first point is the position, the first
    // two are the box, the third is the corner size, and the third and fourth are the arc's ends.
    // The Bezier's (5,6) (7,8) (9,10) therefore also reads as box 5,6,7,8 and corner 9 by 10.
    const std::vector<Reading> expected = {
        {CGPPath::kMove, 1, 2, kNoBox, kUnset, kUnset, kNoPoint, kNoPoint, {-1, -1}, 1},
        {CGPPath::kLine, 3, 4, kNoBox, kUnset, kUnset, kNoPoint, kNoPoint, {-1, -1}, 1},
        {CGPPath::kBezier, 5, 6, {5, 6, 7, 8}, 9, 10, kNoPoint, kNoPoint, {-1, -1}, 3},
        {CGPPath::kArc, 0, 0, {0, 0, 20, 10}, 20, 5, {20, 5}, {0, 5}, {-1, -1}, 4},
        {CGPPath::kPie, 0, 0, {0, 0, 30, 30}, kUnset, kUnset, kNoPoint, kNoPoint, {0.5f, 1.5f}, 2},
        {CGPPath::kRoundRect, 1, 1, {1, 1, 9, 9}, 3, 2, kNoPoint, kNoPoint, {-1, -1}, 3},
        {CGPPath::kLine, kUnset, kUnset, kNoBox, kUnset, kUnset, kNoPoint, kNoPoint, {-1, -1}, 0},
    };
    EXPECT_EQ(ReadAll(EveryCommand()), expected);
}

TEST(CGPPathIteratorTest, AnEmptyPathIsAtItsEndAtOnce)
{
    CGPPath path;
    CGPPathIterator it(path);
    EXPECT_TRUE(it.IsEmpty());
    EXPECT_TRUE(it.IsEnd());
    it.First();
    EXPECT_TRUE(it.IsEnd());
    EXPECT_EQ(it.GetCommand(), 0);
    int x = kUnset;
    int y = kUnset;
    EXPECT_FALSE(it.GetPoint(&x, &y));
    EXPECT_EQ(x, kUnset);
}

TEST(CGPPathIteratorTest, StartsBeforeTheFirstSegment)
{
    CGPPath path;
    path.MoveTo(4, 5);
    CGPPathIterator it(path);
    EXPECT_FALSE(it.IsEmpty());
    // At its end although the path has a segment: a loop that tests IsEnd without calling First
    // beforehand would visit nothing.
    EXPECT_TRUE(it.IsEnd());
    it.Next();
    EXPECT_EQ(it.GetCommand(), CGPPath::kMove);
    it.Next();
    EXPECT_TRUE(it.IsEnd());
}

// Extra values belong to flagged arcs, pies and chords only.
TEST(CGPPathIteratorTest, ExtraValuesOnlyForFlaggedSweeps)
{
    CGPPath path;
    Access::AddSweep(path, CGPPath::kChord, {0, 0}, {4, 4}, 1.0f, 2.0f);
    // The ellipse carries the flag but is not a sweep, and the arc after it is a sweep without the
    // flag; both must leave the angles at -1.
    Access::AddSweep(path, CGPPath::kEllipse, {0, 0}, {4, 4}, 1.0f, 2.0f);
    Access::Add(path, CGPPath::kArc, {{0, 0}, {4, 4}, {4, 2}, {0, 2}});
    std::vector<Reading> readings = ReadAll(path);
    ASSERT_EQ(readings.size(), 3u);
    EXPECT_EQ(readings[0].angles[1], 2.0f);
    EXPECT_EQ(readings[1].angles[0], -1.0f);
    EXPECT_EQ(readings[2].angles[0], -1.0f);
}

TEST(CGPPathIteratorTest, CopiesKeepEverySegment)
{
    CGPPath path = EveryCommand();
    CGPPath copy;
    // Gives the target a segment of its own, which the assignment must replace rather than keep in
    // front of the copied ones.
    copy.MoveTo(7, 7);
    copy = path;
    EXPECT_EQ(ReadAll(copy), ReadAll(path));
    CGPPath& self = copy;
    // Self-assignment: clearing the target before reading the source would lose every segment
    // here.
    copy = self;
    EXPECT_EQ(ReadAll(copy), ReadAll(path));
}

// Which getters answer for the current segment; a getter that answers false must leave
// its out-parameters as they were.
struct Answers
{
    bool point, box, corner, arc, extra;
    bool operator==(const Answers&) const = default;
};

Answers Ask(CGPPathIterator& it)
{
    int x = kUnset;
    int y = kUnset;
    int width = kUnset;
    int height = kUnset;
    CGPRect box = kNoBox;
    CGPPoint start = kNoPoint;
    CGPPoint end = kNoPoint;
    float angles[2] = {-1.0f, -1.0f};
    // Braces evaluate their items from left to right, and each getter has its own variables, so
    // one answer cannot hide what another wrote.
    Answers answers{it.GetPoint(&x, &y), it.GetBox(&box), it.GetCornerSize(&width, &height),
                    it.GetArcPoints(&start, &end), it.GetExtraValues(&angles[0], &angles[1])};
    // Each line fails just when a getter answered false and still changed its first output.
    EXPECT_TRUE(answers.point || x == kUnset);
    EXPECT_TRUE(answers.box || box == kNoBox);
    EXPECT_TRUE(answers.corner || width == kUnset);
    EXPECT_TRUE(answers.arc || start == kNoPoint);
    EXPECT_TRUE(answers.extra || angles[0] == -1.0f);
    return answers;
}

// Which getters answer for a segment of n points; extra values need a flagged sweep.
TEST(CGPPathIteratorTest, GettersAnswerWithinTheirLimits)
{
    struct Case
    {
        const char* name;
        int points;
        Answers expected;
    };
    const Case cases[] = {
        {"no point", 0, {false, false, false, false, false}},
        {"one point", 1, {true, false, false, false, false}},
        {"two points", 2, {true, true, false, false, false}},
        {"three points", 3, {true, true, true, false, false}},
        {"four points", 4, {true, true, true, true, false}},
    };
    const CGPPoint all[] = {{1, 2}, {3, 4}, {5, 6}, {7, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGPPath path;
        // Passes the first c.points entries of the array. The arc is not flagged, so extra values
        // are refused even with four points.
        Access::Add(path, CGPPath::kArc, all, c.points);
        CGPPathIterator it(path);
        it.First();
        EXPECT_EQ(Ask(it), c.expected);
    }
}

// Past the last segment the iterator stands on the sentinel: command 0, no points.
TEST(CGPPathIteratorTest, TheSentinelAnswersNothing)
{
    CGPPath path = EveryCommand();
    CGPPathIterator it(path);
    for (it.First(); !it.IsEnd(); it.Next()) {
    }
    EXPECT_EQ(it.GetCommand(), 0);
    EXPECT_EQ(Ask(it), (Answers{false, false, false, false, false}));
    CGPPointArray points;
    // GetPoints succeeds on the sentinel with an empty result, so this earlier point must be gone
    // afterwards.
    points.Add(9, 9);
    EXPECT_TRUE(it.GetPoints(&points));
    int count = -1;
    EXPECT_EQ(points.GetData(count), nullptr);
    EXPECT_EQ(count, 0);
    EXPECT_FALSE(it.GetPoints(nullptr));
    EXPECT_FALSE(it.GetPoint(nullptr, nullptr));
    // Next from the sentinel starts over, as the ring goes.
    it.Next();
    EXPECT_EQ(it.GetCommand(), CGPPath::kMove);
}

TEST(CGPPathIteratorTest, ReleaseFreesAHeapIterator)
{
    CGPPath path = EveryCommand();
    IGPPathIterator* it = new CGPPathIterator(path);
    it->First();
    EXPECT_EQ(it->GetCommand(), CGPPath::kMove);
    // The iterator gives itself up here, so the pointer must not be used or deleted afterwards.
    it->Release();
}

} // namespace

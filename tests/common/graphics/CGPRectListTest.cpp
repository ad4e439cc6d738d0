/*
 * Exercises a linked list of rectangles that refuses duplicates when adding and carries stored
 * bounds, which can differ from what its nodes cover. Fixed cases first pin down the order, count
 * and bounds after the operations, including at the limits of int. Random runs then apply the same
 * operations to the list and to a plain model, either a grid of pixels or a std::list walked from
 * end to end, and compare the two after the steps. The generators have fixed seeds, so a failure
 * repeats with the same standard library.
 */
#include "common/graphics/CGPRectList.h"
#include "common/graphics/CGPEdge.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <iterator>
#include <list>
#include <random>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "common/support/GPTestPrint.h"

namespace {

// Compares left, then top, right and bottom. As all four fields take part, only identical
// rectangles tie, and sorting gives one definite sequence.
bool RectLess(const CGPRect& a, const CGPRect& b)
{
    return std::tie(a.left, a.top, a.right, a.bottom) < std::tie(b.left, b.top, b.right, b.bottom);
}

// The rectangles from head to tail.
std::vector<CGPRect> InOrder(const CGPRectList& list)
{
    // Follows the next pointers to null and never asks GetCount, so tests can check the count
    // against the nodes really linked.
    std::vector<CGPRect> rects;
    for (const CGPRectList::Node* node = list.GetHead(); node != nullptr; node = node->next)
        rects.push_back(node->rect);
    return rects;
}

// For results whose order is not part of the check, such as the pieces a subtraction leaves.
std::vector<CGPRect> Sorted(const CGPRectList& list)
{
    std::vector<CGPRect> rects = InOrder(list);
    std::sort(rects.begin(), rects.end(), RectLess);
    return rects;
}

// Adds through AddRect, so the stored bounds grow too. New nodes go to the head, so InOrder
// returns the arguments in reverse.
CGPRectList ListOf(std::initializer_list<CGPRect> rects)
{
    CGPRectList list;
    for (const CGPRect& r : rects)
        list.AddRect(r);
    return list;
}

TEST(CGPRectListTest, ConstructionAndSingle)
{
    CGPRectList empty;
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(empty.GetHead(), nullptr);
    EXPECT_EQ(empty.GetLast(), nullptr);

    CGPRectList one(CGPRect(1, 2, 3, 4));
    EXPECT_EQ(InOrder(one), std::vector<CGPRect>{CGPRect(1, 2, 3, 4)});
    EXPECT_EQ(one.GetStoredBounds(), CGPRect(1, 2, 3, 4));

    CGPRectList list = ListOf({{0, 0, 5, 5}, {10, 10, 20, 20}});
    // Replaces both the two nodes and their bounds (0, 0, 20, 20); nothing of the old content may
    // remain.
    list.SetSingle(CGPRect(7, 7, 8, 8));
    EXPECT_EQ(InOrder(list), std::vector<CGPRect>{CGPRect(7, 7, 8, 8)});
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetStoredBounds(), CGPRect(7, 7, 8, 8));
}

TEST(CGPRectListTest, AddingKeepsRectanglesUnique)
{
    CGPRectList list;
    list.AddUnique(CGPRect(0, 0, 10, 10));
    list.AddUnique(CGPRect(20, 0, 30, 10));
    // A refused duplicate is not moved to the head either: the older node stays last.
    list.AddUnique(CGPRect(0, 0, 10, 10));
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(InOrder(list), (std::vector<CGPRect>{{20, 0, 30, 10}, {0, 0, 10, 10}}));
    EXPECT_EQ(list.GetLast()->rect, CGPRect(0, 0, 10, 10));
    EXPECT_TRUE(list.GetStoredBounds().IsNull()); // AddUnique leaves the bounds alone

    // The last two arguments are width and height: 5 + 10 = 15 and 6 + 20 = 26. Like AddUnique,
    // Add leaves the stored bounds alone, which is why they are just (0, 0, 10, 10) after the
    // AddRect below.
    list.Add(5, 6, 10, 20);
    EXPECT_EQ(list.GetHead()->rect, CGPRect(5, 6, 15, 26));
    list.AddRect(CGPRect(0, 0, 10, 10)); // a duplicate still grows the bounds
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetStoredBounds(), CGPRect(0, 0, 10, 10));
    list.AddRect(CGPRect(-5, 0, 1, 1));
    EXPECT_EQ(list.GetStoredBounds(), CGPRect(-5, 0, 10, 10));

    // The list holds four rectangles here, so the call does nothing; after RemoveAll the same call
    // sets both the rectangle and the bounds.
    list.SetIfEmpty(CGPRect(100, 100, 200, 200));
    EXPECT_EQ(list.GetCount(), 4);
    list.RemoveAll();
    EXPECT_TRUE(list.GetStoredBounds().IsNull());
    list.SetIfEmpty(CGPRect(100, 100, 200, 200));
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetStoredBounds(), CGPRect(100, 100, 200, 200));
}

TEST(CGPRectListTest, AppendOffsetMovesBack)
{
    CGPRectList source = ListOf({{0, 0, 10, 10}, {20, 0, 30, 10}});
    CGPRectList list;
    list.AddUnique(CGPRect(-5, -5, 5, 5));
    // The offset is subtracted: (0, 0, 10, 10) becomes (-5, -5, 5, 5). The bounds were null until
    // now, and they come to cover the refused duplicate as well as the new node.
    list.AppendOffset(source, 5, 5);
    EXPECT_EQ(list.GetCount(), 2); // (-5,-5,5,5) was already there
    EXPECT_EQ(Sorted(list), (std::vector<CGPRect>{{-5, -5, 5, 5}, {15, -5, 25, 5}}));
    EXPECT_EQ(list.GetStoredBounds(), CGPRect(-5, -5, 25, 5));

    // The nodes added on the way must not be visited again: top goes from -5 to -105, while a
    // second move would take it to -205.
    list.AppendOffset(list, 0, 100); // onto itself: each node moved once
    EXPECT_EQ(list.GetCount(), 4);
    EXPECT_EQ(list.GetStoredBounds(), CGPRect(-5, -105, 25, 5));
}

TEST(CGPRectListTest, CopiesRecomputeBoundsAndReverseOrder)
{
    CGPRectList source;
    source.AddUnique(CGPRect(0, 0, 1, 1));
    source.AddUnique(CGPRect(5, 5, 6, 6));
    // Only this call grows the stored bounds, to (9, 9, 10, 10). The copy's (0, 0, 10, 10) must
    // therefore come from the nodes themselves.
    source.AddRect(CGPRect(9, 9, 10, 10));
    CGPRectList copy(source);
    EXPECT_EQ(InOrder(copy), (std::vector<CGPRect>{{0, 0, 1, 1}, {5, 5, 6, 6}, {9, 9, 10, 10}}));
    EXPECT_EQ(copy.GetStoredBounds(), CGPRect(0, 0, 10, 10));
    CGPRectList assigned = ListOf({{50, 50, 60, 60}});
    assigned = source;
    EXPECT_EQ(InOrder(assigned), InOrder(copy));
    const CGPRectList& self = assigned;
    // Self-assignment has to be left out of the copying, since one more copy would reverse the
    // order.
    assigned = self;
    EXPECT_EQ(InOrder(assigned), InOrder(copy));
}

// Unlike the copy constructor, an exact copy keeps the order and the stored bounds, even
// stale ones.
TEST(CGPRectListTest, CopyExactlyKeepsOrderCountAndStoredBounds)
{
    CGPRectList source = ListOf({{0, 0, 10, 10}, {20, 0, 30, 10}, {40, 0, 50, 10}});
    source.Subtract(CGPRect(20, 0, 30, 10)); // the stored bounds stay (0, 0, 50, 10)
    CGPRectList copy = ListOf({{7, 7, 8, 8}});
    ASSERT_TRUE(copy.CopyExactly(source));
    EXPECT_EQ(InOrder(copy), InOrder(source));
    EXPECT_EQ(InOrder(copy), (std::vector<CGPRect>{{40, 0, 50, 10}, {0, 0, 10, 10}}));
    EXPECT_EQ(copy.GetCount(), 2);
    EXPECT_EQ(copy.GetStoredBounds(), CGPRect(0, 0, 50, 10));
    // Copying onto itself must not clear the list before reading it.
    ASSERT_TRUE(copy.CopyExactly(copy));
    EXPECT_EQ(InOrder(copy), InOrder(source));
    ASSERT_TRUE(copy.CopyExactly(CGPRectList()));
    EXPECT_TRUE(copy.IsEmpty());
    EXPECT_TRUE(copy.GetStoredBounds().IsNull());

    // A copy of a large list still refuses duplicates.
    CGPRectList large;
    for (int i = 0; i < 40; ++i)
        large.AddRect(CGPRect(i, 0, i + 1, 1));
    ASSERT_TRUE(copy.CopyExactly(large));
    // Equals the rectangle made for i = 7. Refusing it shows that the duplicate search works on
    // the copied nodes, not just on those added one by one.
    copy.AddUnique(CGPRect(7, 0, 8, 1));
    EXPECT_EQ(copy.GetCount(), 40);
    EXPECT_EQ(InOrder(copy), InOrder(large));
}

TEST(CGPRectListTest, ScaleScalesTheStoredBoundsAndEveryRectangleInPlace)
{
    CGPRectList list = ListOf({{0, 0, 10, 10}, {20, 0, 30, 10}});
    list.Subtract(CGPRect(0, 0, 10, 10)); // the stored bounds stay (0, 0, 30, 10)
    list.AddUnique(CGPRect(10, 20, 12, 24));
    // The last two arguments are the fixed point. With x' = 10 + (x - 10) * 2 and y' = 10 + (y -
    // 10) * 0.5, the rectangle (20, 0, 30, 10) becomes (30, 5, 50, 10). The stale bounds go
    // through the same formula, so their left edge 0 becomes -10.
    list.Scale(2.0f, 0.5f, 10, 10);
    EXPECT_EQ(InOrder(list), (std::vector<CGPRect>{{10, 15, 14, 17}, {30, 5, 50, 10}}));
    EXPECT_EQ(list.GetStoredBounds(), CGPRect(-10, 5, 50, 10));
    EXPECT_EQ(list.GetCount(), 2);

    // Rectangles that become equal are all kept; the duplicate test still holds after.
    CGPRectList large;
    for (int i = 0; i < 40; ++i)
        large.AddRect(CGPRect(i, 0, i + 1, 1));
    // The largest coordinate, 40, scales to 0.4, so the left and right edges all become 0 and the
    // forty rectangles equal (0, 0, 0, 1). The duplicate search must know these new values, or the
    // AddUnique below would make 41.
    large.Scale(0.01f, 1.0f, 0, 0);
    EXPECT_EQ(large.GetCount(), 40);
    large.AddUnique(CGPRect(0, 0, 0, 1));
    EXPECT_EQ(large.GetCount(), 40);
    EXPECT_EQ(large.GetStoredBounds(), CGPRect(0, 0, 0, 1));
}

TEST(CGPRectListTest, Queries)
{
    CGPRectList list = ListOf({{0, 0, 10, 10}, {20, 0, 30, 10}});
    list.AddUnique(CGPRect(100, 100, 110, 110));
    CGPRect bounds;
    // GetBounds works from the nodes and so includes the third rectangle, which AddUnique kept out
    // of the stored bounds.
    list.GetBounds(bounds);
    EXPECT_EQ(bounds, CGPRect(0, 0, 110, 110));
    EXPECT_EQ(list.GetStoredBounds(), CGPRect(0, 0, 30, 10));

    struct PointCase
    {
        const char* name;
        int x, y;
        bool inside;
    };
    // Left and top edges belong to a rectangle, right and bottom ones do not: x = 20 is inside
    // (20, 0, 30, 10), x = 10 is outside (0, 0, 10, 10).
    const PointCase points[] = {
        {"inside", 5, 5, true},     {"right edge", 10, 5, false}, {"bottom edge", 5, 10, false},
        {"left edge", 20, 5, true}, {"gap", 15, 5, false},        {"third", 109, 109, true},
    };
    for (const PointCase& c : points) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(list.PtInList(c.x, c.y), c.inside);
    }

    EXPECT_TRUE(list.Overlaps(CGPRect(10, 10, 15, 15))); // touching counts
    EXPECT_FALSE(list.Overlaps(CGPRect(11, 11, 15, 15)));
    CGPRect out(1, 1, 1, 1);
    // The result joins whole rectangles, not their common parts. The area reaches into the first
    // one and only touches the second at x = 20, yet both count.
    EXPECT_TRUE(list.GetOverlapBounds(CGPRect(5, 5, 20, 8), out));
    EXPECT_EQ(out, CGPRect(0, 0, 30, 10));
    // Reset to a known value, because a query that finds nothing must leave the output as it was.
    out.Set(1, 1, 1, 1);
    EXPECT_FALSE(list.GetOverlapBounds(CGPRect(50, 50, 60, 60), out));
    EXPECT_EQ(out, CGPRect(1, 1, 1, 1));

    CGPRectList empty;
    empty.GetBounds(out);
    EXPECT_TRUE(out.IsNull());
}

TEST(CGPRectListTest, OffsetClipAndRemoveAbove)
{
    CGPRectList list = ListOf({{0, 0, 10, 10}, {20, 0, 30, 10}, {0, 20, 10, 30}});
    list.Offset(5, -5);
    EXPECT_EQ(Sorted(list), (std::vector<CGPRect>{{5, -5, 15, 5}, {5, 15, 15, 25}, {25, -5, 35, 5}}));
    EXPECT_EQ(list.GetStoredBounds(), CGPRect(5, -5, 35, 25));

    // The stored bounds are cut like the nodes: (5, -5, 35, 25) becomes (10, 0, 30, 20). They are
    // not recomputed from what is left.
    list.Clip(CGPRect(10, 0, 30, 20));
    EXPECT_EQ(Sorted(list), (std::vector<CGPRect>{{10, 0, 15, 5}, {10, 15, 15, 20}, {25, 0, 30, 5}}));
    EXPECT_EQ(list.GetStoredBounds(), CGPRect(10, 0, 30, 20));
    EXPECT_EQ(list.GetCount(), 3);

    // Goes by the bottom edge: the two rectangles ending at 5 are dropped and the one ending at 20
    // stays, although it starts below 6 as well.
    list.RemoveAbove(6);
    EXPECT_EQ(InOrder(list), std::vector<CGPRect>{CGPRect(10, 15, 15, 20)});
    EXPECT_EQ(list.GetCount(), 1);

    list.Clip(CGPRect(15, 0, 40, 40)); // touches only: nothing is left
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetCount(), 0);

    CGPRectList missed = ListOf({{0, 0, 10, 10}});
    missed.Clip(CGPRect(50, 50, 60, 60));
    EXPECT_TRUE(missed.IsEmpty());
    EXPECT_TRUE(missed.GetStoredBounds().IsNull());
}

struct SubtractCase
{
    const char* name;
    std::vector<CGPRect> added; // by AddUnique, in order
    CGPRect subtracted;
    // In any order, as the test sorts both sides. The number of pieces does count, since it is
    // compared with GetCount.
    std::vector<CGPRect> expected;
};

TEST(CGPRectListTest, Subtract)
{
    // Left and right strips take the full height, and the top and bottom pieces only the width
    // between them. In the "hole" case that gives (0, 0, 10, 30) and (20, 0, 30, 30) at the sides,
    // then (10, 0, 20, 10) and (10, 20, 20, 30). The cases with INT_MIN and INT_MAX need plain
    // comparisons of edges, as a width of that size does not fit an int.
    const SubtractCase cases[] = {
        {"corner", {{0, 0, 100, 100}}, {0, 0, 10, 10}, {{0, 10, 10, 100}, {10, 0, 100, 100}}},
        {"covering", {{0, 0, 100, 100}}, {-1, -1, 101, 101}, {}},
        {"exactly", {{0, 0, 100, 100}}, {0, 0, 100, 100}, {}},
        {"touching only", {{0, 0, 100, 100}}, {100, 0, 200, 100}, {{0, 0, 100, 100}}},
        {"one of two",
         {{0, 0, 100, 100}, {200, 0, 300, 100}},
         {0, 0, 50, 100},
         {{50, 0, 100, 100}, {200, 0, 300, 100}}},
        {"hole",
         {{0, 0, 30, 30}},
         {10, 10, 20, 20},
         {{0, 0, 10, 30}, {10, 0, 20, 10}, {10, 20, 20, 30}, {20, 0, 30, 30}}},
        // A piece of the subtracted rectangle that started at a freed node was lost once.
        {"across freed nodes", {{20, 0, 30, 10}, {0, 0, 10, 10}, {10, 0, 20, 10}}, {0, 0, 30, 10}, {}},
        {"across split nodes",
         {{0, 0, 10, 10}, {0, 10, 10, 20}},
         {5, 5, 15, 15},
         {{0, 0, 5, 10}, {0, 10, 5, 20}, {5, 0, 10, 5}, {5, 15, 10, 20}}},
        {"inverted subtracts nothing", {{0, 0, 10, 10}}, {10, 10, 0, 0}, {{0, 0, 10, 10}}},
        {"everything", {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}}, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {}},
        {"middle of everything",
         {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}},
         {0, 0, 1, 1},
         {{INT_MIN, INT_MIN, 0, INT_MAX},
          {0, INT_MIN, 1, 0},
          {0, 1, 1, INT_MAX},
          {1, INT_MIN, INT_MAX, INT_MAX}}},
    };
    for (const SubtractCase& c : cases) {
        SCOPED_TRACE(c.name);
        CGPRectList list;
        for (const CGPRect& r : c.added)
            list.AddUnique(r);
        list.Subtract(c.subtracted);
        std::vector<CGPRect> expected = c.expected;
        std::sort(expected.begin(), expected.end(), RectLess);
        EXPECT_EQ(Sorted(list), expected);
        EXPECT_EQ(list.GetCount(), static_cast<int>(expected.size()));
        EXPECT_EQ(list.IsEmpty(), expected.empty());
    }
}

TEST(CGPRectListTest, SubtractKeepsStoredBounds)
{
    CGPRectList list = ListOf({{0, 0, 100, 100}});
    // The bounds stay even when the last node goes, so an empty list can have stored bounds that
    // are not null.
    list.Subtract(CGPRect(0, 0, 100, 100));
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetStoredBounds(), CGPRect(0, 0, 100, 100));
}

TEST(CGPRectListTest, SubtractInnerLeavesTheFrame)
{
    CGPRectList list;
    // An empty list first receives the outer rectangle, then loses the part inside the edges, (10,
    // 10, 90, 90), which leaves four strips.
    list.SubtractInner(CGPRect(0, 0, 100, 100), CGPEdge(10, 10, 10, 10));
    EXPECT_EQ(Sorted(list),
              (std::vector<CGPRect>{{0, 0, 10, 100}, {10, 0, 90, 10}, {10, 90, 90, 100}, {90, 0, 100, 100}}));
    EXPECT_EQ(list.GetStoredBounds(), CGPRect(0, 0, 100, 100));

    // On a list that has rectangles the outer one is not added.
    CGPRectList other = ListOf({{0, 0, 50, 50}});
    // Only (10, 10, 90, 90) is taken away here, so (0, 0, 50, 50) keeps its left and top strips.
    other.SubtractInner(CGPRect(0, 0, 100, 100), CGPEdge(10, 10, 10, 10));
    EXPECT_EQ(Sorted(other), (std::vector<CGPRect>{{0, 0, 10, 50}, {10, 0, 50, 10}}));
}

// note [pixel model]
// A region on a small grid as a set of pixels; the list must cover exactly the same
// pixels, right and bottom edges excluded.
constexpr int kGrid = 24;

struct PixelModel
{
    // Indexed by row, then column, and all false at the start, like an empty list.
    bool pixels[kGrid][kGrid] = {};

    void Paint(const CGPRect& r, bool value)
    {
        // Limiting the loops to the grid lets rectangles reach past it. An empty or inverted
        // rectangle paints nothing.
        for (int y = std::max(r.top, 0); y < std::min(r.bottom, kGrid); ++y) {
            for (int x = std::max(r.left, 0); x < std::min(r.right, kGrid); ++x)
                pixels[y][x] = value;
        }
    }
};

void ExpectSameRegion(const CGPRectList& list, const PixelModel& model)
{
    // ASSERT_EQ only leaves this function, so the looping tests wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop at the first wrong step.
    for (int y = 0; y < kGrid; ++y) {
        for (int x = 0; x < kGrid; ++x)
            ASSERT_EQ(list.PtInList(x, y), model.pixels[y][x]) << "pixel " << x << "," << y;
    }
    ASSERT_EQ(list.GetCount(), static_cast<int>(InOrder(list).size()));
}

// Tests each pair once. Rectangles that share just an edge count as disjoint, since their common
// part has no area.
bool Disjoint(const CGPRectList& list)
{
    std::vector<CGPRect> rects = InOrder(list);
    for (size_t i = 0; i < rects.size(); ++i) {
        for (size_t j = i + 1; j < rects.size(); ++j) {
            CGPRect overlap = rects[i];
            overlap.Intersect(rects[j]);
            if (overlap.left < overlap.right && overlap.top < overlap.bottom)
                return false;
        }
    }
    return true;
}

CGPRect RandomRect(std::mt19937& random)
{
    std::uniform_int_distribution<int> coordinate(-2, kGrid + 2);
    // Separate statements fix the order of the draws; inside one argument list the compiler could
    // choose it, and the same seed could give other rectangles.
    int x1 = coordinate(random);
    int x2 = coordinate(random);
    int y1 = coordinate(random);
    int y2 = coordinate(random);
    // Sorting the coordinates rules out inverted rectangles, but equal draws still give empty
    // ones. They range from -2 to 26, so some cross the grid's edges.
    return CGPRect(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
}

TEST(CGPRectListTest, SubtractMatchesPixelModelOnTheFreedNodeCase)
{
    CGPRectList list;
    PixelModel model;
    for (const CGPRect& r : {CGPRect(20, 0, 30, 10), CGPRect(0, 0, 10, 10), CGPRect(10, 0, 20, 10)}) {
        list.AddUnique(r);
        model.Paint(r, true);
    }
    list.Subtract(CGPRect(0, 0, 30, 10));
    model.Paint(CGPRect(0, 0, 30, 10), false);
    ExpectSameRegion(list, model);
}

// A region built the way windows collect dirty areas: each new area is first subtracted,
// then added, so the list stays disjoint; interleaved subtracts must match the model.
TEST(CGPRectListTest, SubtractMatchesPixelModelOnDisjointLists)
{
    std::mt19937 random(1234);
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        CGPRectList list;
        PixelModel model;
        for (int step = 0; step < 30; ++step) {
            CGPRect r = RandomRect(random);
            // About two steps in three add an area, the others only erase.
            if (random() % 3 != 0) {
                list.Subtract(r);
                // An empty area would become a node that covers no pixel.
                if (!r.IsEmpty())
                    list.AddUnique(r);
                model.Paint(r, true);
            } else {
                list.Subtract(r);
                model.Paint(r, false);
            }
            ASSERT_NO_FATAL_FAILURE(ExpectSameRegion(list, model));
            ASSERT_TRUE(Disjoint(list));
        }
    }
}

TEST(CGPRectListTest, SubtractMatchesPixelModelOnOverlappingLists)
{
    std::mt19937 random(99);
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        CGPRectList list;
        PixelModel model;
        for (int step = 0; step < 30; ++step) {
            CGPRect r = RandomRect(random);
            // Areas are added here without being subtracted first, so several nodes can cover one
            // pixel. It goes dark only if Subtract cuts every one of them.
            bool add = random() % 2 != 0;
            if (add)
                list.AddRect(r);
            else
                list.Subtract(r);
            model.Paint(r, add);
            ASSERT_NO_FATAL_FAILURE(ExpectSameRegion(list, model));
        }
    }
}

// Large lists find duplicates through an index; it must agree with a walk over the nodes
// whatever moved, split, clipped or freed them.
TEST(CGPRectListTest, LargeListsRefuseExactlyTheDuplicates)
{
    std::mt19937 random(7);
    // With 41 values for x and for y and sizes from 1 to 3, there are 41 * 41 * 9 = 15129 possible
    // rectangles against some 17000 adds, so repeats turn up often.
    std::uniform_int_distribution<int> small(0, 40);
    CGPRectList list;
    for (int step = 0; step < 20000; ++step) {
        int action = static_cast<int>(random() % 100);
        if (action < 85) {
            int x = small(random);
            int y = small(random);
            CGPRect r(x, y, x + 1 + small(random) % 3, y + 1 + small(random) % 3);
            // Taken before the add, so the plain search decides independently whether the count
            // may grow by one.
            std::vector<CGPRect> before = InOrder(list);
            bool present = std::find(before.begin(), before.end(), r) != before.end();
            list.AddUnique(r);
            ASSERT_EQ(list.GetCount(), static_cast<int>(before.size()) + (present ? 0 : 1)) << step;
        } else if (action < 95) {
            list.Subtract(RandomRect(random));
        } else if (action < 97) {
            // Gives -1, 0 or 1. The cast comes before the subtraction because the generator is
            // unsigned and 0 - 1 would wrap.
            list.Offset(static_cast<int>(random() % 3) - 1, 0);
        } else if (action < 99) {
            list.RemoveAbove(small(random));
        } else {
            list.Clip(CGPRect(0, 0, 30, 30));
        }
        ASSERT_EQ(list.GetCount(), static_cast<int>(InOrder(list).size()));
    }
}

TEST(CGPRectListTest, ExtremeRectanglesStayDefined)
{
    // The second rectangle is inverted. What is tested is mainly that the arithmetic stays defined
    // at the limits, so the checks are few: the counts, and one exact value.
    CGPRectList list = ListOf({{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {INT_MAX, INT_MAX, INT_MIN, INT_MIN}});
    list.Offset(INT_MAX, INT_MIN);
    EXPECT_EQ(list.GetCount(), 2);
    list.AppendOffset(list, INT_MIN, INT_MAX);
    // The sums saturate: INT_MAX + INT_MAX stays INT_MAX, and INT_MIN + INT_MIN stays INT_MIN.
    list.Add(INT_MAX, INT_MIN, INT_MAX, INT_MIN);
    EXPECT_EQ(InOrder(list).front(), CGPRect(INT_MAX, INT_MIN, INT_MAX, INT_MIN));
    list.SubtractInner(CGPRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX),
                       CGPEdge(INT_MIN, INT_MAX, INT_MIN, INT_MAX));
    list.Clip(CGPRect(INT_MIN, 0, 0, INT_MAX));
    CGPRect bounds;
    list.GetBounds(bounds);
    EXPECT_EQ(list.GetCount(), static_cast<int>(InOrder(list).size()));
}

// The list's operations spelled out as walks over a std::list, newest first: what every
// large list, which searches through its index, must do exactly, order included.
struct ListModel
{
    // Iterators into a std::list survive insertions and the erasing of other elements, which
    // Subtract relies on while it walks.
    std::list<CGPRect> rects;

    void AddUnique(const CGPRect& r)
    {
        if (std::find(rects.begin(), rects.end(), r) == rects.end())
            rects.push_front(r);
    }
    void Subtract(const CGPRect& s)
    {
        for (auto at = rects.begin(); at != rects.end();) {
            // Taken before the node can be erased. New pieces go to the front, behind the walk, so
            // they are not cut again in the same pass.
            auto next = std::next(at);
            const int left = std::max(at->left, s.left);
            const int right = std::min(at->right, s.right);
            const int top = std::max(at->top, s.top);
            const int bottom = std::min(at->bottom, s.bottom);
            // Touching edges give left == right or top == bottom and cut nothing. An inverted area
            // fails here too: (10, 10, 0, 0) against (0, 0, 10, 10) gives left 10 and right 0.
            if (left < right && top < bottom) {
                std::vector<CGPRect> pieces;
                // Shrinks as the side strips are taken off, so the pieces never overlap. The order
                // left, right, top, bottom matters, because the first piece found takes the node's
                // place.
                CGPRect rest = *at;
                if (rest.left < left) {
                    pieces.emplace_back(rest.left, rest.top, left, rest.bottom);
                    rest.left = left;
                }
                if (right < rest.right) {
                    pieces.emplace_back(right, rest.top, rest.right, rest.bottom);
                    rest.right = right;
                }
                if (rest.top < top)
                    pieces.emplace_back(rest.left, rest.top, rest.right, top);
                if (bottom < rest.bottom)
                    pieces.emplace_back(rest.left, bottom, rest.right, rest.bottom);
                // A fully covered node goes. Otherwise the first piece replaces it in position,
                // without a search for duplicates, and the others go to the front through
                // AddUnique.
                if (pieces.empty()) {
                    rects.erase(at);
                } else {
                    *at = pieces[0];
                    for (size_t i = 1; i < pieces.size(); ++i)
                        AddUnique(pieces[i]);
                }
            }
            at = next;
        }
    }
    bool OverlapBounds(const CGPRect& r, CGPRect& out) const
    {
        CGPRect bounds;
        bool found = false;
        for (const CGPRect& each : rects) {
            if (each.Overlaps(r)) {
                bounds.Union(each);
                found = true;
            }
        }
        // Written only on success, so the caller's value survives when nothing overlaps.
        if (found)
            out = bounds;
        return found;
    }
};

// Areas of every size the grids of the index hold, now and then an inverted one or one
// that spans the coordinate range, over a 300-pixel square.
CGPRect RandomArea(std::mt19937& random)
{
    const uint32_t pick = random() % 100;
    if (pick == 0)
        return CGPRect(INT_MIN, static_cast<int>(random() % 300), INT_MAX,
                       static_cast<int>(random() % 300) + 300);
    const int x = static_cast<int>(random() % 300) - 20;
    const int y = static_cast<int>(random() % 300) - 20;
    // Sizes stay below 40 for picks under 60, below 120 for picks under 90 and below 400 for the
    // rest, so small areas dominate.
    const int extent = pick < 60 ? 40 : pick < 90 ? 120 : 400;
    const int width = static_cast<int>(random() % extent);
    const int height = static_cast<int>(random() % extent);
    if (pick == 1)
        return CGPRect(x + width, y, x, y + height);
    return CGPRect(x, y, x + width, y + height);
}

// The pixels of the square the random areas fall in, one byte each.
struct PixelCanvas
{
    // The canvas covers -40 to 339 in both directions. Pixel (-40, -40) has index 0 and pixel (0,
    // 0) has index 40 * 380 + 40 = 15240.
    static constexpr int kFirst = -40;
    static constexpr int kSize = 380;
    std::vector<uint8_t> pixels = std::vector<uint8_t>(kSize * kSize, 0);

    void Paint(const CGPRect& r, bool value)
    {
        // Areas can reach far past the canvas, even to INT_MAX, so the limits are applied before
        // the loops and not pixel by pixel.
        for (int y = std::max(r.top, kFirst); y < std::min(r.bottom, kFirst + kSize); ++y) {
            for (int x = std::max(r.left, kFirst); x < std::min(r.right, kFirst + kSize); ++x)
                pixels[(y - kFirst) * kSize + (x - kFirst)] = value;
        }
    }
    void PaintAll(const std::list<CGPRect>& rects)
    {
        // Clears first, because the old pixels cannot tell which rectangles moved or went.
        std::fill(pixels.begin(), pixels.end(), 0);
        for (const CGPRect& r : rects)
            Paint(r, true);
    }
    // Does no range check, so x and y must lie between -40 and 339.
    bool At(int x, int y) const { return pixels[(y - kFirst) * kSize + (x - kFirst)] != 0; }
};

// Random invalidations, subtractions and queries on lists of hundreds of rectangles: the
// list must hold what the walking model holds, in its order, answer its queries, and cover
// the pixels that painting and erasing the areas leave.
TEST(CGPRectListTest, LargeListsAgreeWithTheWalkAndThePixels)
{
    std::mt19937 random(31);
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        CGPRectList list;
        ListModel model;
        PixelCanvas canvas;
        for (int step = 0; step < 1500; ++step) {
            const CGPRect area = RandomArea(random);
            const uint32_t action = random() % 100;
            // Of 100 actions, 55 replace an area, 10 add one on top of what is there, 30 erase,
            // and the last 5 move, drop or clip. The rare ones are those that need the canvas
            // repainted.
            if (action < 55) {
                list.Subtract(area);
                model.Subtract(area);
                // AddRect and AddUnique link the same nodes and differ only in the stored bounds,
                // which the model does not have.
                list.AddRect(area);
                model.AddUnique(area);
                canvas.Paint(area, true);
            } else if (action < 65) {
                list.AddUnique(area);
                model.AddUnique(area);
                canvas.Paint(area, true);
            } else if (action < 95) {
                list.Subtract(area);
                model.Subtract(area);
                canvas.Paint(area, false);
            } else if (action < 97) {
                const int dx = static_cast<int>(random() % 5) - 2;
                list.Offset(dx, -dx);
                for (CGPRect& r : model.rects)
                    r.Offset(dx, -dx);
                canvas.PaintAll(model.rects); // pixels come in from outside the canvas
            } else if (action < 99) {
                const int y = static_cast<int>(random() % 40);
                list.RemoveAbove(y);
                // The comparison is strict: a rectangle whose bottom equals y stays.
                model.rects.remove_if([y](const CGPRect& r) { return r.bottom < y; });
                canvas.PaintAll(model.rects); // whole rectangles go, whatever they overlap
            } else {
                const CGPRect clip(-10, -10, 290, 290);
                list.Clip(clip);
                // Clipping can make rectangles equal, and the model then keeps both: (-15, 0, 5,
                // 5) and (-12, 0, 5, 5) each become (-10, 0, 5, 5). The list must do the same.
                for (CGPRect& r : model.rects)
                    r.Intersect(clip);
                model.rects.remove_if([](const CGPRect& r) { return r.IsEmpty(); });
                canvas.PaintAll(model.rects);
            }
            // Compares the order too, so the list has to put split pieces exactly where the walk
            // puts them.
            ASSERT_EQ(InOrder(list), std::vector<CGPRect>(model.rects.begin(), model.rects.end())) << step;
            ASSERT_EQ(list.GetCount(), static_cast<int>(model.rects.size())) << step;
            const CGPRect probe = RandomArea(random);
            const int x = static_cast<int>(random() % 320) - 20;
            const int y = static_cast<int>(random() % 320) - 20;
            ASSERT_EQ(list.PtInList(x, y), canvas.At(x, y)) << step;
            // Both outputs start with the same values, so comparing them after a query without a
            // hit proves that the list left its output alone.
            CGPRect bounds(1, 2, 3, 4);
            CGPRect expected(1, 2, 3, 4);
            const bool overlapping = model.OverlapBounds(probe, expected);
            ASSERT_EQ(list.Overlaps(probe), overlapping) << step;
            ASSERT_EQ(list.GetOverlapBounds(probe, bounds), overlapping) << step;
            ASSERT_EQ(bounds, expected) << step;
            // The single random pixel above is cheap enough for each step. A sweep with a stride
            // of 3 makes 127 * 127 = 16129 queries, so it runs once in 100 steps.
            if (step % 100 == 0) {
                for (int py = PixelCanvas::kFirst; py < PixelCanvas::kFirst + PixelCanvas::kSize; py += 3) {
                    for (int px = PixelCanvas::kFirst; px < PixelCanvas::kFirst + PixelCanvas::kSize; px += 3)
                        ASSERT_EQ(list.PtInList(px, py), canvas.At(px, py))
                            << step << ": " << px << "," << py;
                }
            }
        }
    }
}

} // namespace

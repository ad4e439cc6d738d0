/*
 * Checks that a point array appends in order, replaces its content from a pointer and a count, and
 * keeps its own storage. The tests read the array through one helper that turns the raw pointer
 * and count into a vector, so whole contents compare in one expectation.
 */
#include "common/graphics/CGPPointArray.h"

#include <vector>

#include <gtest/gtest.h>

#include "common/support/GPTestPrint.h"

namespace {

std::vector<CGPPoint> Points(const CGPPointArray& array)
{
    // Starts at -1, so a GetData that returned null without setting the count would fail the check
    // below.
    int count = -1;
    const CGPPoint* points = array.GetData(count);
    EXPECT_EQ(count == 0, points == nullptr);
    return points != nullptr ? std::vector<CGPPoint>(points, points + count) : std::vector<CGPPoint>();
}

TEST(CGPPointArrayTest, AddAppendsAtTheEnd)
{
    CGPPointArray array;
    array.Add(1, 2);
    EXPECT_EQ(Points(array), (std::vector<CGPPoint>{{1, 2}}));
    array.Add(3, 4);
    array.Add(5, 6);
    EXPECT_EQ(Points(array), (std::vector<CGPPoint>{{1, 2}, {3, 4}, {5, 6}}));
}

TEST(CGPPointArrayTest, SetCopiesOrEmpties)
{
    const CGPPoint source[] = {{1, 1}, {2, 2}, {3, 3}};
    struct Case
    {
        const char* name;
        const CGPPoint* points;
        int count;
        std::vector<CGPPoint> expected;
    };
    const Case cases[] = {
        {"copy", source, 3, {{1, 1}, {2, 2}, {3, 3}}},
        {"prefix", source, 2, {{1, 1}, {2, 2}}},
        {"null", nullptr, 3, {}},
        {"zero", source, 0, {}},
        {"negative", source, -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGPPointArray array;
        // The point (9, 9) tells an emptied array from one that Set left alone.
        array.Add(9, 9);
        array.Set(c.points, c.count);
        EXPECT_EQ(Points(array), c.expected);
        EXPECT_EQ(Points(CGPPointArray(c.points, c.count)), c.expected);
    }
}

TEST(CGPPointArrayTest, SetFromItsOwnPoints)
{
    CGPPointArray array;
    array.Add(1, 2);
    array.Add(3, 4);
    int count = 0;
    const CGPPoint* own = array.GetData(count);
    // The source lies inside the array's own storage, so Set must not free or overwrite it before
    // (3, 4) is read.
    array.Set(own + 1, 1);
    EXPECT_EQ(Points(array), (std::vector<CGPPoint>{{3, 4}}));
}

TEST(CGPPointArrayTest, CopiesAreIndependent)
{
    CGPPointArray array;
    array.Add(1, 2);
    CGPPointArray copy(array);
    CGPPointArray assigned;
    assigned = array;
    const CGPPointArray& self = assigned;
    // Self-assignment through the reference must keep the point rather than clear it first.
    assigned = self;
    array.RemoveAll();
    EXPECT_EQ(Points(array), std::vector<CGPPoint>());
    EXPECT_EQ(Points(copy), (std::vector<CGPPoint>{{1, 2}}));
    EXPECT_EQ(Points(assigned), (std::vector<CGPPoint>{{1, 2}}));
}

} // namespace

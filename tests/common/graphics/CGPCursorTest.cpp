/*
 * Tests a cursor value that holds either a standard number or a counted object. Setting one gives
 * up the other, and the object is deleted when its last holder lets go. GPCountedProbe shows this
 * through GetCount and a flag set on deletion; the flag is declared first so that it outlives the
 * cursors.
 */
#include "common/graphics/CGPCursor.h"

#include <gtest/gtest.h>

#include "common/support/GPCountedProbe.h"

namespace {

TEST(CGPCursorTest, SetStandardClampsAndRefusesNegativeBytes)
{
    struct Case
    {
        const char* name;
        uint32_t number;
        uint32_t expected;
    };
    // Bit 7 decides before the upper limit does: 200 has it set and gives 0, while 127 does not
    // and is cut to 11.
    constexpr Case kCases[] = {
        {"arrow", 0, 0},
        {"hand", 10, 10},
        {"last", 11, 11},
        {"above the last", 12, 11},
        {"bit 7 set", 0x80, 0},
        {"large without bit 7", 0x7F, 11},
        {"200, bit 7 set", 200, 0},
        {"15", 15, 11},
        {"5", 5, 5},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CGPCursor cursor;
        cursor.SetStandard(c.number);
        EXPECT_TRUE(cursor.IsStandard());
        EXPECT_EQ(cursor.GetStandard(), c.expected);
        EXPECT_EQ(cursor.GetObject(), nullptr);
        EXPECT_EQ(cursor.IsNone(), c.expected == 0);
    }
}

TEST(CGPCursorTest, ObjectValueHoldsOneReferenceAndReadsAsNumberZero)
{
    bool deleted = false;
    auto* image = new GPCountedProbe(&deleted);
    {
        CGPCursor cursor(image);
        image->Release(); // the cursor holds the only reference now
        EXPECT_FALSE(cursor.IsStandard());
        EXPECT_FALSE(cursor.IsNone());
        EXPECT_EQ(cursor.GetObject(), image);
        EXPECT_EQ(cursor.GetStandard(), 0u);
        EXPECT_FALSE(deleted);
    }
    EXPECT_TRUE(deleted);
}

TEST(CGPCursorTest, CopiesAndAssignmentsAdjustReferences)
{
    bool deleted = false;
    auto* image = new GPCountedProbe(&deleted);
    CGPCursor first(image);
    image->Release();
    CGPCursor second(first);
    // The count runs 2 here, 1 after first takes a number, 2 with third, 1 after second is cleared
    // and 0 at the last assignment, after which image must not be used.
    EXPECT_EQ(image->GetCount(), 2);
    second.Assign(second); // self-assignment changes nothing
    EXPECT_EQ(image->GetCount(), 2);
    first.SetStandard(3);
    EXPECT_EQ(image->GetCount(), 1);
    CGPCursor third;
    third = second;
    second.Clear();
    EXPECT_TRUE(second.IsNone());
    EXPECT_FALSE(deleted);
    third = first; // takes the number and releases the last reference
    EXPECT_TRUE(deleted);
    EXPECT_EQ(third.GetStandard(), 3u);
}

TEST(CGPCursorTest, NullObjectGivesTheArrow)
{
    CGPCursor cursor(nullptr);
    EXPECT_TRUE(cursor.IsNone());
    EXPECT_TRUE(cursor.IsStandard());
}

} // namespace

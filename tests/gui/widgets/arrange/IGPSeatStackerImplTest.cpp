/*
 * Tests a stack of seat records that can carry a key and a second rectangle. Find searches from
 * the top down without removing anything, so the latest record under a key hides earlier ones. The
 * pops take records off in reverse order of pushing. Output arguments are written only when a
 * record is found.
 */
#include <gtest/gtest.h>

#include "gui/widgets/arrange/IGPSeatStackerImpl.h"

namespace {

// Makes the second word one more than the first, so a mix-up of the two shows in a test.
SeatStackRecord Record(int32_t x, int32_t y, uintptr_t word)
{
    SeatStackRecord record;
    record.origin = CGPPoint(x, y);
    record.rect = CGPRect(x, y, x + 10, y + 10);
    record.words[0] = word;
    record.words[1] = word + 1;
    return record;
}

TEST(IGPSeatStackerImplTest, KeyedRecordsAreFoundFromTheTop)
{
    IGPSeatStackerImpl stacker;
    // Keys are as wide as a pointer, so an address can serve as one beside small numbers.
    const auto seat = reinterpret_cast<uintptr_t>(&stacker);
    stacker.PushKeyed(5, Record(1, 1, 7), CGPRect(0, 0, 5, 5));
    stacker.Push(Record(2, 2, 8));
    stacker.PushKeyed(5, Record(3, 3, 9), CGPRect(1, 2, 3, 4));
    stacker.PushKeyed(seat, Record(4, 4, 10), CGPRect(9, 9, 9, 9));
    EXPECT_EQ(stacker.GetTopKey(), seat);
    CGPRect rect(-1, -1, -1, -1);
    // Passes over the two upper records, which have other keys, and stops at the later of the two
    // pushed under 5.
    SeatStackRecord* found = stacker.Find(5, &rect);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->origin, CGPPoint(3, 3));
    EXPECT_EQ(found->words[0], 9u);
    EXPECT_EQ(rect, CGPRect(1, 2, 3, 4));
    ASSERT_NE(stacker.Find(seat, nullptr), nullptr);
    EXPECT_EQ(stacker.Find(seat, nullptr)->words[1], 11u);
    // Key 0 finds the plain push, whose second rectangle is empty.
    ASSERT_NE(stacker.Find(0, &rect), nullptr);
    EXPECT_EQ(stacker.Find(0, &rect)->origin, CGPPoint(2, 2));
    EXPECT_EQ(rect, CGPRect());
    rect = CGPRect(-1, -1, -1, -1);
    EXPECT_EQ(stacker.Find(6, &rect), nullptr);
    // A failed search leaves the caller's rectangle as it was.
    EXPECT_EQ(rect, CGPRect(-1, -1, -1, -1));
}

TEST(IGPSeatStackerImplTest, PopsAnswerTheTopUntilEmpty)
{
    IGPSeatStackerImpl stacker;
    SeatStackRecord record = Record(-9, -9, 99);
    CGPRect rect(-1, -1, -1, -1);
    // An empty stack answers key 0 and leaves both outputs untouched; null outputs are accepted as
    // well.
    EXPECT_EQ(stacker.PopKeyed(&record, &rect), 0u);
    EXPECT_EQ(record.origin, CGPPoint(-9, -9));
    EXPECT_EQ(rect, CGPRect(-1, -1, -1, -1));
    EXPECT_FALSE(stacker.Pop(&record));
    EXPECT_EQ(stacker.PopKeyed(nullptr, nullptr), 0u);
    EXPECT_EQ(stacker.GetTopKey(), 0u);

    stacker.PushKeyed(5, Record(1, 1, 7), CGPRect(0, 0, 5, 5));
    stacker.Push(Record(2, 2, 8));
    EXPECT_TRUE(stacker.Pop(&record));
    EXPECT_EQ(record.origin, CGPPoint(2, 2));
    EXPECT_EQ(record.words[0], 8u);
    EXPECT_EQ(stacker.PopKeyed(&record, &rect), 5u);
    EXPECT_EQ(record.rect, CGPRect(1, 1, 11, 11));
    EXPECT_EQ(rect, CGPRect(0, 0, 5, 5));
    EXPECT_TRUE(stacker.IsEmpty());
}

TEST(IGPSeatStackerImplTest, OffsetAllMovesEveryOrigin)
{
    IGPSeatStackerImpl stacker;
    stacker.PushKeyed(1, Record(1, 1, 0), CGPRect());
    stacker.PushKeyed(2, Record(10, 20, 0), CGPRect());
    stacker.OffsetAll(3, 4);
    // 1 + 3 = 4 and 1 + 4 = 5; the record below the top moves along with the top one.
    EXPECT_EQ(stacker.Find(1, nullptr)->origin, CGPPoint(4, 5));
    EXPECT_EQ(stacker.Find(2, nullptr)->origin, CGPPoint(13, 24));
    // The rectangles stay where they were.
    EXPECT_EQ(stacker.Find(2, nullptr)->rect, CGPRect(10, 20, 20, 30));
}

} // namespace

/*
 * Tests a counted array whose element size is chosen when it is built. The tests pass a CVarArray
 * to the VarArray functions and then read m_count, m_capacity and m_buffer directly, so those
 * fields are part of the tested behaviour. Fill puts elements in, and Contents reads them out as
 * int64_t for comparison with a vector. Many tests run a table of cases, each on a new array. The
 * long random test keeps a vector and an expected capacity beside the array and compares them as
 * it goes.
 */
#include "common/containers/CVarArray.h"

#include <climits>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Width = CVarArray::Width;

// Reads through VarArrayGet rather than the buffer, so narrow elements arrive sign-extended: a
// stored byte 0xFF appears as -1. Stopping at m_count leaves reserved room out.
std::vector<int64_t> Contents(const CVarArray& array)
{
    std::vector<int64_t> values;
    for (int32_t i = 0; i < array.m_count; ++i)
        values.push_back(VarArrayGet(&array, i));
    return values;
}

void Fill(CVarArray& array, std::initializer_list<int64_t> values)
{
    // VarArrayAdd answers the new element's index, so a negative answer is a failure. A failed
    // ASSERT leaves only Fill; the calling test carries on with what was added so far.
    for (int64_t value : values)
        ASSERT_GE(VarArrayAdd(&array, value), 0);
}

// An element keeps as many low bytes as its width and is widened on reading, with its top bit as
// the sign. Short 0x8000 therefore reads as -32768, and int 0x1FFFFFFFF loses bit 32 and reads as
// -1.
TEST(CVarArrayTest, ReadsBackSignExtendedLowBytes)
{
    struct Case
    {
        const char* name;
        Width width;
        int64_t stored;
        int64_t expected;
    };
    const Case cases[] = {
        {"byte 0xFF", Width::Byte, 0xFF, -1},
        {"byte 0x7F", Width::Byte, 0x7F, 127},
        {"byte keeps the low byte", Width::Byte, 0x1234, 0x34},
        {"short 0x8000", Width::Short, 0x8000, -32768},
        {"short 0x7FFF", Width::Short, 0x7FFF, 32767},
        {"short keeps the low bytes", Width::Short, 0x12345678, 0x5678},
        {"int 0x80000000", Width::Int, 0x80000000LL, INT32_MIN},
        {"int keeps the low bytes", Width::Int, 0x1FFFFFFFFLL, -1},
        {"int64 whole", Width::Int64, static_cast<int64_t>(0x8000000000000001ULL),
         static_cast<int64_t>(0x8000000000000001ULL)},
        {"int64 positive", Width::Int64, 0x7FFFFFFF00000001LL, 0x7FFFFFFF00000001LL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CVarArray array(c.width);
        ASSERT_EQ(VarArrayAdd(&array, c.stored), 0);
        EXPECT_EQ(VarArrayGet(&array, 0), c.expected);
        ASSERT_TRUE(VarArraySet(&array, 0, c.stored));
        EXPECT_EQ(VarArrayGet(&array, 0), c.expected);
    }
}

TEST(CVarArrayTest, EightByteElementIsLowHalfFirst)
{
    CVarArray array(Width::Int64);
    ASSERT_EQ(VarArrayAdd(&array, 0x1122334455667788LL), 0);
    uint32_t halves[2];
    // Copying the raw bytes shows the layout itself, which VarArrayGet would hide: the low half
    // 0x55667788 comes first, as on a little-endian machine.
    std::memcpy(halves, array.m_buffer, sizeof halves);
    EXPECT_EQ(halves[0], 0x55667788u);
    EXPECT_EQ(halves[1], 0x11223344u);
}

TEST(CVarArrayTest, PointerElementsArePointerSized)
{
    CVarArray array(Width::Pointer);
    EXPECT_EQ(array.m_width, sizeof(void*));
    int target = 0;
    const auto address = reinterpret_cast<uintptr_t>(&target);
    ASSERT_EQ(VarArrayAdd(&array, static_cast<int64_t>(address)), 0);
    EXPECT_EQ(static_cast<uintptr_t>(VarArrayGet(&array, 0)), address);
}

// Wanted counts are totals, not additions, and round up to a multiple of 16: 100 gives 7 * 16 =
// 112. With 17 elements the capacity is already 32, so wanting 20 changes nothing, and wanting 0
// on an empty array succeeds with no capacity.
TEST(CVarArrayTest, ReserveGrowsInStepsOfSixteen)
{
    struct Case
    {
        const char* name;
        int32_t adds;
        int32_t wanted;
        int32_t capacity;
    };
    const Case cases[] = {
        {"100 on empty", 0, 100, 112}, {"exactly one step", 0, 16, 16}, {"nothing wanted", 0, 0, 0},
        {"already room", 17, 20, 32},  {"one past a step", 16, 17, 32}, {"17 adds", 17, 0, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CVarArray array(Width::Int);
        for (int32_t i = 0; i < c.adds; ++i)
            ASSERT_EQ(VarArrayAdd(&array, i), i);
        EXPECT_TRUE(VarArrayReserve(&array, c.wanted));
        EXPECT_EQ(array.m_capacity, c.capacity);
        EXPECT_EQ(array.m_count, c.adds);
        for (int32_t i = 0; i < c.adds; ++i)
            EXPECT_EQ(VarArrayGet(&array, i), i);
    }
}

// With room left the call changes nothing; when the count equals the capacity it doubles, starting
// from 16. For 64 elements the last call gives 128, where VarArrayReserve for 65 would stop at 80.
TEST(CVarArrayTest, ReserveOneMoreDoublesAFullArray)
{
    struct Case
    {
        const char* name;
        int32_t adds;
        int32_t capacity;
    };
    const Case cases[] = {
        {"empty", 0, 16},           {"room left", 5, 16},       {"one step full", 16, 32},
        {"two steps full", 32, 64}, {"doubled again", 64, 128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CVarArray array(Width::Int);
        for (int32_t i = 0; i < c.adds; ++i) {
            ASSERT_TRUE(VarArrayReserveOneMore(&array));
            ASSERT_EQ(VarArrayAdd(&array, i), i);
        }
        EXPECT_TRUE(VarArrayReserveOneMore(&array));
        EXPECT_EQ(array.m_capacity, c.capacity);
        EXPECT_EQ(array.m_count, c.adds);
        for (int32_t i = 0; i < c.adds; ++i)
            EXPECT_EQ(VarArrayGet(&array, i), i);
    }
    EXPECT_FALSE(VarArrayReserveOneMore(nullptr));
}

TEST(CVarArrayTest, GrowthZeroFillsTheNewRoom)
{
    CVarArray array(Width::Short);
    Fill(array, {-1, -1, -1});
    ASSERT_TRUE(VarArrayReserve(&array, 40));
    EXPECT_EQ(array.m_capacity, 48);
    // Three shorts of -1 fill bytes 0 to 5. Wanting 40 gives 48 elements, or 96 bytes, and bytes 6
    // to 95 must be zero.
    const std::vector<uint8_t> bytes(array.m_buffer, array.m_buffer + 48 * 2);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 6, bytes.end()),
              std::vector<uint8_t>(bytes.size() - 6, 0));

    // An emptied array grows into a fresh block: removed elements do not come back.
    while (array.m_count > 0)
        VarArrayRemoveAt(&array, 0);
    ASSERT_TRUE(VarArrayReserve(&array, 60));
    EXPECT_EQ(std::vector<uint8_t>(array.m_buffer, array.m_buffer + 64 * 2), std::vector<uint8_t>(64 * 2, 0));
}

// Reserving room and setting a count alike.
TEST(CVarArrayTest, ReserveBeyondTheAddressRangeFailsAndChangesNothing)
{
    struct Case
    {
        const char* name;
        Width width;
        int32_t wanted;
    };
    // INT32_MAX rounded up to a multiple of 16 is 2147483648, one past the largest int32_t.
    // INT32_MAX / 4 is 536870911, which rounds to 536870912; at 8 bytes each that is 4294967296
    // bytes, one more than the largest uint32_t.
    const Case cases[] = {
        {"byte count rounds past INT32_MAX", Width::Byte, INT32_MAX},
        {"element bytes overflow", Width::Int64, INT32_MAX / 4},
        {"largest count", Width::Int, INT32_MAX},
    };
    for (const Case& c : cases) {
        for (bool setCount : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (setCount ? ", set count" : ", reserve"));
            CVarArray array(c.width);
            Fill(array, {7, 8});
            // The block's address is kept because a refused growth must leave the old block in
            // place, not merely preserve its values.
            uint8_t* buffer = array.m_buffer;
            EXPECT_FALSE(setCount ? VarArraySetCount(&array, c.wanted) : VarArrayReserve(&array, c.wanted));
            EXPECT_EQ(array.m_buffer, buffer);
            EXPECT_EQ(array.m_capacity, 16);
            EXPECT_EQ(Contents(array), (std::vector<int64_t>{7, 8}));
        }
    }
}

// Position 3 in an array of three is an append and is accepted; 4 and the negative positions
// answer -1 and leave the elements alone.
TEST(CVarArrayTest, InsertAtAcceptsPositionsUpToCount)
{
    struct Case
    {
        const char* name;
        int32_t position;
        int32_t answer;
        std::vector<int64_t> expected;
    };
    const Case cases[] = {
        {"front", 0, 0, {9, 1, 2, 3}},   {"middle", 1, 1, {1, 9, 2, 3}},
        {"end", 3, 3, {1, 2, 3, 9}},     {"past the end", 4, -1, {1, 2, 3}},
        {"negative", -1, -1, {1, 2, 3}}, {"INT32_MIN", INT32_MIN, -1, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CVarArray array(Width::Int);
        Fill(array, {1, 2, 3});
        EXPECT_EQ(VarArrayInsertAt(&array, c.position, 9), c.answer);
        EXPECT_EQ(Contents(array), c.expected);
    }
}

TEST(CVarArrayTest, InsertAtGrowsAcrossSteps)
{
    CVarArray array(Width::Byte);
    std::vector<int64_t> expected;
    for (int i = 0; i < 40; ++i) {
        ASSERT_EQ(VarArrayInsertAt(&array, 0, i), 0);
        expected.insert(expected.begin(), i);
    }
    // Inserting into a full array adds one step, so 40 elements pass through 16, 32 and 48.
    // Doubling, as an append does, would have ended at 64.
    EXPECT_EQ(array.m_capacity, 48);
    EXPECT_EQ(Contents(array), expected);
}

// The answer alone does not tell success from refusal: 3 comes back both for removing from four
// elements and for the refused position 3 here. A caller that needs to know has to check the
// position first.
TEST(CVarArrayTest, RemoveAtAnswersTheNewCountOrThePosition)
{
    struct Case
    {
        const char* name;
        int32_t position;
        int32_t answer;
        std::vector<int64_t> expected;
    };
    const Case cases[] = {
        {"front", 0, 2, {2, 3}},    {"middle", 1, 2, {1, 3}},  {"last", 2, 2, {1, 2}},
        {"count", 3, 3, {1, 2, 3}}, {"-1", -1, -1, {1, 2, 3}}, {"INT32_MAX", INT32_MAX, INT32_MAX, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CVarArray array(Width::Int64);
        Fill(array, {1, 2, 3});
        EXPECT_EQ(VarArrayRemoveAt(&array, c.position), c.answer);
        EXPECT_EQ(Contents(array), c.expected);
    }
}

TEST(CVarArrayTest, OutOfRangePositionsReadZeroAndWriteNothing)
{
    const int32_t positions[] = {-1, 2, INT32_MIN, INT32_MAX};
    CVarArray array(Width::Int);
    Fill(array, {5, 6});
    ASSERT_TRUE(VarArrayReserve(&array, 20)); // room beyond the count is still out of range
    for (int32_t position : positions) {
        SCOPED_TRACE(position);
        EXPECT_EQ(VarArrayGet(&array, position), 0);
        EXPECT_FALSE(VarArraySet(&array, position, 99));
        EXPECT_EQ(Contents(array), (std::vector<int64_t>{5, 6}));
    }
}

// A null array gets a failure answer: false, -1 or a zero value. VarArrayRemoveAt answers the
// position it was given, here 0.
TEST(CVarArrayTest, NullArrayIsRefused)
{
    EXPECT_FALSE(VarArrayReserve(nullptr, 4));
    EXPECT_FALSE(VarArraySetCount(nullptr, 4));
    EXPECT_EQ(VarArrayAdd(nullptr, 1), -1);
    EXPECT_EQ(VarArrayInsertAt(nullptr, 0, 1), -1);
    EXPECT_EQ(VarArrayRemoveAt(nullptr, 0), 0);
    EXPECT_EQ(VarArrayGet(nullptr, 0), 0);
    EXPECT_FALSE(VarArraySet(nullptr, 0, 1));
    VarArrayFree(nullptr);
}

// A value as an element of the width reads it back: its low bytes, sign-extended.
int64_t Narrowed(Width width, int64_t value)
{
    switch (width) {
    case Width::Byte:
        return static_cast<int8_t>(value);
    case Width::Short:
        return static_cast<int16_t>(value);
    case Width::Int:
        return static_cast<int32_t>(value);
    default:
        return value;
    }
}

// Looks at the bytes between m_count and m_capacity elements. The random test asks this just after
// a growth and demands nothing about the bytes a removal leaves behind.
bool RoomIsZero(const CVarArray& array)
{
    const size_t used = static_cast<size_t>(array.m_count) * array.m_width;
    const size_t all = static_cast<size_t>(array.m_capacity) * array.m_width;
    for (size_t i = used; i < all; ++i) {
        if (array.m_buffer[i] != 0)
            return false;
    }
    return true;
}

// Random appends, inserts, removals and overwrites, positions in and out of range, against
// a vector and the growth rules: an append to a full array doubles it (by at least 16), an
// insert into a full one adds 16, and the room a growth adds reads as zero.
TEST(CVarArrayTest, RandomOperationsMatchAVector)
{
    const Width widths[] = {Width::Byte, Width::Short, Width::Int, Width::Int64};
    for (Width width : widths) {
        SCOPED_TRACE(static_cast<int>(width));
        // Seeding with the width gives each width its own sequence, the same on each run, so a
        // failing step can be reproduced.
        std::mt19937_64 random(static_cast<uint64_t>(width));
        CVarArray array(width);
        std::vector<int64_t> model;
        int32_t capacity = 0;
        for (int step = 0; step < 20000; ++step) {
            const auto count = static_cast<int32_t>(model.size());
            const int32_t before = capacity;
            const int64_t value = static_cast<int64_t>(random());
            // Gives -2 to count + 2, so both ends are overshot now and then. The 2 is subtracted
            // after the cast, because in unsigned arithmetic it would wrap below zero.
            const auto position = static_cast<int32_t>(random() % (static_cast<uint64_t>(count) + 5)) - 2;
            // Out of 20: 8 append, 4 insert, 5 remove and 3 overwrite, so the array tends to grow
            // over the run. The three numbers are drawn in every step, whichever operation
            // follows.
            const uint64_t operation = random() % 20;
            if (operation < 8) {
                if (count == capacity)
                    capacity = capacity + (capacity > CVarArray::kGrowStep ? capacity : CVarArray::kGrowStep);
                ASSERT_EQ(VarArrayAdd(&array, value), count);
                model.push_back(Narrowed(width, value));
            } else if (operation < 12) {
                const bool inRange = position >= 0 && position <= count;
                // A refused insert must not grow even a full array, so the expected capacity moves
                // only for a position in range.
                if (inRange && count == capacity)
                    capacity += CVarArray::kGrowStep;
                ASSERT_EQ(VarArrayInsertAt(&array, position, value), inRange ? position : -1);
                if (inRange)
                    model.insert(model.begin() + position, Narrowed(width, value));
            } else if (operation < 17) {
                const bool inRange = position >= 0 && position < count;
                ASSERT_EQ(VarArrayRemoveAt(&array, position), inRange ? count - 1 : position);
                if (inRange)
                    model.erase(model.begin() + position);
            } else {
                const bool inRange = position >= 0 && position < count;
                ASSERT_EQ(VarArraySet(&array, position, value), inRange);
                if (inRange)
                    model[static_cast<size_t>(position)] = Narrowed(width, value);
            }
            ASSERT_EQ(array.m_count, static_cast<int32_t>(model.size()));
            ASSERT_EQ(array.m_capacity, capacity) << "step " << step;
            // Growth happens on a full array, so whatever follows the last element afterwards is
            // new room and must be zero.
            if (capacity != before) {
                ASSERT_TRUE(RoomIsZero(array)) << "step " << step;
            }
            // Comparing all elements costs more as the array grows, so it is done at every 256th
            // step; the comparison after the loop covers the last 31 steps.
            if (step % 256 == 0) {
                ASSERT_EQ(Contents(array), model) << "step " << step;
            }
        }
        EXPECT_EQ(Contents(array), model);
    }
}

TEST(CVarArrayTest, FreeEmptiesTheArray)
{
    CVarArray array(Width::Int);
    Fill(array, {1, 2, 3});
    VarArrayFree(&array);
    EXPECT_EQ(array.m_buffer, nullptr);
    EXPECT_EQ(array.m_count, 0);
    EXPECT_EQ(array.m_capacity, 0);
    // A second free finds nothing to do, and the array can then be filled again, starting with a
    // first step of 16.
    VarArrayFree(&array);
    EXPECT_EQ(VarArrayAdd(&array, 4), 0);
    EXPECT_EQ(array.m_capacity, 16);
}

} // namespace

namespace {

// The count rounds up to a capacity as in VarArrayReserve: 17 gives 32. A smaller count keeps the
// capacity. Zero and negative counts answer true but change nothing, so a count of 0 is not a way
// to empty an array.
TEST(CVarArrayTest, SetCountMakesRoomForTheWholeCount)
{
    struct Case
    {
        const char* name;
        std::vector<int64_t> before;
        int32_t count;
        std::vector<int64_t> expected;
        int32_t capacity;
    };
    const Case cases[] = {
        {"40 on an empty array", {}, 40, std::vector<int64_t>(40, 0), 48},
        {"growth keeps the elements", {4, 5}, 5, {4, 5, 0, 0, 0}, 16},
        {"growth past a step", {4, 5}, 17, {4, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 32},
        {"shrink", {1, 2, 3, 4}, 2, {1, 2}, 16},
        {"same count", {1, 2, 3}, 3, {1, 2, 3}, 16},
        {"0 does nothing", {1, 2, 3}, 0, {1, 2, 3}, 16},
        {"negative does nothing", {1, 2, 3}, -4, {1, 2, 3}, 16},
        {"INT32_MIN does nothing", {1}, INT32_MIN, {1}, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CVarArray array(Width::Int);
        for (int64_t value : c.before)
            ASSERT_GE(VarArrayAdd(&array, value), 0);
        EXPECT_TRUE(VarArraySetCount(&array, c.count));
        EXPECT_EQ(Contents(array), c.expected);
        EXPECT_EQ(array.m_capacity, c.capacity);
    }
}

// Elements dropped by a smaller count, or removed, do not come back when the count grows:
// a pointer array would otherwise hold a freed pointer again.
TEST(CVarArrayTest, SetCountGrowthBringsInZeros)
{
    CVarArray array(Width::Pointer);
    static int targets[6];
    for (int& target : targets)
        ASSERT_GE(VarArrayAddPointer(&array, &target), 0);
    ASSERT_TRUE(VarArraySetCount(&array, 2));
    EXPECT_EQ(VarArrayGetPointer<int>(&array, 2), nullptr) << "dropped elements are out of range";
    // Six pointers fit in the first 16 places, so no new block is involved: the nulls at 2 to 4
    // have to come from clearing within the same block.
    ASSERT_TRUE(VarArraySetCount(&array, 5));
    EXPECT_EQ(VarArrayGetPointer<int>(&array, 0), &targets[0]);
    EXPECT_EQ(VarArrayGetPointer<int>(&array, 1), &targets[1]);
    for (int32_t i = 2; i < 5; ++i)
        EXPECT_EQ(VarArrayGetPointer<int>(&array, i), nullptr) << i;

    ASSERT_GE(VarArrayAddPointer(&array, &targets[5]), 0);
    VarArrayRemoveAt(&array, 5);
    ASSERT_TRUE(VarArraySetCount(&array, 6));
    EXPECT_EQ(VarArrayGetPointer<int>(&array, 5), nullptr);
}

} // namespace

/*
 * Pins down the sorted array: where a search lands, how inserts and removals shift elements, when
 * the buffer grows, and how the stock compare functions order extreme values. InsertSorted,
 * FindSorted and RemoveSorted take a pointer to a key and rely on the compare function, while
 * InsertAt and RemoveAt work by position alone. Most expected results are written out in tables;
 * the search for the first of several equal elements is checked against the standard library on
 * random data.
 */
#include "common/containers/CLQBinaryArrayT.h"

#include <algorithm>
#include <climits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace {

std::vector<int32_t> Contents(const CLQBinaryArray32& array)
{
    std::vector<int32_t> values;
    for (int32_t i = 0; i < array.GetCount(); ++i)
        values.push_back(array.GetAt(i));
    return values;
}

// The values may come in random order, as InsertSorted places each one. A failed assertion returns
// from this helper only, so the calling test goes on with a partly filled array.
void Fill(CLQBinaryArray32& array, std::initializer_list<int32_t> values)
{
    for (int32_t value : values)
        ASSERT_GE(array.InsertSorted(&value), 0);
}

// The start value is not a position in the array, so finding it unchanged shows that a search
// before the first insert writes nothing to the index.
TEST(CLQBinaryArrayTTest, FindWithoutBufferLeavesTheIndex)
{
    CLQBinaryArray32 array(CompareInt32);
    const int32_t key = 5;
    int32_t index = 0x7EADBEEF;
    EXPECT_FALSE(array.FindSorted(&key, &index));
    EXPECT_EQ(index, 0x7EADBEEF);
}

// Unlike an array that never held anything, one emptied by a removal does write the index: 0, the
// place where the key would go.
TEST(CLQBinaryArrayTTest, FindOnEmptiedArrayAnswersZero)
{
    CLQBinaryArray32 array(CompareInt32);
    Fill(array, {5});
    const int32_t key = 5;
    ASSERT_TRUE(array.RemoveSorted(&key));
    int32_t index = 0x7EADBEEF;
    EXPECT_FALSE(array.FindSorted(&key, &index));
    EXPECT_EQ(index, 0);
}

TEST(CLQBinaryArrayTTest, FindAnswersTheLowerBound)
{
    struct Case
    {
        const char* name;
        int32_t key;
        bool found;
        int32_t index;
    };
    // The array holds 10, 20, 30, 40. The index is the number of elements below the key: two for
    // 25, so 2, and all four for 45, so 4. That equals the count, which makes it a place to insert
    // but not one to read.
    const Case cases[] = {
        {"before all", 5, false, 0},
        {"first", 10, true, 0},
        {"between", 25, false, 2},
        {"inner", 30, true, 2},
        {"last", 40, true, 3},
        {"after all", 45, false, 4},
        {"INT32_MIN", INT32_MIN, false, 0},
        {"INT32_MAX", INT32_MAX, false, 4},
    };
    CLQBinaryArray32 array(CompareInt32);
    Fill(array, {40, 10, 30, 20});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int32_t index = -7;
        EXPECT_EQ(array.FindSorted(&c.key, &index), c.found);
        EXPECT_EQ(index, c.index);
    }
}

// Elements with a key and a tag. Insertion orders by both; a search key whose tag is
// kAnyTag equates every element with the same key, so several equal elements exist.
struct Tagged
{
    int32_t key;
    int32_t tag;
};
constexpr int32_t kAnyTag = -1;

// The wildcard is honoured in the first argument only, so a probe must be passed as the key.
// Comparing the tags with two boolean tests gives -1, 0 or 1 without a subtraction that could
// overflow.
int CompareTagged(const Tagged* key, const Tagged* element)
{
    if (key->key != element->key)
        return key->key < element->key ? -1 : 1;
    if (key->tag == kAnyTag)
        return 0;
    return (key->tag > element->tag) - (key->tag < element->tag);
}

TEST(CLQBinaryArrayTTest, FindLandsOnTheFirstOfEqualElements)
{
    // Differential: against std::lower_bound on random arrays with runs of equal keys, for
    // every size up to 40 so that every shape of the halving is met.
    std::mt19937 random(12345);
    for (int size = 1; size <= 40; ++size) {
        CLQBinaryArrayT<Tagged> array(CompareTagged);
        std::vector<Tagged> reference;
        // The key range is kept narrower than larger sizes so that equal keys must occur: size 40
        // draws from 0 to 14, fifteen keys for forty elements.
        std::uniform_int_distribution<int32_t> keys(0, size / 3 + 1);
        for (int i = 0; i < size; ++i) {
            // The loop counter as tag makes each element distinct under the full order; otherwise
            // InsertSorted would refuse repeated keys and no runs would form.
            const Tagged element{keys(random), i};
            ASSERT_GE(array.InsertSorted(&element), 0);
            reference.insert(
                std::upper_bound(reference.begin(), reference.end(), element,
                                 [](const Tagged& a, const Tagged& b) { return CompareTagged(&a, &b) < 0; }),
                element);
        }
        // Starts one below the smallest possible key and ends one above the largest, so misses at
        // both ends are covered along with any gaps between.
        for (int32_t key = -1; key <= size / 3 + 2; ++key) {
            SCOPED_TRACE(testing::Message() << "size " << size << " key " << key);
            const Tagged probe{key, kAnyTag};
            // The library passes the element first and the probe second, but the wildcard works
            // only in the key position. The lambda therefore swaps them and turns the test round:
            // a probe greater than the element means the element lies before the bound.
            const auto bound = std::lower_bound(
                reference.begin(), reference.end(), probe,
                [](const Tagged& element, const Tagged& k) { return CompareTagged(&k, &element) > 0; });
            const bool present = bound != reference.end() && bound->key == key;
            int32_t index = -7;
            EXPECT_EQ(array.FindSorted(&probe, &index), present);
            EXPECT_EQ(index, bound - reference.begin());
        }
    }
}

TEST(CLQBinaryArrayTTest, InsertKeepsOrderAndRefusesDuplicates)
{
    CLQBinaryArray32 array(CompareInt32);
    Fill(array, {30, 10, 20, INT32_MIN, INT32_MAX, -5});
    EXPECT_EQ(Contents(array), (std::vector<int32_t>{INT32_MIN, -5, 10, 20, 30, INT32_MAX}));
    const int32_t duplicate = 20;
    // A refused duplicate answers the index of the element already there: 20 sits behind
    // INT32_MIN, -5 and 10, at 3. A non-negative answer therefore does not prove that the array
    // grew.
    EXPECT_EQ(array.InsertSorted(&duplicate), 3);
    EXPECT_EQ(array.GetCount(), 6);
}

// Nothing is allocated until the first insert, which makes room for 16. The sixteenth still fits,
// and the seventeenth raises the capacity to 32.
TEST(CLQBinaryArrayTTest, GrowsBySixteen)
{
    struct Case
    {
        const char* name;
        int inserts;
        int32_t capacity;
    };
    const Case cases[] = {{"none", 0, 0}, {"one", 1, 16}, {"sixteen", 16, 16}, {"seventeen", 17, 32}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLQBinaryArray32 array(CompareInt32);
        for (int32_t i = 0; i < c.inserts; ++i)
            ASSERT_EQ(array.InsertSorted(&i), i);
        EXPECT_EQ(array.GetCapacity(), c.capacity);
        EXPECT_EQ(array.GetCount(), c.inserts);
    }
}

TEST(CLQBinaryArrayTTest, RemoveClosesTheGap)
{
    struct Case
    {
        const char* name;
        int32_t key;
        bool removed;
        std::vector<int32_t> expected;
    };
    const Case cases[] = {
        {"first", 1, true, {2, 3}},
        {"middle", 2, true, {1, 3}},
        {"last", 3, true, {1, 2}},
        {"absent", 4, false, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLQBinaryArray32 array(CompareInt32);
        Fill(array, {3, 1, 2});
        EXPECT_EQ(array.RemoveSorted(&c.key), c.removed);
        EXPECT_EQ(Contents(array), c.expected);
    }
}

// The position alone decides, so 7 may land before 1 and break the sorted order that searches
// depend on. An index equal to the count appends; index 4 in an array of three, or a negative one,
// answers -1 and changes nothing.
TEST(CLQBinaryArrayTTest, InsertAtShiftsTheTailUp)
{
    struct Case
    {
        const char* name;
        int32_t index;
        int32_t answer;
        std::vector<int32_t> expected;
    };
    const Case cases[] = {
        {"front", 0, 0, {7, 1, 2, 3}},      {"middle", 1, 1, {1, 7, 2, 3}},  {"end", 3, 3, {1, 2, 3, 7}},
        {"past the end", 4, -1, {1, 2, 3}}, {"negative", -1, -1, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLQBinaryArray32 array(CompareInt32);
        Fill(array, {3, 1, 2});
        EXPECT_EQ(array.InsertAt(c.index, 7), c.answer);
        EXPECT_EQ(Contents(array), c.expected);
    }
}

TEST(CLQBinaryArrayTTest, InsertAtGrowsAFullArrayBySixteen)
{
    CLQBinaryArray32 array(CompareInt32);
    EXPECT_EQ(array.InsertAt(0, 5), 0);
    EXPECT_EQ(array.GetCapacity(), 16);
    // Each insert at the front pushes the 5 up one place. After fifteen of them -15 is at 0 and 5
    // at 15, and the array is exactly full, so the next insert has to grow it and keep the
    // contents.
    for (int32_t i = 1; i < 16; ++i)
        ASSERT_EQ(array.InsertAt(0, -i), 0);
    EXPECT_EQ(array.InsertAt(16, 99), 16);
    EXPECT_EQ(array.GetCapacity(), 32);
    EXPECT_EQ(array.GetAt(0), -15);
    EXPECT_EQ(array.GetAt(15), 5);
    EXPECT_EQ(array.GetAt(16), 99);
}

// The valid range is one shorter than for InsertAt: index 3 is past the last of three elements and
// is refused, as is 0 on an empty array.
TEST(CLQBinaryArrayTTest, RemoveAtShiftsTheTailDown)
{
    struct Case
    {
        const char* name;
        int32_t index;
        bool removed;
        std::vector<int32_t> expected;
    };
    const Case cases[] = {
        {"first", 0, true, {2, 3}},         {"middle", 1, true, {1, 3}},
        {"last", 2, true, {1, 2}},          {"past the end", 3, false, {1, 2, 3}},
        {"negative", -1, false, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLQBinaryArray32 array(CompareInt32);
        Fill(array, {3, 1, 2});
        EXPECT_EQ(array.RemoveAt(c.index), c.removed);
        EXPECT_EQ(Contents(array), c.expected);
    }
    CLQBinaryArray32 empty(CompareInt32);
    EXPECT_FALSE(empty.RemoveAt(0));
}

TEST(CLQBinaryArrayTTest, CompareFunctionsAreSigned)
{
    struct Case
    {
        const char* name;
        int64_t a;
        int64_t b;
        int expected;
    };
    // Each row defeats a shortcut. Comparing low halves alone would put 0x100000000 below
    // 0xFFFFFFFF, reading the low half as signed would make 0x80000000 negative, and subtracting
    // the extremes would overflow.
    const Case cases[] = {
        {"negative below zero", -1, 0, -1},
        {"equal", 42, 42, 0},
        {"high half decides", 0x100000000LL, 0xFFFFFFFFLL, 1},
        {"low half unsigned", 0x80000000LL, 0x7FFFFFFFLL, 1},
        {"extremes", INT64_MIN, INT64_MAX, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CompareInt64(&c.a, &c.b), c.expected);
        // Swapping the arguments must flip the sign, or a search and an insert could disagree
        // about the order.
        EXPECT_EQ(CompareInt64(&c.b, &c.a), -c.expected);
    }
    const int32_t low = INT32_MIN;
    const int32_t high = INT32_MAX;
    EXPECT_EQ(CompareInt32(&low, &high), -1);
    EXPECT_EQ(CompareInt32(&high, &low), 1);
    EXPECT_EQ(CompareInt32(&low, &low), 0);
}

TEST(CLQBinaryArrayTTest, PointersCompareAsUnsignedAddresses)
{
    // The addresses are made up and must not be dereferenced; the comparison needs only the
    // pointer values.
    int* low = reinterpret_cast<int*>(uintptr_t{0x10});
    int* high = reinterpret_cast<int*>(~uintptr_t{0} - 15); // negative if read as signed
    EXPECT_EQ(ComparePointers<int>(&low, &high), -1);
    EXPECT_EQ(ComparePointers<int>(&high, &low), 1);
    EXPECT_EQ(ComparePointers<int>(&low, &low), 0);
}

TEST(CLQBinaryArrayTTest, SixtyFourBitArrayOrdersBySignedValue)
{
    CLQBinaryArray64 array(CompareInt64);
    // Inserted out of order, with values on both sides of the 32-bit boundary, so an order taken
    // from a truncated or unsigned value would differ from the expected one.
    const int64_t values[] = {0x100000000LL, -1, 0xFFFFFFFFLL, INT64_MIN};
    for (int64_t value : values)
        ASSERT_GE(array.InsertSorted(&value), 0);
    const int64_t expected[] = {INT64_MIN, -1, 0xFFFFFFFFLL, 0x100000000LL};
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(array.GetAt(i), expected[i]);
}

} // namespace

/*
 * Tests a stack of object and value pairs that walks and pops newest first, and that passes the
 * pairs it still holds to a callback when it is cleared or destroyed. The callback appends to one
 * shared list, which the fixture empties before each test, so the list shows both what was
 * released and in which order. The objects are small integers cast to pointers, good for comparing
 * but not for dereferencing.
 */
#include "common/CCallbackStack.h"

#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Pairs = std::vector<std::pair<uintptr_t, uintptr_t>>;

Pairs g_released;

void RecordRelease(void* object, uintptr_t value)
{
    g_released.emplace_back(reinterpret_cast<uintptr_t>(object), value);
}

// Numbers start at 1 in the tests, since 0 would normally give a null pointer, which the stack
// releases without a callback.
void* Object(uintptr_t number)
{
    return reinterpret_cast<void*>(number);
}

class CCallbackStackTest : public testing::Test
{
protected:
    void SetUp() override { g_released.clear(); }
};

TEST_F(CCallbackStackTest, WalksFromTheTop)
{
    CCallbackStack stack(RecordRelease);
    for (uintptr_t i = 1; i <= 3; ++i)
        ASSERT_TRUE(stack.Push(Object(i), i * 10));
    Pairs walk;
    CCallbackStack::Position position = nullptr;
    uintptr_t value = 0;
    // The loop ends on the position, not on the object, because a null object can be a stored
    // entry. The position is still set while the last pair is handed out and turns null on the
    // call after it.
    for (void* object = stack.GetFirst(&position, &value); position != nullptr;
         object = stack.GetNext(&position, &value))
        walk.emplace_back(reinterpret_cast<uintptr_t>(object), value);
    EXPECT_EQ(walk, (Pairs{{3, 30}, {2, 20}, {1, 10}}));
    EXPECT_EQ(stack.GetNext(&position, &value), nullptr);
    EXPECT_EQ(position, nullptr);
}

TEST_F(CCallbackStackTest, EmptyStackAnswersNull)
{
    CCallbackStack stack(RecordRelease);
    uintptr_t value = 0xDEADBEEF;
    // Starts as a non-null pointer so that the null check below proves GetFirst wrote it.
    CCallbackStack::Position position = reinterpret_cast<CCallbackStack::Position>(&value);
    EXPECT_EQ(stack.Peek(&value), nullptr);
    EXPECT_EQ(stack.Pop(&value), nullptr);
    EXPECT_EQ(stack.GetFirst(&position, &value), nullptr);
    EXPECT_EQ(position, nullptr);
    EXPECT_EQ(value, 0xDEADBEEFu);
}

TEST_F(CCallbackStackTest, PopHandsBackWithoutTheCallback)
{
    CCallbackStack stack(RecordRelease);
    ASSERT_TRUE(stack.Push(Object(1), 10));
    ASSERT_TRUE(stack.Push(Object(2), 20));
    uintptr_t value = 0;
    EXPECT_EQ(stack.Peek(&value), Object(2));
    EXPECT_EQ(value, 20u);
    EXPECT_EQ(stack.Pop(&value), Object(2));
    EXPECT_EQ(value, 20u);
    EXPECT_EQ(stack.Pop(nullptr), Object(1));
    EXPECT_TRUE(g_released.empty());
}

TEST_F(CCallbackStackTest, RemoveAllCallsBackForObjectsOnly)
{
    {
        CCallbackStack stack(RecordRelease);
        ASSERT_TRUE(stack.Push(Object(1), 10));
        ASSERT_TRUE(stack.Push(nullptr, 20));
        ASSERT_TRUE(stack.Push(Object(3), 30));
        stack.RemoveAll();
        EXPECT_EQ(stack.Peek(nullptr), nullptr);
        EXPECT_EQ(g_released, (Pairs{{3, 30}, {1, 10}}));
        ASSERT_TRUE(stack.Push(Object(4), 40));
    }
    // Leaving the scope released only the pair pushed after RemoveAll; 3 and 1 are not reported
    // again.
    EXPECT_EQ(g_released, (Pairs{{3, 30}, {1, 10}, {4, 40}}));

    CCallbackStack silent(nullptr);
    ASSERT_TRUE(silent.Push(Object(5), 50));
    silent.RemoveAll();
    EXPECT_EQ(g_released.size(), 3u);
}

} // namespace

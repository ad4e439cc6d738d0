/*
 * Checks the stack's walk, its answers when empty, and who gets a pair when it leaves: Pop returns
 * it to the caller, while RemoveAll and destruction report it to the callback. The release list
 * outlives each stack, so it can be read after the stack's scope has closed, and it must be
 * cleared before each test for the exact comparisons to hold.
 */
#include "common/containers/CCallbackStack.h"

#include <utility>
#include <vector>

#include "common/support/ContainerProbe.h"

#include <gtest/gtest.h>

namespace {

using Pairs = ReleasedPairs;

class CCallbackStackTest : public testing::Test
{
protected:
    void SetUp() override { g_released.clear(); }
};

TEST_F(CCallbackStackTest, WalksFromTheTop)
{
    CCallbackStack stack(RecordRelease);
    for (uintptr_t i = 1; i <= 3; ++i)
        ASSERT_TRUE(stack.Push(PlainObject(i), i * 10));
    Pairs walk;
    CCallbackStack::Position position = nullptr;
    uintptr_t value = 0;
    for (void* object = stack.GetFirst(&position, &value); position != nullptr;
         object = stack.GetNext(&position, &value))
        walk.emplace_back(reinterpret_cast<uintptr_t>(object), value);
    EXPECT_EQ(walk, (Pairs{{3, 30}, {2, 20}, {1, 10}}));
    // The finished walk left a null position; asking again from there stays at the end instead of
    // starting over.
    EXPECT_EQ(stack.GetNext(&position, &value), nullptr);
    EXPECT_EQ(position, nullptr);
}

TEST_F(CCallbackStackTest, EmptyStackAnswersNull)
{
    CCallbackStack stack(RecordRelease);
    uintptr_t value = 0xDEADBEEF;
    CCallbackStack::Position position = reinterpret_cast<CCallbackStack::Position>(&value);
    EXPECT_EQ(stack.Peek(&value), nullptr);
    EXPECT_EQ(stack.Pop(&value), nullptr);
    EXPECT_EQ(stack.GetFirst(&position, &value), nullptr);
    EXPECT_EQ(position, nullptr);
    // None of the three failed calls touches the value, so a caller must test the result before
    // using it.
    EXPECT_EQ(value, 0xDEADBEEFu);
}

TEST_F(CCallbackStackTest, PopHandsBackWithoutTheCallback)
{
    CCallbackStack stack(RecordRelease);
    ASSERT_TRUE(stack.Push(PlainObject(1), 10));
    ASSERT_TRUE(stack.Push(PlainObject(2), 20));
    uintptr_t value = 0;
    EXPECT_EQ(stack.Peek(&value), PlainObject(2));
    EXPECT_EQ(value, 20u);
    EXPECT_EQ(stack.Pop(&value), PlainObject(2));
    EXPECT_EQ(value, 20u);
    EXPECT_EQ(stack.Pop(nullptr), PlainObject(1));
    EXPECT_TRUE(g_released.empty());
}

TEST_F(CCallbackStackTest, RemoveAllCallsBackForObjectsOnly)
{
    {
        CCallbackStack stack(RecordRelease);
        ASSERT_TRUE(stack.Push(PlainObject(1), 10));
        ASSERT_TRUE(stack.Push(nullptr, 20));
        ASSERT_TRUE(stack.Push(PlainObject(3), 30));
        stack.RemoveAll();
        EXPECT_EQ(stack.Peek(nullptr), nullptr);
        // The null object pushed with 20 is dropped without a callback, and the others arrive from
        // the top down.
        EXPECT_EQ(g_released, (Pairs{{3, 30}, {1, 10}}));
        ASSERT_TRUE(stack.Push(PlainObject(4), 40));
    }
    EXPECT_EQ(g_released, (Pairs{{3, 30}, {1, 10}, {4, 40}}));

    // A stack without a callback still accepts pairs and clears them; the list keeps its three
    // earlier entries.
    CCallbackStack silent(nullptr);
    ASSERT_TRUE(silent.Push(PlainObject(5), 50));
    silent.RemoveAll();
    EXPECT_EQ(g_released.size(), 3u);
}

} // namespace

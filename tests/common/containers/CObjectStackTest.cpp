/*
 * Checks a stack of counted objects and plain numbers whose nodes may carry a key and a value.
 * Push takes a reference; Pop and RemoveByKey either hand that reference to the caller or release
 * it, depending on the Take argument. The probes' counters show which of the two happened, and the
 * sanitizers guard the case of plain numbers.
 */
#include "common/containers/CObjectStack.h"

#include "common/support/ContainerProbe.h"

#include <gtest/gtest.h>

namespace {

TEST(CObjectStackTest, PoppingANumberNeverCountsIt)
{
    // Counting 7 would dereference it: the sanitizers would report it.
    CObjectStack stack;
    ASSERT_TRUE(stack.Push(PlainNumber(7)));
    EXPECT_EQ(stack.Peek(), PlainNumber(7));
    EXPECT_EQ(stack.Pop(CObjectStack::Take::Reference), PlainNumber(7));
    EXPECT_TRUE(stack.IsEmpty());
}

TEST(CObjectStackTest, PopHandsTheReferenceToTheCallerOrReleasesIt)
{
    struct Case
    {
        const char* name;
        CObjectStack::Take take;
        bool answered;
        int held;
    };
    // Taking the reference answers the probe with its count still at 1, and that reference is now
    // the caller's. Taking nothing releases it to 0 and answers null.
    const Case cases[] = {
        {"take the reference", CObjectStack::Take::Reference, true, 1},
        {"take nothing", CObjectStack::Take::Nothing, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefProbe probe;
        CObjectStack stack;
        ASSERT_TRUE(stack.Push(&probe));
        EXPECT_EQ(probe.Held(), 1);
        EXPECT_EQ(stack.Pop(c.take), c.answered ? &probe : nullptr);
        EXPECT_EQ(probe.Held(), c.held);
        EXPECT_TRUE(stack.IsEmpty());
    }
}

TEST(CObjectStackTest, EmptyStackAnswersNull)
{
    CObjectStack stack;
    // The marker shows that peeking into an empty stack leaves the output untouched instead of
    // writing 0.
    uintptr_t value = 0xDEADBEEF;
    EXPECT_TRUE(stack.IsEmpty());
    EXPECT_EQ(stack.Peek(), nullptr);
    EXPECT_EQ(stack.PeekWithValue(&value), nullptr);
    EXPECT_EQ(value, 0xDEADBEEFu);
    EXPECT_EQ(stack.Pop(CObjectStack::Take::Reference), nullptr);
    EXPECT_EQ(stack.RemoveByKey(0, CObjectStack::Take::Reference), nullptr);
}

TEST(CObjectStackTest, KeyedNodesCarryTheirValue)
{
    CObjectStack stack;
    ASSERT_TRUE(stack.PushKeyed(3, PlainNumber(1), 0xAAAA));
    ASSERT_TRUE(stack.Push(PlainNumber(2)));
    uintptr_t value = 0xDEADBEEF;
    EXPECT_EQ(stack.PeekWithValue(&value), PlainNumber(2));
    // A node pushed without a key has the value 0, which does overwrite the marker, unlike the
    // empty stack.
    EXPECT_EQ(value, 0u);
    // The output pointer may be null when the value is not wanted.
    EXPECT_EQ(stack.PeekWithValue(nullptr), PlainNumber(2));
    (void)stack.Pop(CObjectStack::Take::Nothing);
    EXPECT_EQ(stack.PeekWithValue(&value), PlainNumber(1));
    EXPECT_EQ(value, 0xAAAAu);
}

TEST(CObjectStackTest, RemoveByKeyTakesTheTopmostMatch)
{
    RefProbe top, keyed, deeper;
    CObjectStack stack;
    // Pushed first, so it lies below the other node with key 5 and is found second.
    ASSERT_TRUE(stack.PushKeyed(5, &deeper, 1));
    ASSERT_TRUE(stack.PushKeyed(5, &keyed, 2));
    ASSERT_TRUE(stack.Push(&top)); // no key: never matches, not even key 0

    EXPECT_EQ(stack.RemoveByKey(0, CObjectStack::Take::Reference), nullptr);
    EXPECT_EQ(stack.RemoveByKey(9, CObjectStack::Take::Reference), nullptr);
    EXPECT_EQ(stack.Peek(), &top);
    // One reference per probe is left, so the two failed searches released nothing.
    EXPECT_EQ(top.Held() + keyed.Held() + deeper.Held(), 3);

    // The match is taken from below the top, and its reference passes to the caller, which is why
    // the count stays at 1.
    EXPECT_EQ(stack.RemoveByKey(5, CObjectStack::Take::Reference), &keyed);
    EXPECT_EQ(keyed.Held(), 1);
    // A successful removal that takes nothing answers null, just like a miss. The count of deeper,
    // now 0, tells them apart.
    EXPECT_EQ(stack.RemoveByKey(5, CObjectStack::Take::Nothing), nullptr);
    EXPECT_EQ(deeper.Held(), 0);
    EXPECT_EQ(stack.Peek(), &top);
    (void)stack.Pop(CObjectStack::Take::Nothing);
    EXPECT_TRUE(stack.IsEmpty());
}

TEST(CObjectStackTest, RemoveAllAndDestructionReleaseEveryObject)
{
    RefProbe a, b;
    {
        CObjectStack stack;
        ASSERT_TRUE(stack.Push(&a));
        ASSERT_TRUE(stack.PushKeyed(1, &b, 0));
        ASSERT_TRUE(stack.Push(PlainNumber(3)));
        stack.RemoveAll();
        EXPECT_TRUE(stack.IsEmpty());
        EXPECT_EQ(a.Held(), 0);
        EXPECT_EQ(b.Held(), 0);
        // Pushing again shows that a cleared stack can be reused, and leaves one object for the
        // destructor to release.
        ASSERT_TRUE(stack.Push(&a));
    }
    EXPECT_EQ(a.Held(), 0);
    // One release came from RemoveAll and one from the destructor.
    EXPECT_EQ(a.m_releases, 2);
}

} // namespace

/*
 * Checks a stack that pairs each GDI object selected into a device context with the object it
 * replaced and a value for the caller. Push selects and records; Pop undoes the newest record, so
 * records have to come off in reverse order. The stack owns the objects pushed to it and deletes
 * them, while the objects they replaced are only selected back.
 */
#include "platform_win32/win32/gdi/GdiSelectionStack.h"

#include <windows.h>

#include <memory>

#include "platform_win32/win32/support/GdiTestDC.h"

#include <gtest/gtest.h>

namespace {

// CountMade enters the pen in the leak count; the stack it is pushed to has to delete it.
HPEN MakePen(COLORREF color)
{
    return CountMade(::CreatePen(PS_SOLID, 1, color));
}

TEST(GdiSelectionStackTest, PopSelectsTheReplacedObjectBackAndDeletesTheMadeOne)
{
    GdiTestDC dc(4, 4, 0);
    GdiLeakCheck leaks;
    HGDIOBJ original = ::GetCurrentObject(dc.Get(), OBJ_PEN);
    GdiSelectionStack<int> stack;
    EXPECT_EQ(stack.Top(), nullptr);
    HPEN first = MakePen(RGB(1, 0, 0));
    HPEN second = MakePen(RGB(2, 0, 0));
    ASSERT_TRUE(stack.Push(dc.Get(), first, std::make_unique<int>(1)));
    ASSERT_TRUE(stack.Push(dc.Get(), second, std::make_unique<int>(2)));
    EXPECT_EQ(*stack.Top(), 2);
    EXPECT_EQ(::GetCurrentObject(dc.Get(), OBJ_PEN), second);

    std::unique_ptr<int> value;
    // Pop answers the object that is selected again, here the first pen, and hands the value over
    // through the second argument.
    EXPECT_EQ(stack.Pop(dc.Get(), &value), first);
    EXPECT_EQ(*value, 2);
    EXPECT_EQ(::GetCurrentObject(dc.Get(), OBJ_PEN), first);
    // GetObjectType answers 0 for a handle that no longer exists.
    EXPECT_EQ(::GetObjectType(second), 0u) << "the made pen is deleted";
    EXPECT_EQ(*stack.Top(), 1);

    EXPECT_EQ(stack.Pop(dc.Get(), nullptr), original);
    EXPECT_EQ(::GetCurrentObject(dc.Get(), OBJ_PEN), original);
    EXPECT_EQ(leaks.Leaked(), 0);

    // Filled in beforehand to show that Pop on an empty stack leaves the caller's value alone.
    value = std::make_unique<int>(7);
    EXPECT_EQ(stack.Pop(dc.Get(), &value), nullptr) << "an empty stack";
    EXPECT_EQ(*value, 7);
    EXPECT_EQ(::GetCurrentObject(dc.Get(), OBJ_PEN), original);
}

TEST(GdiSelectionStackTest, RecordsWithoutObjectsKeepOnlyTheirValue)
{
    GdiTestDC dc(4, 4, 0);
    GdiSelectionStack<int> stack;
    HGDIOBJ original = ::GetCurrentObject(dc.Get(), OBJ_BRUSH);
    ASSERT_TRUE(stack.Push(dc.Get(), nullptr, std::make_unique<int>(5)));
    ASSERT_TRUE(stack.Push(nullptr, nullptr, nullptr));
    // Top is null here although two records are on the stack, because the newest has no value. A
    // null Top does not mean the stack is empty.
    EXPECT_EQ(stack.Top(), nullptr);
    EXPECT_EQ(stack.Pop(dc.Get(), nullptr), nullptr);
    EXPECT_EQ(*stack.Top(), 5);
    EXPECT_EQ(::GetCurrentObject(dc.Get(), OBJ_BRUSH), original);
}

// Clear deletes what the records made without selecting anything back, so it is for
// objects no longer selected anywhere.
TEST(GdiSelectionStackTest, ClearDeletesEveryMadeObject)
{
    GdiLeakCheck leaks;
    {
        GdiSelectionStack<int> stack;
        // Without a device context nothing is selected; the pen is only recorded for deletion.
        ASSERT_TRUE(stack.Push(nullptr, MakePen(RGB(1, 2, 3)), std::make_unique<int>(1)));
        ASSERT_TRUE(stack.Push(nullptr, MakePen(RGB(1, 2, 3)), std::make_unique<int>(2)));
        stack.Clear();
        EXPECT_TRUE(stack.IsEmpty());
        EXPECT_EQ(leaks.Leaked(), 0);
        // Pushed after Clear, so the stack is shown to be usable again and the destructor has a
        // pen left to delete.
        ASSERT_TRUE(stack.Push(nullptr, MakePen(RGB(1, 2, 3)), nullptr));
    }
    EXPECT_EQ(leaks.Leaked(), 0) << "the destructor clears";
}

} // namespace

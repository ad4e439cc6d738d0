/*
 * Checks the table that parks one focuser per key widget while ordering rival focusers by their
 * stamps. SetFocuser, Move and Take are run with older, newer and idle focusers, and GetFocuser
 * tells which one won. Reference counts show that an entry holds both its key and its focuser and
 * lets go of both when it is removed. The m_lost counters show which focuser was told to give up
 * the focus.
 */
#include "gui/widgets/temporaries/CWidgetTempFocusers.h"

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "gui/widgets/support/TestWidgets.h"
#include "gui/widgets/temporaries/FocusStamp.h"

namespace {

class CWidgetTempFocusersTest : public WidgetTest
{
protected:
    CWidgetTempFocusers focusers;
};

TEST_F(CWidgetTempFocusersTest, TheNewerFocuserWinsAndTheOlderLosesTheFocus)
{
    RefPtr<TestWidget> key = MakeRef<TestWidget>();
    RefPtr<TestFocuser> a = MakeRef<TestFocuser>(5);
    RefPtr<TestFocuser> b = MakeRef<TestFocuser>(9);
    focusers.SetFocuser(key.Get(), a.Get());
    EXPECT_EQ(focusers.GetFocuser(key.Get()), a.Get());
    // One reference is the test's and the other is the table entry's.
    EXPECT_EQ(CountOf(key.Get()), 2);
    focusers.SetFocuser(key.Get(), b.Get());
    EXPECT_EQ(focusers.GetFocuser(key.Get()), b.Get());
    EXPECT_EQ(a->m_lost, 1);
    // The replaced focuser is down to the test's reference, so the entry let go of it.
    EXPECT_EQ(CountOf(a.Get()), 1);
    // Stamp 5 comes back against the parked 9 and is turned away; the parked focuser must not lose
    // the focus over it.
    focusers.SetFocuser(key.Get(), a.Get());
    EXPECT_EQ(focusers.GetFocuser(key.Get()), b.Get());
    EXPECT_EQ(b->m_lost, 0);
    // Setting the focuser that is already parked must not count as a replacement, or it would be
    // told to lose the focus to itself.
    focusers.SetFocuser(key.Get(), b.Get());
    EXPECT_EQ(b->m_lost, 0);
    focusers.Remove(key.Get());
    EXPECT_EQ(CountOf(b.Get()), 1);
    EXPECT_EQ(CountOf(key.Get()), 1);
}

TEST_F(CWidgetTempFocusersTest, AnOlderFocuserOrOneWithoutTheFocusIsNotParked)
{
    RefPtr<TestWidget> key = MakeRef<TestWidget>();
    RefPtr<TestFocuser> newer = MakeRef<TestFocuser>(12);
    RefPtr<TestFocuser> older = MakeRef<TestFocuser>(9);
    RefPtr<TestFocuser> idle = MakeRef<TestFocuser>(20);
    // With stamp 20 and an empty entry, age cannot be the reason for the refusal; only the missing
    // focus can.
    idle->m_holds = false;
    focusers.SetFocuser(key.Get(), idle.Get());
    EXPECT_FALSE(focusers.HasEntry(key.Get(), false));
    focusers.SetFocuser(key.Get(), newer.Get());
    focusers.SetFocuser(key.Get(), older.Get());
    EXPECT_EQ(focusers.GetFocuser(key.Get()), newer.Get());
    EXPECT_EQ(newer->m_lost, 0);
    EXPECT_EQ(older->m_lost, 0);
}

TEST_F(CWidgetTempFocusersTest, StampsCompareAcrossTheWrap)
{
    RefPtr<TestWidget> key = MakeRef<TestWidget>();
    // Stamp 1 is the smaller number but the newer stamp after the wrap, so a plain greater-than
    // comparison would keep the wrong focuser.
    RefPtr<TestFocuser> beforeWrap = MakeRef<TestFocuser>(kFocusStampMax);
    RefPtr<TestFocuser> afterWrap = MakeRef<TestFocuser>(1);
    focusers.SetFocuser(key.Get(), beforeWrap.Get());
    focusers.SetFocuser(key.Get(), afterWrap.Get());
    EXPECT_EQ(focusers.GetFocuser(key.Get()), afterWrap.Get());
    EXPECT_EQ(beforeWrap->m_lost, 1);
}

TEST_F(CWidgetTempFocusersTest, MoveKeepsTheNewerFocuserAndRemovesTheFromEntry)
{
    RefPtr<TestWidget> k1 = MakeRef<TestWidget>();
    RefPtr<TestWidget> k2 = MakeRef<TestWidget>();
    RefPtr<TestFocuser> f9 = MakeRef<TestFocuser>(9);
    RefPtr<TestFocuser> f12 = MakeRef<TestFocuser>(12);
    focusers.SetFocuser(k1.Get(), f9.Get());
    focusers.SetFocuser(k2.Get(), f12.Get());
    // The target's 12 beats the moved 9, yet Move answers true: the result says that a from entry
    // was handled, not that its focuser won.
    EXPECT_TRUE(focusers.Move(k1.Get(), k2.Get()));
    EXPECT_EQ(focusers.GetFocuser(k2.Get()), f12.Get());
    EXPECT_FALSE(focusers.HasEntry(k1.Get(), false));
    EXPECT_EQ(CountOf(k1.Get()), 1);
    EXPECT_EQ(CountOf(f9.Get()), 1);
    // The from entry went with the first Move, so there is nothing left to move.
    EXPECT_FALSE(focusers.Move(k1.Get(), k2.Get()));
    EXPECT_FALSE(focusers.Move(nullptr, k2.Get()));
    EXPECT_FALSE(focusers.Move(k2.Get(), nullptr));
}

TEST_F(CWidgetTempFocusersTest, MoveToAKeyWithoutAnEntryTakesTheFocuser)
{
    RefPtr<TestWidget> from = MakeRef<TestWidget>();
    RefPtr<TestWidget> to = MakeRef<TestWidget>();
    RefPtr<TestFocuser> focuser = MakeRef<TestFocuser>(3);
    focusers.SetFocuser(from.Get(), focuser.Get());
    EXPECT_TRUE(focusers.Move(from.Get(), to.Get()));
    EXPECT_EQ(focusers.GetFocuser(to.Get()), focuser.Get());
    RefPtr<IGPWidgetImpl> taken = focusers.Take(to.Get());
    EXPECT_EQ(taken.Get(), focuser.Get());
    // The test holds one reference and taken the other; the entry is gone and holds none.
    EXPECT_EQ(CountOf(focuser.Get()), 2);
    EXPECT_EQ(focusers.GetCount(), 0);
    EXPECT_FALSE(focusers.Take(to.Get()));
}

} // namespace

/*
 * Checks the table that remembers, for each mouser, the address of a pointer slot to clear when
 * that mouser is forgotten. The slots are plain local pointers here, so a test can see directly
 * whether Forget wrote to them.
 */
#include "gui/widgets/temporaries/CWidgetTempMousers.h"

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "gui/widgets/support/TestWidgets.h"

namespace {

TEST(CWidgetTempMousersTest, ForgetClearsTheRecordedSlot)
{
    RefPtr<TestWidget> mouser = MakeRef<TestWidget>();
    RefPtr<TestWidget> other = MakeRef<TestWidget>();
    CWidgetTempMousers mousers;
    IGPWidgetImpl* slot = mouser.Get();
    EXPECT_TRUE(mousers.Record(mouser.Get(), &slot));
    EXPECT_FALSE(mousers.Record(nullptr, &slot));
    mousers.Forget(mouser.Get());
    EXPECT_EQ(slot, nullptr);
    EXPECT_EQ(mousers.GetCount(), 0);
    // Forgetting a mouser that has no record is allowed and does nothing.
    mousers.Forget(mouser.Get());
}

TEST(CWidgetTempMousersTest, ASlotTakenByAnotherMouserIsLeftAlone)
{
    RefPtr<TestWidget> first = MakeRef<TestWidget>();
    RefPtr<TestWidget> second = MakeRef<TestWidget>();
    CWidgetTempMousers mousers;
    IGPWidgetImpl* slot = first.Get();
    mousers.Record(first.Get(), &slot);
    // The slot now names another widget, so Forget for the first one must compare before clearing,
    // or it would wipe out the second.
    slot = second.Get();
    mousers.Record(second.Get(), &slot);
    mousers.Forget(first.Get());
    EXPECT_EQ(slot, second.Get());
    EXPECT_EQ(mousers.GetCount(), 1);
}

TEST(CWidgetTempMousersTest, RecordingAgainReplacesTheSlot)
{
    RefPtr<TestWidget> mouser = MakeRef<TestWidget>();
    CWidgetTempMousers mousers;
    IGPWidgetImpl* first = mouser.Get();
    IGPWidgetImpl* second = mouser.Get();
    mousers.Record(mouser.Get(), &first);
    mousers.Record(mouser.Get(), &second);
    EXPECT_EQ(mousers.GetCount(), 1);
    mousers.Forget(mouser.Get());
    // The second Record replaced the first slot's address, so Forget no longer reaches it and it
    // keeps its value.
    EXPECT_EQ(first, mouser.Get());
    EXPECT_EQ(second, nullptr);
}

} // namespace

/*
 * Checks the table that maps a widget to a recorded parent. The first record for a widget wins
 * until it is removed, and forgetting a parent drops each entry that names it while leaving the
 * others findable.
 */
#include "gui/widgets/temporaries/CWidgetTempParents.h"

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "gui/widgets/support/TestWidgets.h"

namespace {

TEST(CWidgetTempParentsTest, TheFirstRecordOfAWidgetStays)
{
    RefPtr<TestWidget> widget = MakeRef<TestWidget>();
    RefPtr<TestWidget> p1 = MakeRef<TestWidget>();
    RefPtr<TestWidget> p2 = MakeRef<TestWidget>();
    CWidgetTempParents parents;
    EXPECT_TRUE(parents.Add(widget.Get(), p1.Get()));
    EXPECT_FALSE(parents.Add(widget.Get(), p2.Get()));
    EXPECT_EQ(parents.Find(widget.Get()), p1.Get());
    EXPECT_FALSE(parents.Add(nullptr, p1.Get()));
    // The lookup goes one way: a widget recorded only as a parent has no entry of its own.
    EXPECT_EQ(parents.Find(p1.Get()), nullptr);
    parents.Remove(widget.Get());
    EXPECT_EQ(parents.Find(widget.Get()), nullptr);
}

TEST(CWidgetTempParentsTest, ForgettingAParentRemovesEveryEntryNamingIt)
{
    std::vector<RefPtr<TestWidget>> widgets;
    RefPtr<TestWidget> p = MakeRef<TestWidget>();
    RefPtr<TestWidget> q = MakeRef<TestWidget>();
    CWidgetTempParents parents;
    for (int i = 0; i < 40; ++i) {
        widgets.push_back(MakeRef<TestWidget>());
        parents.Add(widgets.back().Get(), i % 3 == 0 ? q.Get() : p.Get());
    }
    parents.ForgetParent(p.Get());
    // The multiples of 3 from 0 to 39 number 14 and belong to q; the other 26 entries named p and
    // are gone.
    EXPECT_EQ(parents.GetCount(), 14);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(parents.Find(widgets[i].Get()), i % 3 == 0 ? q.Get() : nullptr) << i;
}

} // namespace

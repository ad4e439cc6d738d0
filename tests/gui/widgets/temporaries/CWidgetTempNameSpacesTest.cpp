#include "gui/widgets/temporaries/CWidgetTempNameSpaces.h"

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "gui/widgets/support/TestWidgets.h"
#include "gui/widgets/temporaries/CWidgetTemps.h"

namespace {

class CWidgetTempNameSpacesTest : public WidgetTest
{
protected:
    CWidgetTempNameSpaces* Spaces() { return GetWidgetRegistry()->GetTemps()->GetNameSpaces(); }
};

TEST_F(CWidgetTempNameSpacesTest, AnOwnerWithAKeyTakesTheNewcomersTableOver)
{
    struct Case
    {
        const char* name;
        uint32_t ownerId;
        bool takenOver;
    };
    const Case cases[] = {{"owner with an id", 9, true}, {"owner without an id", 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<TestWidget> widget = MakeRef<TestWidget>();
        widget->SetId(7);
        CWidgetNameTable* table = Spaces()->TableOf(widget.Get(), kNamesIds, false);
        ASSERT_NE(table, nullptr);
        RefPtr<TestContainer> owner = MakeRef<TestContainer>();
        owner->SetIdRaw(c.ownerId);
        Spaces()->Park(widget.Get(), owner.Get(), kNamesIds);
        EXPECT_EQ(Spaces()->TableOf(widget.Get(), kNamesIds, false), nullptr);
        EXPECT_EQ(Spaces()->TableOf(owner.Get(), kNamesIds, false), c.takenOver ? table : nullptr);
        EXPECT_EQ(CountOf(widget.Get()), 1);
        EXPECT_EQ(CountOf(owner.Get()), c.takenOver ? 2 : 1);
        Spaces()->RemoveBoth(owner.Get());
        EXPECT_EQ(CountOf(owner.Get()), 1);
    }
}

TEST_F(CWidgetTempNameSpacesTest, AnOwnerWithANameSpaceTakesTheSubtree)
{
    RefPtr<TestWidget> widget = MakeRef<TestWidget>();
    widget->SetName("w");
    RefPtr<TestTop> owner = MakeRef<TestTop>();
    Spaces()->Park(widget.Get(), owner.Get(), kNamesNames);
    EXPECT_EQ(owner->m_table.FindByName("w"), widget.Get());
    EXPECT_EQ(Spaces()->TableOf(widget.Get(), kNamesNames, false), nullptr);
    Spaces()->Park(nullptr, owner.Get(), kNamesNames);
    Spaces()->Park(widget.Get(), nullptr, kNamesNames);
}

TEST_F(CWidgetTempNameSpacesTest, ForgettingAWidgetTakesItOutOfEveryParkedTable)
{
    RefPtr<TestWidget> first = MakeRef<TestWidget>();
    RefPtr<TestWidget> second = MakeRef<TestWidget>();
    RefPtr<TestWidget> widget = MakeRef<TestWidget>();
    widget->SetIdRaw(4);
    widget->SetNameRaw("n");
    for (TestWidget* key : {first.Get(), second.Get()}) {
        Spaces()->TableOf(key, kNamesIds, true)->Add(kNamesIds, widget.Get());
        Spaces()->TableOf(key, kNamesNames, true)->Add(kNamesNames, widget.Get());
    }
    Spaces()->ForgetWidget(widget.Get());
    for (TestWidget* key : {first.Get(), second.Get()}) {
        EXPECT_EQ(Spaces()->TableOf(key, kNamesIds, false)->GetCount(kNamesIds), 0);
        EXPECT_EQ(Spaces()->TableOf(key, kNamesNames, false)->GetCount(kNamesNames), 0);
    }
}

} // namespace

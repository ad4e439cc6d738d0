/*
 * Checks the name tables parked for widgets that stand outside a window. A table is keyed by the
 * top of its tree and holds ids or names; Park hands its contents on when that top gains an owner.
 * The tests follow a table to an owner with an id, into an owner's own name space, and away with
 * the tree that it served. They reach the tables through the shared registry, which the fixture
 * frees after each test.
 */
#include "gui/widgets/temporaries/CWidgetTempNameSpaces.h"

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "gui/widgets/support/TestWidgets.h"
#include "gui/widgets/temporaries/CWidgetTemps.h"

namespace {

class CWidgetTempNameSpacesTest : public WidgetTest
{
protected:
    // Looked up afresh on each call, because TearDown frees the registry and a kept pointer would
    // dangle in the next test.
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
        // The widget has no owner, so SetId parked its id in a table keyed by the widget itself;
        // false asks for the table without creating one.
        CWidgetNameTable* table = Spaces()->TableOf(widget.Get(), kNamesIds, false);
        ASSERT_NE(table, nullptr);
        RefPtr<TestContainer> owner = MakeRef<TestContainer>();
        owner->SetIdRaw(c.ownerId);
        Spaces()->Park(widget.Get(), owner.Get(), kNamesIds);
        EXPECT_EQ(Spaces()->TableOf(widget.Get(), kNamesIds, false), nullptr);
        // With id 9 the owner gets the very same table object, not a copy; with id 0 it ends up
        // with none.
        EXPECT_EQ(Spaces()->TableOf(owner.Get(), kNamesIds, false), c.takenOver ? table : nullptr);
        EXPECT_EQ(CountOf(widget.Get()), 1);
        EXPECT_EQ(CountOf(owner.Get()), 1) << "a parked table does not keep its key alive";
        Spaces()->RemoveBoth(owner.Get());
    }
}

// A tree outside a window with ids and names parks tables under its top; the top is not
// counted by them, so the tree goes with its last reference and takes its tables along.
TEST_F(CWidgetTempNameSpacesTest, ANamedTreeOutsideAWindowGoesWithItsLastReference)
{
    struct Case
    {
        const char* name;
        uint32_t id;
        const char* widgetName;
        bool underTop;
    };
    const Case cases[] = {
        {"a widget with an id", 5, nullptr, false},
        {"a widget with a name", 0, "alone", false},
        {"a named child under an unnamed top", 0, "child", true},
        {"a child with both under a top", 8, "both", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The tally is static and not reset here, so each case compares against its own starting
        // value.
        const int destroyedBefore = WidgetTally::Destroyed();
        RefPtr<TestContainer> top = MakeRef<TestContainer>();
        RefPtr<TestWidget> widget = MakeRef<TestWidget>();
        // Names park under the top of the tree: the container when the widget is adopted,
        // otherwise the widget itself. Adopting has to come before SetId and SetName for the
        // container to be that top.
        IGPWidget2* key = c.underTop ? static_cast<IGPWidget2*>(top.Get()) : widget.Get();
        if (c.underTop)
            top->Adopt(widget.Get());
        if (c.id != 0)
            widget->SetId(c.id);
        if (c.widgetName != nullptr)
            widget->SetName(c.widgetName);
        // A case with both an id and a name has only its id table looked up here; the counts at
        // the end cover both kinds.
        const uint8_t mode = c.id != 0 ? kNamesIds : kNamesNames;
        ASSERT_NE(Spaces()->TableOf(key, mode, false), nullptr) << "the names are parked";
        EXPECT_EQ(CountOf(top.Get()), 1);
        EXPECT_EQ(CountOf(widget.Get()), c.underTop ? 2 : 1);

        // Under a top the widget survives this line through the container's reference and goes
        // with the top. The top is made in every case, used or not, hence the 2 below.
        widget = nullptr;
        top = nullptr;
        EXPECT_EQ(WidgetTally::Destroyed(), destroyedBefore + 2) << "both went";
        EXPECT_EQ(Spaces()->GetCount(kNamesIds), 0);
        EXPECT_EQ(Spaces()->GetCount(kNamesNames), 0);
    }
}

TEST_F(CWidgetTempNameSpacesTest, AnOwnerWithANameSpaceTakesTheSubtree)
{
    RefPtr<TestWidget> widget = MakeRef<TestWidget>();
    widget->SetName("w");
    RefPtr<TestTop> owner = MakeRef<TestTop>();
    Spaces()->Park(widget.Get(), owner.Get(), kNamesNames);
    // The name has moved into the owner's own table, and the widget's parked one is gone.
    EXPECT_EQ(owner->m_table.FindByName("w"), widget.Get());
    EXPECT_EQ(Spaces()->TableOf(widget.Get(), kNamesNames, false), nullptr);
    // A null on either side must be tolerated; these calls pass by returning.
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
        // Added by hand under two unrelated keys, which puts the widget into four tables and makes
        // ForgetWidget search beyond the widget's own entry.
        Spaces()->TableOf(key, kNamesIds, true)->Add(kNamesIds, widget.Get());
        Spaces()->TableOf(key, kNamesNames, true)->Add(kNamesNames, widget.Get());
    }
    Spaces()->ForgetWidget(widget.Get());
    for (TestWidget* key : {first.Get(), second.Get()}) {
        // The emptied tables stay parked under their keys, so the lookup without creation still
        // finds them.
        EXPECT_EQ(Spaces()->TableOf(key, kNamesIds, false)->GetCount(kNamesIds), 0);
        EXPECT_EQ(Spaces()->TableOf(key, kNamesNames, false)->GetCount(kNamesNames), 0);
    }
}

} // namespace

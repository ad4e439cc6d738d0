/*
 * Covers the state a widget keeps for itself and the state that registries keep for it. The first
 * tests check default answers, the live count, ids, names, flags and the attached control; ids and
 * names are also looked up in the table of the TestTop that owns the widget. Later ones clone
 * widgets and check what the copy shares, owns or lacks. The final group destroys widgets and asks
 * the registry, by address, whether subscriber lists, totes and former owners went with them.
 */
#include "gui/widgets/core/IGPWidgetImpl.h"

#include <string>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "common/support/ProbeObject.h"
#include "common/values/CLQBDPropBag.h"
#include "gui/widgets/registry/CWidgetEventersRegistry.h"
#include "gui/widgets/registry/CWidgetObjectTotes.h"
#include "gui/widgets/support/TestWidgets.h"
#include "gui/widgets/temporaries/CWidgetTemps.h"

namespace {

// The base's own answers, with no override of the kind tests.
class PlainWidget final : public IGPWidgetImpl
{
public:
    PlainWidget() : IGPWidgetImpl(1) {}

private:
    // Being private, this keeps outside code from deleting the widget or placing it on the stack;
    // it ends through its reference count.
    ~PlainWidget() override = default;
};

class IGPWidgetImplTest : public WidgetTest
{
};

TEST_F(IGPWidgetImplTest, ANewWidgetHasTheBaseAnswers)
{
    RefPtr<PlainWidget> widget = MakeRef<PlainWidget>();
    EXPECT_EQ(widget->GetId(), 0u);
    EXPECT_EQ(widget->GetName(), nullptr);
    // Bit 29 alone: a new widget has id 0 and passes unhandled events on.
    EXPECT_EQ(widget->GetFlags(), 0x20000000u);
    EXPECT_EQ(widget->GetDirection(), 6);
    EXPECT_EQ(widget->GetVisibility(), 3);
    EXPECT_EQ(widget->GetMinTimerInterval(), 90);
    EXPECT_EQ(widget->GetDepth(), 1);
    EXPECT_EQ(widget->GetParent(), nullptr);
    EXPECT_EQ(widget->GetWindowContext(), nullptr);
    EXPECT_EQ(widget->GetGPWindow(), nullptr);
    EXPECT_EQ(widget->GetContentWidget(), widget.Get());
    EXPECT_EQ(widget->GetInnerWidget(), nullptr);
    // Kind names match without regard to case but must match in full, so "widget" is not enough. A
    // null name matches nothing.
    EXPECT_TRUE(widget->IsKindOf("CHECK_WIDGET"));
    EXPECT_TRUE(widget->IsKindOf("check_widget"));
    EXPECT_FALSE(widget->IsKindOf("widget"));
    EXPECT_FALSE(widget->IsKindOf(nullptr));
    for (int kind : {-1, 0, 1, 4, 5, 7, 8, 9, 13, 18, 255, 1 << 30})
        EXPECT_FALSE(widget->IsTypeOf(kind)) << kind;
}

// Both constructors count a widget alive, the clone's too, and its end counts it gone.
TEST_F(IGPWidgetImplTest, LiveCountFollowsMadeClonedAndReleasedWidgets)
{
    // Other widgets may already be alive, so the checks use differences from this value and not
    // absolute counts.
    const int32_t before = IGPWidgetImpl::GetLiveCount();
    RefPtr<TestWidget> widget = MakeRef<TestWidget>();
    EXPECT_EQ(IGPWidgetImpl::GetLiveCount(), before + 1);
    // Adopt takes over the reference that Clone returns and adds none, so setting clone to null
    // below ends the copy.
    auto clone = RefPtr<IQXVObject>::Adopt(widget->Clone(0));
    ASSERT_NE(clone.Get(), nullptr);
    EXPECT_EQ(IGPWidgetImpl::GetLiveCount(), before + 2);
    widget = nullptr;
    EXPECT_EQ(IGPWidgetImpl::GetLiveCount(), before + 1);
    clone = nullptr;
    EXPECT_EQ(IGPWidgetImpl::GetLiveCount(), before);
}

TEST_F(IGPWidgetImplTest, SetIdRegistersOnceAndOnlyIdBitsCount)
{
    RefPtr<TestTop> top = MakeRef<TestTop>();
    RefPtr<TestWidget> widget = MakeRef<TestWidget>();
    top->Adopt(widget.Get());
    widget->SetId(5);
    EXPECT_EQ(top->m_table.FindById(5), widget.Get());
    EXPECT_EQ(top->m_table.GetCount(kNamesIds), 1);
    // Remembers how often the top was asked for its name table, to show that the next call does
    // not ask again.
    const int asks = top->m_nameSpaceAsks;
    // Bit 27 lies outside the id bits, so this is id 5 once more: nothing changes and no
    // registration is done. HasId ignores the upper bits in the same way, so 0xF8000005 also
    // matches 5.
    widget->SetId(0x08000005);
    EXPECT_EQ(top->m_nameSpaceAsks, asks);
    EXPECT_EQ(widget->GetId(), 5u);
    EXPECT_TRUE(widget->HasId(0xF8000005));
    // Id 0 means no id, so the widget leaves the table instead of being entered under 0.
    widget->SetId(0);
    EXPECT_EQ(top->m_table.GetCount(kNamesIds), 0);
    EXPECT_EQ(widget->GetId(), 0u);
    // All 32 bits are set, but only the id bits are taken. The flags above them must stay as they
    // were, with just pass events on.
    widget->SetId(0xFFFFFFFF);
    EXPECT_EQ(widget->GetId(), kWidgetIdMask);
    EXPECT_EQ(widget->GetFlags() & ~kWidgetIdMask, kWidgetPassEvents);
    EXPECT_EQ(top->m_table.FindById(kWidgetIdMask), widget.Get());
}

TEST_F(IGPWidgetImplTest, NamesCompareWithoutRegardToCase)
{
    RefPtr<TestTop> top = MakeRef<TestTop>();
    RefPtr<TestWidget> widget = MakeRef<TestWidget>();
    top->Adopt(widget.Get());
    widget->SetName("ok");
    // The pointer is kept to show that a name differing only in case is no change: the stored
    // string is neither replaced nor respelled, so it still reads "ok".
    const char* stored = widget->GetName();
    widget->SetName("OK");
    EXPECT_EQ(widget->GetName(), stored);
    EXPECT_STREQ(widget->GetName(), "ok");
    EXPECT_TRUE(widget->IsNamed("OK"));
    EXPECT_FALSE(widget->IsNamed(nullptr));
    // A mere beginning of the name does not match.
    EXPECT_FALSE(widget->IsNamed("o"));
    EXPECT_EQ(top->m_table.FindByName("Ok"), widget.Get());
    widget->SetName("");
    EXPECT_FALSE(widget->HasName());
    EXPECT_EQ(top->m_table.GetCount(kNamesNames), 0);
    widget->SetName(nullptr);
    EXPECT_EQ(widget->GetName(), nullptr);
    // At 10240 characters this checks that neither storing nor looking up cuts a long name short.
    // The lookup uses lower case, so the case rule is checked over the full length too.
    const std::string longName(10 * 1024, 'L');
    widget->SetName(longName.c_str());
    EXPECT_EQ(top->m_table.FindByName(std::string(10 * 1024, 'l').c_str()), widget.Get());
}

TEST_F(IGPWidgetImplTest, ATableKeepsTheFirstOfTwoWidgetsWithOneKey)
{
    RefPtr<TestTop> top = MakeRef<TestTop>();
    RefPtr<TestWidget> a = MakeRef<TestWidget>();
    RefPtr<TestWidget> b = MakeRef<TestWidget>();
    top->Adopt(a.Get());
    top->Adopt(b.Get());
    // Both widgets take id 5, and names that are equal apart from case. The first one registered
    // keeps the entry; the second still has its own id and name but is not the one found.
    a->SetId(5);
    b->SetId(5);
    a->SetName("a");
    b->SetName("A");
    EXPECT_EQ(top->m_table.FindById(5), a.Get());
    EXPECT_EQ(top->m_table.FindByName("a"), a.Get());
    // Here b gives up an id whose entry belongs to a. Removing by key alone would take out a's
    // entry, so a must still be found afterwards. The name change and the drop below test the same
    // rule.
    b->SetId(0);
    EXPECT_EQ(top->FindById(5, nullptr), a.Get());
    b->SetName("b");
    EXPECT_EQ(top->FindByName("a", nullptr), a.Get());
    EXPECT_EQ(top->FindByName("B", nullptr), b.Get());
    top->Drop(b.Get());
    EXPECT_EQ(top->FindById(5, nullptr), a.Get());
}

TEST_F(IGPWidgetImplTest, SetControlCountsOnlyWithTheFlag)
{
    ProbeRecord r1;
    ProbeRecord r2;
    // Each probe starts with one reference, held by this test.
    auto* c1 = new ProbeObject(r1);
    auto* c2 = new ProbeObject(r2);
    RefPtr<TestWidget> widget = MakeRef<TestWidget>();
    // With true the widget adds a reference of its own, giving 2. Setting c2 next releases the
    // widget's reference to c1, which falls back to 1.
    widget->SetControl(c1, true);
    EXPECT_EQ(r1.count, 2);
    widget->SetControl(c2, true);
    EXPECT_EQ(r2.count, 2);
    EXPECT_EQ(r1.count, 1);
    EXPECT_EQ(widget->GetControl(), c2);
    // The test gives up its own references first, so the widget holds the last one to c2 and its
    // end must delete the probe.
    c1->Release();
    c2->Release();
    widget.Reset();
    EXPECT_TRUE(r2.deleted);
}

TEST_F(IGPWidgetImplTest, CopyFlagsTakesOnlyTheControlBit)
{
    RefPtr<TestWidget> source = MakeRef<TestWidget>();
    RefPtr<TestWidget> target = MakeRef<TestWidget>();
    // The source differs from the target in its id and in several flags, so any bit copied besides
    // the control flag would show up in the comparison below.
    source->SetIdRaw(9);
    source->SetControlFlag(true);
    source->SetPassEvents(false);
    source->SetFocuserBelow(true);
    target->SetIdRaw(3);
    target->CopyFlags(source.Get());
    // Id 3 and pass events are the target's own; only the control bit came from the source.
    EXPECT_EQ(target->GetFlags(), kWidgetControlFlag | kWidgetPassEvents | 3u);
    source->SetControlFlag(false);
    target->CopyFlags(source.Get());
    EXPECT_FALSE(target->GetControlFlag());
    // A null source is accepted and leaves the flags as they are.
    target->CopyFlags(nullptr);
    EXPECT_EQ(target->GetFlags(), kWidgetPassEvents | 3u);
}

TEST_F(IGPWidgetImplTest, FlagBitsHaveTheirOwnSetters)
{
    struct Case
    {
        const char* name;
        // A pointer to a member function, so one loop can drive all the setters.
        void (IGPWidgetImpl::*set)(bool);
        uint32_t bit;
    };
    const Case cases[] = {
        {"pass events", &IGPWidgetImpl::SetPassEvents, kWidgetPassEvents},
        {"transient mark", &IGPWidgetImpl::SetTransientMark, kWidgetTransientMark},
        {"control flag", &IGPWidgetImpl::SetControlFlag, kWidgetControlFlag},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<TestWidget> widget = MakeRef<TestWidget>();
        // Fills all id bits first, so a setter that touched its neighbours would change the id
        // checked at the end.
        widget->SetIdRaw(kWidgetIdMask);
        ((*widget).*c.set)(true);
        EXPECT_EQ(widget->GetFlags() & c.bit, c.bit);
        ((*widget).*c.set)(false);
        EXPECT_EQ(widget->GetFlags() & c.bit, 0u);
        EXPECT_EQ(widget->GetId(), kWidgetIdMask);
    }
}

TEST_F(IGPWidgetImplTest, SavesIdAndName)
{
    RefPtr<TestWidget> widget = MakeRef<TestWidget>();
    widget->SetId(5);
    widget->SetName("ok");
    RefPtr<CLQBDPropBag> bag = MakeRef<CLQBDPropBag>(CaseFold::On);
    widget->SaveProperties(bag.Get());
    EXPECT_EQ(bag->GetUInt("id"), 5u);
    EXPECT_STREQ(bag->GetString("name"), "ok");
    // Exactly the two properties: nothing else is written for a widget that has just an id and a
    // name.
    EXPECT_EQ(bag->GetCount(), 2);
    // Saving into no bag must return without effect.
    widget->SaveProperties(nullptr);
}

TEST_F(IGPWidgetImplTest, AClonePlacedInAWindowIsRegisteredAndSharesTheSubscribers)
{
    EventLog log;
    LoggingEventer first(log, "first", 1, false);
    LoggingEventer second(log, "second", 2, false);
    RefPtr<TestTop> source = MakeRef<TestTop>();
    RefPtr<TestWidget> widget = MakeRef<TestWidget>();
    source->Adopt(widget.Get());
    widget->SetId(5);
    widget->SetName("ok");
    widget->AddEventer(&first, 3, false);
    // This one has the always flag, which the clone must carry over along with the priority order.
    widget->AddEventer(&second, 1, true);
    ProbeRecord controlRecord;
    auto* control = new ProbeObject(controlRecord);
    widget->SetControl(control, true);
    auto clone = RefPtr<TestWidget>::Adopt(static_cast<TestWidget*>(widget->Clone(0)));
    EXPECT_EQ(clone->GetFlags(), widget->GetFlags());
    EXPECT_STREQ(clone->GetName(), "ok");
    // The text is equal but the pointers differ: the clone owns its own copy of the name, so
    // either widget can be renamed or destroyed without harm to the other.
    EXPECT_NE(clone->GetName(), widget->GetName());
    // The control and the parent stay with the original; the clone starts without either.
    EXPECT_EQ(clone->GetControl(), nullptr);
    EXPECT_EQ(clone->GetParent(), nullptr);
    EXPECT_EQ(clone->GetFirstEventer(), &first);
    EXPECT_TRUE(clone->HasEventer(2));
    // The always byte came along: the second is called after the first handles.
    first.m_handles = true;
    clone->FireEvent(clone.Get(), 1, nullptr, false);
    EXPECT_EQ(log, (EventLog{"first", "second"}));
    RefPtr<TestTop> window = MakeRef<TestTop>();
    // The clone already carries id 5 and its name, but it is entered in a table only when a window
    // adopts it.
    EXPECT_EQ(window->m_table.FindById(5), nullptr);
    window->Adopt(clone.Get());
    EXPECT_EQ(window->FindById(5, nullptr), clone.Get());
    EXPECT_EQ(window->FindByName("OK", nullptr), clone.Get());
    // SetControl was called with true, so the widget has its own reference and this one belongs to
    // the test.
    control->Release();
}

TEST_F(IGPWidgetImplTest, ACloneOfAWidgetWithoutSubscribersGetsNoList)
{
    RefPtr<TestWidget> widget = MakeRef<TestWidget>();
    auto clone = RefPtr<IGPWidgetImpl>::Adopt(static_cast<IGPWidgetImpl*>(widget->Clone(0)));
    CWidgetEventersRegistry* eventers = GetWidgetRegistry()->GetEventers();
    // Asked before and after GetFirstEventer, both times without creating a list: neither cloning
    // nor the query may leave an empty one behind.
    EXPECT_EQ(eventers->Get(clone.Get(), false), nullptr);
    EXPECT_EQ(clone->GetFirstEventer(), nullptr);
    EXPECT_EQ(eventers->Get(clone.Get(), false), nullptr);
}

TEST_F(IGPWidgetImplTest, DestructionDropsEverythingTheRegistryKeeps)
{
    ProbeRecord controlRecord;
    auto* control = new ProbeObject(controlRecord);
    EventLog log;
    LoggingEventer eventer(log, "e", 1, true);
    RefPtr<TestWidget> formerOwner = MakeRef<TestWidget>();
    RefPtr<TestContainer> owner = MakeRef<TestContainer>();
    RefPtr<TestWidget> child = MakeRef<TestWidget>();
    auto* widget = new TestWidget();
    // With false no reference is added; the widget takes over the one from new. That is why the
    // test does not release the control, and its deletion below proves the widget did.
    widget->SetControl(control, false);
    widget->GetTote(true)->SetString("k", "v", BDSetMode::Replace);
    widget->AddEventer(&eventer, 0, false);
    // The widget's own former-owner entry and one naming it as the former owner.
    owner->Adopt(widget);
    owner->Drop(widget, true);
    owner->Adopt(child.Get());
    child->SetParent(nullptr);
    CWidgetTemps* temps = GetWidgetRegistry()->GetTemps();
    // Makes the widget the former owner of child, so the registry now refers to it both as a key
    // and as a value.
    temps->RememberParent(child.Get(), widget);
    ASSERT_EQ(temps->GetParentOf(widget), owner.Get());
    ASSERT_EQ(temps->GetParentOf(child.Get()), widget);
    ASSERT_EQ(GetWidgetRegistry()->GetEventers()->Get(widget, false)->GetFirst(), &eventer);
    const int destroyed = WidgetTally::Destroyed();
    // Gives up the last reference. The owner dropped the widget earlier, so it is destroyed here.
    widget->Release();
    EXPECT_EQ(WidgetTally::Destroyed(), destroyed + 1);
    EXPECT_TRUE(controlRecord.deleted);
    // The entry that named the widget as former owner must go too, or the child's next request
    // would climb to a destroyed widget.
    EXPECT_EQ(temps->GetParentOf(child.Get()), nullptr);
    // A new widget, possibly at the same address, starts without a list or a tote.
    RefPtr<TestWidget> fresh = MakeRef<TestWidget>();
    EXPECT_EQ(fresh->GetFirstEventer(), nullptr);
    EXPECT_EQ(fresh->GetTote(false), nullptr);
}

TEST_F(IGPWidgetImplTest, TheFirstSubscriberListInTheArrayGoesWithItsWidget)
{
    EventLog log;
    LoggingEventer eventer(log, "e", 1, true);
    std::vector<RefPtr<TestWidget>> widgets;
    // Several lists are needed, so that removing one leaves others whose places in the array may
    // shift.
    for (int i = 0; i < 5; ++i) {
        widgets.push_back(MakeRef<TestWidget>());
        widgets.back()->AddEventer(&eventer, 0, false);
    }
    // The lowest address holds the first list of the array.
    auto lowest = std::min_element(widgets.begin(), widgets.end(), [](const auto& a, const auto& b) {
        // Compared as integers, because the order of pointers to unrelated objects is not defined
        // by the language for the < operator.
        return reinterpret_cast<uintptr_t>(a.Get()) < reinterpret_cast<uintptr_t>(b.Get());
    });
    // Kept only as a key for the lookup below; the widget itself is gone after the erase.
    const IGPWidget2* gone = lowest->Get();
    widgets.erase(lowest);
    EXPECT_EQ(GetWidgetRegistry()->GetEventers()->Get(gone, false), nullptr);
    // Each remaining widget must still find its own list after the first one was removed.
    for (const RefPtr<TestWidget>& widget : widgets)
        EXPECT_EQ(widget->GetFirstEventer(), &eventer);
}

TEST_F(IGPWidgetImplTest, AToteLivesWithItsWidgetAndDoesNotKeepItAlive)
{
    auto* widget = new TestWidget();
    IBDPropBag* tote = widget->GetTote(true);
    ASSERT_NE(tote, nullptr);
    EXPECT_EQ(widget->GetTote(false), tote);
    // The tote is tied to the widget without a reference to it; a counted one would make this 2
    // and keep the widget from ending.
    EXPECT_EQ(CountOf(widget), 1);
    // After the release this is just an address to look up, and it is not followed.
    const void* key = widget;
    widget->Release();
    EXPECT_EQ(GetWidgetRegistry()->GetObjectTotes()->GetTote(key, false), nullptr);
}

TEST_F(IGPWidgetImplTest, DestroyFreesAtOnceWhateverTheCount)
{
    auto* widget = new TestWidget();
    // Raises the count to 2, so a plain Release would not be enough to free the widget.
    widget->AddRef();
    const int destroyed = WidgetTally::Destroyed();
    // Frees the widget despite the two references, so no Release may follow.
    widget->Destroy();
    EXPECT_EQ(WidgetTally::Destroyed(), destroyed + 1);
}

} // namespace

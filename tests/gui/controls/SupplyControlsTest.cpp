/*
 * Tests how demander controls obtain a control from an application supplier, either through a
 * plain supplier widget or through a supply room that keeps pools and a list of recent controls. A
 * demander placed below a supplier is asked for its child, which sends the demand up to a logging
 * test supplier. The log then shows whether a control was created, updated for reuse or served
 * without a call. Reference counts read through probes show who still holds a control. The later
 * tests drive the reusage object directly, without demanders, for its capacities, key ranges and
 * list positions. Demanders, container and room have to be gone before the supplier's own count is
 * checked.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "QUI/IQXVGui.h"
#include "QUI/IQuiControlReusage.h"
#include "QUI/IQuiControlSupplier.h"
#include "QUI/IQuiDemander.h"
#include "QUI/IQuiSupplier.h"
#include "QUI/IQuiSupplyRoom.h"
#include "QXV/IQXVObjectIterator.h"
#include "common/object/MakeRef.h"
#include "gui/controls/organisers/CQuiControlReusageMulti.h"
#include "gui/controls/organisers/CQuiControlReusageOne.h"
#include "gui/controls/organisers/CQuiSupplyRoom.h"
#include "gui/controls/support/ControlKit.h"
#include "gui/layouts/composition/CLODemander.h"
#include "gui/layouts/composition/CLOSupplyRoom.h"
#include "gui/toolkit/controls/CQuiAny.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/object/ToolkitObject.h"
#include "gui/widgets/support/TestWidgets.h"

namespace {

// The application's supplier: faces for the items, each call logged as "create <item id>"
// or "update <item id>"; every control it made stays listed (borrowed).
class CountingSupplier final : public IQuiControlSupplier
{
public:
    // The object is a plain member of the fixture, so the count is only recorded and reaching zero
    // deletes nothing.
    void AddRef() override { ++m_count; }
    int Release() override { return --m_count; }
    // The creation reference of a face goes to the caller, because the lists here add none of
    // their own. A listed pointer therefore stays in the vector after its control is destroyed,
    // and a test may use it only while a demander, room or probe still holds that control.
    IQuiControl* CreateControl(IQuiControl* item) override
    {
        // Logged before the null answer, so that a refused demand counts as a call too.
        m_log.push_back("create " + Id(item));
        if (m_answerNull)
            return nullptr;
        // Drops a reference in the middle of the call, which may be the last one to the room that
        // is calling. It is empty afterwards, so this happens once, and the answer is made as
        // usual.
        if (m_releaseDuringCall)
            m_releaseDuringCall = RefPtr<IQuiControl>();
        if (m_withoutWidget) {
            // Counts nothing without widget: destroyed by the test once nothing names it.
            m_widgetless.push_back((new CQuiAny(nullptr))->GetInner());
            return m_widgetless.back();
        }
        // The counter gives the faces different colours: the first is 0xFF000001, the second
        // 0xFF000002.
        IQuiControl* control = KitFaceControl::Make(0xFF000000u | ++m_made);
        m_controls.push_back(control);
        return control;
    }
    // Leaves the reused control unchanged; the "update" entry is what tells reuse from creation.
    void UpdateControl(IQuiControl* item, IQuiControl*) override { m_log.push_back("update " + Id(item)); }
    bool MeasureItem(IQuiControl*, int32_t*, int32_t*) override { return false; }

    int m_count = 1; // the test's own
    int m_made = 0;
    bool m_answerNull = false;
    bool m_withoutWidget = false;
    RefPtr<IQuiControl> m_releaseDuringCall;
    std::vector<std::string> m_log;
    std::vector<IQuiControl*> m_controls;
    std::vector<IQuiControl*> m_widgetless;

private:
    static std::string Id(IQuiControl* item)
    {
        return item != nullptr ? std::to_string(item->GetID()) : "null";
    }
};

// The demander asks its supplier for its widget, as it does before it draws; the widget it
// was given, or null.
IGPWidgetImpl* Ask(IQuiControl* demander)
{
    // Walking the children is what triggers the demand, so a call to this helper can create,
    // update or displace controls. The result is borrowed: no reference is taken for the test.
    IQXVObjectIterator* children = WidgetFromControl(demander)->NewChildIterator(0);
    if (children == nullptr)
        return nullptr;
    children->First(0);
    auto* widget = static_cast<IGPWidgetImpl*>(children->GetCurrent());
    // The iterator was made for this call and has to be ended here, after the current child has
    // been read from it.
    children->Destroy();
    return widget;
}

// The place of the demander's control in the room's recent list, counted from 0, or -1 when it is
// not in the list. The argument has to be a demander control, since the cast result is used
// unchecked.
int16_t PositionOf(IQuiControl* demander)
{
    return dynamic_cast<CLODemander*>(WidgetFromControl(demander))->GetRecentPosition();
}

// Each control with a probe reference of the test: the count each has left after the probe
// goes is what the toolkit still holds.
class Probes
{
public:
    // The controls have to be non-null and still alive here. From now on they outlive their other
    // holders, so a test can let those go and still read a count.
    explicit Probes(const std::vector<IQuiControl*>& controls) : m_controls(controls)
    {
        for (IQuiControl* control : m_controls)
            control->AddRef();
    }
    // Call it once for each probe object: it gives the references back and empties the list, so a
    // second call returns an empty vector, and without a call the references are never returned. A
    // count of 0 means the probe held the last reference and the control has just gone.
    std::vector<int> Remaining()
    {
        std::vector<int> counts;
        for (IQuiControl* control : m_controls)
            counts.push_back(control->Release());
        m_controls.clear();
        return counts;
    }

private:
    std::vector<IQuiControl*> m_controls;
};

// Holds the room, its container and the demanders by reference, while the room interface is a
// borrowed view of the room control and is valid only as long as that lives. The supplier is
// declared first, so it is destroyed after the members that may refer to it.
class SupplyControlsTest : public ControlKitTest
{
protected:
    // A supply room whose recent list has the places given, over a container of n demanders
    // numbered 1..n of the kinds given (kind 0 when none).
    void MakeRoom(int32_t recentSize, int demanders, std::vector<uint8_t> kinds = {})
    {
        // Builds the chain room > container > demanders, with the supplier already set, so that a
        // later demand finds its way up. Demander n is stored at items[n - 1]. The kinds list may
        // be shorter than the number of demanders; those beyond its end keep the kind they were
        // made with.
        auto* widget = new CLOSupplyRoom(nullptr, 1);
        auto* outer = new CQuiSupplyRoom(widget, recentSize);
        // Adopt takes over the reference from construction instead of adding one, so clearing the
        // room control later can really destroy the room.
        roomControl = RefPtr<IQuiControl>::Adopt(outer->GetInner());
        room = dynamic_cast<IQuiSupplyRoom*>(roomControl.Get());
        room->SetSupplier(&supplier);
        container = MakeRef<TestContainer>();
        widget->SetInnerWidget(container.Get());
        for (int index = 0; index < demanders; ++index) {
            RefPtr<IQuiControl> demander = MakeKitControl("demander", "");
            demander->SetID(index + 1);
            if (static_cast<size_t>(index) < kinds.size())
                dynamic_cast<IQuiDemander*>(demander.Get())->SetKind(kinds[static_cast<size_t>(index)]);
            container->Adopt(WidgetFromControl(demander.Get()));
            items.push_back(demander);
        }
    }
    void TearDown() override
    {
        // Demanders go first, then the container, then the room. The room holds a reference to the
        // supplier, so the count below can be back at 1 only after the room has gone.
        items.clear();
        container = nullptr;
        roomControl = nullptr;
        ControlKitTest::TearDown();
        EXPECT_EQ(supplier.m_count, 1) << "the application supplier is released as often as it was held";
    }

    CountingSupplier supplier;
    RefPtr<IQuiControl> roomControl;
    IQuiSupplyRoom* room = nullptr;
    RefPtr<TestContainer> container;
    std::vector<RefPtr<IQuiControl>> items;
};

TEST_F(SupplyControlsTest, ASupplierWithoutApplicationSupplierAnswersNoWidget)
{
    RefPtr<IQuiControl> control = MakeKitControl("supplier", "s");
    auto* supplierControl = dynamic_cast<IQuiSupplier*>(control.Get());
    IGPWidgetSupplier* part = WidgetFromControl(control.Get())->GetSupplier();
    EXPECT_EQ(supplierControl->GetSupplier(), nullptr);
    EXPECT_EQ(part, nullptr) << "an unset supplier is not answered";
    RefPtr<IQuiControl> demander = MakeKitControl("demander", "d");
    supplierControl->SetSupplier(&supplier);
    EXPECT_EQ(supplier.m_count, 2);
    EXPECT_EQ(supplierControl->GetSupplier(), &supplier);
    // Has to be fetched again, because the first answer was null. This pointer then stays in use
    // after the supplier is unset, to show that the part itself remains and answers as empty.
    part = WidgetFromControl(control.Get())->GetSupplier();
    ASSERT_NE(part, nullptr);
    EXPECT_TRUE(part->IsSet());
    supplierControl->SetSupplier(nullptr);
    EXPECT_EQ(supplier.m_count, 1);
    EXPECT_FALSE(part->IsSet());
    EXPECT_EQ(part->GetWidget(WidgetFromControl(demander.Get())), nullptr);
    int32_t width = -1;
    EXPECT_FALSE(part->Measure(WidgetFromControl(demander.Get()), &width, &width));
    // Neither the widget request nor the measuring reached the application.
    EXPECT_TRUE(supplier.m_log.empty());
}

// supplier widget > container > demander: the demander asks the supplier above its parent.
TEST_F(SupplyControlsTest, ASupplierMakesOneControlPerLiveDemanderAndItGoesWithTheDemander)
{
    RefPtr<IQuiControl> control = MakeKitControl("supplier", "s");
    dynamic_cast<IQuiSupplier*>(control.Get())->SetSupplier(&supplier);
    RefPtr<TestContainer> holder = MakeRef<TestContainer>();
    holder->SetParent(WidgetFromControl(control.Get()));
    RefPtr<IQuiControl> demander = MakeKitControl("demander", "d");
    demander->SetID(5);
    holder->Adopt(WidgetFromControl(demander.Get()));

    IGPWidgetImpl* first = Ask(demander.Get());
    // With the request above this makes 100 draws, and the log has to show a single creation for
    // all of them.
    for (int draw = 1; draw < 100; ++draw)
        ASSERT_EQ(Ask(demander.Get()), first) << "draw " << draw;
    EXPECT_EQ(supplier.m_log, (std::vector<std::string>{"create 5"}));
    ASSERT_EQ(supplier.m_controls.size(), 1u);
    EXPECT_EQ(first, WidgetFromControl(supplier.m_controls[0]));
    EXPECT_EQ(first->GetParent(), WidgetFromControl(demander.Get()));

    // A refresh makes the control again when the demander next asks; the old one goes.
    Probes old({supplier.m_controls[0]});
    dynamic_cast<IQuiDemander*>(demander.Get())->Refresh();
    IGPWidgetImpl* second = Ask(demander.Get());
    EXPECT_NE(second, nullptr);
    EXPECT_EQ(supplier.m_log, (std::vector<std::string>{"create 5", "create 5"}));
    EXPECT_EQ(old.Remaining(), (std::vector<int>{0}));

    Probes last({supplier.m_controls[1]});
    // Both the holder and the test refer to the demander; only when both let go is it destroyed,
    // and its control with it.
    holder->RemoveChild(WidgetFromControl(demander.Get()));
    demander = nullptr;
    EXPECT_EQ(last.Remaining(), (std::vector<int>{0})) << "released once with its demander";
    holder->SetParent(nullptr);
}

TEST_F(SupplyControlsTest, ASupplierWhoseApplicationAnswersNothingLeavesTheDemanderEmpty)
{
    RefPtr<IQuiControl> control = MakeKitControl("supplier", "s");
    dynamic_cast<IQuiSupplier*>(control.Get())->SetSupplier(&supplier);
    RefPtr<TestContainer> holder = MakeRef<TestContainer>();
    holder->SetParent(WidgetFromControl(control.Get()));
    RefPtr<IQuiControl> demander = MakeKitControl("demander", "d");
    // Adopting walks the children for their names, which asks the supplier already.
    supplier.m_answerNull = true;
    holder->Adopt(WidgetFromControl(demander.Get()));
    EXPECT_EQ(Ask(demander.Get()), nullptr);
    supplier.m_answerNull = false;
    supplier.m_withoutWidget = true;
    EXPECT_EQ(Ask(demander.Get()), nullptr);
    // One call came from adopting, one from the first request and one from the request answered
    // without a widget. An empty answer is not remembered, so a demander can still be filled
    // later.
    EXPECT_EQ(supplier.m_log.size(), 3u) << "asked again each time";
    holder->RemoveChild(WidgetFromControl(demander.Get()));
    demander = nullptr;
    holder->SetParent(nullptr);
    ASSERT_EQ(supplier.m_widgetless.size(), 1u);
    // Possible only now that the demander is gone, since this control keeps no count that would
    // protect it from being destroyed while still named.
    supplier.m_widgetless[0]->Destroy();
}

TEST_F(SupplyControlsTest, ADisplacedControlGoesToItsDemandersPoolAndIsReusedThroughUpdate)
{
    // With two places the positions run 0, 1, 0, 1. Demander 3 takes place 0 from demander 1,
    // whose control goes to the pool. Demander 1 then takes that control back and joins at place
    // 1, which displaces demander 2.
    MakeRoom(2, 3);
    IGPWidgetImpl* first = Ask(items[0].Get());
    Ask(items[1].Get());
    EXPECT_EQ(PositionOf(items[0].Get()), 0);
    EXPECT_EQ(PositionOf(items[1].Get()), 1);
    Ask(items[2].Get());
    EXPECT_EQ(PositionOf(items[2].Get()), 0) << "the list starts again at its first place";
    EXPECT_EQ(PositionOf(items[0].Get()), -1) << "displaced";
    EXPECT_EQ(supplier.m_log, (std::vector<std::string>{"create 1", "create 2", "create 3"}));

    IGPWidgetImpl* again = Ask(items[0].Get());
    EXPECT_EQ(again, first) << "the pooled control is reused";
    EXPECT_EQ(supplier.m_log.back(), "update 1");
    EXPECT_EQ(PositionOf(items[0].Get()), 1);
    EXPECT_EQ(PositionOf(items[1].Get()), -1);
    // Asked again, each demander in the list answers its control without the application.
    const size_t calls = supplier.m_log.size();
    EXPECT_EQ(Ask(items[0].Get()), first);
    EXPECT_EQ(Ask(items[2].Get()), WidgetFromControl(supplier.m_controls[2]));
    EXPECT_EQ(supplier.m_log.size(), calls);
}

TEST_F(SupplyControlsTest, PoolsAreKeptApartByTheDemandersKinds)
{
    // There is one recent place, so each new demand displaces the one before. Demander 1's control
    // goes to the pool of kind 4. Demander 2 has kind 7, finds its pool empty and needs a new
    // control. Demander 3 has kind 4 again and gets the first control through an update.
    MakeRoom(1, 3, {4, 7, 4});
    IGPWidgetImpl* kindFour = Ask(items[0].Get());
    Ask(items[1].Get());
    Ask(items[2].Get());
    EXPECT_EQ(supplier.m_log, (std::vector<std::string>{"create 1", "create 2", "update 3"}))
        << "only the kind-4 control displaced by demander 2 is reused for demander 3";
    EXPECT_EQ(Ask(items[2].Get()), kindFour);
}

TEST_F(SupplyControlsTest, ReleasingTheFirstOfThreeRecentEntriesKeepsTheOthersOwnControls)
{
    MakeRoom(4, 3);
    std::vector<IGPWidgetImpl*> supplied;
    for (const RefPtr<IQuiControl>& item : items)
        supplied.push_back(Ask(item.Get()));
    // The counts at the end separate the holders: 1 is the demander alone, 2 is the demander and
    // the recent list. A released control is thus neither left in the list nor put into a pool.
    Probes released({supplier.m_controls[0], supplier.m_controls[1]});
    room->ReleaseDemand(items[0].Get());
    EXPECT_EQ(PositionOf(items[0].Get()), -1);
    EXPECT_EQ(PositionOf(items[1].Get()), 0) << "moved with its control";
    EXPECT_EQ(PositionOf(items[2].Get()), 1);
    EXPECT_EQ(Ask(items[1].Get()), supplied[1]);
    EXPECT_EQ(Ask(items[2].Get()), supplied[2]);
    EXPECT_EQ(supplier.m_log.size(), 3u);
    EXPECT_EQ(released.Remaining(), (std::vector<int>{1, 2}))
        << "the released control only by its demander still showing it; the others by theirs and the list";
    // Releasing has to accept a demander that is no longer listed, null, and a control that is no
    // demander.
    room->ReleaseDemand(items[0].Get()); // nothing left to release
    room->ReleaseDemand(nullptr);
    room->ReleaseDemand(roomControl.Get());
}

TEST_F(SupplyControlsTest, RemovingAfterTheNextPositionMovesTheOlderEntriesUp)
{
    // Four demands on three places: demander 4 wraps round to place 0 and displaces demander 1.
    // Removing demander 3 from place 2 leaves a gap among the older entries, so demander 2 moves
    // from 1 to 2, while the newest entry stays at 0. The requests at the end check that the
    // controls moved along with their positions.
    MakeRoom(3, 4);
    std::vector<IGPWidgetImpl*> supplied;
    for (const RefPtr<IQuiControl>& item : items)
        supplied.push_back(Ask(item.Get()));
    // Places: 0 item 4 (newest), 1 item 2, 2 item 3; next position 1.
    ASSERT_EQ(PositionOf(items[3].Get()), 0);
    room->ReleaseDemand(items[2].Get());
    EXPECT_EQ(PositionOf(items[1].Get()), 2);
    EXPECT_EQ(PositionOf(items[3].Get()), 0);
    EXPECT_EQ(Ask(items[1].Get()), supplied[1]);
    EXPECT_EQ(Ask(items[3].Get()), supplied[3]);
}

TEST_F(SupplyControlsTest, ARoomDestroyedReleasesEveryKeptAndRecentControlOnce)
{
    // Different kinds keep a displaced control from being reused, so four demands make four
    // controls. Demanders 1 and 2 end up in the pools of kinds 0 and 1, demanders 3 and 4 in the
    // recent list.
    MakeRoom(2, 4, {0, 1, 2, 3});
    for (const RefPtr<IQuiControl>& item : items)
        Ask(item.Get());
    ASSERT_EQ(supplier.m_controls.size(), 4u) << "two displaced into their pools, two recent";
    Probes probes(supplier.m_controls);
    // The demanders go first: only the room holds the controls then.
    for (const RefPtr<IQuiControl>& item : items)
        container->RemoveChild(WidgetFromControl(item.Get()));
    items.clear();
    container = nullptr;
    roomControl = nullptr;
    EXPECT_EQ(probes.Remaining(), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(SupplyControlsTest, ASupplierThatReleasesTheRoomDuringTheCallLeavesNoDanglingRoom)
{
    MakeRoom(2, 1);
    // The supplier gets a reference to the room and the fixture gives up its own, so the creating
    // call drops the last one held by the test while the room is still waiting for the answer. The
    // demand still has to deliver its widget.
    supplier.m_releaseDuringCall = roomControl;
    IQuiControl* item = items[0].Get();
    roomControl = nullptr;
    room = nullptr;
    EXPECT_NE(Ask(item), nullptr);
    EXPECT_EQ(supplier.m_log, (std::vector<std::string>{"create 1"}));
    // The container and the demander are held by the fixture and outlive the room, so they are
    // separated here by hand.
    container->RemoveChild(WidgetFromControl(item));
}

TEST_F(SupplyControlsTest, ARoomWhoseApplicationAnswersNothingOrAControlWithoutWidgetStaysSound)
{
    MakeRoom(2, 3, {255, 255, 255});
    supplier.m_answerNull = true;
    EXPECT_EQ(Ask(items[0].Get()), nullptr);
    EXPECT_EQ(PositionOf(items[0].Get()), -1) << "nothing joined the list";
    supplier.m_answerNull = false;
    supplier.m_withoutWidget = true;
    EXPECT_EQ(Ask(items[1].Get()), nullptr);
    supplier.m_withoutWidget = false;
    EXPECT_NE(Ask(items[2].Get()), nullptr) << "key 255 selects the last pool";
    room->ReleaseDemand(items[2].Get());
    EXPECT_EQ(PositionOf(items[2].Get()), -1);
    room->SetSupplier(nullptr);
    EXPECT_EQ(Ask(items[2].Get()), nullptr) << "no supplier, no widget";
    // The widgetless control leaves the recent list with the room.
    for (const RefPtr<IQuiControl>& item : items)
        container->RemoveChild(WidgetFromControl(item.Get()));
    items.clear();
    container = nullptr;
    roomControl = nullptr;
    // Destroyed after the room, because the recent list names this control until then.
    ASSERT_EQ(supplier.m_widgetless.size(), 1u);
    supplier.m_widgetless[0]->Destroy();
}

TEST_F(SupplyControlsTest, TheRoomKeepsItsPoolCapacitiesWithinRange)
{
    MakeRoom(2, 0);
    struct Case
    {
        uint8_t key;
        int32_t set;
        int32_t read;
    };
    // Capacities are held within 1 to 2047: 0 and -7 become 1, 5000 becomes 2047 and 20 stays. The
    // order of the cases matters: key 251 is set to 20 first, then key 255 sets the same pool to
    // 1, which is what the check after the loop reads.
    for (const Case& c : {Case{0, 0, 1}, Case{3, 5000, 2047}, Case{251, 20, 20}, Case{255, -7, 1}}) {
        SCOPED_TRACE(int(c.key));
        room->SetPoolCapacity(c.key, c.set);
        EXPECT_EQ(room->GetPoolCapacity(c.key), c.read);
    }
    EXPECT_EQ(room->GetPoolCapacity(251), 1) << "keys at or beyond the last pool share it";
    // Key 10 was not set by any case, so it still has the default.
    EXPECT_EQ(room->GetPoolCapacity(10), CQuiSupplyRoom::kPoolCapacity);
    room->Refresh(); // the container is the content
}

class ControlReusageTest : public ControlKitTest
{
protected:
    static RefPtr<IQuiControlReusage> Make(uint8_t count, uint8_t recentSize)
    {
        // The created object arrives with a reference for the caller, which Adopt takes over.
        return RefPtr<IQuiControlReusage>::Adopt(GetToolkitObject()->CreateControlReusage(count, recentSize));
    }
};

TEST_F(ControlReusageTest, KeepBeyondTheCapacityIsRefusedWithoutAReference)
{
    RefPtr<IQuiControlReusage> reusage = Make(4, 0);
    RefPtr<IQuiControl> kept = MakeKitFace(0xFF0000FF);
    RefPtr<IQuiControl> refused = MakeKitFace(0xFF00FF00);
    // One control fills a pool by default, so the second Keep under the same key has to be
    // refused.
    EXPECT_EQ(reusage->GetCapacity(2), 1);
    EXPECT_TRUE(reusage->Keep(2, kept.Get()));
    Probes probe({refused.Get()});
    EXPECT_FALSE(reusage->Keep(2, refused.Get()));
    EXPECT_FALSE(reusage->Keep(2, nullptr));
    EXPECT_EQ(probe.Remaining(), (std::vector<int>{1})) << "only the test's own reference";
    EXPECT_TRUE(reusage->Keep(1, refused.Get())) << "another pool";
    EXPECT_EQ(reusage->Take(2), kept.Get());
    // Take passes the pool's reference to the caller, so it has to be released here in addition to
    // the one the test holds itself.
    kept->Release(); // the reference Take handed over
    EXPECT_EQ(reusage->Take(2), nullptr);
}

TEST_F(ControlReusageTest, CapacitiesAreClampedAndCountsSelectThePoolSet)
{
    struct Case
    {
        const char* name;
        int32_t poolCount;
        int32_t pools;
    };
    // The number of pools is held within 2 to 255, and a key past the end selects the last pool.
    // With 7 pools, setting key 255 is read back under key 6, and setting key 6 is read back under
    // key 255.
    for (const Case& c : {Case{"0", 0, 2}, Case{"1", 1, 2}, Case{"300", 300, 255}, Case{"7", 7, 7}}) {
        SCOPED_TRACE(c.name);
        auto multi =
            RefPtr<CQuiControlReusageMulti>::Adopt(new CQuiControlReusageMulti(c.poolCount, 4, 9000));
        EXPECT_EQ(multi->GetPoolCount(), c.pools);
        EXPECT_EQ(multi->GetCapacity(0), 2047);
        multi->SetCapacity(255, 0);
        EXPECT_EQ(multi->GetCapacity(static_cast<uint8_t>(c.pools - 1)), 1)
            << "key 255 selects the last pool";
        multi->SetCapacity(static_cast<uint8_t>(c.pools - 1), 5000);
        EXPECT_EQ(multi->GetCapacity(255), 2047);
    }

    // A count of 1 makes one pool, whatever the key; so does a count above 127 as a signed
    // byte.
    for (uint8_t count : {uint8_t{1}, uint8_t{0}, uint8_t{200}}) {
        SCOPED_TRACE(int(count));
        RefPtr<IQuiControlReusage> one = Make(count, 3);
        ASSERT_NE(dynamic_cast<CQuiControlReusageOne*>(one.Get()), nullptr);
        RefPtr<IQuiControl> face = MakeKitFace(0xFF0000FF);
        EXPECT_TRUE(one->Keep(0, face.Get()));
        IQuiControl* taken = one->Take(255);
        EXPECT_EQ(taken, face.Get());
        taken->Release();
    }
    RefPtr<IQuiControlReusage> multi = Make(2, 255);
    EXPECT_NE(dynamic_cast<CQuiControlReusageMulti*>(multi.Get()), nullptr);
    // The list size, unlike the pool count, is not read as signed: 255 stays 255.
    EXPECT_EQ(dynamic_cast<CQuiControlReusage*>(multi.Get())->GetRecentSize(), 255);
}

TEST_F(ControlReusageTest, TheRecentListRefusesNullAndPositionsOutsideIt)
{
    RefPtr<IQuiControlReusage> reusage = Make(1, 2);
    // Only its being non-null matters; the pointer is never followed, as no reference is kept to
    // the face.
    IQuiControl* displaced = MakeKitFace(0).Get(); // a sentinel the call must overwrite
    EXPECT_EQ(reusage->AddRecent(nullptr, &displaced), -1);
    EXPECT_EQ(displaced, nullptr);
    RefPtr<IQuiControl> face = MakeKitFace(0xFF0000FF);
    // Position 0 shows that the refused null used up no place. The pointer for the displaced
    // control may be null when the caller expects none.
    EXPECT_EQ(reusage->AddRecent(face.Get(), nullptr), 0);
    EXPECT_EQ(reusage->GetRecent(0), face.Get());
    // 2 is the first position past a list of two. From 0x8000 on the values are negative as signed
    // 16-bit numbers, and 0xFFFF is the -1 that stands for "not in the list", so passing that
    // answer back has to do no harm.
    for (uint16_t position :
         {uint16_t{2}, uint16_t{0x7FFF}, uint16_t{0x8000}, uint16_t{0x8000 | 0}, uint16_t{0xFFFF}}) {
        SCOPED_TRACE(position);
        EXPECT_EQ(reusage->GetRecent(position), nullptr);
        reusage->RemoveRecent(position);
    }
    EXPECT_EQ(reusage->GetRecent(0), face.Get()) << "nothing was removed";
    RefPtr<IQuiControlReusage> none = Make(1, 0);
    EXPECT_EQ(none->AddRecent(face.Get(), nullptr), -1) << "no list";
    EXPECT_EQ(none->GetRecent(0), nullptr);
}

TEST_F(ControlReusageTest, AReusageReleasesItsKeptAndRecentControlsOnceWhenItGoes)
{
    RefPtr<IQuiControlReusage> reusage = Make(3, 2);
    std::vector<RefPtr<IQuiControl>> faces;
    for (uint32_t colour : {0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u, 0xFF00FFFFu})
        faces.push_back(MakeKitFace(colour));
    ASSERT_TRUE(reusage->Keep(0, faces[0].Get()));
    ASSERT_TRUE(reusage->Keep(2, faces[1].Get()));
    EXPECT_EQ(reusage->AddRecent(faces[2].Get(), nullptr), 0);
    EXPECT_EQ(reusage->AddRecent(faces[3].Get(), nullptr), 1);
    IQuiControl* displaced = nullptr;
    // The third addition wraps round to place 0 and pushes out the same face it adds. The list
    // does not look for duplicates: it takes a new reference and hands the old one to the caller,
    // who has to release it.
    EXPECT_EQ(reusage->AddRecent(faces[2].Get(), &displaced), 0);
    EXPECT_EQ(displaced, faces[2].Get()) << "handed over with the list's reference";
    displaced->Release();
    // Taken while the test still holds the faces. After that the test's references and the reusage
    // go, so a count above 0 would mean a pool or list reference was not given back.
    Probes probes({faces[0].Get(), faces[1].Get(), faces[2].Get(), faces[3].Get()});
    faces.clear();
    reusage = nullptr;
    EXPECT_EQ(probes.Remaining(), (std::vector<int>{0, 0, 0, 0}));
}

} // namespace

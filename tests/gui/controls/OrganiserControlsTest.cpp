/*
 * Tests the overlay manager and the controls that organise others: overlays, autonomies, name
 * spaces, references and multi-seaters. The fixture seats an overlay and remembers its widget and
 * rectangle; arranging it makes it announce itself, after which the manager can report it to
 * listeners and find it by location. Location records point at texts they do not own, and the
 * listeners are stack objects outside reference counting, so texts must outlive their records and
 * listeners their subscriptions. A second fixture adds a fake platform and plug-in whose logs show
 * what a control asked for when it loads a part.
 */
#include <climits>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "QUI/IQXVGui.h"
#include "QUI/IQuiAutonomy.h"
#include "QUI/IQuiMultiSeater.h"
#include "QUI/IQuiNameSpace.h"
#include "QUI/IQuiOverlay.h"
#include "QUI/IQuiOverlayListener.h"
#include "QUI/IQuiRefrence.h"
#include "QUI/OverlayLocation.h"
#include "QUI/QuiPluginPart.h"
#include "QXV/IQXVObjectIterator.h"
#include "gui/controls/organisers/CQuiMultiSeater.h"
#include "gui/controls/organisers/CQuiOverlayManager.h"
#include "gui/controls/support/ControlKit.h"
#include "gui/layouts/composition/CLOAutonomy.h"
#include "gui/layouts/composition/CLODemander.h"
#include "gui/layouts/composition/CLONameSpace.h"
#include "gui/layouts/composition/CLORefrence.h"
#include "gui/layouts/composition/CLORefrenceClone.h"
#include "gui/layouts/composition/CLOSupplyRoom.h"
#include "gui/layouts/overlay/CLOOverlay.h"
#include "gui/painting/maps/IGPMapManagerImpl.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/object/ToolkitObject.h"
#include "gui/widgets/arrange/ArrangeWidget.h"
#include "gui/widgets/references/CLOMultiSeater.h"
#include "gui/widgets/registry/CGPOverlayManager.h"
#include "gui/widgets/registry/CWidgetRegistry.h"

namespace {

// The kit's window object answers plug-in "plug" and window "main".
OverlayLocation ByName(const char* widget, const char* path = "")
{
    // The leading false selects lookup by name, so both numbers are ignored and the window and
    // widget texts count. The record keeps the pointers it is given, so a caller passing c_str()
    // must keep that string alive as long as the location is used.
    return OverlayLocation{false, "plug", "main", 0, path, widget, 0};
}

// Records each report as "first <control id>" or "second <control id>"; "null" for none.
class RecordingListener final : public IQuiOverlayListener
{
public:
    // Counting does nothing because the tests create listeners on the stack; a real count would
    // try to delete them.
    void AddRef() override {}
    // The constant 1 tells a caller that the object still lives, whatever number of releases it
    // has made.
    int Release() override { return 1; }
    void OnFirstReport(IQuiControl* overlay) override { Record("first", overlay); }
    void OnSecondReport(IQuiControl* overlay) override { Record("second", overlay); }

    // Reports stand in the order they arrived, so comparing the whole vector checks order and
    // number at once.
    std::vector<std::string> m_reports;
    // Runs parallel to m_reports and holds no references, so entries serve for comparing identity
    // while the test keeps the overlay alive.
    std::vector<IQuiControl*> m_controls;
    // Unsubscribed from this location inside its first report when set.
    IQuiOverlayManager* m_leaveFrom = nullptr;
    // Kept by value since its address is handed to Unsubscribe from inside a report; the texts it
    // points at still belong to the test.
    OverlayLocation m_leaveAt{};
    // Holds the answer of the last Unsubscribe made from a report. It stays false when the manager
    // refuses, and the next report then tries again.
    bool m_left = false;

private:
    void Record(const char* report, IQuiControl* overlay)
    {
        // The report is stored before the listener leaves, so the one during which it unsubscribes
        // still counts.
        m_reports.push_back(std::string(report) + " " +
                            (overlay != nullptr ? std::to_string(overlay->GetID()) : "null"));
        m_controls.push_back(overlay);
        // Unsubscribing here re-enters the manager while it is still telling its listeners. The
        // m_left test stops a second attempt after the first has succeeded.
        if (m_leaveFrom != nullptr && !m_left)
            m_left = m_leaveFrom->Unsubscribe(this, &m_leaveAt);
    }
};

// Fixture for tests that need the overlay manager. SeatOverlay fills m_overlays and
// ArrangeOverlays walks it, so nothing is announced to listeners until a test calls the second
// after the first.
class OrganiserControlsTest : public ControlKitTest
{
protected:
    void SetUp() override
    {
        // The kit's own setup comes first, before the toolkit object is asked for its overlay
        // manager.
        ControlKitTest::SetUp();
        manager = GetToolkitObject()->GetOverlayManager();
    }

    // An overlay control of the name and id over no content, seated in the kit's window.
    RefPtr<IQuiControl> SeatOverlay(const char* name, int32_t id, const CGPRect& rect = {10, 10, 60, 40})
    {
        // Name and id are both set before seating, so the overlay can be found under either form
        // of location once it has been arranged.
        RefPtr<IQuiControl> overlay = MakeKitControl("overlay", name);
        overlay->SetID(id);
        Seat(overlay.Get(), rect);
        // Stores the bare widget pointer without taking a reference. The test should hold the
        // returned control as long as it may call ArrangeOverlays.
        m_overlays.push_back({WidgetFromControl(overlay.Get()), rect});
        return overlay;
    }

    // The kit's panel places its children without arrangement passes: each seated overlay
    // is arranged in its rectangle, horizontal pass then vertical, as a layout would.
    void ArrangeOverlays()
    {
        // Arranges the whole list again on each call, including overlays that have already
        // reported. Tests use this to show that a repeated arrangement brings no further reports.
        Redraw();
        for (const auto& [widget, rect] : m_overlays)
            ArrangeWidgetSimple(widget, &rect, Context());
    }

    // Drains an iterator of widgets into a vector and uses it up: the caller must not touch the
    // iterator afterwards. A null iterator gives an empty vector, so a test can check the size
    // without a null check of its own. The cast is unchecked, so the iterator must run over
    // widgets.
    static std::vector<IGPWidgetImpl*> Collect(IQXVObjectIterator* iterator)
    {
        std::vector<IGPWidgetImpl*> found;
        if (iterator == nullptr)
            return found;
        for (iterator->First(0); !iterator->IsEnd(0); iterator->Next())
            found.push_back(static_cast<IGPWidgetImpl*>(iterator->GetCurrent()));
        // Destroyed after the loop, as the iterator is needed until the last GetCurrent; the
        // widgets collected are not owned by the vector.
        iterator->Destroy();
        return found;
    }

    // Borrowed from the toolkit object, so the fixture does not release it.
    CQuiOverlayManager* manager = nullptr;
    // The rectangles repeat those given to Seat, since ArrangeWidgetSimple needs them again for
    // each overlay.
    std::vector<std::pair<IGPWidgetImpl*, CGPRect>> m_overlays;
};

TEST_F(OrganiserControlsTest, EveryCreatorWithANullListMakesItsKindWithItsDefaults)
{
    // One row per creator. The check is a plain function pointer, which a lambda without captures
    // converts to, so each row can test for its own widget class.
    struct Case
    {
        const char* creator;
        bool (*isWidget)(IGPWidgetImpl*);
    };
    const Case cases[] = {
        {"CreateOverlay", [](IGPWidgetImpl* w) { return dynamic_cast<CLOOverlay*>(w) != nullptr; }},
        {"CreateAutonomy", [](IGPWidgetImpl* w) { return dynamic_cast<CLOAutonomy*>(w) != nullptr; }},
        {"CreateMultiSeater", [](IGPWidgetImpl* w) { return dynamic_cast<CLOMultiSeater*>(w) != nullptr; }},
        {"CreateNameSpace",
         [](IGPWidgetImpl* w) {
             // Besides the class this checks a default: a new name space starts in lookup mode 0.
             auto* space = dynamic_cast<CLONameSpace*>(w);
             return space != nullptr && space->GetLookupMode() == 0;
         }},
        {"CreateRefrence",
         [](IGPWidgetImpl* w) {
             // One creator makes both plain references and clones, chosen by its first value, so
             // the null list has to give the plain kind.
             return dynamic_cast<CLORefrence*>(w) != nullptr && dynamic_cast<CLORefrenceClone*>(w) == nullptr;
         }},
        {"CreateDemander", [](IGPWidgetImpl* w) { return dynamic_cast<CLODemander*>(w) != nullptr; }},
        {"CreateSupplier", [](IGPWidgetImpl* w) { return dynamic_cast<CLOSupplier*>(w) != nullptr; }},
        {"CreateSupplyRoom", [](IGPWidgetImpl* w) { return dynamic_cast<CLOSupplyRoom*>(w) != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.creator);
        RefPtr<IQuiControl> control = MakeKitControlByCreator(c.creator, "made");
        // Stops the test here, as the lines below dereference the control.
        ASSERT_TRUE(control);
        EXPECT_STREQ(control->GetName(), "made");
        IGPWidgetImpl* widget = WidgetFromControl(control.Get());
        EXPECT_TRUE(c.isWidget(widget));
        EXPECT_EQ(widget->GetInnerWidget(), nullptr) << "no content yet";
    }
}

// Checks both directions of the link: the toolkit object gives the same manager on a second call,
// and the widget side's manager has it as its sink. The cast to IQXVObject makes both pointers
// refer to the same base, without which equal objects could compare unequal.
TEST_F(OrganiserControlsTest, TheToolkitObjectAnswersOneOverlayManagerListeningToTheWidgetSide)
{
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(GetToolkitObject()->GetOverlayManager(), manager);
    EXPECT_EQ(GetWidgetRegistry()->GetOverlayManager()->GetSink(), static_cast<IQXVObject*>(manager));
}

TEST_F(OrganiserControlsTest, LocationKeysReadAsTheirFieldsPrintedInOrder)
{
    // Rows follow the record's field order. By name the key is "n/", plug-in, "::", window, ":",
    // path, ":", widget; by id the "n/" is absent and the two numbers replace the window and
    // widget texts. So plug-in "p", window 3, path "a/b" and widget 7 give "p::3:a/b:7".
    struct Case
    {
        const char* name;
        OverlayLocation location;
        // When true the function gets a null pointer instead of the row's location, a case the
        // record itself cannot express.
        bool null;
        const char* key;
    };
    const Case cases[] = {
        {"by name", {false, "p", "w", 0, "a/b", "x", 0}, false, "n/p::w:a/b:x"},
        {"by id", {true, "p", "ignored", 3, "a/b", "ignored", 7}, false, "p::3:a/b:7"},
        {"by name, every text null", {false, nullptr, nullptr, 5, nullptr, nullptr, 6}, false, "n/::::"},
        {"by id, extreme ids",
         {true, nullptr, nullptr, INT_MIN, nullptr, nullptr, INT_MAX},
         false,
         "::-2147483648::2147483647"},
        {"null record", {}, true, "::::"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from a non-empty text shows that the key is replaced, not appended to. It also
        // catches a call that returns true without writing.
        std::string key = "sentinel";
        EXPECT_TRUE(OverlayLocationKey(c.null ? nullptr : &c.location, key));
        EXPECT_EQ(key, c.key);
    }
}

TEST_F(OrganiserControlsTest, ALocationWhoseKeyExceedsTheLimitIsNeverCut)
{
    // "n/plug::main::" is 14 bytes: a widget name of 8177 fits exactly, one more does not.
    const std::string fits(8191 - 14, 'x');
    // One byte longer than the text that fits: 8178 plus 14 makes a key of 8192 bytes, one over
    // the limit of 8191.
    const std::string over(fits + "y");
    std::string key;
    // The record points into the string "fits", which therefore has to stay unchanged while the
    // record uses it.
    OverlayLocation location = ByName(fits.c_str());
    EXPECT_TRUE(OverlayLocationKey(&location, key));
    EXPECT_EQ(key.size(), 8191u);
    location.widgetName = over.c_str();
    // An overlong location is refused outright. Cutting it instead could make two different long
    // names share one key.
    EXPECT_FALSE(OverlayLocationKey(&location, key));

    RefPtr<IQuiControl> overlay = SeatOverlay(over.c_str(), 4);
    RecordingListener listener;
    // Taken before subscribing, since the registry may hold keys of its own; the test compares
    // counts and not an absolute number.
    const size_t keysBefore = GetWidgetRegistry()->GetOverlayManager()->GetKeyCount();
    manager->Subscribe(&listener, &location);
    EXPECT_EQ(GetWidgetRegistry()->GetOverlayManager()->GetKeyCount(), keysBefore) << "not subscribed";
    ArrangeOverlays();
    EXPECT_TRUE(listener.m_reports.empty());
    // A null filter matches overlays without needing a key, so the overlay shows up here although
    // no location can address it.
    EXPECT_EQ(Collect(manager->FindOverlays(nullptr)).size(), 1u) << "the overlay itself is announced";
    EXPECT_EQ(manager->FindOverlay(&location), nullptr) << "but its location has no key";
    // With no key there was no subscription, so there is nothing to remove and the answer is
    // false.
    EXPECT_FALSE(manager->Unsubscribe(&listener, &location));
}

// The first report comes from the horizontal pass and the second from the vertical one, in which
// the overlay has both its dimensions settled. The overlay is arranged twice so that a repeated
// report would show as a third entry.
TEST_F(OrganiserControlsTest, AnOverlayReportsFirstInTheHorizontalPassAndSecondInTheVerticalOnce)
{
    RefPtr<IQuiControl> overlay = SeatOverlay("tools", 21);
    RecordingListener listener;
    const OverlayLocation location = ByName("tools");
    manager->Subscribe(&listener, &location);
    ArrangeOverlays();
    ArrangeOverlays();
    // Arrangement runs the horizontal pass, then the vertical one.
    EXPECT_EQ(listener.m_reports, (std::vector<std::string>{"first 21", "second 21"}))
        << "the second report once; the overlay is silent afterwards";
    // The listener is handed the control itself and not its widget, the same pointer FindOverlay
    // answers below.
    EXPECT_EQ(listener.m_controls.front(), overlay.Get());
    EXPECT_EQ(manager->FindOverlay(&location), overlay.Get());
    // The subscription has to end before the listener leaves the stack, because its AddRef keeps
    // nothing alive. The true result also shows that reporting does not remove a listener by
    // itself.
    EXPECT_TRUE(manager->Unsubscribe(&listener, &location));
}

// Unsubscribe succeeds only for a matching pair of listener and key. The three refusals cover a
// pair already removed, a listener that was not there and a known listener under a wrong key; none
// of them may disturb the one that stays.
TEST_F(OrganiserControlsTest, AListenerLeavesItsKeyAloneAndOthersUnderItAreStillTold)
{
    RefPtr<IQuiControl> overlay = SeatOverlay("tools", 22);
    const OverlayLocation location = ByName("tools");
    // Three roles: this one stays to the end, the next leaves before anything is arranged, and the
    // last one is not subscribed at all.
    RecordingListener staying;
    RecordingListener leaving;
    RecordingListener stranger;
    manager->Subscribe(&staying, &location);
    manager->Subscribe(&leaving, &location);
    EXPECT_TRUE(manager->Unsubscribe(&leaving, &location));
    EXPECT_FALSE(manager->Unsubscribe(&leaving, &location)) << "already gone";
    EXPECT_FALSE(manager->Unsubscribe(&stranger, &location)) << "never subscribed";
    const OverlayLocation elsewhere = ByName("other");
    EXPECT_FALSE(manager->Unsubscribe(&staying, &elsewhere)) << "not under that key";
    // Arranged after the refused calls, so the reports show that "staying" kept its subscription
    // through them.
    ArrangeOverlays();
    EXPECT_EQ(staying.m_reports, (std::vector<std::string>{"first 22", "second 22"}));
    EXPECT_TRUE(leaving.m_reports.empty());
    EXPECT_TRUE(manager->Unsubscribe(&staying, &location));
}

// Covers a listener list that changes while it is being walked. The leaving listener is subscribed
// first, so its removal happens with another one behind it that must not be skipped.
TEST_F(OrganiserControlsTest, AListenerThatUnsubscribesInsideItsReportIsToldNoMore)
{
    RefPtr<IQuiControl> overlay = SeatOverlay("tools", 23);
    const OverlayLocation location = ByName("tools");
    RecordingListener listener;
    // Set before subscribing, so that the very first report already triggers the departure.
    listener.m_leaveFrom = manager;
    listener.m_leaveAt = location;
    RecordingListener after;
    manager->Subscribe(&listener, &location);
    manager->Subscribe(&after, &location);
    ArrangeOverlays();
    // The call made from within the report returned true, so the removal took effect at once and
    // was not refused because a walk was under way.
    EXPECT_TRUE(listener.m_left);
    EXPECT_EQ(listener.m_reports, (std::vector<std::string>{"first 23"}));
    // Both reports arrive, so neither the walk in progress nor the next one lost this listener.
    EXPECT_EQ(after.m_reports, (std::vector<std::string>{"first 23", "second 23"}));
    EXPECT_TRUE(manager->Unsubscribe(&after, &location));
}

// The two searches read one record differently. FindOverlays treats an empty text as a wildcard
// and returns every match, while FindOverlay compares the complete location and returns one
// control or null.
TEST_F(OrganiserControlsTest, FindingOverlaysMatchesEmptyFieldsAsAnyButFindOverlayWantsEveryField)
{
    RefPtr<IQuiControl> tools = SeatOverlay("tools", 31, {10, 10, 60, 40});
    RefPtr<IQuiControl> status = SeatOverlay("status", 32, {70, 10, 120, 40});
    ArrangeOverlays();
    // Its empty texts match both overlays as a filter, yet as an exact location they name an
    // overlay with no plug-in, window or widget name, which does not exist here.
    const OverlayLocation empty{false, "", "", 0, "", "", 0};
    EXPECT_EQ(Collect(manager->FindOverlays(&empty)).size(), 2u);
    EXPECT_EQ(Collect(manager->FindOverlays(nullptr)).size(), 2u);
    EXPECT_EQ(manager->FindOverlay(&empty), nullptr) << "the overlays' plug-in and window are not empty";
    EXPECT_EQ(manager->FindOverlay(nullptr), nullptr);

    struct Case
    {
        const char* name;
        OverlayLocation location;
        // Expected from FindOverlay; null means that no overlay has exactly this location.
        IQuiControl* found;
        size_t matching;
    };
    // The last row separates the two searches: plug-in "plug" alone matches both overlays as a
    // filter, but leaves window and widget name empty, so the exact search finds none. The second
    // row shows that plug-in names compare without regard to case.
    const Case cases[] = {
        {"by name", ByName("status"), status.Get(), 1},
        {"plug-in in another case", {false, "PLUG", "main", 0, "", "tools", 0}, tools.Get(), 1},
        {"window differs", {false, "plug", "other", 0, "", "tools", 0}, nullptr, 0},
        {"by id", {true, "plug", nullptr, 0, "", nullptr, 32}, status.Get(), 1},
        {"by id, no such widget", {true, "plug", nullptr, 0, "", nullptr, INT_MIN}, nullptr, 0},
        {"only the plug-in given", {false, "plug", "", 0, "", "", 0}, nullptr, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(manager->FindOverlay(&c.location), c.found);
        // Collect destroys the iterator, so each row has to ask the manager for a new one.
        EXPECT_EQ(Collect(manager->FindOverlays(&c.location)).size(), c.matching);
    }
}

// Each step changes an overlay's location after the manager has been asked, then every
// location is looked up again.
TEST_F(OrganiserControlsTest, FindOverlayFollowsOverlaysAnnouncedRenamedRenumberedAndMoved)
{
    RefPtr<IQuiControl> tools = SeatOverlay("tools", 41, {10, 10, 60, 40});
    // Declared outside the steps so that the overlay made in one of them lives on through the
    // later lookups.
    RefPtr<IQuiControl> late;
    RefPtr<IQuiControl> inner = MakeKitControl("overlay", "inner");
    inner->SetID(44);
    RefPtr<IQuiControl> scope = MakeKitControl("namespace", "scope");
    // The overlay becomes the name space's content and is not seated itself, which gives it the
    // path "scope/".
    dynamic_cast<IQuiNameSpace*>(scope.Get())->SetControl(inner.Get());
    Seat(scope.Get(), {130, 10, 180, 40});
    // Added by hand because SeatOverlay was not used: the name space takes the seat, but the
    // overlay inside is the widget to be arranged.
    m_overlays.push_back({WidgetFromControl(inner.Get()), {130, 10, 180, 40}});
    ArrangeOverlays();
    // The steps refer to these four variables by address, so a row can expect a control that does
    // not exist yet when the table is built.
    IQuiControl* none = nullptr;
    IQuiControl* toolsControl = tools.Get();
    IQuiControl* innerControl = inner.Get();
    IQuiControl* lateControl = nullptr;
    // The order matters, as expected results match by index: "tools" by name, the same overlay by
    // id 41, the overlay in the name space, and the late one.
    const OverlayLocation lookups[] = {
        ByName("tools"),
        {true, "plug", nullptr, 0, "", nullptr, 41},
        ByName("inner", "scope/"),
        ByName("late"),
    };
    struct Step
    {
        const char* name;
        // Changes add up, since no step undoes an earlier one; the rows therefore cannot be
        // reordered without new expectations.
        std::function<void()> change;
        // Per lookup; pointers, since the late overlay is made by a step.
        std::vector<IQuiControl**> expected;
    };
    // Renaming "tools" loses index 0 but keeps index 1, which goes by id; renumbering it to 51
    // then loses index 1 too. Renaming the name space loses index 2 although the overlay inside
    // was not touched, because its path changed.
    const Step steps[] = {
        {"arranged", [] {}, {&toolsControl, &toolsControl, &innerControl, &none}},
        {"another announced after the first lookup",
         [&] {
             // Made after the manager has answered lookups, so an answer remembered from before,
             // "not found" included, must give way to the new overlay.
             late = SeatOverlay("late", 43, {70, 10, 120, 40});
             lateControl = late.Get();
             ArrangeOverlays();
         },
         {&toolsControl, &toolsControl, &innerControl, &lateControl}},
        {"renamed", [&] { tools->SetName("spanner"); }, {&none, &toolsControl, &innerControl, &lateControl}},
        {"renumbered", [&] { tools->SetID(51); }, {&none, &none, &innerControl, &lateControl}},
        {"its name space renamed", [&] { scope->SetName("area"); }, {&none, &none, &none, &lateControl}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        for (size_t index = 0; index < std::size(lookups); ++index) {
            SCOPED_TRACE(index);
            // Dereferenced at comparison time, after the change has run, so lateControl is read
            // with its new value.
            EXPECT_EQ(manager->FindOverlay(&lookups[index]), *step.expected[index]);
        }
    }
    // The old locations failing is half of the check; the same controls must also be reachable
    // under their new name, number and path, without another arrangement.
    const OverlayLocation renamed = ByName("spanner");
    const OverlayLocation renumbered{true, "plug", nullptr, 0, "", nullptr, 51};
    const OverlayLocation moved = ByName("inner", "area/");
    EXPECT_EQ(manager->FindOverlay(&renamed), tools.Get());
    EXPECT_EQ(manager->FindOverlay(&renumbered), tools.Get());
    EXPECT_EQ(manager->FindOverlay(&moved), inner.Get());
}

TEST_F(OrganiserControlsTest, NullListenersRecordsAndHugeTextsChangeNothing)
{
    RefPtr<IQuiControl> overlay = SeatOverlay("tools", 24);
    // 102400 bytes, so a single field already exceeds the key limit of 8191.
    const std::string huge(100 * 1024, 'h');
    const OverlayLocation hugeLocation{false, huge.c_str(), huge.c_str(), 0, huge.c_str(), huge.c_str(), 0};
    const OverlayLocation location = ByName("tools");
    RecordingListener listener;
    const size_t keysBefore = GetWidgetRegistry()->GetOverlayManager()->GetKeyCount();
    manager->Subscribe(nullptr, &location);
    manager->Subscribe(&listener, &hugeLocation);
    // Neither call left a subscription: the first has no listener, the second no key that fits.
    EXPECT_EQ(GetWidgetRegistry()->GetOverlayManager()->GetKeyCount(), keysBefore);
    EXPECT_FALSE(manager->Unsubscribe(nullptr, &location));
    // A null location does have a key, but nothing is subscribed under it yet, so this is refused;
    // the same call succeeds at the end of the test once a subscription exists.
    EXPECT_FALSE(manager->Unsubscribe(&listener, nullptr));
    ArrangeOverlays();
    EXPECT_TRUE(listener.m_reports.empty());
    EXPECT_EQ(manager->FindOverlay(&hugeLocation), nullptr);
    EXPECT_TRUE(Collect(manager->FindOverlays(&hugeLocation)).empty());
    // A null record is the key "::::", which no overlay is reported under.
    manager->Subscribe(&listener, nullptr);
    // True here proves that the null record was accepted as a key when subscribing.
    EXPECT_TRUE(manager->Unsubscribe(&listener, nullptr));
}

// Adds a fake platform with one plug-in that can make one part, "palette". The platform logs
// loads, the plug-in logs requests, and the fixture logs the arguments passed along.
class OrganiserPluginTest : public OrganiserControlsTest
{
protected:
    void SetUp() override
    {
        OrganiserControlsTest::SetUp();
        platform = &UseKitPluginPlatform();
        // The platform gets a bare pointer to a fixture member. Any other plug-in name is absent
        // from the map, which the failure test relies on.
        platform->m_plugins["tools.plugin"] = &plugin;
        // The part: an autonomy named "body" around a face named "extra", id 9.
        plugin.makePart = [this](const std::string& partName, uintptr_t argument) -> IQuiControl* {
            // Recorded before the name is checked, so requests for unknown parts are logged as
            // well.
            arguments.push_back(argument);
            if (partName != "palette")
                return nullptr;
            // Filled in by MakeKitWrapping with the control inside the part, which is then named
            // and numbered for the lookups.
            RefPtr<IQuiControl> face;
            RefPtr<IQuiControl> part = MakeKitWrapping("autonomy", 0xFF0000FF, &face);
            part->SetName("body");
            face->SetName("extra");
            face->SetID(9);
            // The local reference is released on return, so one more is taken here for the caller;
            // without it the returned pointer would refer to a part that may already be gone.
            part->AddRef();
            return part.Get();
        };
    }

    KitPlatform* platform = nullptr;
    KitPlugin plugin{"tools.plugin"};
    // Arguments are kept as numbers because the tests compare the address passed and not the text
    // behind it.
    std::vector<uintptr_t> arguments;
};

// The flag decides between two paths. With true the overlay asks the plug-in for the part and
// moves its child into its own content of the same name; with false it makes no part itself and
// gives the plug-in the overlay to attach to.
TEST_F(OrganiserPluginTest, AnOverlayMergesAPluginPartByNameOrHandsItselfToThePlugin)
{
    // Named like the part's root, "body", as the merge pairs controls by name. It starts empty, so
    // a child found later must come from the part.
    RefPtr<IQuiControl> body = MakeKitControl("autonomy", "body");
    RefPtr<IQuiControl> overlay = MakeKitControlByCreator("CreateOverlay", "tools", {KitObject(body.Get())});
    auto* face = dynamic_cast<IQuiOverlay*>(overlay.Get());
    ASSERT_EQ(face->GetContent(), body.Get());
    const char* argument = "arg";
    const QuiPluginPart part{"plugins", "tools.plugin", "palette", argument};

    face->LoadPluginPart(&part, true);
    EXPECT_EQ(platform->m_loads, (std::vector<std::string>{"plugins|tools.plugin"}));
    EXPECT_EQ(plugin.m_requests, (std::vector<std::string>{"part palette"}));
    // The pointer has to reach the plug-in unchanged, so addresses are compared.
    EXPECT_EQ(arguments, (std::vector<uintptr_t>{reinterpret_cast<uintptr_t>(argument)}));
    IQuiControl* merged = dynamic_cast<IQuiControlY*>(body.Get())->GetControl();
    ASSERT_NE(merged, nullptr) << "the part's child moved into the overlay's namesake";
    EXPECT_STREQ(merged->GetName(), "extra");
    // The moved child is also reachable through the overlay's own id lookup, so it is properly
    // part of the tree and not just referenced.
    EXPECT_EQ(overlay->FindControlById(9, 0), merged);

    // Clears the log of the merge, so the next check sees the second load alone.
    plugin.m_requests.clear();
    face->LoadPlugin("plugins", "tools.plugin", "palette", nullptr, false);
    EXPECT_EQ(plugin.m_requests, (std::vector<std::string>{"attach palette"}));
    // Compared as IQXVObject, the type the target is held under, so that both sides use the same
    // base pointer.
    EXPECT_EQ(plugin.m_attachTarget, static_cast<IQXVObject*>(face));
}

// Runs the same failing parts through an overlay and a reference. Both start empty and are checked
// after each row, so a failure that left something behind is tied to its row.
TEST_F(OrganiserPluginTest, APluginThatCannotBeLoadedOrAPartThatIsNotMadeChangesNothing)
{
    RefPtr<IQuiControl> body = MakeKitControl("autonomy", "body");
    RefPtr<IQuiControl> overlay = MakeKitControlByCreator("CreateOverlay", "tools", {KitObject(body.Get())});
    auto* face = dynamic_cast<IQuiOverlay*>(overlay.Get());
    RefPtr<IQuiControl> reference = MakeKitControl("refrence", "r");
    auto* refrence = dynamic_cast<IQuiRefrence*>(reference.Get());
    struct Case
    {
        const char* name;
        QuiPluginPart part;
    };
    // The rows fail at different stages: the platform does not know the plug-in, there are no
    // names at all, or the plug-in loads but its maker returns null for the part.
    const Case cases[] = {
        {"unknown plug-in", {"plugins", "missing", "palette", nullptr}},
        {"null texts", {nullptr, nullptr, nullptr, nullptr}},
        {"unknown part", {"plugins", "tools.plugin", "nothing", nullptr}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool merge : {true, false}) {
            if (!merge && c.part.pluginName != nullptr && std::string(c.part.pluginName) == "tools.plugin")
                continue; // handing the overlay over is the plug-in's business
            face->LoadPluginPart(&c.part, merge);
        }
        refrence->LoadPluginPart(&c.part);
        EXPECT_EQ(dynamic_cast<IQuiControlY*>(body.Get())->GetControl(), nullptr);
        EXPECT_EQ(WidgetFromControl(reference.Get())->GetInnerWidget(), nullptr);
    }
    face->LoadPluginPart(nullptr, true);
    refrence->LoadPluginPart(nullptr);
    face->Merge(nullptr, false);
    // No row handed the overlay over, since the loadable plug-in was skipped in that mode, so the
    // target is still unset.
    EXPECT_EQ(plugin.m_attachTarget, nullptr);
}

TEST_F(OrganiserPluginTest, AReferenceIsPlainOrACloneAndStandsForThePluginPart)
{
    struct Case
    {
        const char* name;
        std::vector<RefPtr<IBDValue>> values;
        bool clone;
    };
    // The first value chooses the kind: true gives a clone, while false or an empty list gives a
    // plain reference.
    const Case cases[] = {
        {"true", {KitBool(true)}, true}, {"false", {KitBool(false)}, false}, {"nothing", {}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<IQuiControl> reference = MakeKitControlByCreator("CreateRefrence", "r", c.values);
        IGPWidgetImpl* widget = WidgetFromControl(reference.Get());
        EXPECT_EQ(dynamic_cast<CLORefrenceClone*>(widget) != nullptr, c.clone);
        // Tested as the opposite of the line above, so a clone must not pass for a plain reference
        // either.
        EXPECT_EQ(dynamic_cast<CLORefrence*>(widget) != nullptr, !c.clone);
    }

    RefPtr<IQuiControl> reference = MakeKitControl("refrence", "r");
    dynamic_cast<IQuiRefrence*>(reference.Get())->LoadPlugin("plugins", "tools.plugin", "palette", "a");
    // Unlike the overlay, which takes over the part's child, the reference holds the part itself:
    // the inner widget is the "body" root.
    IGPWidgetImpl* inner = WidgetFromControl(reference.Get())->GetInnerWidget();
    ASSERT_NE(inner, nullptr);
    EXPECT_STREQ(inner->GetName(), "body");
    IQuiControl* part = ControlFromWidget(inner, false);
    // The control side must agree with the widget side on what the reference holds.
    EXPECT_EQ(dynamic_cast<IQuiControlY*>(reference.Get())->GetControl(), part);
}

TEST_F(OrganiserControlsTest, AnAutonomyKeepsOneMapManagerAndAnswersItsBodyAttachment)
{
    RefPtr<IQuiControl> face;
    RefPtr<IQuiControl> control = MakeKitWrapping("autonomy", 0xFF00FF00, &face);
    auto* autonomy = dynamic_cast<IQuiAutonomy*>(control.Get());
    // The first call may create the manager; the next must return the same one, or maps registered
    // with the first would be lost to later callers.
    IGPMapManager* first = autonomy->GetMapManager();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(autonomy->GetMapManager(), first);
    EXPECT_EQ(first, static_cast<IGPMapManager*>(
                         dynamic_cast<CLOAutonomy*>(WidgetFromControl(control.Get()))->GetMapManager(false)));
    // One name in three spellings: the body is answered without regard to case.
    for (const char* name : {"body@autonomy", "BODY@AUTONOMY", "Body@Autonomy"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(autonomy->GetAttachment(name), static_cast<IQXVObject*>(face.Get()));
    }
    // One letter more, a cut name, an empty one and an unknown one: the match is on the whole
    // name, and anything else answers the autonomy itself and not null.
    for (const char* name : {"body@autonomyx", "body@", "", "other"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(autonomy->GetAttachment(name), static_cast<IQXVObject*>(OuterFromInterface(control.Get())));
    }
    EXPECT_EQ(autonomy->GetAttachment(nullptr), static_cast<IQXVObject*>(OuterFromInterface(control.Get())));
}

TEST_F(OrganiserControlsTest, ANameSpaceStartsWithIdsAndFindsItsChildrenByIdAndName)
{
    RefPtr<IQuiControl> face;
    RefPtr<IQuiControl> control = MakeKitControl("namespace", "scope");
    auto* space = dynamic_cast<IQuiNameSpace*>(control.Get());
    EXPECT_EQ(space->GetMode(), 0);
    // The mode stays at 2 for the rest of the test, so the lookups below run with it and not with
    // the default 0.
    space->SetMode(2);
    EXPECT_EQ(space->GetMode(), 2);
    // Gets an id and a name, so that one child can be found by both routes.
    face = MakeKitFace(0xFF00FF00, 77);
    face->SetName("leaf");
    space->SetControl(face.Get());
    Seat(control.Get(), {10, 10, 60, 40});
    Redraw();
    EXPECT_EQ(control->FindControlById(77, 0), face.Get());
    EXPECT_EQ(control->FindControl("leaf", nullptr, false), face.Get());
    // The neighbouring id 78 belongs to no child, so the lookup answers null and does not fall
    // back to the name space itself.
    EXPECT_EQ(control->FindControlById(78, 0), nullptr);
}

TEST_F(OrganiserControlsTest, AMultiSeaterShowsOneWidgetItWrapsOrFrontsAnExistingOne)
{
    RefPtr<IQuiControl> face;
    RefPtr<IQuiControl> control = MakeKitWrapping("multi_seater", 0xFF00FF00, &face);
    ASSERT_NE(dynamic_cast<IQuiMultiSeater*>(control.Get()), nullptr);
    EXPECT_EQ(dynamic_cast<IQuiControlY*>(control.Get())->GetControl(), face.Get());
    EXPECT_EQ(WidgetFromControl(control.Get())->GetInnerWidget(), WidgetFromControl(face.Get()));

    // The second constructor fronts a multi-seat widget made elsewhere, which owns the control.
    auto seater = RefPtr<CLOMultiSeater>::Adopt(new CLOMultiSeater(WidgetFromControl(face.Get()), 1));
    // Created with a plain new and not released here, as the widget owns it.
    auto* fronting = new CQuiMultiSeater(seater.Get());
    EXPECT_EQ(ControlFromWidget(seater.Get(), false), fronting->GetInner());
    // The content is found through the widget that was passed in, although nothing was set on the
    // control itself.
    EXPECT_EQ(dynamic_cast<IQuiControlY*>(fronting->GetInner())->GetControl(), face.Get());
}

} // namespace

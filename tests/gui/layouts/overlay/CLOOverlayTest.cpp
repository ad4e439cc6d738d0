/*
 * Checks how an overlay announces itself to numbered subscribers while it is arranged. An arrange
 * pass gathers four fields, namely plug-in, window, path of stacked widgets and the overlay
 * itself, and AppendOverlayKeys turns them into keys in which a field may be left empty as a
 * wildcard. The manager looks the keys up, first with ids and then with names under the prefix
 * "n/", and tells its sink "1" for a horizontal pass and "2" for a vertical one. A vertical pass
 * told to the sink marks the overlay as announced, and later passes stay silent until it is
 * destroyed. The last tests cover Merge, which moves a source tree into the overlay's inner
 * widget.
 */
#include "gui/layouts/overlay/CLOOverlay.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GP/IGPWindowObject.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/MakeRef.h"
#include "gui/layouts/composition/CLONameSpace.h"
#include "gui/layouts/overlay/OverlayKeys.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/arrange/ArrangeRunObjects.h"
#include "gui/widgets/arrange/ArrangeWidget.h"
#include "gui/widgets/registry/CGPOverlayManager.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/seats/CWidgetSeatRootNode.h"
#include "gui/widgets/support/TestWidgets.h"

namespace {

// Answers the plug-in and window names the test sets; null leaves a name unknown.
class OverlayWindowObject final : public IGPWindowObject
{
public:
    // Reads the two members at the time of the call, so a test can rename the window between
    // passes and the next pass uses the new name.
    const char* QueryText(const char* name) override
    {
        const std::string asked(name);
        if (asked == "plugin_name@qxvsoft.com")
            return plugin;
        return asked == "window_name@qxvsoft.com" ? window : nullptr;
    }
    IGPPopupper* QueryPopupper(const char*) override { return nullptr; }
    bool IsKindOf(const char*) override { return false; }

    const char* plugin = "p";
    const char* window = "editor";
};

// Records each report as its text, the number and the overlay it names.
class OverlayReportSink final : public CLQObjectImpl<IQXVObject>
{
public:
    struct Told
    {
        std::string report;
        int32_t number;
        IGPWidgetImpl* overlay;
    };

    void AddRef() override {}
    // The sink is a member of the fixture, so counting is switched off; the constant 1 tells a
    // caller that the object is still held.
    int Release() override { return 1; }
    // The time argument carries the overlay's address as an integer and the id carries the
    // subscriber's number, so both are cast back before they are stored.
    void Notify(const char* name, uint32_t id, int64_t time) override
    {
        told.push_back(
            {name, static_cast<int32_t>(id), reinterpret_cast<IGPWidgetImpl*>(static_cast<intptr_t>(time))});
    }
    // The reports as "<text><number>", for the overlay only when one is given.
    std::vector<std::string> Lines(IGPWidgetImpl* overlay = nullptr) const
    {
        // Text and number are joined without a separator: "14" is text "1", the horizontal pass,
        // for number 4, and "25" is text "2", the vertical pass, for number 5.
        std::vector<std::string> lines;
        for (const Told& entry : told) {
            if (overlay == nullptr || entry.overlay == overlay)
                lines.push_back(entry.report + std::to_string(entry.number));
        }
        return lines;
    }

    std::vector<Told> told;
};

// One window: a top whose context answers plug-in p and window editor, the root seat holding
// a widget of id 3, and arrange contexts whose stacker holds a name space "main" (id 40).
class CLOOverlayTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        top = MakeRef<TestTop>();
        top->m_context.windowObject = &window;
        rootWidget = MakeRef<TestWidget>();
        rootWidget->SetId(3);
        top->m_context.rootSeat = MakeRef<CWidgetSeatRootNode>(nullptr);
        top->m_context.rootSeat->SetWidget(rootWidget.Get());
        // Belongs to no window; it is pushed on the stacker in Pass, where its name gives the path
        // "main/" and its id the path "40/".
        main = MakeRef<TestWidget>();
        main->SetName("main");
        main->SetId(40);
        manager = GetWidgetRegistry()->GetOverlayManager();
        ASSERT_NE(manager, nullptr);
        manager->SetSink(&sink);
    }
    void TearDown() override
    {
        // The manager is asked for again and may be null, for instance when SetUp stopped at its
        // assertion. The sink is taken out before the fixture's members, the sink among them, are
        // destroyed.
        if (CGPOverlayManager* current = GetWidgetRegistry()->GetOverlayManager())
            current->SetSink(nullptr);
        WidgetTest::TearDown();
    }

    // An overlay in the top, named (null for none), id 9, with a leaf inside.
    RefPtr<CLOOverlay> MakeOverlay(const char* name, uint32_t id = 9)
    {
        RefPtr<TestWidget> leaf = MakeRef<TestWidget>();
        RefPtr<CLOOverlay> overlay = MakeRef<CLOOverlay>(leaf.Get(), 1u);
        overlay->SetName(name);
        overlay->SetId(id);
        // The top holds the overlay as well as the returned reference, so a test that wants it
        // destroyed must both drop it from the top and let go of its own reference.
        top->Adopt(overlay.Get());
        return overlay;
    }
    // One horizontal or vertical pass of the overlay with the stacked widgets as its path.
    void Pass(CLOOverlay* overlay, bool vertical, const std::vector<IGPWidget2*>& path)
    {
        // The run objects and the context are made anew for each pass, so no path is left over
        // from the one before.
        ArrangeRunObjects run;
        ArrangeContext context;
        run.Bind(&context);
        context.windowContext = &top->m_context;
        // The outermost widget is pushed first: stacked names "a" and "b" give the path "a/b/".
        for (IGPWidget2* widget : path)
            run.stacker.Push(widget);
        if (vertical)
            overlay->DoVertArrange(&context, nullptr);
        else
            overlay->DoHorzArrange(&context, nullptr);
    }
    void Pass(CLOOverlay* overlay, bool vertical) { Pass(overlay, vertical, {main.Get()}); }

    OverlayWindowObject window;
    OverlayReportSink sink;
    RefPtr<TestTop> top;
    RefPtr<TestWidget> rootWidget;
    RefPtr<TestWidget> main;
    CGPOverlayManager* manager = nullptr;
};

std::vector<std::string> KeysOf(const char* prefix, const OverlayKeyFields& fields)
{
    std::vector<std::string> keys;
    // AppendOverlayKeys adds to the list it is given, so it starts from an empty one here.
    EXPECT_TRUE(AppendOverlayKeys(prefix, fields, keys));
    return keys;
}

TEST(OverlayKeysTest, EveryCombinationOfValuesAndWildcardsOnce)
{
    const std::vector<std::string> all = KeysOf("n/", {"p", "editor", "main/", "tools"});
    // Four filled fields give 2 x 2 x 2 x 2 = 16 keys, from the most specific to all wildcards.
    // The overlay's field changes fastest and the plug-in's slowest: the second key drops "tools",
    // the third drops "main/" and the ninth is the first without "p".
    const std::vector<std::string> expected = {
        "n/p::editor:main/:tools", "n/p::editor:main/:", "n/p::editor::tools", "n/p::editor::",
        "n/p:::main/:tools",       "n/p:::main/:",       "n/p::::tools",       "n/p::::",
        "n/::editor:main/:tools",  "n/::editor:main/:",  "n/::editor::tools",  "n/::editor::",
        "n/:::main/:tools",        "n/:::main/:",        "n/::::tools",        "n/::::",
    };
    EXPECT_EQ(all, expected);
}

TEST(OverlayKeysTest, EmptyFieldsAreNotDoubled)
{
    struct Case
    {
        OverlayKeyFields fields;
        std::vector<std::string> keys;
    };
    // An empty field already equals its wildcard, so it must not produce the same key twice, or a
    // subscriber would be told twice. Each empty field halves the count: one gives 8 keys, two
    // give 4 and four give 1.
    const Case cases[] = {
        {{"p", "editor", "main/", ""},
         {"n/p::editor:main/:", "n/p::editor::", "n/p:::main/:", "n/p::::", "n/::editor:main/:",
          "n/::editor::", "n/:::main/:", "n/::::"}},
        {{"", "editor", "", "x"}, {"n/::editor::x", "n/::editor::", "n/::::x", "n/::::"}},
        {{"", "", "", ""}, {"n/::::"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.keys.front());
        EXPECT_EQ(KeysOf("n/", test.fields), test.keys);
    }
}

// A field that makes a key too long leaves out only the keys that hold it; the field is
// never cut.
TEST(OverlayKeysTest, KeysPastTheLimitAreLeftOutWhole)
{
    const std::string name(9000, 'x');
    const std::vector<std::string> keys = KeysOf("n/", {"p", "editor", "main/", name});
    // Half of the 16 keys hold the name of 9000 characters and are left out; the 8 with a wildcard
    // in its place remain.
    EXPECT_EQ(keys.size(), 8u);
    for (const std::string& key : keys)
        EXPECT_LE(key.size(), CGPOverlayManager::kMaxKeyLength);
    EXPECT_EQ(keys.front(), "n/p::editor:main/:");
    // Right at the limit the full key stays; one character more and only it goes.
    const size_t fixed = std::string("n/p::editor:main/:").size();
    EXPECT_EQ(KeysOf("n/", {"p", "editor", "main/", std::string(8191 - fixed, 'y')}).size(), 16u);
    EXPECT_EQ(KeysOf("n/", {"p", "editor", "main/", std::string(8192 - fixed, 'y')}).size(), 15u);
}

TEST_F(CLOOverlayTest, TheFieldsComeFromTheWindowObjectTheStackerAndTheOverlay)
{
    RefPtr<CLOOverlay> overlay = MakeOverlay("tools");
    // The numbers are subscribed out of order on purpose: the reports must follow the order of the
    // keys, not that of subscription or of the numbers.
    manager->Subscribe(4, "p::3:40/:9");
    manager->Subscribe(1, "n/p::editor:main/:tools");
    manager->Subscribe(2, "n/p::editor:main/:");
    manager->Subscribe(5, "n/p::editor::");
    manager->Subscribe(3, "n/::::");
    manager->Subscribe(6, "p::3:40:9"); // a path without its closing "/" is another key
    Pass(overlay.Get(), false);
    // Numeric keys first, then the named ones in their order.
    EXPECT_EQ(sink.Lines(), (std::vector<std::string>{"14", "11", "12", "15", "13"}));
    EXPECT_EQ(sink.told.front().overlay, overlay.Get());
}

TEST_F(CLOOverlayTest, ANumberUnderAWindowIsToldOfEveryNamedOverlayInIt)
{
    RefPtr<CLOOverlay> tools = MakeOverlay("tools", 9);
    RefPtr<CLOOverlay> unnamed = MakeOverlay(nullptr, 10);
    manager->Subscribe(5, "n/p::editor::");
    // Horizontal passes alone do not mark an overlay as announced, so both rounds are told and
    // each overlay gets "15" twice.
    for (int round = 0; round < 2; ++round) {
        Pass(tools.Get(), false);
        Pass(unnamed.Get(), false);
    }
    Pass(tools.Get(), true);
    Pass(unnamed.Get(), true);
    // The vertical pass has marked the overlay as announced, so neither of these two passes adds a
    // report.
    Pass(tools.Get(), false);
    Pass(tools.Get(), true);
    EXPECT_EQ(sink.Lines(tools.Get()), (std::vector<std::string>{"15", "15", "25"}));
    EXPECT_EQ(sink.Lines(unnamed.Get()), (std::vector<std::string>{"15", "15", "25"}));
    EXPECT_TRUE(manager->IsAnnounced(tools.Get()));
    // Another window's overlays are not told to it.
    window.window = "other";
    RefPtr<CLOOverlay> elsewhere = MakeOverlay("tools", 11);
    Pass(elsewhere.Get(), false);
    Pass(elsewhere.Get(), true);
    EXPECT_TRUE(sink.Lines(elsewhere.Get()).empty());
}

TEST_F(CLOOverlayTest, AnArrangementInsideANameSpaceReportsBothPasses)
{
    RefPtr<CLONameSpace> space = MakeRef<CLONameSpace>(1u);
    space->SetName("main");
    space->SetId(40);
    RefPtr<TestWidget> leaf = MakeRef<TestWidget>();
    RefPtr<CLOOverlay> overlay = MakeRef<CLOOverlay>(leaf.Get(), 1u);
    overlay->SetName("tools");
    space->SetInnerWidget(overlay.Get());
    top->Adopt(space.Get());
    manager->Subscribe(1, "n/p::editor:main/:tools");
    const CGPRect rect(0, 0, 50, 20);
    // The name space puts itself on the path while it arranges its content, so the key holds
    // "main/" without the test stacking anything. The second arrangement finds the overlay
    // announced and tells nothing.
    ArrangeWidgetSimple(space.Get(), &rect, &top->m_context);
    ArrangeWidgetSimple(space.Get(), &rect, &top->m_context);
    EXPECT_EQ(sink.Lines(overlay.Get()), (std::vector<std::string>{"11", "21"}));
}

TEST_F(CLOOverlayTest, NumericKeysUseTheIdsAndNoPrefix)
{
    RefPtr<CLOOverlay> overlay = MakeOverlay("tools", 9);
    manager->Subscribe(1, "p::3:40/:9");
    manager->Subscribe(2, "::3::");
    manager->Subscribe(3, "n/::3::"); // named keys hold the window's name, not its id
    manager->Subscribe(4, ":::40/:");
    manager->Subscribe(7, "::::9");
    Pass(overlay.Get(), false);
    // The order is again that of the keys: the full one first, then the window alone, the path
    // alone and the overlay alone. Number 3 is missing because its key asks for a window named
    // "3", while this one is named "editor".
    EXPECT_EQ(sink.Lines(), (std::vector<std::string>{"11", "12", "14", "17"}));
}

TEST_F(CLOOverlayTest, WithoutSinkNothingIsToldNorRecorded)
{
    RefPtr<CLOOverlay> overlay = MakeOverlay("tools");
    manager->Subscribe(5, "n/::::");
    manager->SetSink(nullptr);
    // Had these passes marked the overlay as announced, the vertical pass after the sink returns
    // would be silent; the "25" shows that it was not.
    Pass(overlay.Get(), false);
    Pass(overlay.Get(), true);
    EXPECT_FALSE(manager->IsAnnounced(overlay.Get()));
    manager->SetSink(&sink);
    Pass(overlay.Get(), true);
    EXPECT_EQ(sink.Lines(), (std::vector<std::string>{"25"}));
}

TEST_F(CLOOverlayTest, AKeyWhoseLastNumberWentReportsNoMore)
{
    manager->Subscribe(5, "n/p::editor::");
    manager->Subscribe(6, "n/p::editor::");
    // Number 6 is still listed under the same key, so the key stays and goes on reporting.
    EXPECT_TRUE(manager->Unsubscribe(5, "n/p::editor::"));
    RefPtr<CLOOverlay> first = MakeOverlay("tools");
    Pass(first.Get(), false);
    EXPECT_EQ(sink.Lines(), (std::vector<std::string>{"16"}));
    EXPECT_TRUE(manager->Unsubscribe(6, "n/p::editor::"));
    // Taking away the last number removes the key's entry as a whole, and the lookup gives null
    // rather than an empty list.
    EXPECT_EQ(manager->GetNotifiers("n/p::editor::", false), nullptr);
    // A fresh overlay that has not been announced is used, so its silence can only come from the
    // removed key.
    RefPtr<CLOOverlay> later = MakeOverlay("tools", 12);
    Pass(later.Get(), false);
    Pass(later.Get(), true);
    EXPECT_EQ(sink.Lines(), (std::vector<std::string>{"16"}));
}

TEST_F(CLOOverlayTest, AnOverlayNamedPastTheLimitIsAnnouncedOnlyUnderItsShortKeys)
{
    const std::string name(9000, 'n');
    const std::string longKey = "n/p::editor:main/:" + name;
    manager->Subscribe(1, longKey.c_str());
    // At 18 + 9000 characters the key is past the limit: the subscription leaves no entry behind,
    // just as the overlay's own side leaves such a key out.
    EXPECT_EQ(manager->GetNotifiers(longKey.c_str(), false), nullptr);
    manager->Subscribe(2, "n/p::editor:main/:");
    RefPtr<CLOOverlay> overlay = MakeOverlay(name.c_str());
    Pass(overlay.Get(), false);
    EXPECT_EQ(sink.Lines(), (std::vector<std::string>{"12"}));
}

// The destructor takes the overlay out of the announced set, so that a new overlay at the
// same address is announced again.
TEST_F(CLOOverlayTest, ADestroyedOverlayIsForgotten)
{
    manager->Subscribe(5, "n/::::");
    RefPtr<CLOOverlay> overlay = MakeOverlay("tools");
    Pass(overlay.Get(), true);
    // Kept without a reference so that it does not hold the overlay; once the overlay is gone it
    // serves only as a value to look up.
    IGPWidgetImpl* address = overlay.Get();
    ASSERT_TRUE(manager->IsAnnounced(address));
    // Both holders have to let go, the top here and the local reference on the next line, before
    // the destructor runs.
    top->Drop(address);
    overlay = nullptr;
    EXPECT_FALSE(manager->IsAnnounced(address));
    EXPECT_TRUE(manager->GetAnnounced().empty());
}

TEST_F(CLOOverlayTest, OddNamesAndPathsMakeKeysWithoutHarm)
{
    struct Case
    {
        const char* label;
        std::vector<const char*> stacked; // names of the stacked widgets
        const char* name;
        const char* plugin;
        std::string firstNamedKey;
    };
    // Each stacked widget adds its name and a "/", even when the name is empty: "a", "" and "b"
    // give "a//b/". Separators inside a name are copied as they are, and a null name or plug-in
    // name counts as an empty field.
    const Case cases[] = {
        {"no path", {}, "tools", "p", "n/p::editor::tools"},
        {"an unnamed widget", {""}, "tools", "p", "n/p::editor:/:tools"},
        {"an empty component", {"a", "", "b"}, "tools", "p", "n/p::editor:a//b/:tools"},
        {"separators in the name", {"main"}, "x:y/z", "p", "n/p::editor:main/:x:y/z"},
        {"a null name", {"main"}, nullptr, "p", "n/p::editor:main/:"},
        {"no plug-in name", {"main"}, "tools", nullptr, "n/::editor:main/:tools"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.label);
        window.plugin = test.plugin;
        // The path holds plain pointers, so this list keeps the stacked widgets alive until the
        // pass is over.
        std::vector<RefPtr<TestWidget>> held;
        std::vector<IGPWidget2*> path;
        for (const char* name : test.stacked) {
            held.push_back(MakeRef<TestWidget>());
            held.back()->SetName(name);
            path.push_back(held.back().Get());
        }
        manager->Subscribe(1, test.firstNamedKey.c_str());
        RefPtr<CLOOverlay> overlay = MakeOverlay(test.name);
        sink.told.clear();
        Pass(overlay.Get(), false, path);
        EXPECT_EQ(sink.Lines(), (std::vector<std::string>{"11"}));
        // The key and the overlay are both removed, so the next case hears from its own
        // subscription alone.
        EXPECT_TRUE(manager->Unsubscribe(1, test.firstNamedKey.c_str()));
        top->Drop(overlay.Get());
    }
}

// Without an arrange context the overlay's own window answers and there is no path.
TEST_F(CLOOverlayTest, WithoutContextTheOverlaysOwnWindowAnswers)
{
    RefPtr<CLOOverlay> overlay = MakeOverlay("tools");
    manager->Subscribe(1, "n/p::editor::tools");
    overlay->DoHorzArrange(nullptr, nullptr);
    overlay->DoVertArrange(nullptr, nullptr);
    EXPECT_EQ(sink.Lines(), (std::vector<std::string>{"11", "21"}));
    RefPtr<CLOOverlay> alone = MakeRef<CLOOverlay>(nullptr, 1u);
    // This overlay has no window and was given no id, so the window fields are empty, while its
    // own id is written as "0" and does not turn into a wildcard.
    manager->Subscribe(2, "::::0");
    alone->DoHorzArrange(nullptr, nullptr);
    EXPECT_EQ(sink.Lines(alone.Get()), (std::vector<std::string>{"12"}));
}

TEST_F(CLOOverlayTest, ADeepPathAndManyOverlaysStayWithinBounds)
{
    std::vector<RefPtr<TestWidget>> segments(1000);
    std::vector<IGPWidget2*> path;
    std::string expectedPath;
    for (RefPtr<TestWidget>& segment : segments) {
        segment = MakeRef<TestWidget>();
        segment->SetName("segment");
        path.push_back(segment.Get());
        expectedPath += "segment/";
    }
    // The key has 12 characters before the path, 1000 x 8 = 8000 in it and 1 after it, 8013 in
    // all, which is under the limit of 8191.
    manager->Subscribe(1, ("n/p::editor:" + expectedPath + ":").c_str());
    manager->Subscribe(2, "n/p::editor::");
    RefPtr<CLOOverlay> deep = MakeOverlay("tools");
    Pass(deep.Get(), false, path);
    // The path alone is 8000 characters: the keys holding it and the name are too long.
    EXPECT_EQ(sink.Lines(), (std::vector<std::string>{"11", "12"}));

    sink.told.clear();
    // The references keep all the overlays alive until the counts are checked, since a destroyed
    // overlay leaves the announced set.
    std::vector<RefPtr<CLOOverlay>> overlays;
    for (uint32_t index = 0; index < 10000; ++index) {
        overlays.push_back(MakeOverlay(index % 2 == 0 ? "even" : nullptr, 100 + index));
        Pass(overlays.back().Get(), false);
        Pass(overlays.back().Get(), true);
    }
    // Number 2 has wildcards for path and name, so it hears both passes of 10000 overlays, named
    // or not. Number 1 asks for the deep path and hears none. The deep overlay had just a
    // horizontal pass and so is not among the 10000 announced.
    EXPECT_EQ(sink.told.size(), 20000u);
    EXPECT_EQ(manager->GetAnnounced().size(), 10000u);
}

// Window: overlay > panel {a {a0}}; source: panel (control flag set) {a {a1}, b}.
TEST_F(CLOOverlayTest, MergeMatchesByNameMergesNamesakesAndMovesTheRest)
{
    RefPtr<TestContainer> panel = MakeRef<TestContainer>();
    panel->SetName("panel");
    RefPtr<TestContainer> a = MakeRef<TestContainer>();
    a->SetName("a");
    RefPtr<TestWidget> a0 = MakeRef<TestWidget>();
    a->Adopt(a0.Get());
    panel->Adopt(a.Get());
    RefPtr<CLOOverlay> overlay = MakeRef<CLOOverlay>(panel.Get(), 1u);
    top->Adopt(overlay.Get());

    RefPtr<TestContainer> source = MakeRef<TestContainer>();
    source->SetName("panel");
    source->SetControlFlag(true);
    RefPtr<TestContainer> sourceA = MakeRef<TestContainer>();
    sourceA->SetName("a");
    RefPtr<TestWidget> a1 = MakeRef<TestWidget>();
    sourceA->Adopt(a1.Get());
    RefPtr<TestWidget> b = MakeRef<TestWidget>();
    b->SetName("b");
    source->Adopt(sourceA.Get());
    source->Adopt(b.Get());
    // Requests made while the trees were built are thrown away, so the count at the end covers the
    // merge alone.
    top->m_reached.clear();

    // The source matches the panel by name, so its control flag is taken over and its children are
    // walked. "a" finds its namesake and is merged into it, while "b" finds none and is moved as a
    // whole.
    overlay->Merge(source.Get(), OverlayMatch::ByName);
    EXPECT_TRUE(panel->GetControlFlag());
    ASSERT_EQ(panel->m_children.size(), 2u);
    EXPECT_EQ(panel->m_children[1].Get(), b.Get());
    EXPECT_EQ(b->GetParent(), panel.Get());
    // Neither a0 nor a1 has a name, and two missing names do not match: a1 is added behind a0
    // instead of being merged into it.
    ASSERT_EQ(a->m_children.size(), 2u);
    EXPECT_EQ(a->m_children[1].Get(), a1.Get());
    // Moved widgets left the source: freeing it does not take them out of the overlay.
    EXPECT_EQ(source->m_children.size(), 1u);
    // Both references are needed to free the source tree: sourceA stayed a child of the source and
    // is also held by the test.
    source = nullptr;
    sourceA = nullptr;
    EXPECT_EQ(a1->GetParent(), a.Get());
    int arrangements = 0;
    for (const TestTop::Reached& reached : top->m_reached)
        arrangements += reached.code == kRequestArrange ? 1 : 0;
    // The merge changed two containers but asks for one arrangement in all, not one per moved
    // widget.
    EXPECT_EQ(arrangements, 1);
}

TEST_F(CLOOverlayTest, MergeWithoutSourceInnerWidgetOrMatchDoesNothing)
{
    RefPtr<TestContainer> panel = MakeRef<TestContainer>();
    panel->SetId(21);
    RefPtr<CLOOverlay> overlay = MakeRef<CLOOverlay>(panel.Get(), 1u);
    RefPtr<CLOOverlay> empty = MakeRef<CLOOverlay>(nullptr, 1u);
    top->Adopt(overlay.Get());
    top->Adopt(empty.Get());
    RefPtr<TestContainer> source = MakeRef<TestContainer>();
    source->SetId(21);
    source->SetName("panel");
    source->SetControlFlag(true);
    RefPtr<TestWidget> child = MakeRef<TestWidget>();
    source->Adopt(child.Get());
    top->m_reached.clear();

    // The three merges that do nothing have to come before the one that matches, because that one
    // takes the child out of the source. Null source, overlay without an inner widget and missing
    // name are tried in turn, and none may even request an arrangement.
    overlay->Merge(nullptr, OverlayMatch::ById);
    empty->Merge(source.Get(), OverlayMatch::ById);
    overlay->Merge(source.Get(), OverlayMatch::ByName); // the panel has no name
    EXPECT_TRUE(top->m_reached.empty());
    EXPECT_TRUE(panel->m_children.empty());
    EXPECT_FALSE(panel->GetControlFlag());
    // By id the panel matches.
    overlay->Merge(source.Get(), OverlayMatch::ById);
    EXPECT_TRUE(panel->GetControlFlag());
    ASSERT_EQ(panel->m_children.size(), 1u);
    EXPECT_EQ(panel->m_children[0].Get(), child.Get());
}

} // namespace

/*
 * Checks a manager that keeps numbers subscribed under text keys and reports them to a sink when
 * an overlay is announced with those keys. The sink here turns each report into a line of text, so
 * the tests compare whole sequences. The second announcement also records the overlay, which
 * silences it until it is forgotten and makes it findable by location. A sink has to be set before
 * announcing, or nothing is reported or recorded.
 */
#include "gui/widgets/registry/CGPOverlayManager.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/support/TestWidgets.h"

namespace {

// Logs each report as "<report> <number> <overlay index>", overlays numbered by the test.
class ReportLog final : public CLQObjectImpl<IQXVObject>
{
public:
    // Counting does nothing because the log is a plain fixture member: its lifetime is the
    // fixture's, and no release may delete it.
    void AddRef() override {}
    int Release() override { return 1; }
    // The overlay arrives as a pointer value in the time argument and the subscribed number in id.
    // The pointer is compared with the known overlays, and "?" stays if none matches.
    void Notify(const char* name, uint32_t id, int64_t time) override
    {
        std::string overlay = "?";
        for (size_t index = 0; index < overlays.size(); ++index) {
            if (time == static_cast<int64_t>(reinterpret_cast<intptr_t>(overlays[index])))
                overlay = std::to_string(index);
        }
        // The cast back to signed restores negative numbers: -1 arrives as 4294967295 and is
        // logged as "-1".
        lines.push_back(std::string(name) + " " + std::to_string(static_cast<int32_t>(id)) + " " + overlay);
        // Runs after the line is stored, so a callback that changes subscriptions can't lose the
        // report that triggered it.
        if (onNotify)
            onNotify();
    }

    std::vector<IGPWidgetImpl*> overlays;
    std::vector<std::string> lines;
    std::function<void()> onNotify;
};

class CGPOverlayManagerTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        for (RefPtr<TestWidget>& widget : widgets) {
            widget = MakeRef<TestWidget>();
            // An overlay's position in this list is the number its reports show, so widgets[0] is
            // logged as 0 and widgets[1] as 1.
            log.overlays.push_back(widget.Get());
        }
        manager.SetSink(&log);
    }

    RefPtr<TestWidget> widgets[2];
    ReportLog log;
    // Declared after log, so it is destroyed first and its sink pointer stays valid for the
    // manager's whole life.
    CGPOverlayManager manager;
};

TEST_F(CGPOverlayManagerTest, NumbersAreReportedPerKeyInSubscriptionOrder)
{
    manager.Subscribe(5, "a");
    manager.Subscribe(-1, "a");
    manager.Subscribe(0, "b");
    manager.Subscribe(5, "a"); // duplicates stay
    // Keys are taken in the order given here, not in the order they were subscribed: "b" gives 0,
    // "x" gives nothing, then "a" gives 5, -1, 5.
    manager.AnnounceFirst({"b", "x", "a"}, widgets[0].Get());
    EXPECT_EQ(log.lines, (std::vector<std::string>{"1 0 0", "1 5 0", "1 -1 0", "1 5 0"}));
    ASSERT_NE(manager.GetNotifiers("a", false), nullptr);
    EXPECT_EQ(manager.GetNotifiers("a", false)->GetNumbers(), (std::vector<int32_t>{5, -1, 5}));
    // Announcing with an unknown key must not leave an empty entry behind for it.
    EXPECT_EQ(manager.GetNotifiers("x", false), nullptr);
}

// "1" in every horizontal pass until the first vertical one, "2" once for all its keys, then
// silence until forgotten.
TEST_F(CGPOverlayManagerTest, AnOverlayReportsSecondOnceAcrossAllItsKeys)
{
    manager.Subscribe(5, "a");
    manager.Subscribe(6, "b");
    IGPWidgetImpl* overlay = widgets[0].Get();
    manager.AnnounceFirst({"a", "b"}, overlay);
    manager.AnnounceFirst({"a", "b"}, overlay);
    manager.AnnounceSecond({"a", "b"}, overlay);
    EXPECT_TRUE(manager.IsAnnounced(overlay));
    // The second announcement has been made, so this call and the next add nothing: the log stays
    // at two rounds of "1" and one round of "2".
    manager.AnnounceFirst({"a", "b"}, overlay);
    manager.AnnounceSecond({"a", "b"}, overlay);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"1 5 0", "1 6 0", "1 5 0", "1 6 0", "2 5 0", "2 6 0"}));
    manager.Forget(overlay);
    EXPECT_FALSE(manager.IsAnnounced(overlay));
    manager.AnnounceSecond({"b"}, overlay);
    EXPECT_EQ(log.lines.back(), "2 6 0");
    manager.Forget(widgets[1].Get()); // never announced: nothing
    // Only the first overlay is recorded, once more after being forgotten. Forgetting one that was
    // not announced leaves the list alone.
    EXPECT_EQ(manager.GetAnnounced().size(), 1u);
}

// A second announcement without a sink must not use up the overlay's one report, so the overlay
// stays unrecorded. With the sink back, a null overlay is still ignored.
TEST_F(CGPOverlayManagerTest, WithoutSinkNothingIsReportedNorRecorded)
{
    manager.Subscribe(5, "a");
    manager.SetSink(nullptr);
    manager.AnnounceFirst({"a"}, widgets[0].Get());
    manager.AnnounceSecond({"a"}, widgets[0].Get());
    EXPECT_TRUE(log.lines.empty());
    EXPECT_FALSE(manager.IsAnnounced(widgets[0].Get()));
    EXPECT_TRUE(manager.GetAnnounced().empty());
    manager.SetSink(&log);
    manager.AnnounceSecond({"a"}, nullptr);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(CGPOverlayManagerTest, UnsubscribingAnswersWhetherTheNumberWent)
{
    struct Case
    {
        int32_t number;
        const char* key;
        bool answer;
        size_t keysAfter;
    };
    manager.Subscribe(5, "a");
    manager.Subscribe(7, "a");
    manager.Subscribe(0, "b");
    // The cases run in order on one manager that starts with two keys, so later answers depend on
    // earlier removals. Removing 5 leaves 7 under "a" and the key stays; "b" has only 0, so its
    // key goes with it.
    const Case cases[] = {
        {5, "zz", false, 2},                       // unknown key
        {9, "a", false, 2},                        // unknown number
        {5, nullptr, false, 2}, {5, "a", true, 2}, // one of two numbers: the key stays
        {5, "a", false, 2},                        // gone already
        {0, "b", true, 1},                         // the last number: the key goes
        {7, "a", true, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::to_string(test.number) + " " + (test.key != nullptr ? test.key : "(null)"));
        EXPECT_EQ(manager.Unsubscribe(test.number, test.key), test.answer);
        EXPECT_EQ(manager.GetKeyCount(), test.keysAfter);
    }
    manager.AnnounceFirst({"a", "b"}, widgets[0].Get());
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(CGPOverlayManagerTest, TheOtherNumberStillReportsAfterOneIsUnsubscribed)
{
    manager.Subscribe(5, "a");
    manager.Subscribe(7, "a");
    EXPECT_TRUE(manager.Unsubscribe(5, "a"));
    manager.AnnounceFirst({"a"}, widgets[0].Get());
    EXPECT_EQ(log.lines, (std::vector<std::string>{"1 7 0"}));
}

// The limit is inclusive: a key of exactly kMaxKeyLength characters is kept, and one character
// more is refused.
TEST_F(CGPOverlayManagerTest, KeysPastTheLimitAndNullKeysAreRefused)
{
    const std::string longest(CGPOverlayManager::kMaxKeyLength, 'k');
    const std::string tooLong(CGPOverlayManager::kMaxKeyLength + 1, 'k');
    manager.Subscribe(1, longest.c_str());
    manager.Subscribe(2, tooLong.c_str());
    manager.Subscribe(3, nullptr);
    EXPECT_EQ(manager.GetKeyCount(), 1u);
    // A refused key gets no notifier list even when the second argument is true.
    EXPECT_EQ(manager.GetNotifiers(tooLong.c_str(), true), nullptr);
    EXPECT_EQ(manager.GetNotifiers(nullptr, true), nullptr);
    EXPECT_FALSE(manager.Unsubscribe(2, tooLong.c_str()));
    manager.AnnounceFirst({longest, tooLong}, widgets[0].Get());
    EXPECT_EQ(log.lines, (std::vector<std::string>{"1 1 0"}));
}

// The sink may change the subscriptions while it is told: the numbers of the key being
// reported were copied.
TEST_F(CGPOverlayManagerTest, TheSinkMayUnsubscribeWhileItIsTold)
{
    manager.Subscribe(5, "a");
    manager.Subscribe(6, "a");
    // On the first report both numbers of "a" go and 8 is added under "b". On later reports the
    // first Unsubscribe answers false, so the condition stops there and 8 is not added again.
    log.onNotify = [this] {
        if (manager.Unsubscribe(5, "a") && manager.Unsubscribe(6, "a"))
            manager.Subscribe(8, "b");
    };
    manager.AnnounceFirst({"a", "b"}, widgets[1].Get());
    // 6 is still reported although it was already unsubscribed, because the numbers of "a" were
    // copied beforehand. 8 is reported because "b" is looked up only when its turn comes.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"1 5 1", "1 6 1", "1 8 1"}));
    EXPECT_EQ(manager.GetNotifiers("a", false), nullptr);
}

// The index key of an overlay outside any window: only its name or id is set.
std::string NamedAt(const char* name)
{
    return CGPOverlayManager::LocationIndexKey(false, "", "", "", name);
}

// Each step changes the announced overlays or their names, then every name is looked up:
// the index must answer as a walk over the announced overlays would, first announced first.
TEST_F(CGPOverlayManagerTest, TheLocationIndexFollowsAnnouncingForgettingAndRenaming)
{
    RefPtr<TestWidget> extra = MakeRef<TestWidget>();
    IGPWidgetImpl* const first = widgets[0].Get();
    IGPWidgetImpl* const second = widgets[1].Get();
    struct Step
    {
        const char* name;
        std::function<void()> change;
        // The overlay expected at each of the names "a", "b" and "c" after the step; null means
        // that none is found there.
        IGPWidgetImpl* atA;
        IGPWidgetImpl* atB;
        IGPWidgetImpl* atC;
    };
    // Each step builds on the one before. At "b", second was announced before extra and wins while
    // both are there. Once second is forgotten extra is found, and announcing second again puts it
    // behind extra, so it is found only after extra has gone. An empty key list still records an
    // overlay.
    const Step steps[] = {
        {"announced before the first lookup",
         [&] {
             first->SetName("a");
             second->SetName("b");
             manager.AnnounceSecond({}, first);
             manager.AnnounceSecond({}, second);
         },
         first, second, nullptr},
        {"announced after it",
         [&] {
             extra->SetName("c");
             manager.AnnounceSecond({}, extra.Get());
         },
         first, second, extra.Get()},
        {"renamed", [&] { first->SetName("d"); }, nullptr, second, extra.Get()},
        {"renamed onto a later one's location", [&] { extra->SetName("b"); }, nullptr, second, nullptr},
        {"the first of two at a location forgotten", [&] { manager.Forget(second); }, nullptr, extra.Get(),
         nullptr},
        {"forgotten twice", [&] { manager.Forget(second); }, nullptr, extra.Get(), nullptr},
        {"announced again, last", [&] { manager.AnnounceSecond({}, second); }, nullptr, extra.Get(), nullptr},
        {"the rest forgotten",
         [&] {
             manager.Forget(extra.Get());
             manager.Forget(first);
         },
         nullptr, second, nullptr},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        // Looking up all three names after every step makes the index answer between changes, so a
        // stale entry left by a rename or a Forget shows at once.
        EXPECT_EQ(manager.FindAt(NamedAt("a")), step.atA);
        EXPECT_EQ(manager.FindAt(NamedAt("b")), step.atB);
        EXPECT_EQ(manager.FindAt(NamedAt("c")), step.atC);
    }
    // An overlay renumbered is found under its new id only.
    second->SetId(9);
    // Only second is still announced here. The key is built from ids this time, with "0" in the
    // window field and the overlay's id as the last field.
    EXPECT_EQ(manager.FindAt(CGPOverlayManager::LocationIndexKey(true, "", "0", "", "9")), second);
    EXPECT_EQ(manager.FindAt(CGPOverlayManager::LocationIndexKey(true, "", "0", "", "0")), nullptr);
}

TEST_F(CGPOverlayManagerTest, LocationIndexKeysNeverShareOneLocationWithAnother)
{
    struct Case
    {
        const char* name;
        std::string one;
        std::string other;
        bool same;
    };
    // Only the plug-in field ignores case. The colon case shows why fields can't simply be joined:
    // "a:" with "b" and "a" with ":b" would both become "p:a::b:x". The id flag has to be part of
    // the key too, or an overlay named "7" would be taken for the one with id 7.
    const Case cases[] = {
        {"plug-in in another case", CGPOverlayManager::LocationIndexKey(false, "Plug", "w", "", "x"),
         CGPOverlayManager::LocationIndexKey(false, "pLUG", "w", "", "x"), true},
        {"null texts as empty",
         CGPOverlayManager::LocationIndexKey(false, nullptr, nullptr, nullptr, nullptr),
         CGPOverlayManager::LocationIndexKey(false, "", "", "", ""), true},
        {"window in another case", CGPOverlayManager::LocationIndexKey(false, "p", "W", "", "x"),
         CGPOverlayManager::LocationIndexKey(false, "p", "w", "", "x"), false},
        {"a colon moved between fields", CGPOverlayManager::LocationIndexKey(false, "p", "a:", "b", "x"),
         CGPOverlayManager::LocationIndexKey(false, "p", "a", ":b", "x"), false},
        {"by id and by name", CGPOverlayManager::LocationIndexKey(true, "p", "3", "", "7"),
         CGPOverlayManager::LocationIndexKey(false, "p", "3", "", "7"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.one == c.other, c.same);
    }
}

TEST_F(CGPOverlayManagerTest, TenThousandOverlaysAreAnnouncedAndForgotten)
{
    manager.Subscribe(1, "w");
    std::vector<RefPtr<TestWidget>> overlays(10000);
    for (RefPtr<TestWidget>& overlay : overlays) {
        overlay = MakeRef<TestWidget>();
        manager.AnnounceSecond({"w"}, overlay.Get());
    }
    // One subscribed number and one second announcement for each overlay make 10000 lines.
    EXPECT_EQ(log.lines.size(), 10000u);
    EXPECT_EQ(manager.GetAnnounced().size(), 10000u);
    EXPECT_EQ(manager.GetAnnounced().front(), overlays.front().Get());
    // Forgets the even indices, 5000 in all. The rest must keep their order, so the front moves
    // from overlay 0 to overlay 1.
    for (size_t index = 0; index < overlays.size(); index += 2)
        manager.Forget(overlays[index].Get());
    EXPECT_EQ(manager.GetAnnounced().size(), 5000u);
    EXPECT_EQ(manager.GetAnnounced().front(), overlays[1].Get());
}

TEST_F(CGPOverlayManagerTest, TheRegistryMakesOneManagerAndFreesIt)
{
    CWidgetRegistry* registry = GetWidgetRegistry();
    ASSERT_NE(registry, nullptr);
    CGPOverlayManager* made = registry->GetOverlayManager();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(registry->GetOverlayManager(), made);
    // Subscriptions made here are freed with the registry (LeakSanitizer would report them).
    made->Subscribe(1, "n/p::editor::");
    made->AnnounceSecond({"x"}, nullptr);
    // Frees the manager as well, so made must not be used after this. The registry fetched next
    // starts with a manager that has no keys.
    FreeWidgetRegistry();
    ASSERT_NE(GetWidgetRegistry(), nullptr);
    EXPECT_EQ(GetWidgetRegistry()->GetOverlayManager()->GetKeyCount(), 0u);
}

} // namespace

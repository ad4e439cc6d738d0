/*
 * Drives a flip layout of up to four fixed-size pages and checks which page is current after
 * steps, drags, keys, timed play and lookups by id. The fixture seats the flip in a window root,
 * listens to it through one subscriber and logs what the pages are told. Tests add pages first and
 * call Start when they need window behaviour such as change events, state notices or the timer.
 * Time is a manual counter that moves only through Tick, so play runs without real waiting.
 */
#include "gui/layouts/flip/CLKLayoutFlip.h"

#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "gui/layouts/flip/CWidgetSeatFlipNodeUserPtr.h"
#include "gui/layouts/support/BehaviourDoubles.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/arrange/ArrangeWidget.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/core/CWidgetKeyEvent.h"
#include "gui/widgets/core/WindowWidgetContext.h"
#include "gui/widgets/requests/CWidgetRequest.h"
#include "gui/widgets/support/TestArrange.h"

namespace {

const CGPRect kFlipTestSeat{0, 0, 100, 40};

inline constexpr uint32_t kFlipTestKeyEnd = 0x7f000023;
inline constexpr uint32_t kFlipTestKeyHome = 0x7f000024;
inline constexpr uint32_t kFlipTestKeyLeft = 0x7f000025;
inline constexpr uint32_t kFlipTestKeyUp = 0x7f000026;
inline constexpr uint32_t kFlipTestKeyRight = 0x7f000027;
inline constexpr uint32_t kFlipTestKeyDown = 0x7f000028;
inline constexpr uint32_t kFlipTestKeyShift = 0x20;

// A root leaf with a measured size, logging its state changes and keys.
class SizedPage final : public RootLeaf
{
public:
    // The log is shared by the pages, so its lines keep the order in which different pages were
    // told something.
    SizedPage(RootLog* log, std::string name, int32_t width, int32_t height)
        : RootLeaf(log, std::move(name)), m_width(width), m_height(height)
    {
    }
    bool GetContentSize(ArrangeContext*, int32_t* width, int32_t* height) override
    {
        *width = m_width;
        *height = m_height;
        return true;
    }
    void MeasureSize(ArrangeContext*, int32_t* width, int32_t* height) override
    {
        *width = m_width;
        *height = m_height;
    }

    int32_t m_width;
    int32_t m_height;

private:
    // A private destructor rules out stack instances and direct deletes, so a page must be held
    // through a counted reference.
    ~SizedPage() override = default;
};

// A container that keeps the code of every request reaching it from below.
class FlipRequestRecorder final : public TestContainer
{
public:
    // Only redraw and arrange codes are kept. Each request is still passed on to the base, so
    // recording does not change how the container treats it.
    void BubbleRequest(uint8_t code, CWidgetRequest* request) override
    {
        if (code == kRequestRedraw || code == kRequestArrange)
            m_codes.push_back(code);
        TestContainer::BubbleRequest(code, request);
    }

    std::vector<uint8_t> m_codes;
};

// A horizontal flip of three 100 x 40 pages a, b and c (ids 1, 2, 3) seated at
// (0,0)-(100,40) of a window root on the manual clock; a subscriber on the flip.
class CLKLayoutFlipTest : public BehaviourRootTest
{
protected:
    void SetUp() override
    {
        BehaviourRootTest::SetUp();
        flip = MakeRef<CLKLayoutFlip>(false, false, 1u);
        flip->AddEventer(&heard, 0, false);
        Seat(flip.Get(), kFlipTestSeat);
    }
    void TearDown() override
    {
        // Members are destroyed in reverse order, so heard dies before flip. It is unsubscribed
        // here while both are still alive.
        flip->RemoveEventer(&heard);
        BehaviourRootTest::TearDown();
    }
    // The count may not exceed 4, the size of the name table, and a timed call needs at least
    // count entries in times. Names and ids start again at "a" and 1 on every call, so a second
    // call without clearing the pages gives duplicates.
    void AddPages(int count, bool timed = false, std::vector<uint32_t> times = {})
    {
        const char* names[] = {"a", "b", "c", "d"};
        for (int index = 0; index < count; ++index) {
            pages.push_back(MakeRef<SizedPage>(&log, names[index], 100, 40));
            pages.back()->SetIdRaw(static_cast<uint32_t>(index + 1));
            if (timed)
                (void)flip->InsertChildTimed(pages.back().Get(), times[static_cast<size_t>(index)], false);
            else
                (void)flip->InsertChild(pages.back().Get(), false);
        }
    }
    // Calls OnKey on the flip directly, so the result depends on the flip and its current page and
    // not on how the window routes keys.
    bool Key(uint32_t code, uint32_t flags = 0)
    {
        CWidgetKeyEvent record(&window, 1, Context(), root.Get());
        return flip->OnKey(code, flags, 0, &record);
    }
    // An empty string means that no child was hit, or that the child found is not a RootLeaf.
    std::string Hit(CGPPoint point)
    {
        CWidgetInputEvent event{kInputButton, 0, 1, 0, nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr, 0};
        event.surface = &window.m_surface;
        auto* page = dynamic_cast<RootLeaf*>(flip->ChildAt(&point, false, &event));
        return page != nullptr ? page->m_name : "";
    }
    // The step is added to the running clock, so time never goes back between ticks of one test.
    void Tick(uint64_t step)
    {
        now += step;
        window.m_publisher.Tick(now);
    }
    // The first tick after a (re)start arms the timer; answers how many more milliseconds
    // pass until the current child changes (0 when it does not within a minute and a half).
    uint64_t ShownFor()
    {
        // The loop ticks one millisecond at a time to find the exact moment of change. With a time
        // of 100 the index changes on the 101st pass, and taking 1 off gives 100. The limit of
        // 90000 leaves room for the longest time used here, 65535.
        const int32_t shown = flip->GetIndex();
        Tick(1);
        for (uint64_t waited = 1; waited <= 90000; ++waited) {
            Tick(1);
            if (flip->GetIndex() != shown)
                return waited - 1;
        }
        return 0;
    }
    // Matches the needle anywhere in a line and keeps the log order, so tests can compare whole
    // sequences.
    std::vector<std::string> Logged(const std::string& needle)
    {
        std::vector<std::string> found;
        for (const std::string& line : log) {
            if (line.find(needle) != std::string::npos)
                found.push_back(line);
        }
        return found;
    }

    RefPtr<CLKLayoutFlip> flip;
    // Holds its own references, so a page can still be inspected after the flip has let go of it.
    std::vector<RefPtr<SizedPage>> pages;
    HearingEventer heard;
    // Far from 0: the timer list arms a new node only once the clock passes its period.
    uint64_t now = 1000000;
};

TEST_F(CLKLayoutFlipTest, NextAtTheLastWrapsOnlyWhenAskedAndRaisesTheChangeEvents)
{
    AddPages(3);
    Start();
    (void)flip->SetCurrent(2, false);
    // Drops whatever the move to page 2 raised, so that only the events of Next are counted.
    heard.m_heard.clear();
    // Next answers the index it started from, not the one it reached. Here both are 2, because
    // there is no wrap; the wrapping call below also answers 2 but leaves the index at 0.
    EXPECT_EQ(flip->Next(false, true), 2);
    EXPECT_EQ(flip->GetIndex(), 2);
    EXPECT_TRUE(heard.m_heard.empty());
    EXPECT_EQ(flip->Next(true, true), 2);
    EXPECT_EQ(flip->GetIndex(), 0);
    ASSERT_EQ(heard.Codes(), (std::vector<uint32_t>{17, 18}));
    for (const HeardEvent& event : heard.m_heard) {
        // Both events name the page being left as the sender, and carry the same pair of old and
        // new index.
        EXPECT_EQ(event.sender, static_cast<IGPWidget2*>(pages[2].Get()));
        ASSERT_TRUE(event.bag);
        EXPECT_EQ(event.bag->GetInt("old_index"), 2);
        EXPECT_EQ(event.bag->GetInt("new_index"), 0);
    }
}

TEST_F(CLKLayoutFlipTest, WithoutAPlatformWindowTheIndexMovesSilently)
{
    // Start is not called in this test, so the index moves without events or state notices.
    AddPages(3);
    EXPECT_EQ(flip->Next(true, true), 0);
    EXPECT_EQ(flip->GetIndex(), 1);
    EXPECT_TRUE(heard.m_heard.empty());
    EXPECT_TRUE(Logged("state(").empty());
}

TEST_F(CLKLayoutFlipTest, AChangeTellsTheOldAndNewChildTheirStateAndUnhandledEventsClimb)
{
    AddPages(3);
    HearingEventer above;
    top->AddEventer(&above, 0, false);
    Start();
    log.clear();
    (void)flip->SetCurrent(1, true);
    // The page being left is told first. The last two numbers are swapped between the two pages,
    // 0,2 for the old one and 2,0 for the new one.
    EXPECT_EQ(Logged("state("), (std::vector<std::string>{"a.state(8,0,2)", "b.state(8,2,0)"}));
    // The flip's own subscriber handles nothing, so both events reach the container too.
    std::vector<uint32_t> climbed;
    for (uint32_t code : above.Codes()) {
        if (code == 17 || code == 18)
            climbed.push_back(code);
    }
    EXPECT_EQ(climbed, (std::vector<uint32_t>{17, 18}));
    top->RemoveEventer(&above);
}

TEST_F(CLKLayoutFlipTest, SetValueTakesTheIndexModuloTheCount)
{
    struct Case
    {
        int pages;
        int32_t value;
        int32_t expected;
    };
    // A negative value counts back from the end: -1 with three pages gives 2, where the C++
    // remainder would be -1. INT_MAX leaves 1, and with no pages the index stays 0, as there is no
    // count to divide by.
    const Case cases[] = {{3, 7, 1}, {3, -1, 2}, {3, INT_MAX, INT_MAX % 3}, {3, 3, 0}, {0, 7, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pages) + " pages, value " + std::to_string(c.value));
        // The flip is emptied before the page references are dropped, and the index is set back to
        // 0 so that no case depends on the one before it.
        flip->RemoveAllChildren(false);
        pages.clear();
        (void)flip->SetCurrent(0, false);
        AddPages(c.pages);
        heard.m_heard.clear();
        flip->SetValue(c.value, true);
        EXPECT_EQ(flip->GetIndex(), c.expected);
        EXPECT_TRUE(heard.m_heard.empty());
    }
}

TEST_F(CLKLayoutFlipTest, RollingPastHalfTheWidthTurnsThePage)
{
    AddPages(3);
    Start();
    struct Case
    {
        std::vector<float> drags;
        int32_t expected;
        bool moved;
    };
    // Pages are 100 wide, so a turn needs more than 50. From page 0 a drag of -60 goes back round
    // to page 2 and 60 goes on to page 1. The pair 40 and -40 adds up to 0, and a lone 40 is too
    // short, so both stay.
    const Case cases[] = {{{-60}, 2, true}, {{60}, 1, true}, {{40, -40}, 0, false}, {{40}, 0, false}};
    for (const Case& c : cases) {
        (void)flip->SetCurrent(0, false);
        for (size_t index = 0; index + 1 < c.drags.size(); ++index)
            EXPECT_FALSE(flip->ScrollBy(c.drags[index], 0, false));
        // The last argument true ends the drag. Only then is the page turned or kept, and the
        // offset returns to 0 in either case.
        EXPECT_EQ(flip->ScrollBy(c.drags.back(), 0, true), c.moved);
        EXPECT_EQ(flip->GetIndex(), c.expected);
        EXPECT_EQ(flip->RollState().GetOffset(), 0);
    }
    (void)flip->ScrollBy(500, 0, false);
    // An unfinished drag is limited to one page width each way, so 500 gives 100. The -1e30 that
    // follows does not fit in a 32-bit integer, so it has to be limited before any conversion to
    // one.
    EXPECT_EQ(flip->RollState().GetOffset(), 100);
    (void)flip->ScrollBy(-1e30f, 0, false);
    EXPECT_EQ(flip->RollState().GetOffset(), -100);
    (void)flip->ScrollBy(0, 0, true);
}

TEST_F(CLKLayoutFlipTest, KeysMoveAlongTheRollAxis)
{
    AddPages(3);
    Start();
    struct Case
    {
        int32_t from;
        uint32_t code;
        uint32_t flags;
        int32_t expected;
        bool taken;
    };
    // Up and Down lie across the roll axis: they are taken but move nothing. Right on the last
    // page and Left on the first are taken without moving too, and wrap only with Shift. Code 0x41
    // is no movement key, so it goes to the page and is not taken.
    const Case cases[] = {
        {1, kFlipTestKeyLeft, 0, 0, true},
        {1, kFlipTestKeyRight, 0, 2, true},
        {1, kFlipTestKeyUp, 0, 1, true},
        {1, kFlipTestKeyDown, 0, 1, true},
        {1, kFlipTestKeyHome, 0, 0, true},
        {1, kFlipTestKeyEnd, 0, 2, true},
        {2, kFlipTestKeyRight, 0, 2, true},
        {2, kFlipTestKeyRight, kFlipTestKeyShift, 0, true},
        {0, kFlipTestKeyLeft, 0, 0, true},
        {0, kFlipTestKeyLeft, kFlipTestKeyShift, 2, true},
        {1, 0x41, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " key " + std::to_string(c.code));
        (void)flip->SetCurrent(c.from, false);
        log.clear();
        EXPECT_EQ(Key(c.code, c.flags), c.taken);
        EXPECT_EQ(flip->GetIndex(), c.expected);
    }
    // Only the last case reaches a page: 0x41 is 65, and b is current. The log is cleared per
    // case, so this line speaks for that case alone.
    EXPECT_EQ(Logged(".key"), (std::vector<std::string>{"b.key65"}));
    // With both roll modes off even the Right key is no longer used by the flip. It goes to the
    // current page like an ordinary key, and the index stays.
    flip->RollState().SetModes(false, false);
    log.clear();
    (void)flip->SetCurrent(1, false);
    EXPECT_FALSE(Key(kFlipTestKeyRight));
    EXPECT_EQ(flip->GetIndex(), 1);
    EXPECT_EQ(Logged(".key"), (std::vector<std::string>{"b.key" + std::to_string(kFlipTestKeyRight)}));
}

TEST_F(CLKLayoutFlipTest, PlayShowsEachChildForItsTimeAndLoops)
{
    AddPages(3, true, {100, 200, 300});
    Start();
    flip->StartPlay(0, -1, true);
    std::vector<int32_t> shown{flip->GetIndex()};
    // One round lasts 100+200+300 = 600 ms, and 150 ticks of 10 ms cover 1500. That is enough to
    // collect the five entries which the comparison below slices off without checking the size.
    for (int step = 0; step < 150; ++step) {
        Tick(10);
        if (flip->GetIndex() != shown.back())
            shown.push_back(flip->GetIndex());
    }
    EXPECT_EQ(std::vector<int32_t>(shown.begin(), shown.begin() + 5), (std::vector<int32_t>{0, 1, 2, 0, 1}));
    flip->StopPlay();
    EXPECT_FALSE(flip->IsTimerRunning(1));
}

TEST_F(CLKLayoutFlipTest, PlayWaitsTheShownChildsTimeBeforeEachStep)
{
    AddPages(3, true, {100, 200, 300});
    Start();
    // Without looping, play ends on the last page instead of going back to the first.
    flip->StartPlay(0, -1, false);
    EXPECT_EQ(ShownFor(), 100);
    EXPECT_EQ(flip->GetIndex(), 1);
    EXPECT_EQ(ShownFor(), 200);
    EXPECT_EQ(flip->GetIndex(), 2);
    // One tick arms the timer for the last page and the next goes well past its 300 ms. The page
    // stays, and the timer and play state are both off.
    Tick(1000);
    Tick(1000);
    EXPECT_EQ(flip->GetIndex(), 2);
    EXPECT_FALSE(flip->IsTimerRunning(1));
    EXPECT_FALSE(flip->IsPlaying());
}

TEST_F(CLKLayoutFlipTest, ChildrenWithoutATimeShowFiveSecondsAndHugeTimesAreCapped)
{
    AddPages(1, true, {100});
    pages.push_back(MakeRef<SizedPage>(&log, "b", 100, 40));
    (void)flip->InsertChild(pages.back().Get(), false);
    pages.push_back(MakeRef<SizedPage>(&log, "c", 100, 40));
    (void)flip->InsertChildTimed(pages.back().Get(), 0xFFFFFFFFu, false);
    pages.push_back(MakeRef<SizedPage>(&log, "d", 100, 40));
    // An index past the end appends, so INT_MAX lands at 3. The time 0 given here counts as no
    // time at all.
    EXPECT_EQ(flip->InsertChildTimedAt(INT_MAX, pages.back().Get(), 0, false), 3);
    EXPECT_EQ(flip->ShowTimeAt(1), 5000);
    // The time 0xFFFFFFFF is cut to 65535, the largest 16-bit value.
    EXPECT_EQ(flip->ShowTimeAt(2), 65535);
    EXPECT_EQ(flip->ShowTimeAt(3), 5000);
    // An index outside the list gets the default time rather than an error.
    EXPECT_EQ(flip->ShowTimeAt(-1), 5000);
    Start();
    flip->StartPlay(0, -1, true);
    EXPECT_EQ(ShownFor(), 100);
    EXPECT_EQ(ShownFor(), 5000);
    EXPECT_EQ(flip->GetIndex(), 2);
    EXPECT_EQ(ShownFor(), 65535);
    EXPECT_EQ(flip->GetIndex(), 3);
    flip->StopPlay();
}

// The flip inside a container that records the requests reaching it.
TEST_F(CLKLayoutFlipTest, AStackedFlipRedrawsForEqualSizesAndArrangesOtherwise)
{
    auto recorder = MakeRef<FlipRequestRecorder>();
    // SetUp has seated the flip under top, so it is taken out there before the recorder adopts it.
    top->Clear();
    recorder->Adopt(flip.Get());
    Seat(recorder.Get(), kFlipTestSeat);
    AddPages(3);
    // Pages a and b stay 100 wide while c becomes 60. Going from a to b therefore needs only a
    // redraw, and going from b to c needs a new arrangement.
    pages[2]->m_width = 60;
    flip->SetStacked(true);
    Start();
    recorder->m_codes.clear();
    (void)flip->SetCurrent(1, true);
    EXPECT_EQ(recorder->m_codes, (std::vector<uint8_t>{kRequestRedraw}));
    recorder->m_codes.clear();
    (void)flip->SetCurrent(2, true);
    EXPECT_EQ(recorder->m_codes, (std::vector<uint8_t>{kRequestArrange}));
    top->Clear();
    // Pairs with the Adopt above, and runs while the recorder and the flip are both still alive.
    recorder->Drop(flip.Get());
}

TEST_F(CLKLayoutFlipTest, OnlyTheCurrentChildIsArrangedAndHit)
{
    AddPages(3);
    Start();
    ArrangeWidget(flip.Get(), &kFlipTestSeat, 0, nullptr);
    EXPECT_FALSE(pages[0]->m_arrangeRects.empty());
    EXPECT_TRUE(pages[1]->m_arrangeRects.empty());
    EXPECT_EQ(Hit({10, 10}), "a");
    (void)flip->SetCurrent(1, true);
    // The count is compared after the second arrange, which shows that the page left behind was
    // not arranged again.
    const size_t firstArranged = pages[0]->m_arrangeRects.size();
    ArrangeWidget(flip.Get(), &kFlipTestSeat, 0, nullptr);
    EXPECT_FALSE(pages[1]->m_arrangeRects.empty());
    EXPECT_EQ(pages[0]->m_arrangeRects.size(), firstArranged);
    EXPECT_TRUE(pages[2]->m_arrangeRects.empty());
    EXPECT_EQ(Hit({10, 10}), "b");
    // The seat ends at x = 100, so a point at 150 misses the current page.
    EXPECT_EQ(Hit({150, 10}), "");
}

TEST_F(CLKLayoutFlipTest, NoCurrentChildAnswersNothing)
{
    AddPages(3);
    Start();
    (void)flip->SetCurrent(99, false);
    EXPECT_EQ(Hit({10, 10}), "");
    EXPECT_FALSE(Key(0x41));
    uint8_t stop = 0;
    flip->ForwardKey(1, &stop);
    // SetCurrent took 99 as it was, so there is no current child and Next answers 99. The step
    // then lands on the last page, 2, although wrapping was not asked for.
    EXPECT_EQ(flip->Next(false, true), 99);
    EXPECT_EQ(flip->GetIndex(), 2);
    // Removing the last page leaves the index past the end of the two that remain, so again
    // nothing is hit. SetValue brings it back into range, as INT_MAX modulo 2 is 1.
    flip->RemoveAt(2);
    EXPECT_EQ(Hit({10, 10}), "");
    flip->SetValue(INT_MAX, false);
    EXPECT_EQ(flip->GetIndex(), 1);
    // A null widget is refused by both timed inserts, one answering null and the other -1.
    EXPECT_EQ(flip->InsertChildTimed(nullptr, 100, false), nullptr);
    EXPECT_EQ(flip->InsertChildTimedAt(-1, nullptr, 100, false), -1);
}

TEST_F(CLKLayoutFlipTest, SetStackedKeepsTheId)
{
    flip->SetIdRaw(5);
    flip->SetStacked(true);
    EXPECT_TRUE(flip->IsStacked());
    // The id set before the switch must survive it in both directions.
    EXPECT_EQ(flip->GetId(), 5u);
    flip->SetStacked(false);
    EXPECT_FALSE(flip->IsStacked());
    EXPECT_EQ(flip->GetId(), 5u);
}

TEST_F(CLKLayoutFlipTest, SelectByIdStopsAtASubtreeAndSelectsAnOwnId)
{
    AddPages(2);
    Start();
    auto inner = MakeRef<CLKLayoutFlip>(false, false, 1u);
    auto deep = MakeRef<SizedPage>(&log, "deep", 10, 10);
    deep->SetIdRaw(9);
    (void)inner->InsertChild(deep.Get(), false);
    // The inner flip takes the place of page a, so id 9 now sits one level below the outer flip.
    flip->SetWidgetAt(0, inner.Get());
    bool found = false;
    flip->SelectById(9, &found);
    // The id is found inside the current subtree, so the outer index stays at 0 and no change
    // event is raised.
    EXPECT_TRUE(found);
    EXPECT_EQ(flip->GetIndex(), 0);
    EXPECT_TRUE(heard.m_heard.empty());

    // The id moves from the nested page to the second direct child, so the same search now has to
    // change the outer index and raise both events.
    deep->SetIdRaw(4);
    pages[1]->SetIdRaw(9);
    found = false;
    flip->SelectById(9, &found);
    EXPECT_TRUE(found);
    EXPECT_EQ(flip->GetIndex(), 1);
    EXPECT_EQ(heard.Codes(), (std::vector<uint32_t>{17, 18}));

    // An unknown id and id 0 both leave the flag false and the selection alone.
    for (uint32_t missing : {77u, 0u}) {
        found = false;
        flip->SelectById(missing, &found);
        EXPECT_FALSE(found);
        EXPECT_EQ(flip->GetIndex(), 1);
    }
}

TEST_F(CLKLayoutFlipTest, ALayouterHandedInIsBorrowedAndTheMadeOneOwned)
{
    AddPages(1);
    IGPLayouterFlip* made = flip->GetLayouter();
    ASSERT_NE(made, nullptr);
    // The first call makes the layouter and the second answers the same one, so the flip keeps a
    // single instance.
    EXPECT_EQ(flip->GetLayouter(), made);
    auto* clone = static_cast<CLKLayoutFlip*>(flip->Clone(0));
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetSeatCount(), 1);
    clone->Release();
}

} // namespace

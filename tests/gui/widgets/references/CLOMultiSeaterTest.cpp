#include "gui/widgets/references/CLOMultiSeater.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "GP/WidgetStateRecord.h"
#include "common/graphics/CGPRect.h"
#include "common/object/MakeRef.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/arrange/ArrangeWidget.h"
#include "gui/widgets/core/WidgetLocation.h"
#include "gui/widgets/requests/CWidgetRequest.h"
#include "gui/widgets/support/TestSeats.h"
#include "gui/widgets/support/TestWidgets.h"

namespace {

using Log = std::vector<std::string>;

// A layout that records the children it is told joined or left, the notifications it
// hears with the state record as it came in and, when asked, the location record of a name
// request, which it then overwrites.
class OwnerLayout final : public TestLayout
{
public:
    OwnerLayout(Log* log, const char* name = "") : m_log(log), m_name(name) {}

    void OnChildAttached(IGPWidgetImpl*) override { m_log->push_back("attached"); }
    void NotifyParent(uint32_t code, void* record, void* detail, uintptr_t value) override
    {
        if (m_onNotice)
            std::exchange(m_onNotice, nullptr)();
        if (record != nullptr) {
            const auto* state = static_cast<const WidgetStateRecord*>(record);
            m_log->push_back(std::string(m_name) + " " + std::to_string(code) + " " + StateText(*state));
        }
        TestLayout::NotifyParent(code, record, detail, value);
    }
    void OnChildDetached(IGPWidgetImpl*) override { m_log->push_back("detached"); }
    void BubbleRequest(uint8_t code, CWidgetRequest* request) override
    {
        if (code == kRequestDescribeLocation && m_overwrite && request->location != nullptr) {
            WidgetLocation* location = request->location;
            m_log->push_back("location " + std::to_string(location->widgetId) + " " + location->widgetName);
            *location = WidgetLocation{99, "changed"};
        }
        TestLayout::BubbleRequest(code, request);
    }

    static std::string StateText(const WidgetStateRecord& state)
    {
        return "d" + std::to_string(state.display) + " s" + std::to_string(state.selected) + " m" +
               std::to_string(state.mark) + " e" + std::to_string(state.enabled);
    }

    Log* m_log;         // borrowed
    const char* m_name; // static text
    bool m_overwrite = false;
    // Runs once, at the next notice.
    std::function<void()> m_onNotice;
};

// A behaviour whose inner widget is the multi-seater; it notes its own end.
class WatchedBehaviour final : public CLQWidgetIncarnate
{
public:
    WatchedBehaviour(IGPWidgetImpl* inner, bool* gone) : CLQWidgetIncarnate(inner, 1), m_gone(gone) {}

    IQXVObject* Clone(uint32_t) override { return nullptr; }

private:
    ~WatchedBehaviour() override { *m_gone = true; }

    bool* m_gone; // borrowed
};

// A seat that counts how often its owner widget is asked for.
class CountingSeat final : public IGPWidgetSeatImpl
{
public:
    CountingSeat(IGPWidget2* owner, int* asked) : IGPWidgetSeatImpl(owner, 1), m_asked(asked) {}

    IGPWidget2* GetOwner() override
    {
        ++*m_asked;
        return IGPWidgetSeatImpl::GetOwner();
    }

private:
    int* m_asked; // borrowed
};

// top <- P <- {L1, L2}; each layout has one seat, where the multi-seater is placed.
class CLOMultiSeaterTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        top->Adopt(parent.Get());
        parent->Adopt(layout1.Get());
        parent->Adopt(layout2.Get());
        seat1 = layout1->AddSeat();
        seat2 = layout2->AddSeat();
    }
    void TearDown() override
    {
        DropAllButTheSeater();
        EXPECT_EQ(seater->GetOwnerCount(), 0u) << "every owner left with its layout";
        seater = nullptr;
        WidgetTest::TearDown();
    }
    void SeatBoth()
    {
        seat1->SetWidget(seater.Get());
        seat2->SetWidget(seater.Get());
        for (TestWidget* widget :
             std::initializer_list<TestWidget*>{top.Get(), parent.Get(), layout1.Get(), layout2.Get()})
            widget->m_requests.clear();
        top->m_reached.clear();
        log.clear();
    }

    void DropAllButTheSeater()
    {
        seat1 = nullptr;
        seat2 = nullptr;
        layout1 = nullptr;
        layout2 = nullptr;
        parent = nullptr;
        top = nullptr;
    }
    // A fresh tree, multi-seater and shared widget.
    void Rebuild()
    {
        DropAllButTheSeater();
        seater = nullptr;
        log.clear();
        top = MakeRef<TestTop>();
        parent = MakeRef<TestContainer>();
        layout1 = MakeRef<OwnerLayout>(&log, "layout1");
        layout2 = MakeRef<OwnerLayout>(&log, "layout2");
        shared = MakeRef<TestWidget>();
        seater = MakeRef<CLOMultiSeater>(shared.Get(), 1u);
        SetUp();
    }
    enum class Way
    {
        TakeAnother,
        Empty,
        RemoveSeat,
        DropLayout,
    };
    void LetSeat1Go(Way way)
    {
        switch (way) {
        case Way::TakeAnother:
            seat1->SetWidget(shared2.Get());
            break;
        case Way::Empty:
            seat1->SetWidget(nullptr);
            break;
        case Way::RemoveSeat:
            layout1->RemoveSeat(seat1);
            break;
        case Way::DropLayout:
            parent->Drop(layout1.Get());
            layout1 = nullptr;
            break;
        }
        seat1 = nullptr;
    }

    Log log;
    RefPtr<TestWidget> shared2 = MakeRef<TestWidget>();
    RefPtr<TestTop> top = MakeRef<TestTop>();
    RefPtr<TestContainer> parent = MakeRef<TestContainer>();
    RefPtr<OwnerLayout> layout1 = MakeRef<OwnerLayout>(&log, "layout1");
    RefPtr<OwnerLayout> layout2 = MakeRef<OwnerLayout>(&log, "layout2");
    RecordingSeat* seat1 = nullptr;
    RecordingSeat* seat2 = nullptr;
    RefPtr<TestWidget> shared = MakeRef<TestWidget>();
    RefPtr<CLOMultiSeater> seater = MakeRef<CLOMultiSeater>(shared.Get(), 1u);
};

TEST_F(CLOMultiSeaterTest, AnOwnerIsListedOnceAndToldOnce)
{
    EXPECT_EQ(seater->SetParent(layout1.Get()), layout1.Get());
    EXPECT_EQ(seater->SetParent(layout1.Get()), layout1.Get());
    EXPECT_EQ(seater->SetParent(nullptr), layout1.Get());
    EXPECT_EQ(seater->GetOwnerCount(), 1u);
    EXPECT_TRUE(seater->HasOwner(layout1.Get()));
    EXPECT_FALSE(seater->HasOwner(layout2.Get()));
    EXPECT_EQ(log, (Log{"attached"}));
    seater->DetachFromParent(layout1.Get(), false);
}

TEST_F(CLOMultiSeaterTest, AnArrangeRequestMarksBothSeatsAndReachesTheRootOnceThroughTheirAncestor)
{
    SeatBoth();
    EXPECT_EQ(seater->GetParent(), parent.Get());
    seat1->MarkDirty(false);
    seat2->MarkDirty(false);
    CWidgetRequest request(shared.Get(), nullptr, 1);
    shared->BubbleRequest(kRequestArrange, &request);
    for (RecordingSeat* seat : {seat1, seat2}) {
        EXPECT_TRUE(seat->GetHorzMark());
        EXPECT_TRUE(seat->GetVertMark());
    }
    EXPECT_EQ(layout1->m_requests, (std::vector<uint8_t>{kRequestArrange}));
    EXPECT_EQ(layout2->m_requests, (std::vector<uint8_t>{kRequestArrange}));
    EXPECT_EQ(parent->m_requests, (std::vector<uint8_t>{kRequestArrange}));
    ASSERT_EQ(top->m_reached.size(), 1u);
    EXPECT_EQ(top->m_reached.front().code, kRequestArrange);
    EXPECT_EQ(request.stopWidget, nullptr);
}

// One request would be drawn at one place: its first seat makes the rectangle its own and
// a later seat clips it to itself. Each owner's copy reaches the root with its own seat.
TEST_F(CLOMultiSeaterTest, ARedrawReachesTheRootOncePerPlaceEachFromItsOwnSeat)
{
    SeatBoth();
    seat1->SetOwnRect(CGPRect(0, 0, 10, 10));
    seat2->SetOwnRect(CGPRect(20, 0, 40, 10));
    CWidgetRequest request(shared.Get(), nullptr, 1);
    shared->BubbleRequest(kRequestRedraw, &request);
    int redraws = 0;
    for (const TestTop::Reached& reached : top->m_reached)
        redraws += reached.code == kRequestRedraw ? 1 : 0;
    EXPECT_EQ(redraws, 2);
    ASSERT_EQ(seat1->m_bubbled.size(), 1u);
    EXPECT_EQ(seat1->m_bubbled[0].rect, CGPRect(0, 0, 10, 10));
    ASSERT_EQ(seat2->m_bubbled.size(), 1u);
    EXPECT_EQ(seat2->m_bubbled[0].rect, CGPRect(20, 0, 40, 10));
    EXPECT_EQ(request.seat, nullptr) << "the sender's request is left as it came";
}

TEST_F(CLOMultiSeaterTest, OtherRequestsClimbTheFirstOwnerOnly)
{
    SeatBoth();
    CWidgetRequest request(seater.Get(), nullptr, 1);
    seater->BubbleRequest(kRequestLayer, &request);
    EXPECT_EQ(layout1->m_requests.size() + layout2->m_requests.size(), 1u);
    EXPECT_EQ(top->m_reached.size(), 1u);
}

TEST_F(CLOMultiSeaterTest, TheLastOwnerDetachedEndsEveryRequestAtTheMultiSeater)
{
    seat1->SetWidget(seater.Get());
    log.clear();
    const int seatCount = CountOf(seat1);
    seater->DetachFromParent(seat1, true);
    EXPECT_EQ(seater->GetOwnerCount(), 0u);
    EXPECT_EQ(log, (Log{"detached"}));
    EXPECT_EQ(CountOf(seat1), seatCount) << "an owner is listed without a reference";
    EXPECT_EQ(seater->ParentFrom(parent.Get()), parent.Get());
    EXPECT_EQ(seater->GetParent(), nullptr);
    top->m_reached.clear();
    for (uint8_t code : {kRequestArrange, kRequestRedraw, kRequestLayer, kRequestFindRect}) {
        SCOPED_TRACE(code);
        CWidgetRequest request(shared.Get(), nullptr, 1);
        shared->BubbleRequest(code, &request);
        EXPECT_TRUE(top->m_reached.empty());
    }
    seater->DetachFromParent(seat1, true);
    EXPECT_EQ(log, (Log{"detached"}));
}

// The clone shows the shared widget but never takes it over: the widget's requests still
// climb through the original, also after the clone is gone.
TEST_F(CLOMultiSeaterTest, ACloneRefersToTheSameWidgetWithoutOwnersOrTakingItOver)
{
    SeatBoth();
    RefPtr<CLOMultiSeater> clone =
        RefPtr<CLOMultiSeater>::Adopt(static_cast<CLOMultiSeater*>(seater->Clone(0)));
    ASSERT_NE(clone.Get(), nullptr);
    EXPECT_EQ(clone->GetInnerWidget(), shared.Get());
    EXPECT_EQ(clone->GetOwnerCount(), 0u);
    EXPECT_EQ(seater->GetOwnerCount(), 2u);
    EXPECT_EQ(shared->GetOwner(), static_cast<IQXVObject*>(seater.Get()));
    RefPtr<TestWidget> other = MakeRef<TestWidget>();
    clone->SetInnerWidget(other.Get());
    EXPECT_EQ(shared->GetOwner(), static_cast<IQXVObject*>(seater.Get()));
    EXPECT_EQ(other->GetOwner(), static_cast<IQXVObject*>(clone.Get()));
    clone = nullptr;
    EXPECT_EQ(other->GetOwner(), nullptr) << "a widget the clone owned is let go";
    clone = RefPtr<CLOMultiSeater>::Adopt(static_cast<CLOMultiSeater*>(seater->Clone(0)));
    clone = nullptr;
    EXPECT_EQ(shared->GetOwner(), static_cast<IQXVObject*>(seater.Get()));
    CWidgetRequest request(shared.Get(), nullptr, 1);
    shared->BubbleRequest(kRequestArrange, &request);
    EXPECT_EQ(top->m_reached.size(), 1u);
}

// Each owner lets the multi-seater go in its own way; each way takes the owner off the
// list, so neither keeps the other alive and no listed owner outlives its seat.
TEST_F(CLOMultiSeaterTest, AnOwnerThatLetsItGoLeavesTheList)
{
    struct Case
    {
        const char* name;
        Way way;
    };
    constexpr Case kCases[] = {
        {"the seat takes another widget", Way::TakeAnother},
        {"the seat is emptied", Way::Empty},
        {"the layout removes the seat", Way::RemoveSeat},
        {"the layout goes", Way::DropLayout},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Rebuild();
        SeatBoth();
        ASSERT_EQ(seater->GetOwnerCount(), 2u);
        LetSeat1Go(c.way);
        EXPECT_EQ(seater->GetOwnerCount(), 1u);
        EXPECT_TRUE(seater->HasOwner(seat2));
        EXPECT_EQ(seater->GetParent(), layout2.Get());
    }
}

// Swapping seats moves the multi-seater's listing with it, so the seat it left can go.
TEST_F(CLOMultiSeaterTest, ASwapOfSeatsMovesTheListing)
{
    struct Case
    {
        const char* name;
        bool bothHoldIt;
    };
    constexpr Case kCases[] = {{"with a plain widget", false}, {"with another place", true}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Rebuild();
        RecordingSeat* other = layout1->AddSeat(c.bothHoldIt ? static_cast<IGPWidgetImpl*>(seater.Get())
                                                             : static_cast<IGPWidgetImpl*>(shared2.Get()));
        seat1->SetWidget(seater.Get());
        seat1->SwapWith(other);
        EXPECT_TRUE(seater->HasOwner(other));
        EXPECT_EQ(seater->HasOwner(seat1), c.bothHoldIt);
        EXPECT_EQ(seater->GetOwnerCount(), c.bothHoldIt ? 2u : 1u);
        layout1->RemoveSeat(c.bothHoldIt ? other : seat1);
        seat1 = nullptr;
        EXPECT_EQ(seater->GetOwnerCount(), 1u);
    }
}

TEST_F(CLOMultiSeaterTest, AWidgetOwnerThatGoesLeavesTheList)
{
    bool gone = false;
    {
        RefPtr<WatchedBehaviour> behaviour = MakeRef<WatchedBehaviour>(seater.Get(), &gone);
        EXPECT_TRUE(seater->HasOwner(behaviour.Get()));
    }
    EXPECT_TRUE(gone) << "the owner is not kept alive by the multi-seater";
    EXPECT_EQ(seater->GetOwnerCount(), 0u);
}

// Each owner's climb starts from the location record as it came in, and the record is put
// back after.
TEST_F(CLOMultiSeaterTest, NameRequestsClimbEveryOwnerWithFreshCopies)
{
    SeatBoth();
    WidgetLocation location{7, "shared"};
    CWidgetRequest request(nullptr, nullptr, 1);
    request.location = &location;
    layout1->m_overwrite = true;
    layout2->m_overwrite = true;
    seater->BubbleRequest(kRequestDescribeLocation, &request);
    EXPECT_EQ(log, (Log{"location 7 shared", "location 7 shared"}));
    EXPECT_EQ(location.widgetId, 7u);
    EXPECT_STREQ(location.widgetName, "shared");
}

// Each place's arrangement asks the multi-seater for its window, which asks for its parent:
// the owners are walked for it once, not once per place, and the answer follows every
// owner that joins, leaves or moves.
TEST_F(CLOMultiSeaterTest, TheParentIsFoundOnceAndFollowsOwnersThatJoinLeaveOrMove)
{
    constexpr int kQueries = 4;
    int walkedAt[2] = {0, 0};
    for (int size = 0; size < 2; ++size) {
        SCOPED_TRACE(size);
        Rebuild();
        const int places = 3 * (size + 1);
        int asked = 0;
        std::vector<RefPtr<CountingSeat>> seats;
        for (int index = 0; index < places; ++index) {
            seats.push_back(MakeRef<CountingSeat>(layout1.Get(), &asked));
            seats.back()->SetWidget(seater.Get());
        }
        top->Adopt(shared2.Get()); // an owner elsewhere changes: the parent is found anew
        asked = 0;
        for (int query = 0; query < kQueries; ++query) {
            EXPECT_EQ(seater->GetParent(), layout1.Get());
            (void)seater->GetWindowContext();
        }
        walkedAt[size] = asked;

        auto joined = MakeRef<CountingSeat>(layout2.Get(), &asked);
        joined->SetWidget(seater.Get());
        EXPECT_EQ(seater->GetParent(), parent.Get()) << "joined";
        parent->Drop(layout2.Get());
        top->Adopt(layout2.Get());
        EXPECT_EQ(seater->GetParent(), top.Get()) << "its layout moved";
        top->Drop(layout2.Get());
        parent->Adopt(layout2.Get());
        EXPECT_EQ(seater->GetParent(), parent.Get()) << "moved back";
        joined->SetWidget(nullptr);
        EXPECT_EQ(seater->GetParent(), layout1.Get()) << "left";
        seater->DetachFromParent(seats.front().Get(), false);
        EXPECT_EQ(seater->GetOwnerCount(), static_cast<size_t>(places - 1));
        top->Drop(shared2.Get());
        for (const RefPtr<CountingSeat>& seat : seats)
            seat->SetWidget(nullptr);
        EXPECT_EQ(seater->GetParent(), nullptr) << "all left";
    }
    EXPECT_EQ(walkedAt[0], 3) << "one walk of three places";
    EXPECT_EQ(walkedAt[1] - walkedAt[0], 3) << "three more places, three more steps";
}

// The first place's layout, told first, seats the multi-seater in a new place and takes
// the other place's seat away (it is destroyed): the notification passes over the place
// that left and the one that joined, and a later one reaches both places listed then.
TEST_F(CLOMultiSeaterTest, ANotificationPassesOverPlacesThatLeaveOrJoinWhileItRuns)
{
    SeatBoth();
    const bool firstIsLayout1 = std::less<IGPWidgetImpl*>()(layout1.Get(), layout2.Get());
    OwnerLayout* first = firstIsLayout1 ? layout1.Get() : layout2.Get();
    OwnerLayout* second = firstIsLayout1 ? layout2.Get() : layout1.Get();
    RecordingSeat* leaving = firstIsLayout1 ? seat2 : seat1;
    (firstIsLayout1 ? seat2 : seat1) = nullptr;
    RecordingSeat* joined = nullptr;
    first->m_onNotice = [&] {
        joined = first->AddSeat(seater.Get());
        second->RemoveSeat(leaving);
    };
    first->m_notices.clear();
    second->m_notices.clear();
    WidgetStateRecord record{};
    shared->NotifyParent(0x100, &record, nullptr, 0);
    EXPECT_EQ(first->m_notices, (std::vector<uint32_t>{0x100}));
    EXPECT_TRUE(second->m_notices.empty());
    ASSERT_NE(joined, nullptr);
    EXPECT_EQ(seater->GetOwnerCount(), 2u);
    EXPECT_TRUE(seater->HasOwner(joined));

    shared->NotifyParent(0x200, &record, nullptr, 0);
    EXPECT_EQ(first->m_notices, (std::vector<uint32_t>{0x100, 0x200, 0x200}))
        << "both places of the first layout";
    EXPECT_TRUE(second->m_notices.empty());
}

TEST_F(CLOMultiSeaterTest, NotificationsReachTheSeatOfEveryPlace)
{
    SeatBoth();
    layout1->m_notices.clear();
    layout2->m_notices.clear();
    WidgetStateRecord record{};
    shared->NotifyParent(0x100, &record, nullptr, 0);
    EXPECT_EQ(layout1->m_notices, (std::vector<uint32_t>{0x100}));
    EXPECT_EQ(layout2->m_notices, (std::vector<uint32_t>{0x100}));
    seater->NotifyParent(0, &record, nullptr, 0);
    EXPECT_EQ(layout1->m_notices.size(), 1u);
}

// Arranging the multi-seater by itself lays out one place: the seat of the first place in
// list order (by owner widget) fills the state and that place's layout hears what its seat
// did not fill; the other place hears nothing. Arranging one place's layout or an
// arrangement request from the shared widget notifies no place.
TEST_F(CLOMultiSeaterTest, ArrangingFillsTheStateFromTheFirstPlaceOnly)
{
    SeatBoth();
    const bool firstIsLayout1 = std::less<IGPWidgetImpl*>()(layout1.Get(), layout2.Get());
    RecordingSeat* first = firstIsLayout1 ? seat1 : seat2;
    RecordingSeat* second = firstIsLayout1 ? seat2 : seat1;
    first->SetDisplay(1);
    first->SetLayer(2, false, nullptr, 0);
    first->SetMark(2);
    second->SetLayer(1, false, nullptr, 0);
    second->SetStateOverride(2);
    log.clear();
    const CGPRect rect(0, 0, 40, 30);
    ArrangeWidgetSimple(seater.Get(), &rect, nullptr);
    EXPECT_EQ(log, (Log{std::string(firstIsLayout1 ? "layout1" : "layout2") + " 8 d1 s1 m2 e0"}));

    log.clear();
    ArrangeWidgetSimple(layout1.Get(), &rect, nullptr);
    EXPECT_EQ(log, (Log{"layout1 45 d0 s0 m0 e0"})) << "the layout's own notice only";

    log.clear();
    layout1->m_requests.clear();
    layout2->m_requests.clear();
    CWidgetRequest request(shared.Get(), nullptr, 1);
    shared->BubbleRequest(kRequestArrange, &request);
    request.Finish();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(layout1->m_requests, (std::vector<uint8_t>{kRequestArrange}));
    EXPECT_EQ(layout2->m_requests, (std::vector<uint8_t>{kRequestArrange}));
}

TEST_F(CLOMultiSeaterTest, ArrangingWithoutPlacesNotifiesNothing)
{
    const CGPRect rect(0, 0, 40, 30);
    ArrangeWidgetSimple(seater.Get(), &rect, nullptr);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(layout1->m_notices.empty());
    EXPECT_TRUE(layout2->m_notices.empty());
}

// A place that counts the notifications its seat hears and the requests that climb it.
class NoticedSeat final : public IGPWidgetSeatImpl
{
public:
    explicit NoticedSeat(IGPWidget2* owner) : IGPWidgetSeatImpl(owner, 1) {}

    void NotifyParent(uint32_t code, WidgetStateRecord* state, void* detail, uintptr_t value) override
    {
        ++m_notices;
        IGPWidgetSeatImpl::NotifyParent(code, state, detail, value);
    }
    void OnBubbled(uint8_t code, CWidgetRequest*) override { m_climbs.push_back(code); }

    int m_notices = 0;
    std::vector<uint8_t> m_climbs;
};

// A shared widget that notes the rectangle and the horizontal recorder of each of its
// horizontal passes.
class PassNotingWidget final : public TestWidget
{
public:
    struct Pass
    {
        CGPRect rect;
        IGPSeatRecorder* recorder; // compared only
    };

    void DoHorzArrange(ArrangeContext* context, ArrangeContext*) override
    {
        m_passes.push_back(Pass{context->rect, context->recorders.horizontal});
    }

    std::vector<Pass> m_passes;
};

// Places in one layout, each of one of ten widths; every place is arranged by itself, then
// the shared widget asks for one arrangement, as the benchmark runs them.
class SeatedPlaces
{
public:
    struct Work
    {
        int seatNotices = 0;   // heard by the places' seats
        int layoutNotices = 0; // heard by their layout
        int climbs = 0;        // requests that climbed a place's seat
        int passes = 0;        // horizontal passes of the shared widget
        int Total() const { return seatNotices + layoutNotices + climbs + passes; }
    };

    explicit SeatedPlaces(int places)
    {
        for (int index = 0; index < places; ++index) {
            seats.push_back(MakeRef<NoticedSeat>(layout.Get()));
            seats.back()->SetOwnRect(PlaceRect(index));
            seats.back()->SetWidget(seater.Get());
        }
    }
    ~SeatedPlaces()
    {
        for (const RefPtr<NoticedSeat>& seat : seats)
            seat->SetWidget(nullptr);
    }
    SeatedPlaces(const SeatedPlaces&) = delete;
    SeatedPlaces& operator=(const SeatedPlaces&) = delete;

    static CGPRect PlaceRect(int index)
    {
        const int32_t width = 50 + 10 * (index % 10);
        return CGPRect(0, 20 * index, width, 20 * index + 12);
    }

    Work ArrangeEveryPlaceThenRequest()
    {
        layout->m_requests.clear(); // each seating asked for an arrangement
        layout->m_notices.clear();
        for (size_t index = 0; index < seats.size(); ++index) {
            const CGPRect rect = PlaceRect(static_cast<int>(index));
            ArrangeWidgetSimple(seater.Get(), &rect, nullptr);
        }
        CWidgetRequest request(shared.Get(), nullptr, 1);
        shared->BubbleRequest(kRequestArrange, &request);
        request.Finish();
        Work work;
        for (const RefPtr<NoticedSeat>& seat : seats) {
            work.seatNotices += seat->m_notices;
            work.climbs += static_cast<int>(seat->m_climbs.size());
        }
        work.layoutNotices = static_cast<int>(layout->m_notices.size());
        work.passes = static_cast<int>(shared->m_passes.size());
        return work;
    }

    RefPtr<TestLayout> layout = MakeRef<TestLayout>();
    RefPtr<PassNotingWidget> shared = MakeRef<PassNotingWidget>();
    RefPtr<CLOMultiSeater> seater = MakeRef<CLOMultiSeater>(shared.Get(), 1u);
    std::vector<RefPtr<NoticedSeat>> seats;
};

using CLOMultiSeaterPlacesTest = WidgetTest;

// Each place's arrangement notifies one place's seat, so the work grows with the places:
// four times the places, four times the notifications, climbs and passes.
TEST_F(CLOMultiSeaterPlacesTest, ArrangingEveryPlaceIsLinearInThePlaces)
{
    constexpr int kSizes[] = {1000, 4000};
    SeatedPlaces::Work work[2];
    for (int size = 0; size < 2; ++size) {
        SCOPED_TRACE(kSizes[size]);
        SeatedPlaces places(kSizes[size]);
        work[size] = places.ArrangeEveryPlaceThenRequest();
        EXPECT_EQ(work[size].seatNotices, kSizes[size]) << "one place's seat per arrangement";
        EXPECT_EQ(work[size].layoutNotices, kSizes[size]) << "what that seat left, once per arrangement";
        EXPECT_EQ(work[size].climbs, kSizes[size]) << "the request climbs each place once";
        EXPECT_EQ(work[size].passes, kSizes[size]);
    }
    EXPECT_EQ(work[1].Total(), 4 * work[0].Total());
}

// The request from the shared widget reaches every place exactly once and marks it for a
// new pass; every place keeps its rectangle, and each arrangement ran at its place's
// rectangle with the recorder of that place's width.
TEST_F(CLOMultiSeaterPlacesTest, ARequestReachesEveryPlaceOnceAndEachPlaceKeepsItsRectangle)
{
    constexpr int kPlaces = 25;
    SeatedPlaces places(kPlaces);
    for (const RefPtr<NoticedSeat>& seat : places.seats)
        seat->MarkDirty(false);
    (void)places.ArrangeEveryPlaceThenRequest();
    ASSERT_EQ(places.shared->m_passes.size(), static_cast<size_t>(kPlaces));
    EXPECT_EQ(places.seater->GetRecorderCount(true), 10u);
    for (int index = 0; index < kPlaces; ++index) {
        SCOPED_TRACE(index);
        NoticedSeat* seat = places.seats[static_cast<size_t>(index)].Get();
        const CGPRect place = SeatedPlaces::PlaceRect(index);
        EXPECT_EQ(seat->m_climbs, (std::vector<uint8_t>{kRequestArrange}));
        EXPECT_TRUE(seat->GetHorzMark());
        EXPECT_TRUE(seat->GetVertMark());
        CGPRect rect;
        seat->GetRect(&rect, nullptr, nullptr, 0);
        EXPECT_EQ(rect, place);
        const PassNotingWidget::Pass& pass = places.shared->m_passes[static_cast<size_t>(index)];
        EXPECT_EQ(pass.rect, place);
        EXPECT_EQ(pass.recorder, places.seater->FindRecorder(true, place.Width()));
    }
    EXPECT_EQ(places.layout->m_requests, (std::vector<uint8_t>{kRequestArrange}))
        << "once, from the places' common ancestor";
}

} // namespace

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/requests/CWidgetRequest.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"
#include "gui/widgets/seats/IGPWidgetSeatPathImpl.h"
#include "gui/widgets/support/TestSeats.h"

namespace {

// What the top saw of one arrangement request's seat path when the request reached it.
struct SeenPath
{
    IGPWidget2* sender;
    std::vector<IQXVObject*> seats;
    IQXVObject* current;
    uint8_t arrangedResult;
};

std::vector<IQXVObject*> SeatsOf(IGPWidgetSeatPath* path)
{
    std::vector<IQXVObject*> seats;
    for (int32_t index = 0; path != nullptr && path->GetAt(index) != nullptr; ++index)
        seats.push_back(path->GetAt(index));
    return seats;
}

// A top that records every arrangement request's path and may act while it holds one.
class PathRecordingTop : public TestTop
{
public:
    void BubbleRequest(uint8_t code, CWidgetRequest* request) override
    {
        if (code == kRequestArrange && request != nullptr) {
            IGPWidgetSeatPath* path = request->seatPath;
            m_seen.push_back(SeenPath{request->sender, SeatsOf(path),
                                      path != nullptr ? path->GetCurrent() : nullptr,
                                      request->arrangedResult});
            m_pathGiven.push_back(path != nullptr);
            if (m_onArrange)
                m_onArrange(request);
        }
        TestTop::BubbleRequest(code, request);
    }

    std::vector<SeenPath> m_seen;
    std::vector<bool> m_pathGiven;
    std::function<void(CWidgetRequest*)> m_onArrange;

protected:
    ~PathRecordingTop() override = default;
};

// Top <- L1 (owned directly); S1 in L1 holds L0; S0 in L0 holds the leaf.
class ArrangeRequestPathTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        top->Adopt(l1.Get());
        s1 = l1->AddSeat(l0.Get());
        s0 = l0->AddSeat(leaf.Get());
        top->m_seen.clear();
        top->m_pathGiven.clear();
        top->m_reached.clear();
    }
    void TearDown() override
    {
        top->m_onArrange = nullptr;
        WidgetTest::TearDown();
    }
    std::vector<int> SeatCounts() { return {CountOf(s0), CountOf(s1)}; }

    RefPtr<PathRecordingTop> top = MakeRef<PathRecordingTop>();
    RefPtr<TestLayout> l1 = MakeRef<TestLayout>();
    RefPtr<TestLayout> l0 = MakeRef<TestLayout>();
    RefPtr<RecordingWidget> leaf = MakeRef<RecordingWidget>();
    RecordingSeat* s0 = nullptr;
    RecordingSeat* s1 = nullptr;
};

// Each request carries a path of its own, in the order the seats were passed, with the
// cursor on the first; the path lets the seats go once the request is over.
TEST_F(ArrangeRequestPathTest, EachRequestCarriesTheSeatsItPassedInOrder)
{
    struct Case
    {
        const char* name;
        IGPWidgetImpl* sender;
        std::vector<IQXVObject*> seats;
        uint8_t result;
    };
    const Case cases[] = {
        {"leaf", leaf.Get(), {s0, s1}, 1},
        {"middle layout", l0.Get(), {s1}, 1},
        {"owned directly", l1.Get(), {}, 0},
        {"leaf again", leaf.Get(), {s0, s1}, 1},
    };
    const std::vector<int> before = SeatCounts();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        top->m_seen.clear();
        top->m_pathGiven.clear();
        EXPECT_EQ(c.sender->RequestArrange(), c.result);
        ASSERT_EQ(top->m_seen.size(), 1u);
        const SeenPath& seen = top->m_seen.front();
        EXPECT_TRUE(top->m_pathGiven.front());
        EXPECT_EQ(seen.sender, c.sender);
        EXPECT_EQ(seen.seats, c.seats);
        EXPECT_EQ(seen.current, c.seats.empty() ? nullptr : c.seats.front());
        EXPECT_EQ(seen.arrangedResult, c.result);
        EXPECT_EQ(SeatCounts(), before);
    }
}

// A request made while another one climbs gets a path of its own, and the outer request's
// path is as it was when the inner one is over.
TEST_F(ArrangeRequestPathTest, ARequestMadeWhileAnotherClimbsHasItsOwnPath)
{
    std::vector<IQXVObject*> outerAfterInner;
    IQXVObject* outerCurrentAfterInner = nullptr;
    IGPWidgetSeatPath* outerPath = nullptr;
    IGPWidgetSeatPath* innerPath = nullptr;
    top->m_onArrange = [&](CWidgetRequest* request) {
        if (request->sender != leaf.Get()) {
            innerPath = request->seatPath;
            return;
        }
        outerPath = request->seatPath;
        EXPECT_EQ(l0->RequestArrange(), 1);
        outerAfterInner = SeatsOf(request->seatPath);
        outerCurrentAfterInner = request->seatPath->GetCurrent();
    };
    const std::vector<int> before = SeatCounts();
    EXPECT_EQ(leaf->RequestArrange(), 1);
    ASSERT_EQ(top->m_seen.size(), 2u);
    EXPECT_EQ(top->m_seen[0].sender, leaf.Get());
    EXPECT_EQ(top->m_seen[1].sender, l0.Get());
    EXPECT_EQ(top->m_seen[1].seats, (std::vector<IQXVObject*>{s1}));
    EXPECT_NE(innerPath, outerPath);
    EXPECT_EQ(outerAfterInner, (std::vector<IQXVObject*>{s0, s1}));
    EXPECT_EQ(outerCurrentAfterInner, static_cast<IQXVObject*>(s0));
    EXPECT_EQ(SeatCounts(), before);
}

// Whoever keeps a request's path keeps it as the request left it, and its seats with it;
// later requests change nothing in it.
TEST_F(ArrangeRequestPathTest, APathKeptByTheTopIsLeftAlone)
{
    RefPtr<IGPWidgetSeatPath> kept;
    top->m_onArrange = [&](CWidgetRequest* request) {
        if (!kept)
            kept = RefPtr<IGPWidgetSeatPath>(request->seatPath);
    };
    const std::vector<int> before = SeatCounts();
    EXPECT_EQ(leaf->RequestArrange(), 1);
    ASSERT_TRUE(kept);
    EXPECT_EQ(SeatCounts(), (std::vector<int>{before[0] + 1, before[1] + 1}));
    EXPECT_EQ(l0->RequestArrange(), 1);
    EXPECT_EQ(l1->RequestArrange(), 0);
    EXPECT_EQ(SeatsOf(kept.Get()), (std::vector<IQXVObject*>{s0, s1}));
    EXPECT_EQ(kept->GetCurrent(), static_cast<IQXVObject*>(s0));
    ASSERT_EQ(top->m_seen.size(), 3u);
    EXPECT_EQ(top->m_seen[1].seats, (std::vector<IQXVObject*>{s1}));
    EXPECT_TRUE(top->m_seen[2].seats.empty());
    kept = nullptr;
    EXPECT_EQ(SeatCounts(), before);
}

// Without a window the request still climbs as far as owners go: every seat on the way is
// marked and drops its child's size cache, and the answer says whether a seat was passed.
TEST_F(ArrangeRequestPathTest, ARequestWithoutAWindowClimbsAsFarAsOwnersGo)
{
    RefPtr<TestLayout> layout = MakeRef<TestLayout>();
    RefPtr<RecordingWidget> seated = MakeRef<RecordingWidget>();
    RecordingSeat* seat = layout->AddSeat(seated.Get());
    seat->MarkDirty(false);
    seated->m_sizeCacheDrops = 0;
    seated->m_requests.clear();
    layout->m_requests.clear();
    const int seatCount = CountOf(seat);
    EXPECT_EQ(seated->RequestArrange(), 1);
    EXPECT_TRUE(seat->GetHorzMark());
    EXPECT_TRUE(seat->GetVertMark());
    EXPECT_EQ(seated->m_sizeCacheDrops, 1);
    EXPECT_EQ(seated->m_requests, (std::vector<uint8_t>{kRequestArrange}));
    EXPECT_EQ(layout->m_requests, (std::vector<uint8_t>{kRequestArrange}));
    EXPECT_EQ(CountOf(seat), seatCount);

    RefPtr<RecordingWidget> lone = MakeRef<RecordingWidget>();
    lone->m_requests.clear();
    const int loneCount = CountOf(lone.Get());
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(lone->RequestArrange(), 0);
        EXPECT_EQ(CountOf(lone.Get()), loneCount);
    }
    EXPECT_EQ(lone->m_requests, (std::vector<uint8_t>{kRequestArrange, kRequestArrange}));
    EXPECT_TRUE(top->m_seen.empty());
    layout->RemoveSeat(seat);
}

// An arrangement request looks the registry up once, however many owners and seats it
// climbs through and however many requests follow: its seat path is taken and kept again
// without asking the registry, and the climb reuses the registry the sender found.
TEST_F(ArrangeRequestPathTest, ARequestLooksTheRegistryUpOnceAtEveryDepth)
{
    // Six layouts more under L0, each seated in the one above: the deepest climbs through
    // seven seats.
    std::vector<RefPtr<TestLayout>> chain;
    IGPWidgetImpl* above = l0.Get();
    for (int level = 0; level < 6; ++level) {
        chain.push_back(MakeRef<TestLayout>());
        static_cast<TestLayout*>(above)->AddSeat(chain.back().Get());
        above = chain.back().Get();
    }
    RefPtr<RecordingWidget> lone = MakeRef<RecordingWidget>();
    struct Case
    {
        const char* name;
        IGPWidgetImpl* sender;
        int seats;
    };
    const Case cases[] = {
        {"no owner", lone.Get(), 0},  {"owned directly", l1.Get(), 0},        {"one seat", l0.Get(), 1},
        {"two seats", leaf.Get(), 2}, {"seven seats", chain.back().Get(), 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const int requests : {1, 5}) {
            top->m_seen.clear();
            const uint64_t before = CountWidgetRegistryLookups();
            for (int i = 0; i < requests; ++i)
                (void)c.sender->RequestArrange();
            EXPECT_EQ(CountWidgetRegistryLookups() - before, static_cast<uint64_t>(requests));
            if (c.sender != lone.Get()) {
                ASSERT_EQ(top->m_seen.size(), static_cast<size_t>(requests));
                EXPECT_EQ(top->m_seen.back().seats.size(), static_cast<size_t>(c.seats));
            }
        }
    }
}

} // namespace

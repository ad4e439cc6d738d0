#include "gui/widgets/references/CLOMultiSeater.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/object/MakeRef.h"
#include "gui/widgets/requests/CWidgetRequest.h"
#include "gui/widgets/support/TestSeats.h"
#include "gui/widgets/support/TestWidgets.h"

namespace {

using Log = std::vector<std::string>;

// A layout that records the children it is told joined or left.
class OwnerLayout final : public TestLayout
{
public:
    explicit OwnerLayout(Log* log) : m_log(log) {}

    void OnChildAttached(IGPWidgetImpl*) override { m_log->push_back("attached"); }
    void OnChildDetached(IGPWidgetImpl*) override { m_log->push_back("detached"); }

    Log* m_log; // borrowed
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
        for (IQXVObject* owner : {static_cast<IQXVObject*>(seat1), static_cast<IQXVObject*>(seat2)})
            seater->DetachFromParent(owner, false);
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

    Log log;
    RefPtr<TestTop> top = MakeRef<TestTop>();
    RefPtr<TestContainer> parent = MakeRef<TestContainer>();
    RefPtr<OwnerLayout> layout1 = MakeRef<OwnerLayout>(&log);
    RefPtr<OwnerLayout> layout2 = MakeRef<OwnerLayout>(&log);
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
    EXPECT_EQ(CountOf(seat1), seatCount - 1);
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

TEST_F(CLOMultiSeaterTest, ACloneRefersToTheSameWidgetWithoutOwners)
{
    SeatBoth();
    RefPtr<CLOMultiSeater> clone =
        RefPtr<CLOMultiSeater>::Adopt(static_cast<CLOMultiSeater*>(seater->Clone(0)));
    ASSERT_NE(clone.Get(), nullptr);
    EXPECT_EQ(clone->GetInnerWidget(), shared.Get());
    EXPECT_EQ(clone->GetOwnerCount(), 0u);
    EXPECT_EQ(seater->GetOwnerCount(), 2u);
}

} // namespace

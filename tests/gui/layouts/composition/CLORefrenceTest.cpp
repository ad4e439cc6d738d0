#include "gui/layouts/composition/CLORefrence.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "gui/widgets/arrange/IGPSeatStackerImpl.h"
#include "gui/widgets/core/WidgetLocation.h"
#include "gui/widgets/references/CLOMultiSeater.h"
#include "gui/widgets/seats/IGPWidgetSeatPathImpl.h"
#include "gui/widgets/support/TestArrange.h"
#include "gui/widgets/support/TestSeats.h"
#include "gui/widgets/support/TestWidgets.h"

namespace {

// An owner that records each request reaching it (code and target) and, for code 13, the
// path texts it saw, answering the first text without its first character as the root
// does.
class RequestLoggingOwner final : public TestContainer
{
public:
    struct Seen
    {
        uint8_t code;
        IGPWidget2* target;
        const char* pathText;
        std::string path;
    };
    void BubbleRequest(uint8_t code, CWidgetRequest* request) override
    {
        Seen seen{code, request->target, nullptr, ""};
        if (code == kRequestDescribeLocation && request->location != nullptr) {
            WidgetLocation* location = request->location;
            seen.pathText = location->pathTexts[0];
            seen.path = location->pathTexts[0] != nullptr ? location->pathTexts[0] : "-";
            if (location->pathTexts[0] != nullptr && location->pathTexts[0][0] != '\0')
                location->pathResults[0] = location->pathTexts[0] + 1;
        }
        m_seen.push_back(seen);
    }
    std::vector<Seen> m_seen;

private:
    ~RequestLoggingOwner() override = default;
};

class CLORefrenceTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        owner = MakeRef<RequestLoggingOwner>();
        refrence = MakeRef<CLORefrence>(1u);
        owner->Adopt(refrence.Get());
    }
    void TearDown() override
    {
        owner->Drop(refrence.Get());
        refrence = nullptr;
        owner = nullptr;
        WidgetTest::TearDown();
    }

    RefPtr<RequestLoggingOwner> owner;
    RefPtr<CLORefrence> refrence;
    RefPtr<TestWidget> sender = MakeRef<TestWidget>();
};

TEST_F(CLORefrenceTest, AnArrangeRequestReachesTheOwnerRetargetedThenTheParentAsItWas)
{
    CWidgetRequest request(sender.Get(), nullptr, 1);
    request.needsTarget = 0;
    refrence->BubbleRequest(kRequestArrange, &request);
    ASSERT_EQ(owner->m_seen.size(), 2u);
    EXPECT_EQ(owner->m_seen[0].code, kRequestArrange);
    EXPECT_EQ(owner->m_seen[0].target, owner.Get());
    EXPECT_EQ(owner->m_seen[1].target, sender.Get());
    EXPECT_EQ(request.target, sender.Get());
}

// A redraw's result word tells that a reference carried it on to its place.
TEST_F(CLORefrenceTest, RedrawsGoToTheParentWithTheResultWordAndOtherCodesToTheOwnerOnce)
{
    struct Case
    {
        uint8_t code;
        uint32_t result;
    };
    constexpr Case kCases[] = {
        {kRequestRedraw, 1}, {kRequestFindRect, 0}, {kRequestLockRedraw, 0}, {kRequestHold, 0}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(static_cast<int>(c.code));
        owner->m_seen.clear();
        CWidgetRequest request(sender.Get(), nullptr, 1);
        request.needsTarget = 0;
        refrence->BubbleRequest(c.code, &request);
        ASSERT_EQ(owner->m_seen.size(), 1u);
        EXPECT_EQ(owner->m_seen[0].code, c.code);
        EXPECT_EQ(request.result, c.result);
    }
}

TEST_F(CLORefrenceTest, ALocationRequestShowsTheOwnerCopiesAndKeepsTheRecordsOwnPaths)
{
    const std::string idPath = "/7/";
    WidgetLocation location{3, "leaf"};
    location.pathTexts[0] = idPath.c_str();
    CWidgetRequest request(sender.Get(), nullptr, 1);
    request.location = &location;
    refrence->BubbleRequest(kRequestDescribeLocation, &request);
    ASSERT_EQ(owner->m_seen.size(), 1u);
    EXPECT_NE(owner->m_seen[0].pathText, idPath.c_str());
    EXPECT_EQ(owner->m_seen[0].path, "/7/");
    EXPECT_EQ(location.pathTexts[0], idPath.c_str());
    EXPECT_EQ(location.pathTexts[1], nullptr);
    // The answer points into the record's own text, not into a copy gone with the call.
    EXPECT_EQ(location.pathResults[0], idPath.c_str() + 1);
}

TEST_F(CLORefrenceTest, NullRequestsAndAMissingOwnerAreHarmless)
{
    refrence->BubbleRequest(kRequestArrange, nullptr);
    RefPtr<CLORefrence> alone = MakeRef<CLORefrence>(1u);
    CWidgetRequest request(sender.Get(), nullptr, 1);
    for (uint8_t code : {kRequestArrange, kRequestRedraw, kRequestDescribeLocation, kRequestHold})
        alone->BubbleRequest(code, &request);
    EXPECT_TRUE(owner->m_seen.empty());
    EXPECT_FALSE(alone->AcceptsPathSeat(nullptr));
}

// top <- layout, whose seat "place" holds the reference; the reference shows "shown", a
// layout whose seat "inside" holds a leaf.
class CLORefrenceTreeTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        top->Adopt(layout.Get());
        place = layout->AddSeat(refrence.Get());
        refrence->SetInnerWidget(shown.Get());
        inside = shown->AddSeat(leaf.Get());
        top->m_reached.clear();
    }
    void TearDown() override
    {
        top->Drop(layout.Get());
        WidgetTest::TearDown();
    }
    int Reached(uint8_t code)
    {
        int count = 0;
        for (const TestTop::Reached& reached : top->m_reached)
            count += reached.code == code ? 1 : 0;
        return count;
    }

    RefPtr<TestTop> top = MakeRef<TestTop>();
    RefPtr<TestLayout> layout = MakeRef<TestLayout>();
    RefPtr<CLORefrence> refrence = MakeRef<CLORefrence>(1u);
    RefPtr<TestLayout> shown = MakeRef<TestLayout>();
    RefPtr<TestWidget> leaf = MakeRef<TestWidget>();
    RecordingSeat* place = nullptr;
    RecordingSeat* inside = nullptr;
};

// The arrangement's seat-path record names each seat once: the seat inside, then the
// reference's place, which the way to the parent skips; the climb to the owner writes
// into a record of its own.
TEST_F(CLORefrenceTreeTest, AnArrangementFromInsideReachesTheOwnerAndTheParentRecordingEachSeatOnce)
{
    RefPtr<IGPWidgetSeatPathImpl> path = MakeRef<IGPWidgetSeatPathImpl>();
    CWidgetRequest request(leaf.Get(), nullptr, 1);
    request.seatPath = path.Get();
    leaf->BubbleRequest(kRequestArrange, &request);
    EXPECT_EQ(Reached(kRequestArrange), 2) << "through the owner seat, then through the parent";
    EXPECT_EQ(path->GetAt(0), static_cast<IQXVObject*>(inside));
    EXPECT_EQ(path->GetAt(1), static_cast<IQXVObject*>(place));
    EXPECT_EQ(path->GetAt(2), nullptr);
    EXPECT_EQ(request.target, leaf.Get());
    request.Finish();
}

// The reference stands in a multi-seater seated at two places of different widths: 100 x 30
// at (10, 20) and 60 x 30 at (200, 0). The seat inside the shown widget stands at other
// spans in the reference's recorders of each width: (5, 25) at 100, (3, 13) at 60, and
// (1, 11) at height 30.
class CLORefrencePlacesTest : public WidgetTest
{
};

TEST_F(CLORefrencePlacesTest, ASeatInsideIsCollectedAtEveryPlaceOfTheReference)
{
    RefPtr<TestTop> top = MakeRef<TestTop>();
    RefPtr<TestContainer> parent = MakeRef<TestContainer>();
    RefPtr<TestLayout> layout1 = MakeRef<TestLayout>();
    RefPtr<TestLayout> layout2 = MakeRef<TestLayout>();
    RefPtr<CLORefrence> refrence = MakeRef<CLORefrence>(1u);
    RefPtr<TestLayout> shown = MakeRef<TestLayout>();
    RefPtr<TestWidget> leaf = MakeRef<TestWidget>();
    refrence->SetInnerWidget(shown.Get());
    RecordingSeat* inside = shown->AddSeat(leaf.Get());
    inside->SetOwnRect(CGPRect(0, 0, 4, 4));
    RefPtr<CLOMultiSeater> seater = MakeRef<CLOMultiSeater>(refrence.Get(), 1u);
    top->Adopt(parent.Get());
    parent->Adopt(layout1.Get());
    parent->Adopt(layout2.Get());
    layout1->AddSeat(seater.Get())->SetOwnRect(CGPRect(10, 20, 110, 50));
    layout2->AddSeat(seater.Get())->SetOwnRect(CGPRect(200, 0, 260, 30));
    for (int32_t width : {100, 60}) {
        TestArrangeFrame frame;
        frame.context.rect = CGPRect(0, 0, width, 30);
        refrence->DoVertArrange(&frame.context, nullptr);
    }
    refrence->FindRecorder(true, 100)->SetSpanH(inside, 5, 25);
    refrence->FindRecorder(true, 60)->SetSpanH(inside, 3, 13);
    refrence->FindRecorder(false, 30)->SetSpanV(inside, 1, 11);

    IGPSeatStackerImpl stacker;
    inside->GetPlacesInWindow(&stacker);
    std::vector<CGPRect> places;
    stacker.PopPlaces(&places);
    std::sort(places.begin(), places.end(),
              [](const CGPRect& a, const CGPRect& b) { return a.left < b.left; });
    EXPECT_EQ(places, (std::vector<CGPRect>{CGPRect(15, 21, 35, 31), CGPRect(203, 1, 213, 11)}));
    top->Drop(parent.Get());
    parent->Drop(layout1.Get());
    parent->Drop(layout2.Get());
}

} // namespace

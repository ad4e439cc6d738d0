#include "gui/layouts/composition/CLORefrence.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "gui/widgets/core/WidgetLocation.h"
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

TEST_F(CLORefrenceTest, RedrawsGoToTheParentAndOtherCodesToTheOwnerOnce)
{
    const uint8_t codes[] = {kRequestRedraw, kRequestFindRect, kRequestLockRedraw, kRequestHold};
    for (uint8_t code : codes) {
        SCOPED_TRACE(static_cast<int>(code));
        owner->m_seen.clear();
        CWidgetRequest request(sender.Get(), nullptr, 1);
        request.needsTarget = 0;
        refrence->BubbleRequest(code, &request);
        ASSERT_EQ(owner->m_seen.size(), 1u);
        EXPECT_EQ(owner->m_seen[0].code, code);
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

} // namespace

/*
 * Follows a hyperlink decoration from setting its text, through a click, to the visited flag. A
 * click first asks the handler, if there is one; an object answered by it is notified and nothing
 * is opened, while a null answer lets the platform open the text. Either way the link becomes
 * visited, and its inner widget hears of it only when the flag really changes. The test platform
 * is shared by all tests and records what is opened, so the fixture empties that record before
 * each one.
 */
#include "gui/layouts/decorations/CLWHyperLink.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/object/CLQObjectImpl.h"
#include "common/object/MakeRef.h"
#include "gui/layouts/support/LayoutsTestPlatform.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/support/TestWidgets.h"

namespace {

// An object that records what it is told.
class ToldObject final : public CLQObjectImpl<IQXVObject>
{
public:
    // Objects of this class live on a test's stack, so counting does nothing and Release never
    // deletes.
    void AddRef() override {}
    int Release() override { return 1; }
    void Notify(const char*, uint32_t id, int64_t) override { told.push_back(id); }

    std::vector<uint32_t> told;
};

// A handler that records its questions and answers a set object (or null).
class RecordingHandler final : public IGPHyperLinkHandler
{
public:
    void AddRef() override {}
    int Release() override { return 1; }
    IQXVObject* OnLinkClick(const CGPPoint* point, int32_t width, int32_t height, uintptr_t extra) override
    {
        // Gives entries such as "10,5 80x20 9": the point, the size, then the extra value.
        asked.push_back(std::to_string(point->x) + "," + std::to_string(point->y) + " " +
                        std::to_string(width) + "x" + std::to_string(height) + " " + std::to_string(extra));
        return answer;
    }

    IQXVObject* answer = nullptr;
    std::vector<std::string> asked;
};

// An inner widget that records the state changes it is told and the clicked byte it
// draws with.
class StateLeaf final : public TestWidget
{
public:
    void OnStateChanged(uint32_t code, uint32_t previous, uint32_t flag) override
    {
        changes.push_back(std::to_string(code) + "," + std::to_string(previous) + "," + std::to_string(flag));
    }
    bool Draw(IGPSurface*, WidgetDrawContext* context) override
    {
        // Noted during the draw itself, because the link puts the old value back once the draw is
        // over.
        drawnClicked.push_back(context->state.clicked);
        return true;
    }

    std::vector<std::string> changes;
    std::vector<uint8_t> drawnClicked;
};

class CLWHyperLinkTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so later code can use the
        // platform without checking it.
        ASSERT_NE(UseLayoutsTestPlatform(), nullptr) << "the library keeps the tests' one platform";
        Platform().opened.clear();
        m_link->SetInnerWidget(m_leaf.Get());
        // The rectangle is 80 by 20, and the click at (110,55) lies 10 right of and 5 below its
        // corner, which is the relative point the handler must receive.
        m_event.rect = CGPRect(100, 50, 180, 70);
        m_event.extra = 9;
    }
    static LayoutsTestPlatform& Platform() { return *UseLayoutsTestPlatform(); }
    bool Click() { return m_link->OnClickAction(nullptr, &m_event, &m_point); }

    // Declared before the link, and members are destroyed in reverse order, so the link goes first
    // while its inner widget still exists.
    RefPtr<StateLeaf> m_leaf = MakeRef<StateLeaf>();
    RefPtr<CLWHyperLink> m_link = RefPtr<CLWHyperLink>::Adopt(new CLWHyperLink(1));
    CWidgetInputEvent m_event{kInputButton, 0, 1, 0, nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr, 0};
    CGPPoint m_point{110, 55};
};

TEST_F(CLWHyperLinkTest, SetLinkChoosesTheKindByTheMailPrefix)
{
    struct Case
    {
        const char* text;
        uint8_t kind;
    };
    // The prefix counts in upper or lower case and may have nothing after it, but the colon must
    // follow "mailto" directly.
    const Case kCases[] = {
        {"MAILTO:a@b", kLinkMail}, {"mailto:", kLinkMail},      {"MailTo:x", kLinkMail},
        {"mailto", kLinkDocument}, {"http://x", kLinkDocument}, {"mail:to", kLinkDocument},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        // Starts from a kind that no row expects, so a SetLink that left the kind alone would
        // fail.
        m_link->SetKind(kLinkApplication);
        m_link->SetLink(c.text);
        EXPECT_EQ(m_link->GetKind(), c.kind);
        EXPECT_EQ(std::string(m_link->GetText()), c.text);
    }
    // Null and empty texts are ignored; SetText keeps the kind.
    m_link->SetLink(nullptr);
    m_link->SetLink("");
    EXPECT_EQ(std::string(m_link->GetText()), "mail:to");
    // 0xFF has the eighth bit set as well; only the lower seven are kept, giving 0x7F.
    m_link->SetKind(0xFF);
    EXPECT_EQ(m_link->GetKind(), 0x7F) << "seven bits";
    EXPECT_FALSE(m_link->IsVisited()) << "the kind leaves the visited flag alone";
    m_link->SetText("mailto:z");
    EXPECT_EQ(m_link->GetKind(), 0x7F);
}

TEST_F(CLWHyperLinkTest, AClickOpensTheTextAsOneTargetAndMarksTheLinkVisited)
{
    m_link->SetLink("MAILTO:a@b");
    EXPECT_EQ(m_link->GetKind(), kLinkMail);
    EXPECT_TRUE(Platform().opened.empty()) << "nothing opens before a click";
    EXPECT_TRUE(Click());
    // An entry is the kind number, a space and the text with its letter case unchanged.
    EXPECT_EQ(Platform().opened, std::vector<std::string>{"1 MAILTO:a@b"});
    EXPECT_TRUE(m_link->IsVisited());
    EXPECT_EQ(m_leaf->changes, std::vector<std::string>{"4,0,1"});
    // A second click opens again but the flag does not change.
    Click();
    EXPECT_EQ(Platform().opened.size(), 2u);
    EXPECT_EQ(m_leaf->changes.size(), 1u);

    // A text that would be a command line is still one target.
    Platform().opened.clear();
    // Quotes and ampersands arrive unaltered in a single entry, and nothing is split off at them.
    const std::string hostile = "x\" & calc & \"";
    m_link->SetLink(hostile.c_str());
    Click();
    EXPECT_EQ(Platform().opened, std::vector<std::string>{"0 " + hostile});
    // A 64 kB text goes through whole.
    Platform().opened.clear();
    const std::string longText(64 * 1024, 'a');
    m_link->SetLink(longText.c_str());
    Click();
    ASSERT_EQ(Platform().opened.size(), 1u);
    // The 2 extra characters are the kind digit and the space, so 65536 becomes 65538.
    EXPECT_EQ(Platform().opened[0].size(), longText.size() + 2);
}

TEST_F(CLWHyperLinkTest, KindThreeAndAHandlerTakingTheClickOpenNothing)
{
    m_link->SetLink("http://x");
    // Has to follow SetLink, which would otherwise set the kind back to a document.
    m_link->SetKind(kLinkApplication);
    Click();
    EXPECT_TRUE(Platform().opened.empty());
    EXPECT_TRUE(m_link->IsVisited());

    // This link has no inner widget, so it also shows that becoming visited works with nobody to
    // tell.
    RefPtr<CLWHyperLink> handled = RefPtr<CLWHyperLink>::Adopt(new CLWHyperLink(1));
    handled->SetLink("http://y");
    RecordingHandler handler;
    ToldObject taker;
    handler.answer = &taker;
    handled->SetHandler(&handler);
    EXPECT_TRUE(handled->OnClickAction(nullptr, &m_event, &m_point));
    EXPECT_EQ(handler.asked, std::vector<std::string>{"10,5 80x20 9"}) << "point relative to the widget";
    EXPECT_EQ(taker.told, std::vector<uint32_t>{1});
    EXPECT_TRUE(Platform().opened.empty());
    EXPECT_TRUE(handled->IsVisited());
    // A handler answering null lets the link open.
    handler.answer = nullptr;
    handled->OnClickAction(nullptr, &m_event, &m_point);
    EXPECT_EQ(Platform().opened, std::vector<std::string>{"0 http://y"});
    // The handler was declared after the link and is destroyed before it, so the link must drop
    // its pointer first.
    handled->SetHandler(nullptr);
}

TEST_F(CLWHyperLinkTest, SetVisitedAnswersThePreviousFlagAndShowsItWhileDrawing)
{
    WidgetDrawContext context;
    // A value that neither state of the visited flag produces, so the last check can tell a
    // restored record from one left changed.
    context.state.clicked = 7;
    m_link->Draw(nullptr, &context);
    EXPECT_FALSE(m_link->SetVisited(false));
    EXPECT_TRUE(m_leaf->changes.empty()) << "unchanged: nobody told";
    EXPECT_FALSE(m_link->SetVisited(true));
    m_link->Draw(nullptr, &context);
    EXPECT_TRUE(m_link->SetVisited(false));
    // Three calls leave two entries, since setting false on an unvisited link changed nothing.
    EXPECT_EQ(m_leaf->changes, (std::vector<std::string>{"4,0,1", "4,1,0"}));
    EXPECT_EQ(m_leaf->drawnClicked, (std::vector<uint8_t>{0, 1}));
    EXPECT_EQ(context.state.clicked, 7) << "the record is put back";
}

} // namespace

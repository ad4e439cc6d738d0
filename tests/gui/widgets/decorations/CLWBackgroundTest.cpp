/*
 * Drives OnDrawChildren, request targeting and cloning of a background, with test doubles in place
 * of a real painter and a real wrapped widget. Both doubles append to one log held by the fixture,
 * so comparing that log with an expected list checks what was drawn, in which order and over which
 * rectangle. The painter double also keeps the values it read from its context, which the gridding
 * test inspects after a draw. It is a plain fixture member, handed to a background as provider and
 * detached again before that background goes out of scope.
 */
#include "gui/widgets/decorations/CLWBackground.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BD/IBDPropBag.h"
#include "GP/IGPPainter.h"
#include "GP/PainterContext.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/MakeRef.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/support/TestWidgets.h"

namespace {

// A background painter that logs its draws with the bag it got into a shared log; its
// opacity is settable.
class BagPainter final : public CLQObjectImpl<IGPPainter>
{
public:
    explicit BagPainter(std::vector<std::string>* log) : m_log(log) {}

    // Reference counting does nothing here because the painter is a member of the fixture: a
    // Release that deleted it at zero would free memory that was not allocated on its own.
    void AddRef() override {}
    int Release() override { return 1; }
    bool IsKindOf(const char* kind) override { return std::string(kind) == "background"; }
    // The painter answers itself whatever is asked for, so it can be set directly as a provider
    // and then be found as the painter.
    IGPPainter* GetPainter(const char*, IGPWidget*, const char*, int) override { return this; }
    const char* GetTypeName() override { return "background"; }
    void PrepareChild(IGPWidget*, CGPFont*, void*) override {}
    bool ReservedQuery(uintptr_t, uintptr_t, uintptr_t, uintptr_t, uintptr_t) override { return false; }
    void Draw(IGPSurface*, const CGPRect* rect, PainterContext* context) override
    {
        m_owner = context->widget;
        // A missing bag gives -1, which keeps it apart from a bag whose gridding is 0, the value
        // expected when there is no gridding to pass.
        m_gridding = context->params != nullptr ? context->params->GetInt64("gridding") : -1;
        m_overScroller = context->params != nullptr && context->params->GetBool("over_scroller");
        m_log->push_back("background (" + std::to_string(rect->left) + "," + std::to_string(rect->top) + "," +
                         std::to_string(rect->right) + "," + std::to_string(rect->bottom) + ")");
    }
    void Measure(IGPSurface*, int*, int*, PainterContext*) override {}
    void AdjustContentRect(IGPSurface*, IGPWidget*, CGPRect*, int, PainterContext*) override {}
    bool HitTest(IGPWidget*, const CGPRect*, int, int) override { return true; }
    bool IsOpaque(IGPWidget*) override { return m_opaque; }
    IGPArrangeAdjuster* GetArrangeAdjuster() override { return nullptr; }

    // Read afresh by IsOpaque, so a test can flip it while the painter is already in use.
    bool m_opaque = true;
    // Borrowed and not cleared after a draw, so it may outlive the background it points to. The
    // tests compare it and do not dereference it.
    IGPWidget* m_owner = nullptr;
    int64_t m_gridding = 0;
    // Starts as true, the opposite of what the gridding test expects, so that check cannot pass on
    // the initial value.
    bool m_overScroller = true;

private:
    std::vector<std::string>* m_log;
};

// A leaf that logs its draws into the shared log.
class LoggedLeaf final : public TestWidget
{
public:
    explicit LoggedLeaf(std::vector<std::string>* log) : m_log(log) {}

    // The entry has no rectangle, so the log shows that the leaf was drawn and when, but not
    // where.
    bool Draw(IGPSurface*, WidgetDrawContext*) override
    {
        m_log->push_back("wrapped");
        return true;
    }

private:
    std::vector<std::string>* m_log;
};

class CLWBackgroundTest : public WidgetTest
{
protected:
    // The wrapped widget may be null, as in the opacity test and the first gridding case.
    RefPtr<CLWBackground> MakeBackground(IGPWidgetImpl* wrapped)
    {
        return RefPtr<CLWBackground>::Adopt(new CLWBackground(wrapped, 1));
    }

    // Declared before m_painter, which keeps its address, so the log is built first and destroyed
    // last.
    std::vector<std::string> m_log;
    BagPainter m_painter{&m_log};
};

// See note [background draw] in CLWBackground.cpp: the visibility mode and the context's
// children mode choose what is drawn; the background covers the rectangle less the margins
// (not the inner spacing).
TEST_F(CLWBackgroundTest, VisibilityAndChildrenModeChooseWhatIsDrawn)
{
    struct Case
    {
        const char* name;
        uint8_t visibility;
        uint8_t mode;
        bool option2;
        std::vector<std::string> drawn;
        // The children mode left in the context by the draw: 1 and 2 come back as 0, while 3 stays
        // 3.
        uint8_t modeAfter;
    };
    // The rectangle 0,0,100,50 less a margin of 2 on each side gives 2,2,98,48. The background
    // comes first in the list, so the wrapped widget is painted on top of it.
    const std::vector<std::string> both = {"background (2,2,98,48)", "wrapped"};
    const std::vector<std::string> background = {"background (2,2,98,48)"};
    const std::vector<std::string> wrapped = {"wrapped"};
    // Visibility works as two bits: 1 draws the background, 2 the wrapped widget, 3 both. The
    // children mode then takes parts away, so visibility 2 with mode 2 leaves nothing to draw.
    const Case kCases[] = {
        {"visibility 1: only itself", 1, 0, false, background, 0},
        {"visibility 2: only the wrapped widget", 2, 0, false, wrapped, 0},
        {"visibility 3: both", 3, 0, false, both, 0},
        {"children mode 1: background suppressed", 3, 1, false, wrapped, 0},
        {"children mode 2: wrapped widget suppressed", 3, 2, false, background, 0},
        {"children mode 3, option 2 clear", 3, 3, false, wrapped, 3},
        {"children mode 3, option 2 set", 3, 3, true, both, 3},
        {"visibility 2, children mode 2: nothing", 2, 2, false, {}, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        m_log.clear();
        auto leaf = MakeRef<LoggedLeaf>(&m_log);
        RefPtr<CLWBackground> background = MakeBackground(leaf.Get());
        background->SetFirstProvider(&m_painter);
        background->SetVisibility(c.visibility);
        background->SetOption2(c.option2);
        background->SetMargins(2, 2, 2, 2);
        // Spacing of 5 is set so that it would show if the draw took it off as well: the
        // background would then start at 7,7 instead of 2,2.
        background->GetHelper().SetOptions(5, 5, 5, 5);
        WidgetDrawContext context;
        context.childrenMode = c.mode;
        const CGPRect rect(0, 0, 100, 50);
        // The answer tells whether anything was drawn, so it is false just for the case with the
        // empty list.
        EXPECT_EQ(background->OnDrawChildren(nullptr, &rect, &context), !c.drawn.empty());
        EXPECT_EQ(m_log, c.drawn);
        EXPECT_EQ(context.childrenMode, c.modeAfter);
        // Detached while both objects exist, since the painter's empty AddRef could not keep it
        // alive for a background that held on to it.
        background->SetFirstProvider(nullptr);
    }
}

// The painter draws for the background with the wrapped widget's gridding as a handle
// (0 without one) and the over-scroller byte.
TEST_F(CLWBackgroundTest, ThePainterGetsTheGriddingOfTheWrappedWidget)
{
    auto leaf = MakeRef<LoggedLeaf>(&m_log);
    // A background that wraps nothing still has a gridding of its own, which makes it usable as
    // the wrapped widget of the last case.
    RefPtr<CLWBackground> inner = MakeBackground(nullptr);
    struct Case
    {
        const char* name;
        IGPWidgetImpl* wrapped;
        int64_t gridding;
    };
    // The bag carries integers, so the expected gridding pointer is converted through uintptr_t to
    // the 64-bit value that the painter reads with GetInt64.
    const Case kCases[] = {
        {"without wrapped widget", nullptr, 0},
        {"around a leaf without gridding", leaf.Get(), 0},
        {"around a buddy", inner.Get(),
         static_cast<int64_t>(reinterpret_cast<uintptr_t>(inner->GetGridding(nullptr)))},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        RefPtr<CLWBackground> background = MakeBackground(c.wrapped);
        background->SetFirstProvider(&m_painter);
        // Visibility 1 keeps the wrapped widget from being drawn, yet its gridding must still
        // reach the painter.
        background->SetVisibility(1);
        WidgetDrawContext context;
        const CGPRect rect(0, 0, 10, 10);
        background->OnDrawChildren(nullptr, &rect, &context);
        EXPECT_EQ(m_painter.m_owner, static_cast<IGPWidget*>(background.Get()));
        EXPECT_EQ(m_painter.m_gridding, c.gridding);
        EXPECT_FALSE(m_painter.m_overScroller);
        background->SetFirstProvider(nullptr);
    }
}

// The answer follows the painter of the moment: false without one, true while it is opaque, and
// false again once the flag flips, without the provider being set anew. A cached answer would fail
// the last check.
TEST_F(CLWBackgroundTest, IsARequestTargetWhenItsPainterIsOpaque)
{
    RefPtr<CLWBackground> background = MakeBackground(nullptr);
    EXPECT_EQ(background->GetPainterType(), std::string("background"));
    EXPECT_EQ(background->GetPainterManager(), static_cast<CLQPainterManager*>(background.Get()));
    EXPECT_FALSE(background->IsRequestTarget()) << "no painter";
    background->SetFirstProvider(&m_painter);
    EXPECT_EQ(background->GetPainter(), &m_painter);
    EXPECT_TRUE(background->IsRequestTarget());
    m_painter.m_opaque = false;
    EXPECT_FALSE(background->IsRequestTarget());
    background->SetFirstProvider(nullptr);
}

// The clone copies the buddy (its wrapped widget and spacing) but not the painter settings.
TEST_F(CLWBackgroundTest, ACloneHasAFreshPainterManager)
{
    auto leaf = MakeRef<LoggedLeaf>(&m_log);
    RefPtr<CLWBackground> background = MakeBackground(leaf.Get());
    background->SetFirstProvider(&m_painter);
    background->SetStyleName("dark");
    background->GetHelper().SetOptions(1, 2, 3, 4);
    RefPtr<IQXVObject> made = RefPtr<IQXVObject>::Adopt(background->Clone(0));
    auto* clone = static_cast<CLWBackground*>(made.Get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetFirstProvider(), nullptr);
    EXPECT_EQ(clone->GetStyleName(), std::string(""));
    EXPECT_NE(clone->GetWrappedWidget(), nullptr);
    // A different pointer shows that the clone wraps a widget of its own rather than sharing the
    // leaf with the original.
    EXPECT_NE(clone->GetWrappedWidget(), leaf.Get());
    // Index 3 is the last of the four values given to SetOptions(1, 2, 3, 4), hence 4.
    EXPECT_EQ(clone->GetHelper().GetSpacing(3), 4);
    background->SetFirstProvider(nullptr);
}

} // namespace

/*
 * Checks when a decoration's style sheet is on the stack, by asking the stack for a brush colour
 * at different moments. An ordinary sheet is pushed around each operation of its inner widget and
 * popped afterwards, so the leaf sees the colour and the test then sees none. A sheet made with
 * the scope flag has no inner widget and stays pushed until the list of open scopes runs its
 * entry. The stack travels in the widget state record, which a draw context contains and an
 * arrange context points to.
 */
#include "gui/layouts/decorations/CLWStyleSheet.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/graphics/CGPBrush.h"
#include "common/object/MakeRef.h"
#include "gui/painting/styles/CGPBrushStyles.h"
#include "gui/painting/styles/CGPStyleSheetStack.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/support/TestWidgets.h"
#include "gui/widgets/temporaries/CWidgetTempBeginnings.h"

namespace {

constexpr uint32_t kSheetColour = 0xFF112233;

// The colour the stack gives a brush now, or "none".
std::string StackColour(CGPStyleSheetStack* stack)
{
    // A fresh brush each time means that a set colour can only come from the sheets now on the
    // stack.
    WidgetStateRecord state;
    CGPBrush brush;
    stack->ApplyBrushStyles(&state, &brush, nullptr);
    return brush.IsColorSet() ? std::to_string(brush.GetColor()) : "none";
}

// A leaf that logs, for each operation, the colour the stack gives while it runs.
class StackReadingLeaf final : public TestWidget
{
public:
    explicit StackReadingLeaf(CGPStyleSheetStack* stack) : m_stack(stack) {}

    bool Draw(IGPSurface*, WidgetDrawContext*) override
    {
        // The colour has to be read inside the operation, because the sheet is gone again when the
        // call returns.
        m_log.push_back("draw " + StackColour(m_stack));
        return true;
    }
    void MeasureSize(ArrangeContext*, int32_t* width, int32_t* height) override
    {
        m_log.push_back("measure " + StackColour(m_stack));
        *width = 30;
        *height = 20;
    }
    void DoHorzArrange(ArrangeContext*, ArrangeContext*) override
    {
        m_log.push_back("horz " + StackColour(m_stack));
    }
    void DoVertArrange(ArrangeContext*, ArrangeContext*) override
    {
        m_log.push_back("vert " + StackColour(m_stack));
    }

    std::vector<std::string> m_log;

private:
    // Borrowed from the fixture, which outlives the leaf.
    CGPStyleSheetStack* m_stack;
};

class CLWStyleSheetTest : public WidgetTest
{
protected:
    RefPtr<CLWStyleSheet> MakeSheet(bool opensScope)
    {
        RefPtr<CLWStyleSheet> sheet = RefPtr<CLWStyleSheet>::Adopt(new CLWStyleSheet(opensScope, 1));
        RefPtr<CGPSimpleBrushStyle> style = RefPtr<CGPSimpleBrushStyle>::Adopt(new CGPSimpleBrushStyle());
        style->GetBrush()->SetKind(1);
        style->GetBrush()->SetColor(kSheetColour);
        // The local reference to the style ends when this method returns; the tests read the
        // colour later through the sheet.
        sheet->GetStyleSheet()->SetBrushStyle(style.Get());
        return sheet;
    }

    CGPStyleSheetStack m_stack;
    // Decimal text, to match what StackColour returns.
    const std::string m_colour = std::to_string(kSheetColour);
};

TEST_F(CLWStyleSheetTest, TheSheetIsInForceWhileTheInnerWidgetRuns)
{
    RefPtr<StackReadingLeaf> leaf = MakeRef<StackReadingLeaf>(&m_stack);
    RefPtr<CLWStyleSheet> sheet = MakeSheet(false);
    sheet->SetInnerWidget(leaf.Get());
    EXPECT_FALSE(CLQWidgetIncarnate::HoldsKind1(sheet.Get()));
    WidgetDrawContext draw;
    draw.state.styleSheets = &m_stack;
    EXPECT_TRUE(sheet->Draw(nullptr, &draw));
    WidgetStateRecord state;
    state.styleSheets = &m_stack;
    ArrangeContext arrange;
    arrange.state = &state;
    // Starting from -1 shows that 30 and 20 were really passed out from the leaf.
    int32_t width = -1;
    int32_t height = -1;
    sheet->MeasureSize(&arrange, &width, &height);
    sheet->DoHorzArrange(&arrange, nullptr);
    sheet->DoVertArrange(&arrange, nullptr);
    EXPECT_EQ(leaf->m_log, (std::vector<std::string>{"draw " + m_colour, "measure " + m_colour,
                                                     "horz " + m_colour, "vert " + m_colour}));
    EXPECT_EQ(width, 30);
    EXPECT_EQ(height, 20);
    EXPECT_EQ(StackColour(&m_stack), "none") << "popped with its mask after each operation";
}

// The sheet acts on the siblings that come after it, so it takes up no room itself (0 by 0) and
// refuses an inner widget.
TEST_F(CLWStyleSheetTest, MadeWithTheScopeFlagItOpensAScopeForTheFollowingSiblings)
{
    RefPtr<CLWStyleSheet> sheet = MakeSheet(true);
    EXPECT_TRUE(CLQWidgetIncarnate::HoldsKind1(sheet.Get()));
    EXPECT_EQ(sheet->GetInnerWidget(), nullptr);
    sheet->SetInnerWidget(MakeRef<TestWidget>().Get());
    EXPECT_EQ(sheet->GetInnerWidget(), nullptr) << "the kind number stays";
    CWidgetTempBeginnings beginnings;
    WidgetStateRecord state;
    state.styleSheets = &m_stack;
    ArrangeContext arrange;
    arrange.state = &state;
    // Measuring leaves its open scope in this list, and running entry 0 below is what pops the
    // sheet.
    arrange.beginnings = &beginnings;
    int32_t width = -1;
    int32_t height = -1;
    sheet->MeasureSize(&arrange, &width, &height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
    EXPECT_EQ(StackColour(&m_stack), m_colour) << "in force after the decoration";
    beginnings.RunOne(0);
    EXPECT_EQ(StackColour(&m_stack), "none") << "the scope closes when the layout releases it";

    // Without a list of open scopes the sheet is popped at once; without a stack nothing.
    WidgetDrawContext draw;
    draw.state.styleSheets = &m_stack;
    // The answer is false because there is nothing inside to draw; with no list to close the scope
    // later, the sheet may not stay pushed.
    EXPECT_FALSE(sheet->Draw(nullptr, &draw));
    EXPECT_EQ(StackColour(&m_stack), "none");
    WidgetDrawContext bare;
    EXPECT_FALSE(sheet->Draw(nullptr, &bare));
}

TEST_F(CLWStyleSheetTest, WithoutAnInnerWidgetNothingRunsAndTheStackIsLeftAsItWas)
{
    RefPtr<CLWStyleSheet> sheet = MakeSheet(false);
    WidgetDrawContext draw;
    draw.state.styleSheets = &m_stack;
    EXPECT_FALSE(sheet->Draw(nullptr, &draw));
    int32_t width = -1;
    int32_t height = -1;
    // Even a null context is accepted here, and both sizes are written as 0 instead of staying at
    // -1.
    sheet->MeasureSize(nullptr, &width, &height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
    EXPECT_EQ(StackColour(&m_stack), "none");
    // A clone carries a sheet of the same styles.
    RefPtr<IQXVObject> made = RefPtr<IQXVObject>::Adopt(sheet->Clone(0));
    auto* clone = static_cast<CLWStyleSheet*>(made.Get());
    // The two sheets are separate objects but hold the same brush style, so a change made inside
    // that style shows in both, while putting another style on one sheet leaves the other alone.
    EXPECT_NE(clone->GetStyleSheet(), sheet->GetStyleSheet());
    EXPECT_EQ(clone->GetStyleSheet()->GetBrushStyle(), sheet->GetStyleSheet()->GetBrushStyle());
}

} // namespace

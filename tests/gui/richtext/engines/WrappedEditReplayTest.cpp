#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "common/graphics/CGPPoint.h"
#include "common/graphics/CGPRect.h"
#include "gui/richtext/document/CExTextLayoutRequest.h"
#include "gui/richtext/document/CExTextLiner.h"
#include "gui/richtext/document/CExTexter.h"
#include "gui/richtext/editor/CExEditState.h"
#include "gui/richtext/editor/EditSupport.h"
#include "gui/richtext/elements/RowHeaders.h"
#include "gui/richtext/engines/LayoutSupport.h"
#include "gui/richtext/fonts/CGPFont4Edit.h"
#include "gui/richtext/passes/CEtDrawInfo.h"
#include "gui/richtext/support/RecordingSurface.h"
#include "gui/richtext/support/TableSurface.h"

namespace wrapped_edit_replay_test {

// One step of an edit script; each is followed by a layout and a draw at the script's width.
struct ReplayStep
{
    enum Kind
    {
        Press,
        DoubleClick,
        Type,
        SingleLine,
        Drag,
        Key
    } kind;
    uint32_t code = 0; // key code, or the point's source byte for the mouse
    uint32_t modifiers = 0;
    const char* text = nullptr;
};

void ReplayLayOutAndDraw(CExTexter& texter, int32_t width)
{
    TableSurface measuring;
    CExTextLayoutRequest request;
    request.availableWidth = width;
    request.minimumRowHeight = 1;
    request.surface = &measuring;
    texter.Layout(&measuring, &request, width);
    RecordingSurface recording;
    CGPFont4Edit font;
    CEtDrawInfo record(CGPRect(0, 0, width, 200), nullptr, nullptr, nullptr, 0, 0);
    record.m_font = &font;
    texter.GetEngine()->Draw(&texter, &recording, &record);
}

bool ReplayIsInList(CExTexter& texter, CSGPEntity* element)
{
    if (element == nullptr)
        return true;
    for (CSGPEntity* e = texter.GetTerminator()->GetNext(); !texter.IsTerminator(e); e = e->GetNext())
        if (e == element)
            return true;
    return false;
}

// Whether first comes at or before last in the list; a selection the other way round is
// cut as a run that wraps past the end of the text.
bool ReplayInOrder(CExTexter& texter, CSGPEntity* first, CSGPEntity* last)
{
    if (first == nullptr || last == nullptr)
        return true;
    for (CSGPEntity* e = first; !texter.IsTerminator(e); e = e->GetNext())
        if (e == last)
            return true;
    return false;
}

void ReplayAct(CExTexter& texter, const ReplayStep& step)
{
    int32_t result = 0;
    const auto argument = static_cast<int32_t>(step.code);
    const CGPPoint point(argument - 20, argument % 64 - 8);
    const CGPPoint start(argument / 2, 5);
    switch (step.kind) {
    case ReplayStep::Press:
        texter.MouseDown(nullptr, &point, &result);
        break;
    case ReplayStep::DoubleClick:
        texter.MouseDownSelect(nullptr, &point, &result);
        break;
    case ReplayStep::Type:
        texter.HandleChar(step.text);
        break;
    case ReplayStep::SingleLine:
        texter.SetSingleLine(step.code != 0);
        break;
    case ReplayStep::Drag:
        texter.MouseDrag(nullptr, &start, &point, &result);
        break;
    case ReplayStep::Key:
        texter.HandleKey(step.code, step.modifiers, &result);
        break;
    }
}

struct ReplayScript
{
    const char* name;
    bool rich;
    int32_t width;
    std::vector<ReplayStep> steps;
};

// Scripts over a rich, wrapped, multi-line texter whose layouts make and take out
// automatic line feeds while the selection and the caret move over them. Under ASan a
// freed element still in the list shows on the next layout.
TEST(WrappedEditReplayTest, EditsOverNarrowWrappedRowsKeepEveryElementAlive)
{
    const std::vector<ReplayScript> scripts = {
        {"double click, wide text typed, back to multi-line, drag, ctrl+shift backspace",
         true,
         10,
         {{ReplayStep::Press, 0x10},
          {ReplayStep::DoubleClick, 0x5f},
          {ReplayStep::Type, 0, 0, "\xe4\xb8\xad\xe6\x96\x87"},
          {ReplayStep::SingleLine, 0},
          {ReplayStep::Drag, 0xca},
          {ReplayStep::Key, 0x7f000008, 0x60}}},
    };
    for (const ReplayScript& script : scripts) {
        CExTexter texter(true, script.rich, '\0');
        texter.SetSingleLine(false);
        texter.AppendText("one two\nthree", 0);
        if (auto* header = dynamic_cast<CExTextRowHeader*>(texter.GetFirstRowHeader()); header != nullptr)
            header->SetScanMode(7);
        texter.AppendText(" four five\nsix seven eight nine\nten", 0);
        ReplayLayOutAndDraw(texter, script.width);
        for (const ReplayStep& step : script.steps) {
            ReplayAct(texter, step);
            ReplayLayOutAndDraw(texter, script.width);
            CExEditState* state = texter.GetEditState();
            ASSERT_NE(state, nullptr) << script.name;
            EXPECT_TRUE(ReplayIsInList(texter, state->GetCaret().GetElement())) << script.name;
            EXPECT_TRUE(ReplayIsInList(texter, state->GetSelection().GetFirst())) << script.name;
            EXPECT_TRUE(ReplayIsInList(texter, state->GetSelection().GetLast())) << script.name;
            EXPECT_TRUE(
                ReplayInOrder(texter, state->GetSelection().GetFirst(), state->GetSelection().GetLast()))
                << script.name << " after step " << (&step - script.steps.data());
        }
    }
}

} // namespace wrapped_edit_replay_test

namespace paged_mouse_test {

// A press or a drag over a paged texter lands on the rows of the page under the point:
// each page draws its first row at its own top, and pages lie 1000 px apart, three rows of 13 each.
TEST(PagedMouseTest, PressesAndDragsFindTheRowOfThePageUnderThePoint)
{
    struct PagedPress
    {
        const char* name;
        CGPPoint point;
        bool handled;
        int caretAfter; // characters before the caret
    };
    const PagedPress presses[] = {
        {"first page, second row", CGPPoint(1, 20), true, 2},
        {"second page, first row", CGPPoint(1, 1005), true, 6},
        {"second page, third row", CGPPoint(1, 1030), true, 10},
        {"third page, its only row", CGPPoint(1, 2005), true, 12},
        {"below the last row, the last row not picked", CGPPoint(1, 2090), false, 0},
    };
    for (const PagedPress& press : presses) {
        EditFixture fixture(true);
        FixedPages pages;
        CExTextScaleRecord scale;
        scale.pages = &pages;
        fixture.request.scale = &scale;
        fixture.Texter().SetOptionNibble(7);
        fixture.Append("a\nb\nc\nd\ne\nf\ng");
        fixture.Layout(200);
        int32_t result = 0;
        EXPECT_EQ(fixture.Texter().MouseDown(nullptr, &press.point, &result), press.handled) << press.name;
        EXPECT_EQ(fixture.CaretIndex(), press.caretAfter) << press.name;
    }
    // A drag from the second page's first row up to the first page's first row selects back.
    EditFixture fixture(true);
    FixedPages pages;
    CExTextScaleRecord scale;
    scale.pages = &pages;
    fixture.request.scale = &scale;
    fixture.Texter().SetOptionNibble(7);
    fixture.Append("a\nb\nc\nd\ne\nf\ng");
    fixture.Layout(200);
    int32_t result = 0;
    const CGPPoint down(1, 1005);
    const CGPPoint up(1, 5);
    ASSERT_TRUE(fixture.Texter().MouseDown(nullptr, &down, &result));
    EXPECT_TRUE(fixture.Texter().MouseDrag(nullptr, &down, &up, &result));
    EXPECT_EQ(fixture.Selected(), "a\nb\nc\n");
}

} // namespace paged_mouse_test

/*
 * Drives text layouters, the in-place editor, the edit field, its mouser and the static label over
 * one texter class, and compares text, selection, sizes and drawing with literal values. Text goes
 * in, a measure or arrangement pass lays it out with the SpySurface held by an ArrangeContext or a
 * measuring frame, and the extent, the caret or the surface's recorded calls are read back.
 * Readings that depend on positions therefore need a layout first. The fixtures keep one widget
 * seated for a test's whole life, while the static tests build and release their own, freeing the
 * widget registry last.
 */
#include "gui/layouts/text/base/CLQWidgetTexter.h"

#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../TextDoubles.h"
#include "common/object/MakeRef.h"
#include "common/text/CLQString.h"
#include "gui/layouts/text/edit/CLQEdit.h"
#include "gui/layouts/text/edit/CLQEditMouser.h"
#include "gui/layouts/text/edit/CLQStatic.h"
#include "gui/painting/painters/CLQEditPainterDefault.h"
#include "gui/painting/support/CallRecorder.h"
#include "gui/painting/support/PainterDoubles.h"
#include "gui/painting/support/SpySurface.h"
#include "gui/richtext/editor/CExEditState.h"
#include "gui/richtext/elements/CExTextElement.h"
#include "gui/richtext/elements/RowHeaders.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/layouters/CLQEditLayouterDefault.h"
#include "gui/widgets/layouters/CLQStaticLayouterDefault2.h"
#include "gui/widgets/scrolling/IGPScrollerImpl.h"
#include "gui/widgets/support/TestArrange.h"
#include "gui/widgets/words/CBaseEditor2.h"
#include "gui/widgets/words/EditorCaret.h"

// The text layouters, in-place editors and text widgets over the real texter, measured by
// the spy surface: 7 x 13 pixels a character.

namespace widget_texter_test {

// Key codes carry 0x7f in the top byte. The release test masks that off to get the plain code:
// 0x7f00005a & 0x00ffffff is 0x5a, the letter Z.
constexpr uint32_t kKeyBack = 0x7f000008;
constexpr uint32_t kKeyEnter = 0x7f00000d;
constexpr uint32_t kKeyLeft = 0x7f000025;
constexpr uint32_t kKeyRight = 0x7f000027;
constexpr uint32_t kKeyZ = 0x7f00005a;
constexpr uint32_t kKeyY = 0x7f000059;
// Modifier bits travel in the flags argument, apart from the key code, so they can be combined:
// 0x70 in the bad-key test holds both of these and 0x10.
constexpr uint32_t kShift = 0x20;
constexpr uint32_t kCtrl = 0x40;

using TextLayouter = CLQTextLayouterDefault<CLQWidgetTexter>;
using StaticLayouter = CLQStaticLayouterDefault<CLQWidgetTexter>;
using EditLayouter = CLQEditLayouterDefault<CLQWidgetTexter>;
using Editor = CBaseEditor<CLQWidgetTexter, EditorCaret>;
using Edit = CLQEdit<CLQWidgetTexter>;
using Mouser = CLQEditMouser<CLQWidgetTexter>;
using Static = CLQStatic<CLQWidgetTexter>;

std::string TextOf(CExTexter& texter)
{
    CLQString text;
    // A null answer is turned into an empty text, since a std::string must not be built from null.
    // The bytes are copied into the result before the local CLQString goes away.
    const char* gathered = texter.GetTextOf(text);
    return gathered != nullptr ? gathered : "";
}

// The text from the element after one end up to the other, whichever comes first.
std::string SelectedText(CExTexter& texter)
{
    // A texter without an edit state has no selection to read, so it gives the same answer as an
    // empty selection.
    CExEditState* state = texter.GetEditState();
    if (state == nullptr || state->GetSelection().IsEmpty())
        return "";
    // The two ends come in the order the selection holds them, which need not be their order in
    // the text: a selection made with Shift+Left runs backwards.
    CSGPEntity* ends[2] = {state->GetSelection().GetFirst(), state->GetSelection().ResolveLast(&texter)};
    // A walk begun at the later end runs into the terminator without meeting the other one. Its
    // text is thrown away, the ends are swapped and the second walk starts from the earlier end.
    // With "o" of "Hello" selected, the walk that succeeds starts after the second l and stops at
    // the o.
    for (int tries = 0; tries < 2; ++tries) {
        std::string text;
        for (CSGPEntity* e = ends[0]->GetNext(); !texter.IsTerminator(e); e = e->GetNext()) {
            CLQString piece;
            e->AppendText(piece);
            text += piece.GetText();
            // Compared after the piece was appended, because the closing end belongs to the
            // selection while the opening end does not.
            if (e == ends[1])
                return text;
        }
        std::swap(ends[0], ends[1]);
    }
    // Neither order joined the ends. The answer differs from the empty text on purpose, so a
    // broken selection cannot pass for no selection.
    return "?";
}

// The layouters: the texter lays itself out with the surface of the arrangement.
TEST(WidgetTexterTest, LayoutersLayTheTexterOutAtTheArrangedWidth)
{
    // The extent is the width and height expected after the pass; the width field is the room
    // offered, not the text's own width.
    struct Case
    {
        const char* name;
        bool singleLine;
        int scanMode;
        const char* text;
        int32_t width;
        int32_t extent[2];
    };
    // A letter is 7 wide and the blank 8. With line feeds "aaaa " takes 28 + 8 = 36 and "bbbb"
    // goes to a second row, giving 36 x 26. Unbroken, the text is 64 wide: it is reported as 40 in
    // a room of 40 and as 64 in a room of 300. Single line wins over scan mode 6, so that case
    // stays 13 high.
    const Case kCases[] = {
        {"one row", false, 0, "abcdef", 300, {42, 13}},
        // The blank ends the first row; the extent is no wider than the room.
        {"automatic line feeds at the blank", false, 6, "aaaa bbbb", 40, {36, 26}},
        {"no automatic line feeds", false, 0, "aaaa bbbb", 40, {40, 13}},
        {"line feeds", false, 0, "ab\ncdef", 300, {28, 26}},
        {"single line", true, 6, "aaaa bbbb", 40, {40, 13}},
        {"single line in room", true, 0, "aaaa bbbb", 300, {64, 13}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        SpySurface surface;
        ArrangeContext context;
        context.surface = &surface;
        TextLayouter layouter(false, 0, 0);
        layouter.SetSingleLine(c.singleLine);
        // The scan mode sits on the first row header rather than on the layouter, and it has to be
        // in place before the pass that breaks the rows.
        dynamic_cast<CExTextRowHeader*>(layouter.GetFirstRowHeader())->SetScanMode(c.scanMode);
        layouter.AppendText(c.text, 0);
        TextLayoutRecord record;
        record.text = c.text;
        const CGPRect rect(0, 0, c.width, 200);
        // The answer is the width of the room and not that of the text: 300 for "abcdef", whose
        // extent is 42.
        EXPECT_EQ(layouter.ArrangeHorz(nullptr, &rect, &record, &context), c.width);
        // Started at -1, a value no case expects, so an extent that was not written shows up as a
        // failure.
        int32_t extent[2] = {-1, -1};
        layouter.GetExtent(&extent[0], &extent[1]);
        EXPECT_EQ(extent[0], c.extent[0]);
        EXPECT_EQ(extent[1], c.extent[1]);
        // The pass also writes to the record, leaving the width it laid the text out for.
        EXPECT_EQ(record.laidOutWidth, c.width);
        EXPECT_FALSE(layouter.IsFrozen());
        EXPECT_EQ(layouter.ArrangeVert(nullptr, &rect, &record, &context, nullptr), 0);
        EXPECT_EQ(layouter.GetFirstSeat(), nullptr) << "no embedded widgets";
    }
}

// Neither Measure call is handed the context, so both can answer only from rows that already
// exist: none before ArrangeHorz, and two rows afterwards.
TEST(WidgetTexterTest, ALayoutWithoutASurfaceKeepsTheRows)
{
    SpySurface surface;
    ArrangeContext context;
    context.surface = &surface;
    TextLayouter layouter(false, 0, 0);
    dynamic_cast<CExTextRowHeader*>(layouter.GetFirstRowHeader())->SetScanMode(6);
    layouter.AppendText("aaaa bbbb", 0);
    TextLayoutRecord record;
    record.text = "aaaa bbbb";
    // The same 40 pixels as the rectangle arranged below, so the measure asks about the width the
    // rows were broken for.
    record.offeredLength = 40;
    int32_t size[2] = {-1, -1};
    layouter.Measure(nullptr, &record, &size[0], &size[1]);
    EXPECT_EQ(size[0], 0) << "nothing laid out yet, and no surface to do it with";
    const CGPRect rect(0, 0, 40, 100);
    (void)layouter.ArrangeHorz(nullptr, &rect, &record, &context);
    layouter.Measure(nullptr, &record, &size[0], &size[1]);
    EXPECT_EQ(size[0], 36);
    EXPECT_EQ(size[1], 26);
}

TEST(WidgetTexterTest, StaticLayoutersClearTheirValuesWithTheText)
{
    StaticLayouter layouter(false, 0, '&');
    layouter.AppendText("&Open", 0);
    // Of the two values only the one sent with 24 is kept: the list holds 5, while the 6 sent with
    // 23 leaves no trace.
    layouter.Collect(24, 5);
    layouter.Collect(23, 6);
    EXPECT_EQ(layouter.GetPrefix(), '&');
    EXPECT_FALSE(layouter.IsRich());
    EXPECT_EQ(std::vector<int32_t>(layouter.GetCollected().begin(), layouter.GetCollected().end()),
              std::vector<int32_t>{5});
    // Clearing has to empty the collected values along with the text; otherwise values of the old
    // text would remain beside the next one.
    layouter.Clear();
    EXPECT_TRUE(layouter.GetCollected().empty());
    EXPECT_EQ(TextOf(layouter), "");

    CallRecorder control;
    {
        // The layouter holds one reference to the control for as long as it lives: the count is 2
        // inside the braces and 1 again after them. The braces are needed so that it is destroyed
        // before the last count is read.
        CLQStaticLayouterDefault2<CLQWidgetTexter> withControl(1, 0, &control);
        EXPECT_TRUE(withControl.IsRich()) << "a first value other than 0 makes it rich";
        EXPECT_FALSE(withControl.IsEditable());
        EXPECT_EQ(withControl.GetOwnerControl(), &control);
        EXPECT_EQ(control.count, 2);
    }
    EXPECT_EQ(control.count, 1);
    EditLayouter edit(0, 0);
    EXPECT_TRUE(edit.IsEditable());
    EXPECT_NE(edit.GetEditState(), nullptr);
}

// Records the values broadcast to it.
class TexterToldScroller final : public IGPScrollerImpl
{
public:
    void ReceiveValue(const void*, int32_t axis, float value, int32_t flag) override
    {
        // Written as axis, value and flag. The float is cut to an integer, so 14.0 on axis 0 with
        // flag 1 reads "0 14 1".
        told.push_back(std::to_string(axis) + " " + std::to_string(static_cast<int>(value)) + " " +
                       std::to_string(flag));
    }
    std::vector<std::string> told;
};

class WidgetTexterEditorTest : public WidgetTest
{
protected:
    // The widget is seated in the layout and watched by the eventer before a test builds its
    // editor, so events raised by the first typed text are already recorded.
    WidgetTexterEditorTest()
    {
        (void)layout->AddSeat(widget.Get());
        widget->AddEventer(&eventer, 0, false);
    }
    // The eventer is a plain member known to the widget by address, and members die in reverse
    // order, the eventer before the widget. It is removed here while both still exist.
    ~WidgetTexterEditorTest() override { widget->RemoveEventer(&eventer); }

    std::vector<uint32_t> Codes() const
    {
        // The codes keep the order in which they arrived, so a comparison checks the order of
        // events as well as their presence.
        std::vector<uint32_t> codes;
        for (const KeyEventer::Seen& seen : eventer.m_seen)
            codes.push_back(seen.code);
        return codes;
    }

    RefPtr<TestLayout> layout = MakeRef<TestLayout>();
    RefPtr<SizedLeaf> widget = MakeRef<SizedLeaf>(10, 10);
    KeyEventer eventer;
};

// The texter's own hooks reach the widget: typed text raises 20 before and 21 after the
// change, a key that moves the caret sends the caret's x to the scrollers, and a layout
// arranges the caret seat in the caret rectangle.
TEST_F(WidgetTexterEditorTest, TheTextersHooksReachTheEditedWidget)
{
    Editor editor(widget.Get(), 0, false);
    TexterToldScroller horizontal;
    editor.AddScroller(true, &horizontal);
    // Typing works before any layout. The three characters arrive in one call and raise a single
    // pair of events, not a pair per character.
    EXPECT_TRUE(editor.HandleChar("abc"));
    EXPECT_EQ(TextOf(editor), "abc");
    EXPECT_EQ(Codes(), (std::vector<uint32_t>{20, 21}));

    SpySurface surface;
    TextMeasureFrame frame;
    frame.surface = &surface;
    int32_t size[2] = {0, 0};
    // The caret needs laid-out rows to have a position, so this pass comes before the caret is
    // read: three characters give 3 * 7 = 21 by 13.
    ASSERT_TRUE(editor.LayoutHorz(nullptr, CGPRect(0, 0, 300, 100), frame, &size[0], &size[1]));
    EXPECT_EQ(size[0], 21);
    EXPECT_EQ(size[1], 13);
    // The bit is set by hand so that RefreshState finds work to do; the checks below see the bit
    // gone and the caret seat moved behind the text.
    editor.SetOptionBit7();
    editor.RefreshState(true);
    EXPECT_EQ(editor.GetOptionByte() & 0x80, 0) << "the re-layout bit is cleared";
    CGPRect caret;
    editor.GetCaret().GetSeat()->GetOwnRect(&caret);
    EXPECT_EQ(caret.left, 21) << "the caret seat after c";
    EXPECT_EQ(caret.Height(), 13);

    // Preset to a value that neither outcome reports: a refused key sets 0 and a deletion sets 2.
    int report = -1;
    // The caret goes from behind c at 21 to behind b at 14. It stays there for the Backspace
    // presses below, which is why the deletion takes b and leaves "ac".
    EXPECT_TRUE(editor.HandleKey(kKeyLeft, 0, false, &report));
    EXPECT_EQ(horizontal.told, (std::vector<std::string>{"0 14 1"})) << "the caret's x after b";
    // The third argument makes the call read-only: the key is refused, the report is set to 0 and
    // the text stays whole.
    EXPECT_FALSE(editor.HandleKey(kKeyBack, 0, true, &report)) << "read-only";
    EXPECT_EQ(report, 0);
    EXPECT_EQ(TextOf(editor), "abc");
    EXPECT_TRUE(editor.HandleKey(kKeyBack, 0, false, &report));
    EXPECT_EQ(report, 2);
    EXPECT_EQ(TextOf(editor), "ac");
}

class WidgetTexterEditTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        edit = RefPtr<Edit>::Adopt(new Edit(nullptr, 1));
        top->Adopt(edit.Get());
        // The typing script presses Enter and then expects two rows, which a single-line edit
        // would not give.
        edit->SetSingleLine(false);
        // The passes in Arrange reach the surface through this pointer; without it there would be
        // nothing to measure the text against.
        context.surface = &surface;
    }
    // Undoes the set-up in reverse, ahead of the base class's teardown: the provider, handed out
    // by address, is taken off first, then the edit leaves the top, and last the fixture gives up
    // its own reference.
    void TearDown() override
    {
        edit->SetFirstProvider(nullptr);
        top->Drop(edit.Get());
        edit = nullptr;
        WidgetTest::TearDown();
    }
    // Both passes in (0, 0, 300, 120), as the window's arrangement runs them.
    void Arrange()
    {
        const CGPRect rect(0, 0, 300, 120);
        (void)edit->OnHorzArrange(&rect, &context, nullptr);
        (void)edit->OnVertArrange(&rect, &context, nullptr);
    }
    CExTexter& Texter() { return *edit->GetTexter(); }

    CLQEditPainterDefault painter;
    LoggingProvider provider;
    RefPtr<TestTop> top = MakeRef<TestTop>();
    RefPtr<Edit> edit;
    SpySurface surface;
    ArrangeContext context;
};

// The edit field's script: typed text, Shift+Left twice, typed over the selection, undone,
// redone, a new line and more text; the widget re-arranges after each step.
TEST_F(WidgetTexterEditTest, TypingSelectingUndoingAndRedoingEditTheText)
{
    // A step is either a typed text or a key press: a non-null text selects OnChar, and the key
    // and flags are then ignored.
    struct Step
    {
        const char* typed; // null: the key
        uint32_t key;
        uint32_t flags;
        const char* text;
        const char* selected;
    };
    // Two presses of Shift+Left select "lo", so typing "p!" turns "Hello" into "Hel" + "p!". Undo
    // must bring back the selection together with the text, and redo leaves none. Enter is stored
    // as "\r\n", not as a lone line feed.
    const Step kSteps[] = {
        {"Hello", 0, 0, "Hello", ""},
        {nullptr, kKeyLeft, kShift, "Hello", "o"},
        {nullptr, kKeyLeft, kShift, "Hello", "lo"},
        {"p!", 0, 0, "Help!", ""},
        {nullptr, kKeyZ, kCtrl, "Hello", "lo"},
        {nullptr, kKeyY, kCtrl, "Help!", ""},
        {nullptr, kKeyEnter, 0, "Help!\r\n", ""},
        {"x", 0, 0, "Help!\r\nx", ""},
    };
    CWidgetKeyEvent record(nullptr, 1, nullptr, nullptr);
    // The record marks the edit as enabled. With 2 here the edit refuses typed text, as the
    // bad-key test shows.
    record.state.enabled = 1;
    Arrange();
    for (const Step& step : kSteps) {
        // Names a key step by the low byte of its code: kKeyZ shows as 90.
        SCOPED_TRACE(step.typed != nullptr ? step.typed : std::to_string(step.key & 0xff));
        if (step.typed != nullptr)
            EXPECT_TRUE(edit->OnChar(step.typed, &record));
        else
            EXPECT_TRUE(edit->OnKey(step.key, step.flags, 1, &record));
        Arrange();
        std::string text;
        edit->GetText(&text);
        EXPECT_EQ(text, step.text);
        EXPECT_EQ(SelectedText(Texter()), step.selected);
    }
    int32_t extent[2] = {0, 0};
    edit->GetTexter()->GetExtent(&extent[0], &extent[1]);
    EXPECT_EQ(extent[1], 26) << "two rows";
    EXPECT_EQ(Texter().GetEditState()->GetCaret().GetX(), 7) << "the caret after x on the second row";
}

TEST_F(WidgetTexterEditTest, SettingTheTextReplacesItAndDropsTheHistory)
{
    CWidgetKeyEvent record(nullptr, 1, nullptr, nullptr);
    record.state.enabled = 1;
    EXPECT_TRUE(edit->OnChar("abc", &record));
    // The lone byte 0xff is not valid UTF-8 and comes back as the three bytes EF BF BD, the
    // encoding of U+FFFD. The letters around it are kept.
    edit->SetText("x\xff"
                  "y");
    std::string text;
    edit->GetText(&text);
    EXPECT_EQ(text, "x\xef\xbf\xbdy") << "bad UTF-8 repaired";
    // The "abc" typed earlier would be undoable had SetText kept the history. The key is reported
    // as not handled.
    EXPECT_FALSE(edit->OnKey(kKeyZ, kCtrl, 1, &record)) << "nothing to undo";
    // A null text is taken as an empty one, so the read-only check below starts from nothing and
    // must end with nothing.
    edit->SetText(nullptr);
    edit->GetText(&text);
    EXPECT_EQ(text, "");
    edit->SetReadOnly(true);
    EXPECT_FALSE(edit->OnChar("abc", &record));
    EXPECT_EQ(TextOf(Texter()), "");
}

// The edit draws through the "edit" painter, which the texter's drawer hands the selection
// piece: the selection colour fills the selected characters' box.
TEST_F(WidgetTexterEditTest, TheSelectionIsFilledThroughTheEditPainter)
{
    // The edit finds its painter through the provider, so both are in place before the draw; the
    // fixture's teardown takes the provider off again.
    provider.answer = &painter;
    edit->SetFirstProvider(&provider);
    edit->SetText("abcdef");
    Arrange();
    CWidgetKeyEvent record(nullptr, 1, nullptr, nullptr);
    record.state.enabled = 1;
    // A new text leaves the caret at the start. Two plain presses of Right carry it behind b, and
    // two more with Shift select c and d.
    for (int i = 0; i < 4; ++i)
        (void)edit->OnKey(kKeyRight, i < 2 ? 0 : kShift, 1, &record);
    ASSERT_EQ(SelectedText(Texter()), "cd");
    surface.offersHandier = true;
    // Drops whatever earlier steps recorded, so that the lists below hold calls of this one draw.
    surface.calls.clear();
    WidgetDrawContext drawContext;
    const CGPRect rect(0, 0, 300, 120);
    EXPECT_TRUE(edit->OnDrawChildren(&surface, &rect, &drawContext));
    // Calls are sorted by the name they start with. Exactly one fill is expected: c and d reach
    // from 2 * 7 = 14 to 4 * 7 = 28, one row high. Text may be written through either of two
    // calls, so it is only required to be there.
    std::vector<std::string> fills;
    std::vector<std::string> texts;
    for (const std::string& call : surface.calls) {
        if (call.rfind("FillRect", 0) == 0)
            fills.push_back(call);
        if (call.rfind("OutputText", 0) == 0 || call.rfind("DrawText", 0) == 0)
            texts.push_back(call);
    }
    // The drawer hands a run of selected glyphs in one state as one piece.
    EXPECT_EQ(fills, (std::vector<std::string>{"FillRect 14,0,28,13,brush(1,0,FFC56A31,FFFFFFFF)"}))
        << "c and d in the selection colour";
    EXPECT_FALSE(texts.empty()) << "the text is written too";
}

// The mouser's selection drags and right presses reach the texter's mouse operations.
TEST_F(WidgetTexterEditTest, MouserDragsSelectAndPressesPlaceTheCaret)
{
    edit->SetText("abcdef");
    // Points can be matched to characters only once the rows are laid out.
    Arrange();
    RefPtr<Mouser> mouser = RefPtr<Mouser>::Adopt(new Mouser(edit.Get(), 1));
    ASSERT_EQ(mouser->GetEdit(), edit.Get());
    // The drag starts at 14, between b and c, and ends at 35, behind e, which makes "cde" the
    // selection.
    EXPECT_TRUE(mouser->Begin(nullptr, CGPPoint(14, 5), 0, 0));
    EXPECT_FALSE(mouser->Move(nullptr, CGPPoint(14, 5), CGPPoint(35, 5), CGPPoint(14, 5), 0, 0))
        << "the drag goes on";
    mouser->End(nullptr, CGPPoint(35, 5), CGPPoint(35, 5), CGPPoint(14, 5), 0, 0);
    EXPECT_EQ(SelectedText(Texter()), "cde");

    // A press with the mouser's engine button goes through OnMouse instead of the drag calls. It
    // drops the selection and puts the caret at the nearest gap: x = 7 is behind a.
    CWidgetInputEvent event(kInputButton, 0, Mouser::kEngineButton, 0, nullptr, nullptr, nullptr, 0, 0,
                            nullptr, nullptr, 0);
    event.rect = CGPRect(0, 0, 300, 120);
    const CGPPoint press(7, 5);
    EXPECT_TRUE(mouser->OnMouse(&press, nullptr, &event));
    EXPECT_EQ(SelectedText(Texter()), "");
    EXPECT_EQ(Texter().GetEditState()->GetCaret().GetX(), 7) << "after a";
    // Coordinates at the limits of int could overflow when offsets are applied to them. The
    // answers are ignored, as the calls merely have to return.
    for (const CGPPoint& far : {CGPPoint(INT_MIN, INT_MIN), CGPPoint(INT_MAX, INT_MAX)})
        (void)mouser->OnMouse(&far, nullptr, &event);
    // The mouser was built on the edit, so it is released before the teardown drops the edit.
    mouser = nullptr;
}

// A double click on the edit selects the whole text; typed text replaces it and one undo
// brings it back, selected.
TEST_F(WidgetTexterEditTest, ADoubleClickSelectsAndTypingReplacesTheSelection)
{
    edit->SetText("abc def");
    Arrange();
    CWidgetInputEvent press(kInputButton, 0, 1, 0, nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr, 0);
    const CGPPoint point(10, 5);
    EXPECT_FALSE(edit->OnMouse(&point, nullptr, &press)) << "a press is the mouser's";
    // Differs from the press above in its second value alone. The point lies within the first
    // word, yet the whole text is selected, blank included.
    CWidgetInputEvent twice(kInputButton, CLQWidgetTexter::kButtonDoubleClick, 1, 0, nullptr, nullptr,
                            nullptr, 0, 0, nullptr, nullptr, 0);
    EXPECT_TRUE(edit->OnMouse(&point, nullptr, &twice));
    EXPECT_EQ(SelectedText(Texter()), "abc def");
    CWidgetKeyEvent record(nullptr, 1, nullptr, nullptr);
    record.state.enabled = 1;
    EXPECT_TRUE(edit->OnChar("x", &record));
    Arrange();
    EXPECT_EQ(TextOf(Texter()), "x");
    // One undo takes back both halves of the replacement, the typed x and the removed text, and
    // selects the restored text again.
    EXPECT_TRUE(edit->OnKey(kKeyZ, kCtrl, 1, &record));
    Arrange();
    EXPECT_EQ(TextOf(Texter()), "abc def");
    EXPECT_EQ(SelectedText(Texter()), "abc def");
}

// The window reports a release with the letter's plain code ('Z'), which the history keys
// also match: a press and its release are one undo, and the release still fires its event.
TEST_F(WidgetTexterEditTest, AKeyPressAndItsReleaseUndoOnce)
{
    CWidgetKeyEvent record(nullptr, 1, nullptr, nullptr);
    record.state.enabled = 1;
    // Typed in two calls to give two undo steps. A release that counted as a second undo would
    // then leave an empty text instead of "a".
    EXPECT_TRUE(edit->OnChar("a", &record));
    EXPECT_TRUE(edit->OnChar("b", &record));
    Arrange();
    ASSERT_EQ(TextOf(Texter()), "ab");
    EXPECT_TRUE(edit->OnKey(kKeyZ, kCtrl, 1, &record));
    // The third argument tells a press, 1, from a release, 2. The masked code still matches the
    // undo key, so the state alone has to keep the release from acting.
    EXPECT_FALSE(edit->OnKey(kKeyZ & 0x00ffffff, kCtrl, 2, &record)) << "a release is no key";
    Arrange();
    EXPECT_EQ(TextOf(Texter()), "a") << "one press, one undo";
    // The redo half repeats the check with kKeyY's value and the plain 0x59.
    EXPECT_TRUE(edit->OnKey(0x7f000059, kCtrl, 1, &record));
    EXPECT_FALSE(edit->OnKey(0x59, kCtrl, 2, &record));
    Arrange();
    EXPECT_EQ(TextOf(Texter()), "ab") << "one press, one redo";
}

TEST_F(WidgetTexterEditTest, FocusShowsTheCaretAndAWidthInCharactersMeasuresTheDefaultFont)
{
    edit->OnFocusChanged(true);
    EXPECT_FALSE(edit->GetEditor()->GetCaret().GetSeat()->IsCaretHidden());
    edit->OnFocusChanged(false);
    EXPECT_TRUE(edit->GetEditor()->GetCaret().GetSeat()->IsCaretHidden());
    // No text was set, so the width comes from the character count: 10 * 7 + 2 = 72. The height is
    // still one row.
    edit->SetWidthInChars(false, 10);
    int32_t size[2] = {0, 0};
    EXPECT_TRUE(edit->GetContentSize(&context, &size[0], &size[1]));
    EXPECT_EQ(size[0], 10 * 7 + 2);
    EXPECT_EQ(size[1], 13);
}

// Made with the public control, the edit's editor is the second form, which holds it; a
// clone's editor holds it too and edits a text of its own.
TEST_F(WidgetTexterEditTest, AnEditWithAControlKeepsItInItsEditorAndItsClones)
{
    // The count follows who holds the control: 2 with the edit's editor, 3 with the clone's, and 1
    // once the braces have released both.
    CallRecorder control;
    {
        RefPtr<Edit> held = RefPtr<Edit>::Adopt(new Edit(&control, 1));
        // The editor's form shows only in its dynamic type; an editor of the first form would make
        // this cast null.
        auto* second = dynamic_cast<CBaseEditor2<CLQWidgetTexter, EditorCaret>*>(held->GetEditor());
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(second->GetControl(), &control);
        held->SetText("ab");
        RefPtr<IQXVObject> copy = RefPtr<IQXVObject>::Adopt(held->Clone(1));
        auto* cloned = dynamic_cast<Edit*>(copy.Get());
        ASSERT_NE(cloned, nullptr);
        EXPECT_EQ(control.count, 3) << "the edit's and the clone's editors";
        CWidgetKeyEvent record(nullptr, 1, nullptr, nullptr);
        record.state.enabled = 1;
        // Typing into the clone must leave the original at "ab", which would fail if the two
        // shared a texter.
        EXPECT_TRUE(cloned->OnChar("x", &record));
        EXPECT_EQ(TextOf(*held->GetTexter()), "ab");
        EXPECT_NE(cloned->GetTexter(), held->GetTexter());
    }
    EXPECT_EQ(control.count, 1);
}

// Key codes no key has, with every modifier, and text that is not UTF-8 reach the texter
// through the widget without harm.
TEST_F(WidgetTexterEditTest, BadKeysAndTextsLeaveTheTextSound)
{
    edit->SetText("ab");
    Arrange();
    CWidgetKeyEvent record(nullptr, 1, nullptr, nullptr);
    record.state.enabled = 1;
    // Each code is tried with every flag set, as a press and as a release. The layout runs after
    // each pair, so damage to the rows would surface at the combination named in the trace.
    for (uint32_t code : {0u, 0xFFFFFFFFu, 0x7f000000u, 0x7fFFFFFFu}) {
        for (uint32_t flags : {0u, 0x10u, 0x20u, 0x40u, 0x70u, 0xFFFFFFFFu}) {
            SCOPED_TRACE(std::to_string(code) + " " + std::to_string(flags));
            for (uint32_t state : {1u, 2u})
                (void)edit->OnKey(code, flags, state, &record);
            Arrange();
            EXPECT_EQ(TextOf(Texter()), "ab");
        }
    }
    // Typed bytes are kept as they are, unlike those given to SetText, which repairs them. An
    // empty text is accepted too and adds nothing.
    EXPECT_TRUE(edit->OnChar("\xff\xc3", &record));
    EXPECT_TRUE(edit->OnChar("", &record));
    Arrange();
    std::string text;
    edit->GetText(&text);
    // The literal is split because a and b are hexadecimal digits: written together, they would be
    // read as part of the \xc3 escape.
    EXPECT_EQ(text, "\xff\xc3"
                    "ab")
        << "typed at the caret, which a new text leaves at the start";
    CWidgetKeyEvent disabled(nullptr, 2, nullptr, nullptr);
    disabled.state.enabled = 2;
    EXPECT_FALSE(edit->OnChar("z", &disabled)) << "a disabled edit takes no text";
}

// A static text: the engine splits the prefix out of the text, so the widget's size is the
// laid-out text's without it.
TEST(WidgetTexterStaticTest, AStaticMeasuresItsTextWithoutThePrefixMarks)
{
    RefPtr<TestTop> top = MakeRef<TestTop>();
    RefPtr<Static> label = RefPtr<Static>::Adopt(new Static(0, nullptr, 1));
    top->Adopt(label.Get());
    // Set before the text, so that the mark is already known when the text is split. The widget
    // still answers "&File", while its texter holds the four letters that are measured: 4 * 7 =
    // 28.
    label->SetPrefixCharacter('&');
    label->SetText("&File");
    std::string text;
    label->GetText(&text);
    EXPECT_EQ(text, "&File");
    EXPECT_EQ(TextOf(*label->GetTexter()), "File");
    SpySurface surface;
    ArrangeContext context;
    context.surface = &surface;
    int32_t size[2] = {0, 0};
    EXPECT_TRUE(label->GetContentSize(&context, &size[0], &size[1]));
    EXPECT_EQ(size[0], 28);
    EXPECT_EQ(size[1], 13);
    label->SetText("ab");
    EXPECT_TRUE(label->GetContentSize(&context, &size[0], &size[1]));
    EXPECT_EQ(size[0], 14) << "the old text is gone";

    // Drawn with no visible percent of its own, the fonts keep their size.
    BagPainter painter("static");
    label->SetFirstProvider(&painter);
    WidgetDrawContext drawContext;
    const CGPRect rect(0, 0, 100, 20);
    EXPECT_TRUE(label->OnDrawChildren(&surface, &rect, &drawContext));
    EXPECT_EQ(painter.m_percent, 100);
    // Only axis 1 is given a percentage; the painter is handed 70 rather than the 100 of an unset
    // label.
    label->SetVisiblePercent(1, 70);
    EXPECT_TRUE(label->OnDrawChildren(&surface, &rect, &drawContext));
    EXPECT_EQ(painter.m_percent, 70) << "the one axis set";
    // The painter is a local declared after the label and dies first, so it is detached here. The
    // label then leaves the top and is released before the registry is freed.
    label->SetFirstProvider(nullptr);
    top->Drop(label.Get());
    label = nullptr;
    FreeWidgetRegistry();
}

// A static with margins: measured, it is its text plus the margins, and stays so after its
// passes (a later measure answers the kept size); seated at that size, its text fits inside
// the margins and draws unclipped below the top margin.
TEST(WidgetTexterStaticTest, AStaticWithMarginsKeepsThemAroundItsTextThroughItsPasses)
{
    // Margins run left, top, right, bottom. In the uneven case the text's 14 x 13 becomes 14 + 1 +
    // 2 = 17 by 13 + 4 + 5 = 22.
    struct Case
    {
        const char* name;
        int8_t margins[4];
        int32_t width;
        int32_t height;
    };
    const Case cases[] = {
        {"no margins", {0, 0, 0, 0}, 14, 13},
        {"three all round", {3, 3, 3, 3}, 20, 19},
        {"uneven", {1, 4, 2, 5}, 17, 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<TestTop> top = MakeRef<TestTop>();
        RefPtr<Static> label = RefPtr<Static>::Adopt(new Static(0, nullptr, 1));
        top->Adopt(label.Get());
        label->SetText("ab");
        label->SetMargins(c.margins[0], c.margins[1], c.margins[2], c.margins[3]);
        SpySurface surface;
        ArrangeContext context;
        context.surface = &surface;
        int32_t size[2] = {0, 0};
        label->MeasureSize(&context, &size[0], &size[1]);
        EXPECT_EQ(size[0], c.width);
        EXPECT_EQ(size[1], c.height);

        // The label is seated at exactly the size it asked for, so margins counted twice or left
        // out in a pass would change the second measure.
        context.rect = CGPRect(0, 0, size[0], size[1]);
        label->DoHorzArrange(&context, nullptr);
        label->DoVertArrange(&context, nullptr);
        label->MeasureSize(&context, &size[0], &size[1]);
        EXPECT_EQ(size[0], c.width) << "measured again after the passes";
        EXPECT_EQ(size[1], c.height) << "measured again after the passes";

        BagPainter painter("static");
        label->SetFirstProvider(&painter);
        WidgetDrawContext drawContext;
        const CGPRect rect(0, 0, size[0], size[1]);
        surface.calls.clear();
        EXPECT_TRUE(label->OnDrawChildren(&surface, &rect, &drawContext));
        // A scale of exactly 1 on both axes means the text was not shrunk to fit between the
        // margins.
        EXPECT_EQ(painter.m_scale[0], 1.0);
        EXPECT_EQ(painter.m_scale[1], 1.0);
        // Clipping would mean the text was taken as too large for its room, so no recorded call
        // may have "Clip" in its name.
        for (const std::string& call : surface.calls)
            EXPECT_EQ(call.find("Clip"), std::string::npos) << call;
        label->SetFirstProvider(nullptr);
        top->Drop(label.Get());
        label = nullptr;
        FreeWidgetRegistry();
    }
}

// A text widget measured before it has a surface (a selection set while its row is built,
// before the window's first pass) has nothing to measure against: that size is not kept, so
// the first measure with a surface sizes it, for the static and the edit alike.
TEST(WidgetTexterStaticTest, AMeasureWithoutASurfaceIsNotKept)
{
    RefPtr<TestTop> top = MakeRef<TestTop>();
    RefPtr<Static> label = RefPtr<Static>::Adopt(new Static(0, nullptr, 1));
    RefPtr<Edit> edit = RefPtr<Edit>::Adopt(new Edit(nullptr, 1));
    struct Case
    {
        const char* name;
        IGPWidgetImpl* widget;
    };
    // The table holds plain pointers; the two references above keep the widgets alive until after
    // the loop.
    const Case cases[] = {{"static", label.Get()}, {"edit", edit.Get()}};
    label->SetText("ab");
    edit->SetText("ab");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        top->Adopt(c.widget);
        c.widget->SetMargins(3, 3, 3, 3);
        // A context with no surface set. The measure can count just the margins, 3 + 3 = 6 high.
        ArrangeContext bare;
        int32_t size[2] = {-1, -1};
        c.widget->MeasureSize(&bare, &size[0], &size[1]);
        EXPECT_EQ(size[1], 6) << "only the margins without a surface";

        SpySurface surface;
        ArrangeContext context;
        context.surface = &surface;
        // Had the 6 been kept, it would be answered here too. Instead the text is measured: 14 + 6
        // = 20 by 13 + 6 = 19.
        c.widget->MeasureSize(&context, &size[0], &size[1]);
        EXPECT_EQ(size[0], 20);
        EXPECT_EQ(size[1], 19);
        c.widget->MeasureSize(&bare, &size[0], &size[1]);
        EXPECT_EQ(size[1], 19) << "a size measured with a surface is kept";
        top->Drop(c.widget);
    }
    label = nullptr;
    edit = nullptr;
    FreeWidgetRegistry();
}

// The engine's settings reached through the text widget: the row limit cuts a multi-line
// text's measured height; the line-end marks and the option nibble go to the engine.
TEST(WidgetTexterStaticTest, TheEnginesSettingsAreReachedThroughTheWidget)
{
    RefPtr<TestTop> top = MakeRef<TestTop>();
    RefPtr<Static> label = RefPtr<Static>::Adopt(new Static(0, nullptr, 1));
    top->Adopt(label.Get());
    label->SetSingleLine(false);
    label->SetText("ab\ncd\nef");
    SpySurface surface;
    ArrangeContext context;
    context.surface = &surface;
    // A width of -1 means the case does not check it; the heights are whole rows of 13, so 39 is
    // three rows and 26 is two.
    struct Case
    {
        const char* name;
        int32_t rows;
        bool ellipsis;
        bool marks;
        int32_t width;
        int32_t height;
    };
    const Case cases[] = {
        {"no limit", 0, false, false, 14, 39},
        {"two rows", 2, true, false, -1, 26},
        {"line-end marks", 0, false, true, -1, 39},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        label->SetMaxRows(c.rows, c.ellipsis);
        label->SetShowReturnMarks(c.marks);
        // Starts as the opposite of the expected value, so the check fails unless GetMaxRows
        // writes it.
        bool ellipsis = !c.ellipsis;
        EXPECT_EQ(label->GetMaxRows(&ellipsis), c.rows);
        EXPECT_EQ(ellipsis, c.ellipsis);
        EXPECT_EQ(label->GetShowReturnMarks(), c.marks);
        // The marks are read twice, from the widget and from the engine's option bit, to show that
        // the setting got through to the texter.
        EXPECT_EQ((label->GetTexter()->GetOptions() & CExTexter::kOptionReturnMarks) != 0, c.marks);
        // The cases share one label, so it is told of the change before it is measured under the
        // new settings.
        label->OnSizeChanged(true);
        int32_t size[2] = {0, 0};
        EXPECT_TRUE(label->GetContentSize(&context, &size[0], &size[1]));
        if (c.width >= 0) {
            EXPECT_EQ(size[0], c.width);
        }
        EXPECT_EQ(size[1], c.height);
    }
    // The order matters: 0 after 6 shows that old bits are cleared, and 15 fills all four. The
    // masked options equal the value unshifted, so the nibble is the lowest four bits.
    for (int32_t nibble : {6, 0, 15}) {
        label->SetOptionNibble(nibble, false);
        EXPECT_EQ(label->GetOptionNibble(false), nibble);
        EXPECT_EQ(label->GetTexter()->GetOptions() & CExTexter::kOptionNibble, nibble);
    }
    top->Drop(label.Get());
    label = nullptr;
    FreeWidgetRegistry();
}

// A painter preparing a text widget through its font (the calendar's colours its day
// numbers so) colours the text the widget draws.
TEST(WidgetTexterStaticTest, AColourSetThroughTheFontIsDrawn)
{
    RefPtr<TestTop> top = MakeRef<TestTop>();
    RefPtr<Static> label = RefPtr<Static>::Adopt(new Static(0, nullptr, 1));
    top->Adopt(label.Get());
    label->SetText("12");
    ASSERT_NE(label->GetFont(), nullptr);
    // The widget's font and the texter's default font are one object, which is why a colour set on
    // the first reaches the drawn text.
    EXPECT_EQ(label->GetFont(), label->GetTexter()->GetDefaultFont());
    label->GetFont()->SetTextColor(0xFF0000FA);
    SpySurface surface;
    ArrangeContext context;
    context.surface = &surface;
    int32_t size[2] = {0, 0};
    EXPECT_TRUE(label->GetContentSize(&context, &size[0], &size[1]));
    BagPainter painter("static");
    label->SetFirstProvider(&painter);
    WidgetDrawContext drawContext;
    const CGPRect rect(0, 0, 100, 20);
    EXPECT_TRUE(label->OnDrawChildren(&surface, &rect, &drawContext));
    // Without this check the loop below would pass even if no text had been drawn.
    ASSERT_FALSE(surface.textColors.empty());
    for (uint32_t colour : surface.textColors)
        EXPECT_EQ(colour, 0xFF0000FAu);
    label->SetFirstProvider(nullptr);
    top->Drop(label.Get());
    label = nullptr;
    FreeWidgetRegistry();
}

} // namespace widget_texter_test

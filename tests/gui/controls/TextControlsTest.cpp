/*
 * Drives the static and edit text controls through their interfaces, property names and call
 * tables, then checks the outcome in the toolkit widgets behind them. The helpers cross from
 * control to widget: a static's widget holds the text itself, while an edit's widget is a mouse
 * behaviour that wraps the real edit, so edit checks take one step more. From there the tests read
 * the texter's elements, the style sheet, the reference counts and the arrangement requests. Where
 * drawing or arranging matters, the control has to be seated in the window before the root is
 * arranged and drawn.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BD/IBDValue.h"
#include "GP/IGPEnableFontStyle.h"
#include "GP/IGPStyleFactory.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQuiBackground.h"
#include "QUI/IQuiEdit.h"
#include "QUI/IQuiFlash.h"
#include "QUI/IQuiStatic.h"
#include "common/graphics/CGPFont.h"
#include "common/object/MakeRef.h"
#include "common/values/CLQValue.h"
#include "gui/controls/support/ControlKit.h"
#include "gui/controls/support/SavedForm.h"
#include "gui/controls/text/CQuiEdit.h"
#include "gui/controls/text/CQuiStatic.h"
#include "gui/painting/support/SpySurface.h"
#include "gui/richtext/elements/MarkElements.h"
#include "gui/richtext/elements/WordElements.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/object/ToolkitObject.h"
#include "gui/widgets/core/CWidgetKeyEvent.h"
#include "gui/widgets/words/CBaseEditor2.h"

namespace {

// Gives null for a control whose widget is of another kind; TextSheetOf relies on that to go on
// and try the edit.
CLQStaticText* TextStaticOf(IQuiControl* control)
{
    return dynamic_cast<CLQStaticText*>(WidgetFromControl(control));
}

CLQEditTextMouser* TextMouserOf(IQuiControl* control)
{
    return dynamic_cast<CLQEditTextMouser*>(WidgetFromControl(control));
}

// Takes two steps, from control to mouse behaviour and from there to the edit it wraps. Null comes
// back if either one is of another type.
CLQEditText* TextEditOf(IQuiControl* control)
{
    CLQEditTextMouser* mouser = TextMouserOf(control);
    return mouser != nullptr ? dynamic_cast<CLQEditText*>(mouser->GetEdit()) : nullptr;
}

// The text the widget's engine holds, prefix marks taken out.
std::string TextEngineText(IGPWidgetImpl* widget)
{
    // Stays empty when the widget is null or neither kind, since a dynamic_cast of null is null
    // and both branches are passed over.
    std::string text;
    if (auto* shown = dynamic_cast<CLQStaticText*>(widget))
        shown->GetTexter()->GetTextOf(&text);
    else if (auto* edit = dynamic_cast<CLQEditText*>(widget))
        edit->GetTexter()->GetTextOf(&text);
    return text;
}

// The static's text elements: each word's bytes, "<prefix>" for a prefix element.
std::vector<std::string> StaticElements(IQuiControl* control)
{
    // A control that is no static gives an empty list, which fails against any row that expects
    // elements.
    std::vector<std::string> pieces;
    CLQStaticText* shown = TextStaticOf(control);
    if (shown == nullptr)
        return pieces;
    CLQWidgetTexter* texter = shown->GetTexter();
    // The walk starts after the first row header and stops at the terminator, so neither of these
    // two shows up in the list.
    for (CSGPEntity* at = texter->GetFirstRowHeader()->GetNext(); at != texter->GetTerminator();
         at = at->GetNext()) {
        // An element that is neither word nor prefix is listed by its kind number, so an
        // unexpected one appears in the failed comparison instead of being dropped.
        if (auto* word = dynamic_cast<CExTextWord*>(at))
            pieces.emplace_back(word->GetBytes());
        else if (dynamic_cast<CExTextWordPrefix*>(at) != nullptr)
            pieces.emplace_back("<prefix>");
        else
            pieces.emplace_back("kind " + std::to_string(at->GetKind()));
    }
    return pieces;
}

// Asks the widget for its text, where TextEngineText asks the texter inside it.
std::string StaticKeptText(IQuiControl* control)
{
    std::string text;
    if (CLQStaticText* shown = TextStaticOf(control))
        shown->GetText(&text);
    return text;
}

class TextControlsTest : public ControlKitTest
{
};

// The text widget's own style sheet, which the control's font style goes to.
CGPStyleSheet* TextSheetOf(IQuiControl* control)
{
    // The sheet belongs to the widget, so the pointer is good only while the control's widget
    // lives.
    if (CLQStaticText* shown = TextStaticOf(control))
        return &shown->GetStyleSheet();
    CLQEditText* edit = TextEditOf(control);
    return edit != nullptr ? &edit->GetStyleSheet() : nullptr;
}

// Both kinds keep the font style in their text widget's sheet and draw the text in the
// variant of the state they are drawn in; the font the text keeps is left as it was, and
// with the style cleared the text shows that font again.
TEST_F(TextControlsTest, BothKindsDrawInTheVariantOfTheirFontStyle)
{
    IGPStyleFactory* factory = GetToolkitObject()->GetStyleFactory();
    ASSERT_NE(factory, nullptr);
    // Adopt takes over the reference that the factory's creation gave, so this test holds exactly
    // one, which the count at the end depends on.
    RefPtr<IGPEnableFontStyle> style = RefPtr<IGPEnableFontStyle>::Adopt(factory->CreateEnableFontStyle());
    // Fonts 1 and 3 get different colours so the drawn colour tells which one was picked: mark 0
    // must draw with font 1, 0xff102030, and mark 3 with font 3, 0xff999999.
    style->GetFont(1)->SetTextColor(0xff102030);
    style->GetFont(3)->SetTextColor(0xff999999);
    const CGPRect window{0, 0, 300, 200};
    const struct
    {
        const char* kind;
        uint8_t mark; // the seat's enable mark; 3 disabled
        bool styled;
        uint32_t color;
    } rows[] = {
        {"static", 0, true, 0xff102030}, {"static", 3, true, 0xff999999}, {"static", 3, false, 0xff445566},
        {"edit", 0, true, 0xff102030},   {"edit", 3, true, 0xff999999},   {"edit", 3, false, 0xff445566},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.kind << " mark " << int{row.mark} << " styled " << row.styled);
        RefPtr<IQuiControl> control = MakeKitControl(row.kind, "t");
        auto* text = dynamic_cast<IQuiTextBase*>(control.Get());
        ASSERT_NE(text, nullptr);
        // A third colour, unlike both of the style's, so a text drawn in its own font can be told
        // from one drawn in a variant.
        text->GetFont()->SetTextColor(0xff445566);
        EXPECT_EQ(text->SetText("abc"), 0);
        EXPECT_EQ(text->SetFontStyle(style.Get()), 0);
        // The style is set first and then cleared, so this row tests the clearing and not a
        // control that never had a style.
        if (!row.styled) {
            EXPECT_EQ(text->SetFontStyle(nullptr), 0);
        }
        EXPECT_EQ(TextSheetOf(control.Get())->GetFontStyle(), row.styled ? style.Get() : nullptr);
        Seat(control.Get(), CGPRect{10, 10, 110, 40})->SetMark(row.mark);
        SpySurface surface;
        root->Arrange(&surface, &window);
        root->Draw(&surface, &window);
        // Compares the whole list, so a text drawn twice or not at all fails as well as one in the
        // wrong colour.
        EXPECT_EQ(surface.textColors, std::vector<uint32_t>{row.color});
        EXPECT_EQ(text->GetFont()->GetTextColor(), 0xff445566u) << "the text's own font is kept";
        // Takes this row's control out of the window before the next is seated at the same place.
        // Otherwise the next drawing would record this one's colour too, and its sheet would still
        // hold the style when the references are counted.
        top->RemoveAllChildren(false);
    }
    EXPECT_EQ(KitCountOf(style.Get()), 1) << "the sheets let the style go with their widgets";
}

TEST_F(TextControlsTest, BothKindsAreMadeByKindAndCreatorNameWithANullList)
{
    // Each row ties a kind name to the creator name for the same control and to the check for the
    // interface it must answer.
    const KitKindRow kinds[] = {
        {"static", "CreateStatic", KitAnswers<IQuiStatic>},
        {"edit", "CreateEdit", KitAnswers<IQuiEdit>},
    };
    ExpectKindsMadeWithANullList(kinds);
}

TEST_F(TextControlsTest, TheStaticShowsLabelByDefaultAndItsTableSetsTextAndLines)
{
    RefPtr<IQuiControl> control = MakeKitControlByCreator("CreateStatic", "s");
    auto* shown = KitAs<IQuiStatic>(control);
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(TextStaticOf(control.Get()), nullptr) << "the widget is the static widget";
    shown->SetDefaultContent();
    EXPECT_EQ(StaticKeptText(control.Get()), "Label");

    // The expected field is the first character of the status string that KitCall returns, and
    // textAfter is the text the static must hold once the call is over.
    struct Row
    {
        const char* name;
        std::vector<RefPtr<IBDValue>> values;
        const char* expected;
        const char* textAfter;
    };
    // The rows run in order on one control. The first sets "one", and each refused call after it
    // must leave "one" standing. The status begins with 0 for a call carried out, 1 for a wrong
    // number of arguments, here two or none, and 2 for an argument of the wrong kind.
    const Row methods[] = {
        {"SetText", {KitText("one")}, "0", "one"},
        {"SetText", {KitText("a"), KitText("b")}, "1", "one"},
        {"SetText", {KitInt(5)}, "2", "one"},
        {"SetText", {}, "1", "one"},
    };
    for (const Row& row : methods) {
        SCOPED_TRACE(std::string(row.name) + " expecting " + row.expected);
        const std::string status = KitCall(control.Get(), row.name, KitArguments(row.values).Get());
        EXPECT_EQ(status.substr(0, 1), row.expected);
        EXPECT_EQ(StaticKeptText(control.Get()), row.textAfter);
    }

    EXPECT_EQ(KitSetProperty(control.Get(), "text", KitFlaggedText("7").Get()), kCallDone)
        << "a flagged value, as forms give them";
    EXPECT_EQ(StaticKeptText(control.Get()), "7");
    // A plain integer is refused even though the text just set was "7": the property takes a text
    // and does not turn a number into one.
    EXPECT_EQ(KitSetProperty(control.Get(), "text", KitInt(7).Get()), kCallBadArgumentKind);

    // The flag is turned on by a method call and off by a property, so each route has a real
    // change to show. The text "1" is then refused and must not turn it on again.
    EXPECT_EQ(KitCall(control.Get(), "SetMultiLine", KitArguments({KitInt(1)}).Get()).substr(0, 1), "0");
    EXPECT_TRUE(shown->IsMultiLine());
    EXPECT_EQ(KitSetProperty(control.Get(), "multi_line", KitInt(0).Get()), kCallDone);
    EXPECT_FALSE(shown->IsMultiLine());
    EXPECT_EQ(KitCall(control.Get(), "SetMultiLine", KitArguments({KitText("1")}).Get()).substr(0, 1), "2");
    EXPECT_FALSE(shown->IsMultiLine());
    EXPECT_EQ(KitCall(control.Get(), "SetID", KitArguments({KitInt(12)}).Get()).substr(0, 1), "0")
        << "other names reach the shared table";
    EXPECT_EQ(control->GetID(), 12);
}

// The prefix character is split out as a prefix element, which the texter draws as the
// underline of the letter after it; the plain text form leaves the prefixes out.
TEST_F(TextControlsTest, ThePrefixCharacterIsSplitOutAsAPrefixElementAndTheHighlightIsSet)
{
    struct Row
    {
        uint8_t prefix;
        const char* text;
        std::vector<std::string> elements;
        const char* plain;
    };
    // Each character becomes a word element of its own. A doubled prefix is no escape: "a&&b"
    // gives two prefix elements between a and b, and the plain text is "ab". With prefix 0 nothing
    // is split out and the ampersand stays an ordinary word. In the last row the lone byte FF
    // becomes the three bytes EF BF BD, the UTF-8 replacement character.
    const Row rows[] = {
        {'&', "&File", {"<prefix>", "F", "i", "l", "e"}, "File"},
        {'&', "a&&b", {"a", "<prefix>", "<prefix>", "b"}, "ab"},
        {0, "&File", {"&", "F", "i", "l", "e"}, "&File"},
        // Repaired before it is split; a byte above 126 is no prefix character.
        {0xFF, "x\xFFy", {"x", "\xEF\xBF\xBD", "y"}, "x\xEF\xBF\xBDy"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        // The prefix is given as a creator argument, so each row needs a new control.
        RefPtr<IQuiControl> control = MakeKitControlByCreator("CreateStatic", "s", {KitByte(row.prefix)});
        auto* shown = KitAs<IQuiStatic>(control);
        ASSERT_NE(shown, nullptr);
        shown->SetText(row.text);
        EXPECT_EQ(StaticElements(control.Get()), row.elements);
        EXPECT_EQ(TextEngineText(TextStaticOf(control.Get())), row.plain);
    }

    // The highlight goes to the static widget's texter, as its highlight element, which the
    // control reads back; the kit's static has painters, its own a static painter.
    RefPtr<IQuiControl> control = MakeKitControl("static", "s");
    auto* shown = KitAs<IQuiStatic>(control);
    ASSERT_NE(shown, nullptr);
    shown->SetText("lit");
    EXPECT_EQ(shown->GetHighlight(), 16842753u) << "no highlight element yet";
    shown->SetHighlightColor(0x00FF0102);
    EXPECT_EQ(shown->GetHighlight(), 0x00FF0102u);
    CLQStaticText* widget = TextStaticOf(control.Get());
    ASSERT_NE(widget, nullptr);
    // Looks the element up in the texter itself, so the colour is checked where it is stored and
    // not only through the control's own getter.
    auto* highlight =
        dynamic_cast<CExTextHighlight*>(widget->GetTexter()->FindElementOfKind(kExKindHighlight));
    ASSERT_NE(highlight, nullptr);
    EXPECT_EQ(highlight->GetSetting(), 0x00FF0102u);
    EXPECT_EQ(TextEngineText(widget), "lit") << "the element is no text";
    EXPECT_NE(shown->GetPainterManager(), nullptr);
    EXPECT_NE(shown->GetStaticPainter(), nullptr);
}

TEST_F(TextControlsTest, TheEditIsMadeInsideItsMouseBehaviourWhichHoldsItAlone)
{
    RefPtr<IQuiControl> control = MakeKitControl("edit", "e");
    CLQEditTextMouser* mouser = TextMouserOf(control.Get());
    ASSERT_NE(mouser, nullptr) << "the control's widget is the mouse behaviour";
    CLQEditText* edit = TextEditOf(control.Get());
    ASSERT_NE(edit, nullptr);
    // A count of one also shows that the control keeps no reference of its own to the inner edit
    // and reaches it through the behaviour.
    EXPECT_EQ(KitCountOf(edit), 1) << "the behaviour holds the only reference";
    EXPECT_TRUE(edit->GetTexter()->IsSingleLine());

    auto parsing = MakeRef<CLQValue>(CLQValue::Flag::Clear, kValueInt);
    {
        // The inner block releases this control before the value goes. The argument list is a
        // temporary, gone at the end of this statement, so the count of two below is this test's
        // reference plus the editor's.
        RefPtr<IQuiControl> parsed =
            MakeKitControl("edit", "p", KitArguments({KitObject(parsing.Get())}).Get());
        ASSERT_NE(TextEditOf(parsed.Get()), nullptr);
        auto* editor =
            dynamic_cast<CBaseEditor2<CLQWidgetTexter, EditorCaret>*>(TextEditOf(parsed.Get())->GetEditor());
        ASSERT_NE(editor, nullptr) << "the editor that parses";
        EXPECT_EQ(editor->GetControl(), parsing.Get());
        EXPECT_EQ(KitCountOf(parsing.Get()), 2) << "held once by the editor";
    }
    // Released with the edit: LeakSanitizer sees the value kept otherwise.
}

TEST_F(TextControlsTest, AReadOnlyEditIgnoresTypingAndTheMultiLineOptionNeedsAMultiLineEngine)
{
    RefPtr<IQuiControl> control = MakeKitControl("edit", "e");
    auto* edit = KitAs<IQuiEdit>(control);
    ASSERT_NE(edit, nullptr);
    CLQEditText* widget = TextEditOf(control.Get());
    // One record serves both typing calls, so the read-only state is the only thing that differs
    // between the accepted one and the refused one.
    CWidgetKeyEvent record(nullptr, 1, nullptr, nullptr);
    record.state.enabled = 1;

    EXPECT_TRUE(widget->OnChar("ab", &record));
    EXPECT_EQ(TextEngineText(widget), "ab");
    edit->SetReadOnly(true);
    EXPECT_TRUE(edit->IsReadOnly());
    // The return value matters too: a refused character is answered with false, not silently
    // swallowed with true.
    EXPECT_FALSE(widget->OnChar("c", &record));
    EXPECT_EQ(TextEngineText(widget), "ab") << "typed characters change nothing";
    edit->SetReadOnly(false);
    EXPECT_FALSE(edit->IsReadOnly());

    edit->SetMultiLineOption(true);
    EXPECT_FALSE(edit->GetMultiLineOption()) << "a single-line edit";
    // SetMultiLineOption is not called again here. Making the edit multi-line is enough for the
    // option to read true.
    edit->SetMultiLine(true);
    EXPECT_TRUE(edit->GetMultiLineOption());
    edit->SetMultiLineOption(false);
    EXPECT_FALSE(edit->GetMultiLineOption());

    RefPtr<IBDValue> value = KitText("typed");
    control->SetValue(value.Get());
    EXPECT_EQ(TextEngineText(widget), "typed") << "the value is the edit's text, not the behaviour's";
    // Starts out empty, so "typed" can only have come from GetValue.
    RefPtr<IBDValue> read = KitText("");
    control->GetValue(read.Get());
    EXPECT_STREQ(read->GetString(), "typed");

    edit->SetUserFlag(true);
    EXPECT_TRUE(edit->GetUserFlag());
}

// Each getter is called twice and must return the same pointer, so one that built a new control on
// every call would fail.
TEST_F(TextControlsTest, TheCaretControlsAreMadeOnceAndNamed)
{
    RefPtr<IQuiControl> control = MakeKitControl("edit", "e");
    auto* edit = KitAs<IQuiEdit>(control);
    ASSERT_NE(edit, nullptr);
    IQuiControl* cursor = edit->GetCursorControl();
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(edit->GetCursorControl(), cursor) << "found again as the widget's control";
    EXPECT_TRUE(KitAnswers<IQuiFlash>(cursor));
    EXPECT_STREQ(cursor->GetName(), "cursor");
    EXPECT_EQ(edit->GetCursorContent(), cursor) << "the flash is the seated widget";

    IQuiControl* back = edit->GetCursorBackControl();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(edit->GetCursorBackControl(), back);
    EXPECT_TRUE(KitAnswers<IQuiBackground>(back));
    EXPECT_STREQ(back->GetName(), "cursor.bk");
    // Both go with the edit; LeakSanitizer sees any left behind.
}

TEST_F(TextControlsTest, AnEditOverAnExistingBehaviourMakesNothingAndSetsItsMouseBits)
{
    // The new edit's first reference passes to the behaviour built around it; the test deletes
    // nothing and uses the raw pointer only while the behaviour lives.
    auto* edit = new CLQEditText(nullptr, 0);
    auto mouser = RefPtr<CLQEditTextMouser>::Adopt(new CLQEditTextMouser(edit, 1));
    IQuiEdit* fronted = CQuiEdit::Front(mouser.Get());
    ASSERT_NE(fronted, nullptr);
    EXPECT_EQ(WidgetFromControl(fronted), mouser.Get()) << "the given one is the widget";
    EXPECT_EQ(CQuiEdit::Front(mouser.Get()), fronted) << "its control is found again";
    EXPECT_EQ(KitCountOf(edit), 1) << "no new widget";
    EXPECT_FALSE(fronted->GetUserFlag());

    // Pairs a setter and getter with the bit they must move in the behaviour's mouse options.
    struct Row
    {
        const char* what;
        void (IQuiEdit::*set)(bool);
        bool (IQuiEdit::*get)();
        uint8_t bit;
    };
    const Row rows[] = {
        {"pass input", &IQuiEdit::SetPassInput, &IQuiEdit::GetPassInput, 0x40},
        {"share mouse", &IQuiEdit::SetShareMouse, &IQuiEdit::GetShareMouse, 0x20},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Both results are compared with the options as they were before, so a setter that touches
        // a neighbouring bit fails. For pass input the byte must become before | 0x40, then before
        // with only 0x40 taken out.
        const uint8_t before = mouser->GetMouseOptions();
        (fronted->*row.set)(true);
        EXPECT_TRUE((fronted->*row.get)());
        EXPECT_EQ(mouser->GetMouseOptions(), before | row.bit);
        (fronted->*row.set)(false);
        EXPECT_FALSE((fronted->*row.get)());
        EXPECT_EQ(mouser->GetMouseOptions(), before & ~row.bit);
    }
    // A null behaviour gives a null control, and nothing is made for it.
    EXPECT_EQ(CQuiEdit::Front(nullptr), nullptr);
}

TEST_F(TextControlsTest, BadInputChangesNothingAndCrashesNothing)
{
    RefPtr<IQuiControl> control = MakeKitControl("edit", "e");
    auto* edit = KitAs<IQuiEdit>(control);
    ASSERT_NE(edit, nullptr);
    // These calls on the edit only have to return; no state is compared afterwards. They cover a
    // null text, 1048576 characters, a lead byte C3 with no continuation byte, null objects,
    // extreme heights and every option bit at once.
    edit->SetText(nullptr);
    edit->SetText(std::string(1 << 20, 'x').c_str());
    edit->SetText("bad \xC3 utf-8");
    edit->SetCursorContent(nullptr);
    edit->SetCursorHeight(255, -1);
    edit->SetCursorHeight(0, 0x7FFFFFFF);
    edit->AddScroller(true, nullptr);
    edit->RemoveScroller(false, nullptr);
    edit->AddEditorOptions(0xFFFFFFFFu);
    edit->RemoveEditorOptions(0xFFFFFFFFu);

    RefPtr<IQuiControl> label = MakeKitControl("static", "s");
    auto* shown = KitAs<IQuiStatic>(label);
    ASSERT_NE(shown, nullptr);
    // Null counts as an empty text here.
    shown->SetText(nullptr);
    EXPECT_EQ(StaticKeptText(label.Get()), "");
    const std::string big(1 << 20, 'y');
    shown->SetText(big.c_str());
    // The long text must be kept whole, all 1048576 bytes of it.
    EXPECT_EQ(StaticKeptText(label.Get()).size(), big.size());
    // A null argument list is answered like an empty one, as a wrong count, while a null property
    // value is answered as a wrong kind.
    EXPECT_EQ(KitCall(label.Get(), "SetText", nullptr).substr(0, 1), "1");
    EXPECT_EQ(KitSetProperty(label.Get(), "text", nullptr), kCallBadArgumentKind);
}

std::string EditTextOf(IQuiControl* control)
{
    return TextEngineText(TextEditOf(control));
}

// The edit's text and read-only state set by name are saved and read back; a form without
// them reads back an empty edit that takes typing.
TEST_F(TextControlsTest, TheEditsTextAndReadOnlyStateAreSavedAndReadBack)
{
    // Each case gives a label, the control kind, the properties to set by name and the check to
    // run on a control. The second text has a tab and quote marks because the saved form must
    // bring such characters back unchanged.
    const SavedValueCase cases[] = {
        {"text and read-only",
         "edit",
         {{"text", "Saved text"}, {"read_only", "1"}},
         [](IQuiControl* c) {
             EXPECT_EQ(EditTextOf(c), "Saved text");
             EXPECT_TRUE(KitAs<IQuiEdit>(c)->IsReadOnly());
         }},
        {"text of any bytes",
         "edit",
         {{"text", "tab\there, quote \" and 7"}},
         [](IQuiControl* c) { EXPECT_EQ(EditTextOf(c), "tab\there, quote \" and 7"); }},
    };
    for (const SavedValueCase& c : cases)
        ExpectSavedAndReadBack(c);
    // Shows that the text and the read-only state checked above come from the saved properties and
    // are not what an edit starts with.
    ExpectFreshReadsBackFresh("edit", [](IQuiControl* c) {
        EXPECT_EQ(EditTextOf(c), "");
        EXPECT_FALSE(KitAs<IQuiEdit>(c)->IsReadOnly());
    });
}

// A property set by name shows at once: a control in a window asks for its arrangement when
// the set is taken, as a word box's new text may need another size. A name the control does
// not know asks nothing.
TEST_F(TextControlsTest, APropertySetByNameInAWindowAsksForArrangementAtOnce)
{
    RefPtr<IQuiControl> wordbox = MakeKitControl("wordbox", "w");
    Seat(wordbox.Get(), CGPRect(0, 0, 200, 40));
    // Drawing once serves the request that seating may have raised; without it the checks below
    // could not tell a new request from an old one.
    Redraw();
    IGPWidgetImpl* widget = WidgetFromControl(wordbox.Get());
    ASSERT_FALSE(root->IsRequestPending(widget, kRequestArrange));
    struct Case
    {
        const char* name;
        const char* property;
        bool asks;
    };
    const Case kCases[] = {
        {"a name it does not know", "no_such_property", false},
        {"its text", "text", true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        wordbox->SetPropertyText(c.property, "several words");
        EXPECT_EQ(root->IsRequestPending(widget, kRequestArrange), c.asks);
        // Clears the request before the next case, which would otherwise find it still pending and
        // pass or fail for the wrong reason.
        Redraw();
    }
    // Set with a value rather than a text, the same.
    RefPtr<IBDValue> text = RefPtr<IBDValue>::Adopt(new CLQValue("other words", CLQValue::Flag::Set));
    // The text differs from the one set in the loop, so this set is a change again.
    EXPECT_EQ(wordbox->SetProperty("text", text.Get(), 0, 0), kCallDone);
    EXPECT_TRUE(root->IsRequestPending(widget, kRequestArrange));
    Redraw();
    EXPECT_FALSE(root->IsRequestPending(widget, kRequestArrange));
}

} // namespace

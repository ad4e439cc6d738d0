/*
 * Drives the rich edit and rich static controls through their public interfaces and checks the
 * result in the text engine behind them. The helper functions go from a control to its widget and
 * on to its text engine, then flatten the engine's element list into strings the tests can
 * compare. The fixture keeps one seated rich edit and one key record, and its typing and key
 * helpers work on that control, so a test seats the edit before it uses them. Several tests use
 * undo as a probe: what one Ctrl+Z takes back shows which calls entered the history. The last
 * tests cover the caret seat, linked scrollers, the brush drawing object and bad input.
 */
#include <climits>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BD/IBDValue.h"
#include "GP/IGPPainterManager.h"
#include "GP/IGPPainterStatic.h"
#include "QUI/IQuiBackground.h"
#include "QUI/IQuiControlEvent.h"
#include "QUI/IQuiEdit.h"
#include "QUI/IQuiFlash.h"
#include "QUI/IQuiRichEdit.h"
#include "QUI/IQuiRichStatic.h"
#include "QUI/IQuiScroller.h"
#include "common/object/MakeRef.h"
#include "common/text/CLQString.h"
#include "common/values/CLQValue.h"
#include "gui/controls/richtext/CBrushDrawingControl.h"
#include "gui/controls/richtext/CQuiRichEdit.h"
#include "gui/controls/richtext/CQuiRichStatic.h"
#include "gui/controls/support/ControlKit.h"
#include "gui/controls/text/CQuiEdit.h"
#include "gui/layouts/scrolling/CLMMoveScroller.h"
#include "gui/richtext/blocks/CExTextBlock.h"
#include "gui/richtext/document/CExTexter.h"
#include "gui/richtext/elements/CExTextElement.h"
#include "gui/richtext/elements/FontElements.h"
#include "gui/richtext/elements/WordElements.h"
#include "gui/richtext/setters/IGPTextParaSeter.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/widgets/core/CWidgetKeyEvent.h"
#include "gui/widgets/seats/CWidgetSeatCursor.h"

namespace rich_text_controls_test {

// The low byte is the Windows virtual-key code, such as 0x25 for Left and 0x5a for Z, under a
// common 0x7f prefix. Modifiers are not part of the code; they travel in the separate flags
// argument of OnKey.
constexpr uint32_t kKeyLeft = 0x7f000025;
constexpr uint32_t kKeyEnd = 0x7f000023;
constexpr uint32_t kKeyZ = 0x7f00005a;
constexpr uint32_t kKeyY = 0x7f000059;
constexpr uint32_t kKeyBackspace = 0x7f000008;
constexpr uint32_t kShift = 0x20;
constexpr uint32_t kCtrl = 0x40;

// Goes through the mouse behaviour, because that is the control's widget and the edit sits inside
// it. The answer is null for a control of another kind, such as a rich static; the fixture's
// helpers use it unchecked and so need a rich edit.
CLQRichEditText* RichEditOf(IQuiControl* control)
{
    auto* mouser = dynamic_cast<CLQRichEditMouser*>(WidgetFromControl(control));
    return mouser != nullptr ? dynamic_cast<CLQRichEditText*>(mouser->GetEdit()) : nullptr;
}

// Tries the edit path first and then the static one, so tests that loop over both kinds need no
// branch of their own. A control of neither kind gives null.
CExTexter* RichTexterOf(IQuiControl* control)
{
    if (CLQRichEditText* edit = RichEditOf(control))
        return edit->GetTexter();
    auto* shown = dynamic_cast<CLQRichStaticText*>(WidgetFromControl(control));
    return shown != nullptr ? shown->GetTexter() : nullptr;
}

// A null engine, a null answer and an empty text all come back as "", so this result cannot tell
// them apart. The characters are copied into the returned string before the local CLQString goes
// away.
std::string RichPlainText(CExTexter* texter)
{
    CLQString text;
    const char* gathered = texter != nullptr ? texter->GetTextOf(text) : nullptr;
    return gathered != nullptr ? gathered : "";
}

// The element list as text: words as they stand, a font attribute as "[kind", its end as
// "]"; other elements leave no mark.
std::string RichMarkup(CExTexter* texter)
{
    // The list is a ring closed by the terminator: the walk starts just after it and stops on
    // meeting it again, so an empty list gives "". The kind number is written straight against the
    // text it covers, so bold, kind 6, around "two" reads "[6two]". The engine must not be null
    // here.
    std::string markup;
    for (CSGPEntity* e = texter->GetTerminator()->GetNext(); !texter->IsTerminator(e); e = e->GetNext()) {
        if (dynamic_cast<CExFontEnd*>(e) != nullptr)
            markup += "]";
        else if (e->GetKind() >= kExKindFontFace && e->GetKind() <= kExKindFontParsing)
            markup += "[" + std::to_string(e->GetKind());
        else if (auto* word = dynamic_cast<CExTextWordBase*>(e))
            markup += word->GetGlyphText();
    }
    return markup;
}

// Owns the control and the key record shared by the helpers below. EditKey, SelectLast and Texter
// reach the edit through m_control without a null check, so SeatedRichEdit has to succeed first.
class RichTextControlsTest : public ControlKitTest
{
protected:
    // A rich edit seated and arranged, holding the text, with the caret at its end.
    IQuiRichEdit* SeatedRichEdit(const char* text)
    {
        // Replaces the control of an earlier call, which lets a loop start each row with a fresh
        // text and history. The returned pointer is borrowed and is good only while m_control
        // holds the same control.
        m_control = MakeKitControl("rich_edit", "r");
        auto* rich = KitAs<IQuiRichEdit>(m_control);
        if (rich == nullptr)
            return nullptr;
        Seat(m_control.Get(), CGPRect(0, 0, 300, 120));
        Redraw();
        m_record.state.enabled = 1;
        // The text is typed in one OnChar call and not set as a value, so it enters the undo
        // history as a single step that one Ctrl+Z takes back whole. A null text types nothing and
        // leaves the edit empty.
        if (text != nullptr)
            (void)RichEditOf(m_control.Get())->OnChar(text, &m_record);
        Redraw();
        return rich;
    }
    bool EditKey(uint32_t code, uint32_t flags)
    {
        // The answer tells whether the key did anything: a redo with nothing left to redo gives
        // false.
        return RichEditOf(m_control.Get())->OnKey(code, flags, 1, &m_record);
    }
    // Selects the last count characters with Shift+Left.
    void SelectLast(int count)
    {
        // Each press extends the selection by one character leftwards from the caret, so the caret
        // must stand at the end of the text. ASSERT_TRUE leaves only this helper when it fails;
        // the calling test records the failure and runs on.
        for (int i = 0; i < count; ++i)
            ASSERT_TRUE(EditKey(kKeyLeft, kShift));
    }
    CExTexter* Texter() { return RichEditOf(m_control.Get())->GetTexter(); }

    RefPtr<IQuiControl> m_control;
    CWidgetKeyEvent m_record{nullptr, 1, nullptr, nullptr};
};

TEST_F(RichTextControlsTest, BothKindsAreMadeByKindAndCreatorNameWithANullList)
{
    // Each row pairs a kind with its creator name and the check that the made control answers the
    // right interface.
    const KitKindRow kinds[] = {
        {"rich_edit", "CreateRichEdit", KitAnswers<IQuiRichEdit>},
        {"rich_static", "CreateRichStatic", KitAnswers<IQuiRichStatic>},
    };
    ExpectKindsMadeWithANullList(kinds);
}

TEST_F(RichTextControlsTest, TheRichEditSitsAloneInItsMouseBehaviourAndHoldsItsParsingObjectOnce)
{
    RefPtr<IQuiControl> control = MakeKitControl("rich_edit", "r");
    ASSERT_NE(dynamic_cast<CLQRichEditMouser*>(WidgetFromControl(control.Get())), nullptr)
        << "the control's widget is the mouse behaviour";
    CLQRichEditText* edit = RichEditOf(control.Get());
    ASSERT_NE(edit, nullptr);
    // The raw pointer held here adds no reference, so the count shows the owners alone.
    EXPECT_EQ(KitCountOf(edit), 1) << "the behaviour holds the only reference";
    EXPECT_TRUE(edit->GetTexter()->IsRich());
    EXPECT_FALSE(edit->GetTexter()->IsSingleLine());
    EXPECT_TRUE(edit->GetTexter()->IsEditable());

    auto parsing = MakeRef<CLQValue>(CLQValue::Flag::Clear, kValueInt);
    for (const char* kind : {"rich_edit", "rich_static"}) {
        SCOPED_TRACE(kind);
        // Read afresh for each kind, since the control made in the previous round has been
        // released by now and has given its reference back.
        const int before = KitCountOf(parsing.Get());
        // The argument list is a temporary that dies at the end of this statement. Any reference
        // it held is gone before the count is read, and the one extra reference left is the
        // widget's.
        RefPtr<IQuiControl> parsed =
            MakeKitControl(kind, "p", KitArguments({KitObject(parsing.Get())}).Get());
        ASSERT_NE(parsed.Get(), nullptr);
        EXPECT_EQ(KitCountOf(parsing.Get()), before + 1) << "held once by the widget's text parser";
    }
    // Released with the widgets: LeakSanitizer sees the value kept otherwise.
}

// The value of a rich edit is its text: setting it replaces the whole text, as typing
// would show it, and reads back the same.
TEST_F(RichTextControlsTest, SettingTheRichEditsValueReplacesItsText)
{
    ASSERT_NE(SeatedRichEdit("old text"), nullptr);
    struct Row
    {
        const char* what;
        const char* value;
        const char* text;
    };
    // The rows run from longer to shorter texts, starting over "old text", so a value that was
    // appended or only partly replaced would leave visible remains.
    const Row rows[] = {
        {"two lines", "first\nsecond", "first\nsecond"},
        {"one word", "word", "word"},
        {"empty", "", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        RefPtr<IBDValue> value = KitText(row.value);
        m_control->SetValue(value.Get());
        EXPECT_EQ(RichPlainText(Texter()), row.text);
        // Starts from a word that no row uses, so a GetValue that wrote nothing would show, even
        // in the row that expects an empty text.
        RefPtr<IBDValue> read = KitText("sentinel");
        m_control->GetValue(read.Get());
        EXPECT_STREQ(read->GetString(), row.text);
        Redraw();
    }
    RichEditOf(m_control.Get())->SetText(nullptr);
    EXPECT_EQ(RichPlainText(Texter()), "") << "null is an empty text";
    // The byte 0xFF can never occur in valid UTF-8. Only the first character is compared
    // afterwards, so the test does not fix what takes the place of the bad byte.
    RichEditOf(m_control.Get())->SetText("a\xFF");
    EXPECT_EQ(RichPlainText(Texter()).substr(0, 1), "a") << "bad UTF-8 is repaired, not dropped";
    EXPECT_TRUE(RichEditOf(m_control.Get())->OnChar("z", &m_record));
    EXPECT_NE(RichPlainText(Texter()).find('z'), std::string::npos) << "the caret stays usable";
}

// A block seats the control's widget in a new text seat of the text widget, which the
// engine's block holds; a control holding the text widget would make the tree a ring.
TEST_F(RichTextControlsTest, AddBlockSeatsTheControlInANewBlockOfTheText)
{
    for (const char* kind : {"rich_edit", "rich_static"}) {
        SCOPED_TRACE(kind);
        RefPtr<IQuiControl> control = MakeKitControl(kind, "r");
        auto* rich = KitAs<IQuiRichTextBase>(control);
        ASSERT_NE(rich, nullptr);
        Seat(control.Get(), CGPRect(0, 0, 200, 80));
        rich->AppendText("above", 0);
        RefPtr<IQuiControl> face = MakeKitFace(0xff0000ffu);
        rich->AddBlock(face.Get());
        // Text goes in on both sides of the block, which lets the last check show that the block
        // adds no characters: "above" and "inside" join directly. The null control and the control
        // itself come after it and must add no second block.
        rich->AppendText("inside", 0);
        rich->AddBlock(nullptr);
        rich->AddBlock(control.Get());
        Redraw();

        CExTexter* texter = RichTexterOf(control.Get());
        std::vector<CExTextBlock*> blocks;
        for (CSGPEntity* e = texter->GetTerminator()->GetNext(); !texter->IsTerminator(e); e = e->GetNext())
            if (auto* block = dynamic_cast<CExTextBlock*>(e);
                block != nullptr && e->GetKind() == kExKindBlock)
                blocks.push_back(block);
        ASSERT_EQ(blocks.size(), 1u) << "one block: none for a null control or the control itself";
        IGPWidgetSeatImpl* seat = blocks[0]->GetFace()->GetSeat();
        ASSERT_NE(seat, nullptr);
        EXPECT_EQ(seat->GetWidget(), WidgetFromControl(face.Get()));
        // The two kinds differ in which widget owns the text. In a rich edit it is the edit inside
        // the mouse behaviour, not the control's own widget; in a rich static the control's widget
        // is the text widget itself.
        IGPWidgetImpl* textWidget = RichEditOf(control.Get()) != nullptr
                                        ? static_cast<IGPWidgetImpl*>(RichEditOf(control.Get()))
                                        : WidgetFromControl(control.Get());
        EXPECT_EQ(seat->GetOwner(), static_cast<IGPWidget2*>(textWidget)) << "a seat of the text widget";
        EXPECT_EQ(RichPlainText(texter), "aboveinside");
    }
}

TEST_F(RichTextControlsTest, TheRichStaticIsReadOnlyMultiLineRichTextWithoutPrefix)
{
    RefPtr<IQuiControl> control = MakeKitControl("rich_static", "s");
    auto* shown = KitAs<IQuiRichStatic>(control);
    ASSERT_NE(shown, nullptr);
    auto* widget = dynamic_cast<CLQRichStaticText*>(WidgetFromControl(control.Get()));
    ASSERT_NE(widget, nullptr) << "the widget is the rich static widget";
    CExTexter* texter = widget->GetTexter();
    EXPECT_TRUE(texter->IsRich());
    EXPECT_FALSE(texter->IsEditable());
    EXPECT_FALSE(texter->IsSingleLine());

    // A leading ampersand is what a label with prefix handling would take out of the text, so
    // finding it unchanged shows that the handling is off.
    shown->AppendText("&Open\nsecond", 0);
    EXPECT_EQ(RichPlainText(texter), "&Open\nsecond") << "no prefix character";
    CWidgetKeyEvent record(nullptr, 1, nullptr, nullptr);
    // The record is enabled just as the fixture's is for typing into a rich edit, so the refusal
    // comes from the widget and not from a different record.
    record.state.enabled = 1;
    EXPECT_FALSE(widget->OnChar("x", &record));
    EXPECT_EQ(RichPlainText(texter), "&Open\nsecond") << "typing changes nothing";
    EXPECT_EQ(KitCall(control.Get(), "SetID", KitArguments({KitInt(4)}).Get()).substr(0, 1), "0")
        << "names fall back to the shared tables";
    EXPECT_EQ(control->GetID(), 4);

    IGPPainterManager* manager = shown->GetPainterManager();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager, static_cast<IGPWidgetImpl*>(widget)->GetPainterManager())
        << "the widget's own manager";
    EXPECT_STREQ(manager->GetPainterType(), "static");
    IGPPainterStatic* painter = shown->GetStaticPainter();
    ASSERT_NE(painter, nullptr);
    EXPECT_EQ(static_cast<IGPPainter*>(painter), widget->GetPainter(0, nullptr))
        << "the painter it draws with";
}

TEST_F(RichTextControlsTest, ABoldWordIsOneUndoableCommandAndKindTenMakesNone)
{
    IQuiRichEdit* rich = SeatedRichEdit("one two");
    ASSERT_NE(rich, nullptr);
    SelectLast(3);
    // "two" becomes "[6two]": one element of kind 6 before the selection and one end after it,
    // both made by a single command.
    EXPECT_EQ(rich->SetSelectionBold(true), 1);
    EXPECT_EQ(RichMarkup(Texter()), "one [6two]") << "the bold element and its end around the selection";
    Redraw();

    EXPECT_EQ(rich->SetSelectionKind10(1), 0) << "no element is registered under kind 10";
    EXPECT_EQ(RichMarkup(Texter()), "one [6two]");
    // Had kind 10 pushed a command, even one without effect, this undo would have used it up and
    // the markup would still read "one [6two]".
    ASSERT_TRUE(EditKey(kKeyZ, kCtrl));
    EXPECT_EQ(RichMarkup(Texter()), "one two") << "the undo takes the bold command: kind 10 pushed nothing";
    EXPECT_EQ(RichPlainText(Texter()), "one two");

    ASSERT_TRUE(EditKey(kKeyZ, kCtrl));
    EXPECT_EQ(RichPlainText(Texter()), "") << "then the typing";
}

// An element that notes each value the walk hands it, with its name.
class ValueNotingElement final : public CExTextElement
{
public:
    // Keeps a bare pointer to the log, so the log must stay alive for as long as values are handed
    // to the element.
    ValueNotingElement(std::vector<std::string>* log, const char* name) : m_log(log), m_name(name) {}
    void BroadcastValue(uintptr_t value) override { m_log->push_back(m_name + " " + std::to_string(value)); }

private:
    std::vector<std::string>* m_log; // not owned
    std::string m_name;
};

// Every element of the text, those of the head and those between the characters alike, is
// handed the value once, in list order; the walk changes no text and leaves the undo history
// as it was.
TEST_F(RichTextControlsTest, ApplyToAllElementsHandsTheValueToEveryElementInOrder)
{
    IQuiRichEdit* rich = SeatedRichEdit("ab");
    ASSERT_NE(rich, nullptr);
    CExTexter* texter = Texter();
    std::vector<std::string> log;
    texter->Insert(new ValueNotingElement(&log, "head"), texter->GetFontPacket());
    // The element before the last one, which gives the next two inserts a place between the
    // characters.
    CSGPEntity* a = texter->GetTail()->GetPrevious();
    texter->Insert(new ValueNotingElement(&log, "second"), a);
    // Insert places the new element right after the given one. With the same anchor used twice,
    // the later insert lands nearer to it, and the list reads a, "first", "second", although
    // "second" went in earlier.
    texter->Insert(new ValueNotingElement(&log, "first"), a);
    // Puts a typing step on top of the history after the elements are in. The undo at the end of
    // the test must take back exactly this step; a step pushed by the walks would be undone in its
    // place and leave "abc".
    ASSERT_TRUE(RichEditOf(m_control.Get())->OnChar("c", &m_record));
    Redraw();

    const struct
    {
        const char* name;
        uintptr_t value;
    } cases[] = {{"a small value", 7}, {"the widest value", UINTPTR_MAX}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        rich->ApplyToAllElements(c.value);
        const std::string v = std::to_string(c.value);
        // Comparing the whole log catches an element that was skipped, visited twice or reached
        // out of order, which a count alone would not.
        EXPECT_EQ(log, (std::vector<std::string>{"head " + v, "first " + v, "second " + v}));
        EXPECT_EQ(RichPlainText(texter), "abc");
    }
    ASSERT_TRUE(EditKey(kKeyZ, kCtrl));
    EXPECT_EQ(RichPlainText(texter), "ab") << "the undo takes the last typing back";
}

// An application that keeps its own copy of the text in step with the control's change
// notices: each notice reads the control's value.
class TextFollower final : public IQuiControlEvent
{
public:
    bool OnValueChanged(int32_t, QuiEventRecord* record, IBDPropBag*) override
    {
        ++notices;
        RefPtr<IBDValue> value = KitText("");
        // The value is read during the notice itself, so the copy is right only if the control
        // changes its text before it tells its handlers.
        record->registrar->GetValue(value.Get());
        copy = value->GetString() != nullptr ? value->GetString() : "";
        return false;
    }

    // Differs from the empty string, so a copy of "" proves that a notice arrived and read an
    // empty text.
    std::string copy = "<never told>";
    int notices = 0;
};

// Every step that changes the text, undo and redo included, leaves the application's copy
// equal to the control's text; an undo or redo tells it once per step, and one with nothing
// to take back tells nothing.
TEST_F(RichTextControlsTest, UndoAndRedoTellTheApplicationOfTheTextTheyLeave)
{
    // Starts without text, so the history is empty when the follower is attached and each later
    // change falls under its eye.
    ASSERT_NE(SeatedRichEdit(nullptr), nullptr);
    TextFollower follower;
    m_control->AddEventHandler(&follower, 0, 0, false);
    struct Step
    {
        const char* what;
        std::function<bool()> act;
        const char* text;
        bool history; // an undo or redo step: exactly one notice
    };
    // The steps form one sequence, each starting from the text the one before it left, so their
    // order matters. At "type over the redo tail" the backspace can still be redone; typing "!"
    // drops it. That is why the next undo and redo move between "one two" and "one two!", and
    // nothing is left to redo after the last step.
    const Step steps[] = {
        {"type", [&] { return RichEditOf(m_control.Get())->OnChar("one", &m_record); }, "one", false},
        {"type more", [&] { return RichEditOf(m_control.Get())->OnChar(" two", &m_record); }, "one two",
         false},
        {"backspace", [&] { return EditKey(kKeyBackspace, 0); }, "one tw", false},
        {"undo the backspace", [&] { return EditKey(kKeyZ, kCtrl); }, "one two", true},
        {"undo the typing", [&] { return EditKey(kKeyZ, kCtrl); }, "one", true},
        {"undo the first typing", [&] { return EditKey(kKeyZ, kCtrl); }, "", true},
        {"redo", [&] { return EditKey(kKeyY, kCtrl); }, "one", true},
        {"redo again", [&] { return EditKey(kKeyY, kCtrl); }, "one two", true},
        {"type over the redo tail", [&] { return RichEditOf(m_control.Get())->OnChar("!", &m_record); },
         "one two!", false},
        {"undo it", [&] { return EditKey(kKeyZ, kCtrl); }, "one two", true},
        {"redo it", [&] { return EditKey(kKeyY, kCtrl); }, "one two!", true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Notices are counted per step. Typing and backspace may send more than one, so they are
        // only checked for at least one, while an undo or redo must send exactly one.
        const int before = follower.notices;
        EXPECT_TRUE(step.act());
        EXPECT_EQ(RichPlainText(Texter()), step.text);
        EXPECT_EQ(follower.copy, step.text) << "the application's copy";
        if (step.history)
            EXPECT_EQ(follower.notices, before + 1);
        else
            EXPECT_GT(follower.notices, before);
        Redraw();
    }

    const int told = follower.notices;
    EXPECT_FALSE(EditKey(kKeyY, kCtrl)) << "nothing left to redo";
    EXPECT_EQ(follower.notices, told) << "a redo that changes nothing tells nothing";
    // The follower lives on the stack and the control belongs to the fixture, which outlives it,
    // so the handler must be taken off before the test returns. The checks since it was added are
    // all EXPECT, which do not leave the test early.
    m_control->RemoveEventHandler(&follower);
}

TEST_F(RichTextControlsTest, TheFontCommandsMakeTheirKindsAroundTheSelectionAndUndoEach)
{
    struct Row
    {
        const char* what;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        uint8_t (*apply)(IQuiRichEdit*);
        const char* markup;
    };
    const Row rows[] = {
        {"face", [](IQuiRichEdit* r) { return r->SetSelectionFace("Serif", "Mono"); }, "ab [1cd]"},
        {"size", [](IQuiRichEdit* r) { return r->SetSelectionSize(20); }, "ab [2cd]"},
        {"text colour", [](IQuiRichEdit* r) { return r->SetSelectionTextColor(0xff0000ff); }, "ab [4cd]"},
        {"back colour", [](IQuiRichEdit* r) { return r->SetSelectionBackColor(0xff00ff00, 1); }, "ab [3cd]"},
        {"italic", [](IQuiRichEdit* r) { return r->SetSelectionItalic(true); }, "ab [7cd]"},
        {"underline", [](IQuiRichEdit* r) { return r->SetSelectionUnderline(true); }, "ab [9cd]"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A new edit for each row keeps the history down to the typing and one font command, so a
        // single undo must bring back the plain "ab cd".
        SeatedRichEdit("ab cd");
        SelectLast(2);
        EXPECT_EQ(row.apply(KitAs<IQuiRichEdit>(m_control)), 1);
        EXPECT_EQ(RichMarkup(Texter()), row.markup);
        Redraw();
        ASSERT_TRUE(EditKey(kKeyZ, kCtrl));
        EXPECT_EQ(RichMarkup(Texter()), "ab cd");
    }
}

TEST_F(RichTextControlsTest, TheFaceNamesAreCopiedByTheEngine)
{
    IQuiRichEdit* rich = SeatedRichEdit("face");
    ASSERT_NE(rich, nullptr);
    SelectLast(4);
    std::string face(10 * 1024, 'F');
    char second[] = "Second";
    EXPECT_EQ(rich->SetSelectionFace(face.c_str(), second), 1);
    // Assigning the same length reuses the buffer, so an element that had kept the caller's
    // pointer would now read the overwritten characters instead of the name it was given.
    face.assign(face.size(), 'x');
    // Overwrites the six letters and leaves the closing zero in place, so the buffer stays a valid
    // string.
    std::memset(second, 'y', sizeof second - 1);
    CExFontFace* element = nullptr;
    for (CSGPEntity* e = Texter()->GetTerminator()->GetNext(); !Texter()->IsTerminator(e); e = e->GetNext())
        if (auto* found = dynamic_cast<CExFontFace*>(e))
            element = found;
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(std::string(element->GetFace()), std::string(10 * 1024, 'F'));
    EXPECT_STREQ(element->GetFace2(), "Second");
}

TEST_F(RichTextControlsTest, TheParagraphSetterFollowsTheCaretsParagraphOfAMultiLineEngine)
{
    IQuiRichEdit* rich = SeatedRichEdit("first\nsecond");
    ASSERT_NE(rich, nullptr);
    IGPTextParaSeter* seter = rich->CreateParagraphSeter();
    ASSERT_NE(seter, nullptr) << "the caret's rich paragraph makes a setter the caller owns";
    // Each call hands over a setter of its own, so each one is destroyed before the next is asked
    // for.
    seter->Destroy();
    IQuiRichTextBase* base = rich;
    seter = base->CreateParagraphSeter();
    ASSERT_NE(seter, nullptr) << "the same operation through the base interface";
    seter->Destroy();
    seter = rich->CreateCaretParagraphSeter();
    ASSERT_NE(seter, nullptr) << "the rich edit's own slot answers the same";
    seter->Destroy();

    // Switched on the engine directly, with text and caret left alone, so the null answers below
    // come from the line mode only.
    Texter()->SetSingleLine(true);
    EXPECT_EQ(rich->CreateParagraphSeter(), nullptr) << "a single-line engine";
    EXPECT_EQ(rich->CreateCaretParagraphSeter(), nullptr) << "a single-line engine";
}

TEST_F(RichTextControlsTest, TheRichEditSharesTheEditsCaretReadOnlyAndOptionBodies)
{
    IQuiRichEdit* rich = SeatedRichEdit("ab");
    ASSERT_NE(rich, nullptr);
    CLQRichEditText* widget = RichEditOf(m_control.Get());

    rich->SetReadOnly(true);
    EXPECT_TRUE(rich->IsReadOnly());
    EXPECT_FALSE(widget->OnChar("c", &m_record));
    EXPECT_EQ(RichPlainText(Texter()), "ab");
    rich->SetReadOnly(false);
    EXPECT_TRUE(widget->OnChar("c", &m_record));
    EXPECT_EQ(RichPlainText(Texter()), "abc");

    RefPtr<IBDValue> read = KitText("");
    m_control->GetValue(read.Get());
    EXPECT_STREQ(read->GetString(), "abc") << "the value is the rich edit's text, not the behaviour's";

    // The option starts out false although the engine already takes several lines, so it has to be
    // set once before it reads back as true.
    EXPECT_FALSE(rich->GetMultiLineOption());
    rich->SetMultiLineOption(true);
    EXPECT_TRUE(rich->GetMultiLineOption()) << "the rich engine is multi-line";

    IQuiControl* cursor = rich->GetCursorControl();
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(rich->GetCursorControl(), cursor);
    EXPECT_TRUE(KitAnswers<IQuiFlash>(cursor));
    EXPECT_STREQ(cursor->GetName(), "cursor");
    IQuiControl* back = rich->GetCursorBackControl();
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(KitAnswers<IQuiBackground>(back));
    EXPECT_STREQ(back->GetName(), "cursor.bk");
    EXPECT_EQ(rich->GetCursorContent(), cursor);

    RefPtr<IQuiControl> face = MakeKitFace(0xff00ff00u);
    // Content and flash are separate: the content can be swapped or cleared, while
    // GetCursorControl keeps answering the same flash, which can then be put back as the content.
    rich->SetCursorContent(face.Get());
    EXPECT_EQ(rich->GetCursorContent(), face.Get());
    Redraw(); // the caret seat still reaches its own flash once other content took its place
    rich->SetCursorContent(nullptr);
    EXPECT_EQ(rich->GetCursorContent(), nullptr);
    Redraw();
    EXPECT_EQ(rich->GetCursorControl(), cursor) << "the flash stays with the seat";
    rich->SetCursorContent(cursor);
    EXPECT_EQ(rich->GetCursorContent(), cursor);
    // These two calls have no result to check here; they only have to return.
    rich->Reserved(7);
    rich->ApplyToAllElements(1);
    // The caret controls go with the edit; LeakSanitizer sees any left behind.
}

// The caret seat takes the vertical rule as any seat does; every mode and the extreme
// sizes are stored, never a crash or an overflow.
TEST_F(RichTextControlsTest, TheCursorHeightIsTheCaretSeatsVerticalRule)
{
    for (const char* kind : {"edit", "rich_edit"}) {
        SCOPED_TRACE(kind);
        RefPtr<IQuiControl> control = MakeKitControl(kind, "e");
        // Both kinds pass this cast to the shared edit behaviour, so one path reaches the caret
        // seat of either.
        auto* mouser = dynamic_cast<CLQEditMouser<CLQWidgetTexter>*>(WidgetFromControl(control.Get()));
        ASSERT_NE(mouser, nullptr);
        CWidgetSeatCursor* seat = mouser->GetEdit()->GetEditor()->GetCaret().GetSeat();
        ASSERT_NE(seat, nullptr);
        // The two interfaces each have their own SetCursorHeight. A rich edit does not answer
        // IQuiEdit, so it falls through to the second branch.
        auto height = [&](uint8_t mode, int32_t size) {
            if (auto* edit = KitAs<IQuiEdit>(control))
                edit->SetCursorHeight(mode, size);
            else
                KitAs<IQuiRichEdit>(control)->SetCursorHeight(mode, size);
        };
        height(1, 12);
        EXPECT_EQ(seat->GetArrangeType(1), 1);
        EXPECT_EQ(seat->GetFixedValue(1), 12);
        // Runs through the full range of the 8-bit mode. The counter is an int because a uint8_t
        // would wrap from 255 to 0 and the loop would never end.
        for (int mode = 0; mode <= 255; ++mode)
            for (int32_t size : {-1, INT_MAX})
                height(static_cast<uint8_t>(mode), size);
        // A plain setting after the extreme ones shows that the seat still takes and stores a new
        // rule.
        height(1, 12);
        EXPECT_EQ(seat->GetFixedValue(1), 12);
    }
}

TEST_F(RichTextControlsTest, ALinkedScrollerIsDrivenByTheEditorUntilRemoved)
{
    RefPtr<IQuiControl> edit = MakeKitControl("edit", "e");
    RefPtr<IQuiControl> scroller = MakeKitControl("scroller", "s");
    RefPtr<IQuiControl> stripes = MakeKitStripes(100, 400);
    KitAs<IQuiScroller>(scroller)->SetControl(stripes.Get());
    KitAs<IQuiScroller>(scroller)->SetSmooth(0);
    Seat(scroller.Get(), CGPRect(0, 0, 100, 100));
    Seat(edit.Get(), CGPRect(120, 0, 220, 20));
    Redraw();
    auto* scrollerWidget = dynamic_cast<CLMMoveScroller*>(WidgetFromControl(scroller.Get()));
    ASSERT_NE(scrollerWidget, nullptr);
    // Content 400 high in a seat 100 high leaves 300 to scroll. This number is how the editor is
    // later seen to reach the scroller.
    ASSERT_EQ(scrollerWidget->GetScroller()->GetRange(1), 300) << "the content's excess";

    auto* mouser = dynamic_cast<CLQEditMouser<CLQWidgetTexter>*>(WidgetFromControl(edit.Get()));
    auto* editor = mouser->GetEdit()->GetEditor();
    auto* text = KitAs<IQuiEdit>(edit);
    EXPECT_EQ(editor->MaxRange(1, 0, nullptr), 0);
    // The first argument picks the list: false is the vertical one, read as axis 1, and true the
    // horizontal one, read as axis 0.
    text->AddScroller(false, scroller.Get());
    EXPECT_EQ(editor->MaxRange(1, 0, nullptr), 300) << "the vertical list holds the scroller";
    EXPECT_EQ(editor->MaxRange(0, 0, nullptr), 0) << "not the horizontal one";
    text->RemoveScroller(false, scroller.Get());
    EXPECT_EQ(editor->MaxRange(1, 0, nullptr), 0);

    // Neither the stripes nor null can be linked, so the horizontal range stays 0. Removing the
    // stripes afterwards asks for something that was never listed and only has to return.
    text->AddScroller(true, stripes.Get());
    text->AddScroller(true, nullptr);
    EXPECT_EQ(editor->MaxRange(0, 0, nullptr), 0) << "a control whose widget offers no scroller";
    text->RemoveScroller(true, stripes.Get());
}

TEST_F(RichTextControlsTest, TheBrushDrawingAnswersItsSeatAsPlacerAndMeasuresIt)
{
    RefPtr<IQuiControl> face = MakeKitFace(0xff0000ffu);
    RefPtr<IGPWidgetSeatImpl> seat = Seat(face.Get(), CGPRect(0, 0, 40, 40));
    ASSERT_TRUE(seat);
    // The baseline includes the reference held here and those of the window, so the checks below
    // measure only what the drawing adds and gives back.
    const int held = KitCountOf(seat.Get());
    auto* drawing = new CBrushDrawingControl(seat.Get(), 1);
    EXPECT_EQ(KitCountOf(seat.Get()), held + 1) << "held from construction";

    struct Row
    {
        const char* name;
        bool answersSeat;
    };
    // The name is matched without regard to case but as a whole: "PLACER" finds the seat, while
    // the longer "placers" and a null name do not.
    const Row rows[] = {{"placer", true}, {"PLACER", true},   {"Placer", true},
                        {"x", false},     {"placers", false}, {nullptr, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name != nullptr ? row.name : "(null)");
        EXPECT_EQ(drawing->GetAttachment(row.name), row.answersSeat ? seat.Get() : nullptr);
    }
    int size[2] = {-1, -1};
    drawing->GetSize(&window.m_surface, &size[0], &size[1]);
    EXPECT_EQ(size[0], 10) << "the face measures 10 x 10";
    EXPECT_EQ(size[1], 10);
    // Fixes only the height, so the measured size goes from 10 x 10 to 10 x 25 with the width
    // untouched.
    seat->SetVertMode(1, 25);
    drawing->GetSize(&window.m_surface, &size[0], &size[1]);
    EXPECT_EQ(size[0], 10);
    EXPECT_EQ(size[1], 25) << "as high as the fixed seat is arranged";
    drawing->DrawAt(&window.m_surface, 0, 0);
    drawing->DrawInRect(&window.m_surface, nullptr);
    // Drops the reference the drawing was created with, which destroys it, so the pointer must not
    // be used after this.
    drawing->Release();
    EXPECT_EQ(KitCountOf(seat.Get()), held) << "released when destroyed";

    auto* empty = new CBrushDrawingControl(nullptr, 1);
    // Set to -1 again, so the zeros below prove that GetSize writes both outputs even without a
    // seat or a surface.
    size[0] = size[1] = -1;
    empty->GetSize(nullptr, &size[0], &size[1]);
    EXPECT_EQ(size[0], 0);
    EXPECT_EQ(size[1], 0);
    EXPECT_EQ(empty->GetAttachment("placer"), nullptr);
    empty->GetSize(nullptr, nullptr, nullptr);
    empty->Release();
}

TEST_F(RichTextControlsTest, BadInputChangesNothingAndCrashesNothing)
{
    IQuiRichEdit* rich = SeatedRichEdit(nullptr);
    ASSERT_NE(rich, nullptr);
    // The text is still empty, so there is nothing to select; the command is accepted all the same
    // and answers 1.
    EXPECT_EQ(rich->SetSelectionBold(true), 1) << "an empty run at the caret";
    EXPECT_EQ(rich->SetSelectionFace(nullptr, nullptr), 1);
    rich->AppendText(nullptr, 0);
    rich->AppendText("bad \xC3 utf-8 \xFF", 0);
    rich->SetCursorContent(nullptr);
    rich->AddEditorOptions(0xFFFFFFFFu);
    rich->RemoveEditorOptions(0xFFFFFFFFu);
    Redraw();
    (void)EditKey(kKeyEnd, 0);
    SelectLast(3);
    EXPECT_EQ(rich->SetSelectionSize(255), 1);
    EXPECT_EQ(rich->SetSelectionTextColor(0), 1);

    // A megabyte, kept out of the window: laying it out is not what this checks.
    for (const char* kind : {"rich_edit", "rich_static"}) {
        SCOPED_TRACE(kind);
        RefPtr<IQuiControl> control = MakeKitControl(kind, "big");
        auto* big = KitAs<IQuiRichTextBase>(control);
        ASSERT_NE(big, nullptr);
        const std::string text(1 << 20, 'x');
        big->AppendText(text.c_str(), 0);
        // The length is given because a string built from the literal alone would stop at the
        // zero. AppendText gets only a pointer and reads as far as that zero, so just "a" is
        // added: 1048576 + 1 characters.
        const std::string embedded("a\0b", 3);
        big->AppendText(embedded.c_str(), 0);
        EXPECT_EQ(RichPlainText(RichTexterOf(control.Get())).size(), text.size() + 1)
            << "the text up to the embedded zero";
    }
}

} // namespace rich_text_controls_test

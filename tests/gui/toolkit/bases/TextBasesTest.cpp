/*
 * Tests the plain and rich text bases through their interfaces, checking the engine's elements and
 * options, the values read back and the step log, which shows when an arrangement was asked for.
 * The common fixture makes one control of each base and keeps references into their widgets, so
 * the logs and engines can be used only until its TearDown releases the controls. The adder and
 * file fixtures build on it and clear up their own things first. Many tests run a table of cases
 * in order over the same control, and in several the state left by one case is the start of the
 * next.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "BD/IBDValue.h"
#include "GP/IGPDocument.h"
#include "GP/IGPFontStyle.h"
#include "GP/IGPTextFontSeter.h"
#include "QUI/IQuiConfiger.h"
#include "common/graphics/CGPFont.h"
#include "common/object/CLQDataObjectImpl.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/MakeRef.h"
#include "common/values/CLQValue.h"
#include "common/values/CLQValueList.h"
#include "gui/richtext/blocks/CExTextBlock.h"
#include "gui/richtext/document/CExParagraphFormat.h"
#include "gui/richtext/elements/FontElements.h"
#include "gui/richtext/elements/RowHeaders.h"
#include "gui/richtext/setters/IGPTextParaSeter.h"
#include "gui/toolkit/bases/PlainFileSystem.h"
#include "gui/toolkit/bases/TestTextKinds.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/controls/TestControls.h"
#include "gui/toolkit/registry/CControlKindRegistry.h"
#include "gui/toolkit/registry/CQuiConfiger.h"
#include "gui/widgets/external/CLQExternalSeat.h"
#include "gui/widgets/external/CWidgetSeatTextNode.h"
#include "gui/widgets/references/CLOMultiSeater.h"

namespace {

// The downcast is unchecked, so it holds only for a control made by TestTextBaseKind::Create; a
// rich control handed in here would be read as the wrong type.
TestTextBaseKind* TextKindOf(IQuiControl* control)
{
    return static_cast<TestTextBaseKind*>(OuterFromInterface(control));
}

// The same unchecked downcast for controls made by TestRichTextKind::Create.
TestRichTextKind* RichKindOf(IQuiControl* control)
{
    return static_cast<TestRichTextKind*>(OuterFromInterface(control));
}

// The number of elements of the kind in the engine's list.
int CountTextElements(CExTexter* texter, int32_t kind)
{
    int count = 0;
    // The terminator stands both before the first element and after the last, so the walk starts
    // at its next element and ends on meeting it again. If the next element is the terminator
    // itself, the count is 0.
    for (CSGPEntity* element = texter->GetTerminator()->GetNext(); !texter->IsTerminator(element);
         element = element->GetNext())
        count += element->GetKind() == kind ? 1 : 0;
    return count;
}

// Makes the one-number argument list that Call takes. The tests use Get() on the returned
// temporary inside the call itself; the temporary lives to the end of that full expression, which
// keeps the list alive for as long as the call runs.
RefPtr<IBDValueList> TextBaseIntArguments(int32_t number)
{
    auto value = MakeRef<CLQValue>(CLQValue::Flag::Clear, kValueInt);
    value->SetInt(&number);
    auto list = MakeRef<CLQValueList>();
    list->AddTail(value.Get());
    return list;
}

// Which table's probe a call by name reached.
std::string& ReachedTable()
{
    // A function static, because the probes are plain functions and have no fixture to write to.
    // It keeps its text between calls, so a test clears it before a call to tell a probe that ran
    // now from one that ran earlier.
    static std::string reached;
    return reached;
}

// Leaves the name of its table and answers kCallDone, so a test can tell both that the name was
// found and in which table.
int TextXProbe(IQuiControl*, IBDValueList*, IBDValue*, uintptr_t)
{
    ReachedTable() = "qtextx@";
    return kCallDone;
}

int TextBaseProbe(IQuiControl*, IBDValueList*, IBDValue*, uintptr_t)
{
    ReachedTable() = "qtextbase@";
    return kCallDone;
}

// Has a text of its own, so that a property lookup cannot be mistaken for a method lookup in the
// same table.
int TextBasePropertyProbe(IQuiControl*, IBDValue*, uintptr_t)
{
    ReachedTable() = "qtextbase@ property";
    return kCallDone;
}

// A document of one text run.
class RichTextDocument final : public CLQDataObjectImpl<IGPDocument>
{
public:
    RichTextDocument() : CLQDataObjectImpl<IGPDocument>(1) {}
    const char* GetTypeName() override { return "IGPDocument"; }
    IQXVObjectIterator* CreateIterator() override { return nullptr; }
    void Append(const tagGPDocElement*) override {}
    void Remove(tagGPDocElement*) override {}
    void Clear() override {}
    // The cursor knows two places, on the run or past it. One MoveNext reaches the end, so a
    // reader that loops until IsEnd takes the run once, and MoveFirst makes another pass possible.
    void MoveFirst() override { m_atEnd = false; }
    void MoveNext() override { m_atEnd = true; }
    bool IsEnd() override { return m_atEnd; }
    // Past the end this answers an element of kind -1 and not null, so there is an element to read
    // at either place.
    tagGPDocElement* GetCurrent() override { return m_atEnd ? &m_end : &m_run; }

private:
    // The element carries its text as an integer, hence the cast of the pointer. The literal has
    // static storage, so the pointer stays valid for as long as the document is used.
    tagGPDocElement m_run{kGPDocText, reinterpret_cast<uintptr_t>("runs")};
    tagGPDocElement m_end{-1, 0};
    bool m_atEnd = false;
};

class TextBasesTest : public WidgetTest
{
protected:
    // The logs and engines below belong to the widgets of these two controls, so a derived fixture
    // has to finish with them before it calls this.
    void TearDown() override
    {
        text->Release();
        rich->Release();
        WidgetTest::TearDown();
    }

    // The order of these members matters: they are initialised as declared, and the logs and
    // engines below are reached through text and rich, which must exist by then.
    IQuiTextBase* text = TestTextBaseKind::Create();
    IQuiRichTextBase* rich = TestRichTextKind::Create();
    TextStepLog& textLog = TextKindOf(text)->Widget()->log;
    TextStepLog& richLog = RichKindOf(rich)->Widget()->log;
    CExTexter* textTexter = TextKindOf(text)->GetTexter();
    CExTexter* richTexter = RichKindOf(rich)->GetTexter();
};

TEST_F(TextBasesTest, CallsByNamePassFromTheTextBaseTableToTheTextXTableToTheSharedOne)
{
    CControlKindRegistry* registry = GetControlKindRegistry();
    ASSERT_NE(registry, nullptr);
    IQuiConfiger* textX = registry->FindConfiger(kQuiTextXTable);
    IQuiConfiger* textBase = registry->FindConfiger(kQuiTextBaseTable);
    ASSERT_NE(textX, nullptr);
    ASSERT_NE(textBase, nullptr);
    EXPECT_TRUE(textX->IsMethodTableEmpty() && textX->IsPropertyTableEmpty()) << "the table holds no names";
    EXPECT_TRUE(textBase->IsMethodTableEmpty() && textBase->IsPropertyTableEmpty())
        << "the table holds no names";

    // SetID stands in neither of the two tables just found empty, so a done answer means that the
    // call went on past them.
    EXPECT_EQ(text->Call("SetID", TextBaseIntArguments(31).Get(), nullptr, nullptr, 0), kCallDone);
    EXPECT_EQ(text->GetID(), 31) << "the shared table set it";
    EXPECT_EQ(rich->Call("SetID", TextBaseIntArguments(32).Get(), nullptr, nullptr, 0), kCallDone);
    EXPECT_EQ(rich->GetID(), 32);

    // Probes in both tables show which one a name reaches first.
    textX->AddMethod("Probe", TextXProbe);
    // ProbeX stands in the text X table alone, so the text base has to miss in its own table and
    // pass the name on. Probe stands in both and shows which table is asked first. The controls
    // were made before these names were added, so the names must be looked up at the time of the
    // call.
    textX->AddMethod("ProbeX", TextXProbe);
    textBase->AddMethod("Probe", TextBaseProbe);
    textBase->AddProperty("probe", TextBasePropertyProbe);
    struct Case
    {
        const char* what;
        IQuiControl* control;
        const char* name;
        int status;
        // The text the probe leaves in ReachedTable, empty where no probe may run.
        const char* reached;
    };
    const Case cases[] = {
        {"the text base's table first", text, "Probe", kCallDone, "qtextbase@"},
        {"then the text X table", text, "ProbeX", kCallDone, "qtextx@"},
        {"the rich-text base has only the text X table", rich, "Probe", kCallDone, "qtextx@"},
        {"an unknown name", text, "NoSuch", kCallNoMethod, ""},
        {"an unknown name, rich", rich, "NoSuch", kCallNoMethod, ""},
    };
    for (const Case& test : cases) {
        // Without this an unknown name would still show the table that the case before it reached.
        ReachedTable().clear();
        EXPECT_EQ(test.control->Call(test.name, TextBaseIntArguments(1).Get(), nullptr, nullptr, 0),
                  test.status)
            << test.what;
        EXPECT_EQ(ReachedTable(), test.reached) << test.what;
    }
    ReachedTable().clear();
    EXPECT_EQ(text->SetProperty("probe", nullptr, 0, 0), kCallDone);
    EXPECT_EQ(ReachedTable(), "qtextbase@ property");
    EXPECT_EQ(rich->SetProperty("probe", nullptr, 0, 0), kCallNoProperty) << "not on the rich base's tables";
    // The probes go with the registry (the controls keep their tables until released).
    FreeControlKindRegistry();
}

TEST_F(TextBasesTest, TheHighlightElementIsMadeOnceOnDemand)
{
    // This number is the answer both without an element and for a new one, as the check further
    // down shows, so the value cannot tell the two apart. The element count is what proves that
    // nothing was made.
    EXPECT_EQ(text->GetHighlight(), 16842753u) << "without a highlight element";
    EXPECT_STREQ(text->GetHighlightText(), "");
    text->SetHighlightText(nullptr);
    EXPECT_EQ(CountTextElements(textTexter, kExKindHighlight), 0) << "a null text makes nothing";

    text->SetHighlightText("find me");
    EXPECT_STREQ(text->GetHighlightText(), "find me");
    EXPECT_EQ(text->GetHighlight(), 16842753u) << "a new element's setting";
    // The setting and the text belong to the same element. Setting one and then the other shows
    // that the new text does not put the setting back to its first value and does not make a
    // second element.
    text->SetHighlight(0x0203);
    text->SetHighlightText("again");
    EXPECT_EQ(text->GetHighlight(), 0x0203u);
    EXPECT_STREQ(text->GetHighlightText(), "again");
    EXPECT_EQ(CountTextElements(textTexter, kExKindHighlight), 1) << "the element made once";

    // On the rich base the setting comes first, with no text given before it, so the text must
    // read as an empty string and not as null.
    rich->SetHighlight(7);
    EXPECT_EQ(rich->GetHighlight(), 7u);
    EXPECT_STREQ(rich->GetHighlightText(), "");
}

TEST_F(TextBasesTest, TheRichTextBaseAsksForArrangementAfterTheMarkedEngineCalls)
{
    // An entry holds the whole text at that moment, so two appends log "ab" and then "abc". The
    // null append between them leaves no entry. ClearText logs the reset before the arrangement,
    // so the arrangement already sees the empty text.
    rich->AppendText("ab", 0);
    rich->AppendText(nullptr, 0);
    rich->AppendText("c", 0);
    rich->ClearText();
    EXPECT_EQ(richLog, (TextStepLog{"arrange:ab", "arrange:abc", "reset", "arrange:"}));

    richLog.clear();
    // Two of these three calls ask for an arrangement, the text and the end mark. Both entries
    // read "pw", since the marks are elements of the list but add no characters to the text.
    rich->AddPasswordChar("*");
    rich->AppendText("pw", 0);
    rich->AddPasswordEnd();
    EXPECT_EQ(richLog, (TextStepLog{"arrange:pw", "arrange:pw"})) << "the password mark asks for nothing";
    EXPECT_EQ(CountTextElements(richTexter, kExKindPassword), 1);
    EXPECT_EQ(CountTextElements(richTexter, kExKindUnpassword), 1);

    richLog.clear();
    rich->ClearText();
    RichTextDocument document;
    // The first two entries of the expected log come from ClearText. The document adds a single
    // arrangement, asked for after its run is in the engine, as the text "runs" in the entry
    // shows.
    rich->AddValueList(&document, 0);
    EXPECT_EQ(richLog, (TextStepLog{"reset", "arrange:", "arrange:runs"}))
        << "the document's run, then arrangement";

    richLog.clear();
    rich->AddValueList(nullptr, 0);
    rich->AddImage(nullptr, false, false, false, 0);
    rich->AddPasswordImage(nullptr);
    rich->AddPasswordChar(nullptr);
    EXPECT_TRUE(richLog.empty()) << "null elements add nothing";
}

// Counts the elements whatever their kind, so it also sees the marks without a kind of their own,
// for which CountTextElements has nothing to compare.
int RichAdderElementCount(CExTexter* texter)
{
    int count = 0;
    for (CSGPEntity* element = texter->GetTerminator()->GetNext(); !texter->IsTerminator(element);
         element = element->GetNext())
        ++count;
    return count;
}

// The newest element the engine took (the list ends at the terminator).
CSGPEntity* RichAdderLastElement(CExTexter* texter)
{
    CSGPEntity* last = texter->GetTerminator()->GetPrevious();
    // If the element before the terminator is the terminator itself, the list is empty and there
    // is no newest element; null lets the caller's assertion stop there.
    return texter->IsTerminator(last) ? nullptr : last;
}

// A seat of another widget holding a widget of its own, as a box hands out.
RefPtr<IGPWidgetSeatImpl> RichAdderSeat(IGPWidgetImpl* owner, IGPWidgetImpl* held)
{
    // Adopt takes over the reference that comes with new, so the seat goes with its RefPtr and
    // needs no Release from the tests.
    RefPtr<IGPWidgetSeatImpl> seat = RefPtr<IGPWidgetSeatImpl>::Adopt(new CWidgetSeatTextNode(owner, true));
    seat->SetWidgetQuietly(held);
    return seat;
}

class RichTextAddersTest : public TextBasesTest
{
protected:
    // The control is released while rich and its engine still stand; the base fixture releases
    // those next. The RefPtr members owner, held and seat go later still, when the fixture object
    // itself is destroyed.
    void TearDown() override
    {
        control->Release();
        TextBasesTest::TearDown();
    }

    // The number of arrangement requests logged since the log was cleared.
    int Arrangements() const
    {
        int count = 0;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test: "arrange:ab" counts and "reset" does not.
        for (const std::string& step : richLog)
            count += step.rfind("arrange:", 0) == 0 ? 1 : 0;
        return count;
    }

    IQuiControl* control = TestBoxControl::Create(nullptr);
    RefPtr<TestWidget> owner = RefPtr<TestWidget>::Adopt(new TestWidget());
    RefPtr<TestWidget> held = RefPtr<TestWidget>::Adopt(new TestWidget());
    // Declared after owner and held because its initialiser uses both. The owner is a widget apart
    // from the rich control's text widget, so the seat comes from outside the text.
    RefPtr<IGPWidgetSeatImpl> seat = RichAdderSeat(owner.Get(), held.Get());
};

// Each adder hands the engine one element of its kind; only those that close what they
// opened, or that change the laid-out text by themselves, ask for a new arrangement.
TEST_F(RichTextAddersTest, EachAdderGivesTheEngineOneElementAndArrangesWhereItChangesTheText)
{
    struct Case
    {
        const char* name;
        std::function<void()> add;
        int32_t kind; // -1: a mark without a kind of its own
        bool arranges;
    };
    // The cases run over one engine that is not emptied between them, so the elements pile up and
    // the order of the rows gives an end mark its opening one: block stands before the first seat
    // node, and openshut, tab setting, hyperlink and tooltip before their ends. A new row should
    // keep such pairs in order.
    const Case cases[] = {
        {"attachment", [this] { rich->AddAttachment("a.txt", 1, 0); }, kExKindAttachment, true},
        {"control", [this] { rich->AddControl(control, false, false); }, kExKindWidget, true},
        {"control with user word", [this] { rich->AddControl(control, true, true); }, kExKindWidget, true},
        {"external seat", [this] { rich->AddExternalSeat(seat.Get(), 1); }, kExKindExternalSeat, true},
        {"block", [this] { rich->AddBlock(control); }, kExKindBlock, false},
        {"seat node", [this] { rich->AddSeatNode(control, seat.Get()); }, kExKindUnblock, true},
        {"seat node without object", [this] { rich->AddSeatNode(control, nullptr); }, kExKindUnblock, true},
        {"openshut", [this] { rich->AddOpenshut(12, false); }, kExKindOpenshut, false},
        {"openshut end", [this] { rich->AddOpenshutEnd(); }, kExKindUnopenshut, true},
        {"pause distribute", [this] { rich->AddPauseDistribute(true); }, -1, true},
        {"pause interval", [this] { rich->AddPauseInterval(false); }, -1, true},
        {"tab setting", [this] { rich->AddTabSetting(8, 1, 2); }, kExKindTabSetting, false},
        {"tab setting end", [this] { rich->AddTabSettingEnd(); }, kExKindUntabSetting, true},
        {"hyperlink begin", [this] { rich->AddHyperLinkBegin(1, "target"); }, kExKindHyperLink, false},
        {"hyperlink end", [this] { rich->AddHyperLinkEnd(); }, kExKindUnhyperLink, true},
        {"tooltip", [this] { rich->AddTooltip(control); }, kExKindTooltip, false},
        {"tooltip end", [this] { rich->AddTooltipEnd(); }, kExKindUntooltip, true},
        {"tooltip text", [this] { rich->AddTooltipText(nullptr, 1); }, kExKindTooltip, false},
        {"multi-seater", [this] { rich->AddMultiSeater(control); }, kExKindWidget, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        richLog.clear();
        // The elements of earlier cases are still in the list, so the test looks at the growth by
        // one and takes the last element as the one just added.
        const int before = RichAdderElementCount(richTexter);
        c.add();
        EXPECT_EQ(RichAdderElementCount(richTexter), before + 1);
        CSGPEntity* last = RichAdderLastElement(richTexter);
        ASSERT_NE(last, nullptr);
        if (c.kind >= 0) {
            EXPECT_EQ(last->GetKind(), c.kind);
        }
        // Exactly one request is expected, not at least one, so an adder that arranged twice would
        // fail here too.
        EXPECT_EQ(Arrangements(), c.arranges ? 1 : 0);
    }
}

TEST_F(RichTextAddersTest, AHyperLinkWrapsItsTextWithoutArranging)
{
    // One call adds the begin mark, the text and the end mark. Its end does not arrange, unlike
    // AddHyperLinkEnd called by itself in the table above, so a caller who wants an arrangement
    // has to get it from another call.
    rich->AddHyperLink("go", 0, "there");
    EXPECT_EQ(CountTextElements(richTexter, kExKindHyperLink), 1);
    EXPECT_EQ(CountTextElements(richTexter, kExKindUnhyperLink), 1);
    EXPECT_EQ(static_cast<RecordingTexter*>(richTexter)->Text(), "go");
    EXPECT_EQ(Arrangements(), 0);
}

TEST_F(RichTextAddersTest, AControlsWidgetIsSeatedInATextSeatOfTheTextWidget)
{
    rich->AddControl(control, false, false);
    IGPWidgetImpl* widget = WidgetFromControl(control);
    ASSERT_NE(widget, nullptr);
    IGPWidget2* parent = widget->GetParent();
    // The cast picks the IGPWidget2 part of the widget. RecordingTextWidget has more than one base
    // class, so its pointers are compared as the type that GetParent answers.
    EXPECT_EQ(parent, static_cast<IGPWidget2*>(RichKindOf(rich)->Widget()))
        << "the text widget owns the seat the control's widget sits in";
}

TEST_F(RichTextAddersTest, AnExternalSeatIsWrappedOnceAndItsWidgetKept)
{
    rich->AddExternalSeat(seat.Get(), 1);
    // The seat held a plain test widget before the call; it now holds the wrapper, which is
    // recognised by its kind.
    IGPWidgetImpl* wrapper = seat->GetWidget();
    ASSERT_NE(wrapper, nullptr);
    EXPECT_TRUE(wrapper->IsTypeOf(kKindExternalSeat));

    richLog.clear();
    // The second call meets a seat that already holds such a wrapper. It adds no element and asks
    // for no arrangement, so repeating the call changes nothing.
    rich->AddExternalSeat(seat.Get(), 1);
    EXPECT_EQ(seat->GetWidget(), wrapper) << "an external seat is not wrapped again";
    EXPECT_EQ(CountTextElements(richTexter, kExKindExternalSeat), 1);
    EXPECT_TRUE(richLog.empty());
}

TEST_F(RichTextAddersTest, BadInputAddsNothingAndArrangesNothing)
{
    // A seat made like the fixture's own and with the same owner, but never given a widget, so the
    // missing widget is the one thing that can make the adder refuse it.
    RefPtr<IGPWidgetSeatImpl> empty =
        RefPtr<IGPWidgetSeatImpl>::Adopt(new CWidgetSeatTextNode(owner.Get(), true));
    // The lambdas capture by reference because one of them uses the local seat above, which
    // outlives this table. The rows that pass rich itself would put a text widget into its own
    // text and so make it its own ancestor.
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"null attachment", [&] { rich->AddAttachment(nullptr, 0, 0); }},
        {"empty attachment", [&] { rich->AddAttachment("", 0, 0); }},
        {"null control", [&] { rich->AddControl(nullptr, false, false); }},
        {"the text kind itself", [&] { rich->AddControl(rich, false, true); }},
        {"null seat", [&] { rich->AddExternalSeat(nullptr, 0); }},
        {"empty seat", [&] { rich->AddExternalSeat(empty.Get(), 0); }},
        {"null link text", [&] { rich->AddHyperLink(nullptr, 0, "t"); }},
        {"null link target", [&] { rich->AddHyperLink("a", 0, nullptr); }},
        {"null link begin target", [&] { rich->AddHyperLinkBegin(0, nullptr); }},
        {"null tooltip", [&] { rich->AddTooltip(nullptr); }},
        {"null multi-seater", [&] { rich->AddMultiSeater(nullptr); }},
        {"the text kind as multi-seater", [&] { rich->AddMultiSeater(rich); }},
        {"null block", [&] { rich->AddBlock(nullptr); }},
        {"the text kind as block", [&] { rich->AddBlock(rich); }},
        {"null seat node", [&] { rich->AddSeatNode(nullptr, seat.Get()); }},
        {"the text kind as seat node", [&] { rich->AddSeatNode(rich, seat.Get()); }},
    };
    for (const auto& [name, add] : cases) {
        SCOPED_TRACE(name);
        richLog.clear();
        const int before = RichAdderElementCount(richTexter);
        add();
        EXPECT_EQ(RichAdderElementCount(richTexter), before);
        // The whole log must be empty, which is stricter than counting arrangements: a reset would
        // be caught as well.
        EXPECT_TRUE(richLog.empty());
    }
    EXPECT_EQ(WidgetFromControl(control)->GetParent(), nullptr);
}

// A block opened by one control and closed by another: the closing control sits in a text
// seat of the text widget, the seat object's widget in an external seat the end keeps.
TEST_F(RichTextAddersTest, ASeatNodeEndsTheBlockWithTheControlAndTheWrappedSeat)
{
    IQuiControl* opening = TestBoxControl::Create(nullptr);
    rich->AddBlock(opening);
    // Cleared after the block is opened, so the count that follows covers the seat node's call
    // alone.
    richLog.clear();
    rich->AddSeatNode(control, seat.Get());
    EXPECT_EQ(Arrangements(), 1) << "the end arranges, the block did not";

    // The cast gives null if the newest element is not an unblock element, so the assertion also
    // checks its type.
    auto* end = dynamic_cast<CExTextUnblock*>(RichAdderLastElement(richTexter));
    ASSERT_NE(end, nullptr);
    // The end keeps the seat object that was passed in, not the wrapper that has been put into it.
    EXPECT_EQ(end->GetObject(), static_cast<IQXVObject*>(seat.Get()));
    IGPWidgetImpl* wrapper = seat->GetWidget();
    ASSERT_NE(wrapper, nullptr);
    EXPECT_TRUE(wrapper->IsTypeOf(kKindExternalSeat));
    EXPECT_EQ(WidgetFromControl(control)->GetParent(), static_cast<IGPWidget2*>(RichKindOf(rich)->Widget()));
    EXPECT_EQ(CountTextElements(richTexter, kExKindBlock), 1);

    // The same control and seat once more. Unlike a repeated AddExternalSeat, this adds a second
    // end element, while the wrapper already in the seat is used again.
    rich->AddSeatNode(control, seat.Get());
    EXPECT_EQ(seat->GetWidget(), wrapper) << "an external seat is not wrapped again";
    EXPECT_EQ(CountTextElements(richTexter, kExKindUnblock), 2);
    // The text is emptied before the opening control is released, so that no block element made
    // over that control is left in the engine when the test gives up its reference.
    rich->ClearText();
    opening->Release();
}

TEST_F(RichTextAddersTest, AControlHoldingTheTextWidgetIsNotSeatedInItsText)
{
    // Puts the text widget into a seat owned by the control's widget, so the control's widget now
    // stands above the text widget in the tree.
    RefPtr<IGPWidgetSeatImpl> around = RichAdderSeat(WidgetFromControl(control), RichKindOf(rich)->Widget());
    richLog.clear();
    const int before = RichAdderElementCount(richTexter);
    rich->AddControl(control, false, false);
    rich->AddMultiSeater(control);
    // A null seat object is accepted in the adder table above, so what refuses this call is the
    // place of the control in the tree.
    rich->AddSeatNode(control, nullptr);
    EXPECT_EQ(RichAdderElementCount(richTexter), before) << "the widget tree would become a ring";
    EXPECT_TRUE(richLog.empty());
    // Takes the text widget out of the seat again while both widgets still exist, so the teardown
    // does not start from a tree in which the control still holds the text.
    around->SetWidgetQuietly(nullptr);
}

TEST_F(RichTextAddersTest, TheParagraphFormatFieldsReachTheEngine)
{
    // This is the format object in use by the engine, so a value written through rich can be read
    // here without going through rich's own getters.
    CExParagraphFormat* format = richTexter->GetParagraphFormat();
    ASSERT_NE(format, nullptr);
    rich->SetParagraphByte(7);
    EXPECT_EQ(format->GetHostByte(), 7);
    // The indent of the interface is the gap of the format: the 9 written once is read back under
    // both names.
    rich->SetIndent(9);
    EXPECT_EQ(rich->GetIndent(), 9);
    EXPECT_EQ(format->GetGap(), 9);

    rich->SetWidth(30);
    EXPECT_EQ(rich->GetWidth(), 30);
    EXPECT_FALSE(format->IsAutomaticWidth());
    // 65535 is not kept as a width but switches to automatic width. GetWidth then answers what was
    // measured, 14 below, and neither the 30 set before nor 65535.
    rich->SetWidth(65535);
    EXPECT_TRUE(format->IsAutomaticWidth());
    format->StoreMeasuredWidth(14);
    EXPECT_EQ(rich->GetWidth(), 14) << "an automatic width answers the measured one";
}

// Each flag setter moves its own bits of the gutter's flags and no other: the side (bit 0),
// every row (bit 2), full height and the margins (bits 5 and 6), set and cleared.
TEST_F(RichTextAddersTest, TheParagraphFlagSettersMoveTheirOwnBits)
{
    CExParagraphFormat* format = richTexter->GetParagraphFormat();
    ASSERT_NE(format, nullptr);
    format->SetWidth(65535);
    struct Case
    {
        const char* name;
        std::function<void()> set;
        uint8_t flags; // after the step, from the flags the step before left
    };
    // The rows build on each other. After flag A off the flags are 0x66; B off takes 0x04 away and
    // leaves 0x62; the bullet pair off, on gives 0x42, and on, off gives 0x22; A on makes 0x23 and
    // B on 0x27. The last row sets a bit that is already set and stays at 0x27. The bit 0x02
    // stands in all the rows because none of these setters touches it.
    const Case cases[] = {
        {"flag A off", [this] { rich->SetParagraphFlagA(false); }, 0x02 | 0x04 | 0x20 | 0x40},
        {"flag B off", [this] { rich->SetParagraphFlagB(false); }, 0x02 | 0x20 | 0x40},
        {"bullet flags off, on", [this] { rich->SetBulletFlags(false, true); }, 0x02 | 0x40},
        {"bullet flags on, off", [this] { rich->SetBulletFlags(true, false); }, 0x02 | 0x20},
        {"flag A on", [this] { rich->SetParagraphFlagA(true); }, 0x01 | 0x02 | 0x20},
        {"flag B on", [this] { rich->SetParagraphFlagB(true); }, 0x01 | 0x02 | 0x04 | 0x20},
        {"flag A on again", [this] { rich->SetParagraphFlagA(true); }, 0x01 | 0x02 | 0x04 | 0x20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        richLog.clear();
        c.set();
        EXPECT_EQ(format->GetFlags(), c.flags);
        EXPECT_EQ(rich->GetParagraphFlagA(), (c.flags & 0x01) != 0);
        EXPECT_EQ(rich->GetParagraphFlagB(), (c.flags & 0x04) != 0);
        // Starts as the opposite of the expected answer, so a getter that left the argument
        // unwritten would fail.
        bool second = !((c.flags & 0x40) != 0);
        EXPECT_EQ(rich->GetBulletFlags(&second), (c.flags & 0x20) != 0);
        EXPECT_EQ(second, (c.flags & 0x40) != 0);
        // The second answer is optional: a null pointer is accepted and the first answer stays the
        // same.
        EXPECT_EQ(rich->GetBulletFlags(nullptr), (c.flags & 0x20) != 0);
        // Changing these flags asks for no arrangement, so a caller who needs the new look at once
        // has to bring one about.
        EXPECT_EQ(Arrangements(), 0);
    }
}

TEST_F(RichTextAddersTest, TheBulletFontIsKeptOnlyInItsOwnMode)
{
    CGPFont font;
    struct Case
    {
        int mode;
        bool kept;
        int answered;
    };
    // The answered mode is the low two bits of the one given: 6 is binary 110 and reads back as 2,
    // and -1 has both bits set and reads back as 3. The font is kept exactly where those bits give
    // 2, so 6 keeps it and -1 does not.
    const Case cases[] = {{2, true, 2}, {1, false, 1}, {0, false, 0}, {6, true, 2}, {-1, false, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        rich->SetBulletFont(&font, c.mode);
        // No row expects -5, so a mode that was not written would show.
        int mode = -5;
        const CGPFont* kept = rich->GetBulletFont(&mode);
        EXPECT_EQ(kept != nullptr, c.kept);
        // In the rows that keep no font the pointer is null and this holds anyway; it says
        // something only where a font was kept.
        EXPECT_NE(kept, &font) << "the format keeps a copy";
        EXPECT_EQ(mode, c.answered);
    }
    rich->SetBulletFont(&font, 2);
    // The argument points at the font that is about to be replaced. A setter that dropped its old
    // copy before reading the new one would read freed memory here.
    rich->SetBulletFont(rich->GetBulletFont(nullptr), 2);
    EXPECT_NE(rich->GetBulletFont(nullptr), nullptr) << "the format's own font handed back survives";
}

TEST_F(RichTextAddersTest, AParagraphSetterIsMadeOverTheFirstParagraphOfARichEngine)
{
    rich->AppendText("ab", 0);
    // The setter belongs to the caller, who ends it with Destroy. The indent is written and read
    // under the same first argument, 1, so the 5 must come back from the paragraph it was made
    // over.
    IGPTextParaSeter* seter = rich->CreateParagraphSeter();
    ASSERT_NE(seter, nullptr);
    seter->SetIndents(1, 5);
    EXPECT_EQ(seter->GetIndent(1), 5);
    seter->Destroy();
}

TEST_F(TextBasesTest, RichTextSettingsReachTheEngine)
{
    // The getters answer the engine's own font and format, the same pointers and not copies, so a
    // change made through them is a change in the engine.
    EXPECT_EQ(rich->GetFont(), richTexter->GetDefaultFont());
    ASSERT_NE(rich->GetFont(), nullptr);
    EXPECT_EQ(rich->GetParagraphFormat(), richTexter->GetParagraphFormat());
    IGPTextFontSeter* seter = rich->CreateFontSeter();
    ASSERT_NE(seter, nullptr);
    seter->Destroy();

    EXPECT_TRUE(rich->GetWrapOff()) << "bit 10 clear at first";
    // The option bit is stored the other way round: wrap-off false sets kOptionBorderModeOff and
    // wrap-off true clears it. That is why a new engine, with the bit clear, answers true.
    rich->SetWrapOff(false);
    EXPECT_FALSE(rich->GetWrapOff());
    EXPECT_NE(richTexter->GetOptions() & CExTexter::kOptionBorderModeOff, 0);
    rich->SetWrapOff(true);
    EXPECT_TRUE(rich->GetWrapOff());
    EXPECT_EQ(richTexter->GetOptions() & CExTexter::kOptionBorderModeOff, 0);
}

// The texter bytes are the two bytes of the option word; the editable and rich bits, fixed
// when the engine was made, keep their values whatever is written.
TEST_F(TextBasesTest, TheTexterBytesAreTheOptionWordsTwoBytes)
{
    ASSERT_EQ(richTexter->GetOptions(), 0x2841) << "a new rich texter, not editable";
    EXPECT_EQ(rich->GetTexterByteA(), 0x41);
    EXPECT_EQ(rich->GetTexterByteB(), 0x28);
    // Set before the bytes are written, and read back after the table, to show that rewriting the
    // option word does not disturb it.
    rich->SetLineGap(4, false);

    struct Case
    {
        const char* what;
        bool high;
        uint8_t written;
        uint16_t options;
    };
    // A row replaces one byte of the word and keeps the other. From 0x2841, writing 0x53 low gives
    // 0x2853. Writing 0x20 low gives 0x2800, since that bit is the editable one and is not taken.
    // Writing 0x80 low gives 0x2880. Then 0xff high gives 0xff80, and 0x00 high leaves 0x08, the
    // rich bit, so the word is 0x0880.
    const Case cases[] = {
        {"nibble 3, single line, return marks", false, 0x53, 0x2853},
        {"the editable bit stays clear", false, 0x20, 0x2800},
        {"relayout, many lines again", false, 0x80, 0x2880},
        {"every bit of the high byte", true, 0xff, 0xff80},
        {"none: the rich bit stays", true, 0x00, 0x0880},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        if (test.high)
            rich->SetTexterByteB(test.written);
        else
            rich->SetTexterByteA(test.written);
        EXPECT_EQ(richTexter->GetOptions(), test.options);
        EXPECT_EQ(rich->GetTexterByteA(), test.options & 0xff);
        EXPECT_EQ(rich->GetTexterByteB(), test.options >> 8);
        EXPECT_EQ(richTexter->IsSingleLine(), (test.options & CExTexter::kOptionSingleLine) != 0);
        // Bit 10 is set in one row alone, that of 0xff80, and there wrap-off reads false; in the
        // other rows it reads true.
        EXPECT_EQ(rich->GetWrapOff(), (test.options & CExTexter::kOptionBorderModeOff) == 0);
    }
    // Starts as true, so the false that is expected must have been written by the call.
    bool ellipsis = true;
    EXPECT_EQ(rich->GetLineGap(&ellipsis), 4) << "the row limit stays";
    EXPECT_FALSE(ellipsis);

    // Text added after the switch to a single line must still arrive at the texter pointer that
    // the fixture took at the start, so that pointer has to stay good across the change.
    rich->SetTexterByteA(0x10);
    rich->AppendText("one line", 0);
    EXPECT_TRUE(richTexter->IsSingleLine());
    EXPECT_EQ(static_cast<RecordingTexter*>(richTexter)->Text(), "one line")
        << "the swapped engine takes text";
}

// The first header answers its own value query, not that of a later paragraph's line feed.
TEST_F(TextBasesTest, TheParagraphInfoIsTheFirstHeadersValue)
{
    // Asked once before any text is set, so the 0 expected later is known to be the first header's
    // value from the start.
    EXPECT_EQ(text->GetParagraphInfo(), 0);
    ASSERT_EQ(text->SetText("one\ntwo"), 0);
    // For this text the call answers the header that stands at the line break, not the first one.
    // Its value is 10, the code of a line feed, while the info must stay 0, so a query that went
    // to the wrong header would show.
    CSGPEntity* lineFeed = textTexter->FindParagraphHeader(nullptr);
    ASSERT_NE(lineFeed, textTexter->GetFirstRowHeader()) << "a second paragraph";
    ASSERT_EQ(lineFeed->GetValue(), 10);
    EXPECT_EQ(text->GetParagraphInfo(), 0);
}

// The paragraph value is the first header's bullet type: set, read back, the old one
// answered, arranged only when it changed; a later paragraph keeps its own.
TEST_F(TextBasesTest, TheParagraphValueIsTheFirstHeadersBulletType)
{
    // A third control, a text base over a rich engine, since the fixture's own text control is
    // plain. The fixture does not know of it, so the test releases it at the end.
    IQuiTextBase* richText = TestTextBaseKind::Create(true, true);
    TextStepLog& richTextLog = TextKindOf(richText)->Widget()->log;
    struct ValueCase
    {
        const char* what;
        IQuiTextBase* control;
        CExTexter* texter;
        TextStepLog* log;
        // The argument for GetParagraphValueAt and the answer expected for it: the plain control
        // gives the number back, even the lowest one, and the rich control answers 0.
        int32_t asked;
        int32_t askedAnswer;
    };
    const ValueCase cases[] = {
        {"plain", text, textTexter, &textLog, 7, 7},
        {"plain, the lowest value", text, textTexter, &textLog, INT_MIN, INT_MIN},
        {"rich", richText, TextKindOf(richText)->GetTexter(), &richTextLog, 7, 0},
    };
    for (const ValueCase& test : cases) {
        ASSERT_EQ(test.control->SetText("one\ntwo"), 0) << test.what;
        // The casts give null for an element of another type, so the assertions below stop the
        // test before the headers are used.
        auto* first = dynamic_cast<CExTextRowHeader*>(test.texter->GetFirstRowHeader());
        auto* second = dynamic_cast<CExTextRowHeader*>(test.texter->FindParagraphHeader(nullptr));
        ASSERT_NE(first, nullptr) << test.what;
        ASSERT_NE(second, nullptr) << test.what;
        ASSERT_NE(first, second) << test.what << ": a second paragraph";
        // Written on the header itself, past the control, so that the old value answered by the
        // next call is known to be 0. The log is cleared after this, so that SetText's own steps
        // do not count.
        first->SetBulletType(0);
        test.log->clear();

        // The setter answers the value it replaced, so the new value has to be read back with the
        // getter. This holds for the calls below as well: they answer 3, 3 and then 0xff.
        EXPECT_EQ(test.control->SetParagraphValue(3), 0) << test.what << ": the old type";
        EXPECT_EQ(test.control->GetParagraphValue(), 3) << test.what;
        EXPECT_EQ(first->GetBulletType(), 3) << test.what;
        EXPECT_EQ(second->GetBulletType(), 0) << test.what << ": the later paragraph keeps its own";
        EXPECT_EQ(*test.log, (TextStepLog{"arrange:one\ntwo"})) << test.what;

        test.log->clear();
        EXPECT_EQ(test.control->SetParagraphValue(3), 3) << test.what;
        EXPECT_TRUE(test.log->empty()) << test.what << ": nothing changed, nothing arranged";
        // One byte of the value is kept: 0x1ff is 511 and reads back as 255, without a sign, so it
        // is not -1.
        EXPECT_EQ(test.control->SetParagraphValue(0x1ff), 3) << test.what;
        EXPECT_EQ(test.control->GetParagraphValue(), 0xff) << test.what << ": the low byte";
        EXPECT_EQ(test.control->SetParagraphValue(0), 0xff) << test.what;
        EXPECT_EQ(test.control->GetParagraphValue(), 0) << test.what;

        EXPECT_EQ(test.control->GetParagraphValueAt(test.asked), test.askedAnswer) << test.what;
        EXPECT_EQ(test.control->GetParagraphValue(), 0) << test.what << ": asking changes nothing";
    }
    richText->Release();
}

TEST_F(TextBasesTest, TextSettingsReachTheEngine)
{
    EXPECT_EQ(text->SetText("hello"), 0);
    EXPECT_EQ(static_cast<RecordingTexter*>(textTexter)->Text(), "hello");
    // A null text is refused with -1 before the engine is touched, so the old text is still there
    // and not an empty one.
    EXPECT_EQ(text->SetText(nullptr), -1);
    EXPECT_EQ(static_cast<RecordingTexter*>(textTexter)->Text(), "hello");

    // The control's multi-line setting is the reverse of the engine's single-line option, so true
    // here must read as false there.
    text->SetMultiLine(true);
    EXPECT_TRUE(text->IsMultiLine());
    EXPECT_FALSE(textTexter->IsSingleLine());
    text->SetMultiLine(false);
    EXPECT_FALSE(text->IsMultiLine());

    text->SetTexterFlag(true);
    EXPECT_TRUE(text->GetTexterFlag());
    EXPECT_NE(textTexter->GetOptions() & 0x40, 0) << "bit 6";
    text->SetTexterFlag(false);
    EXPECT_EQ(textTexter->GetOptions() & 0x40, 0);

    // With false as the first argument the alignment goes to the engine's option nibble. Four bits
    // are kept, so 0x35 becomes 5.
    text->SetAlign(false, 0x35);
    EXPECT_EQ(text->GetAlign(false), 5) << "the low nibble";
    EXPECT_EQ(textTexter->GetOptionNibble(), 5);
    struct AlignCase
    {
        const char* what;
        IQuiTextX* control;
        CExTexter* texter;
    };
    for (const AlignCase& test :
         {AlignCase{"plain", text, textTexter}, AlignCase{"rich", rich, richTexter}}) {
        // Remembered because the next call, with true as its first argument, must leave it alone:
        // that value goes to the first row header, where 0x12 is cut to 2. On the plain control
        // the engine still holds the 5 set above, so a mix-up of the two places would show.
        const int engineNibble = test.texter->GetOptionNibble();
        test.control->SetAlign(true, 0x12);
        EXPECT_EQ(test.control->GetAlign(true), 2) << test.what;
        EXPECT_EQ(dynamic_cast<CExTextElement*>(test.texter->GetFirstRowHeader())->GetScanMode(), 2)
            << test.what << ": the first header's";
        EXPECT_EQ(test.texter->GetOptionNibble(), engineNibble) << test.what << ": not the engine's";
    }

    struct FlagCase
    {
        int32_t kind;
        int32_t sameBitAs;
    };
    // Kinds 1, 2 and 3 have a bit of their own. The other numbers tried, 0 and both ends of the
    // int range, share the bit of kind 4, so an unknown kind is not refused but sets that one.
    const FlagCase flags[] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {0, 4}, {INT_MIN, 4}, {INT_MAX, 4}};
    // All four are cleared first, because the cases below demand that the bit just set is the only
    // one on.
    for (int32_t kind = 1; kind <= 4; ++kind)
        text->SetTextFlag(kind, false);
    for (const FlagCase& test : flags) {
        text->SetTextFlag(test.kind, true);
        EXPECT_TRUE(textTexter->IsModified(test.sameBitAs)) << test.kind;
        EXPECT_TRUE(text->GetTextFlag(test.sameBitAs)) << test.kind;
        for (int32_t other = 1; other <= 4; ++other)
            EXPECT_EQ(text->GetTextFlag(other), other == test.sameBitAs) << test.kind << " leaves " << other;
        // Cleared again through the same number that set it, so the clearing follows the same
        // mapping and the next case starts with all four off.
        text->SetTextFlag(test.kind, false);
        EXPECT_FALSE(text->GetTextFlag(test.sameBitAs)) << test.kind;
    }

    // Starts as false, so the true expected below must have been written by the call; the null
    // pointer after it shows that the caller may leave this answer out.
    bool flag = false;
    text->SetLineGap(12, true);
    EXPECT_EQ(text->GetLineGap(&flag), 12);
    EXPECT_TRUE(flag);
    EXPECT_EQ(text->GetLineGap(nullptr), 12);

    EXPECT_EQ(text->GetPainterManager(), TextKindOf(text)->Widget()->GetPainterManager());
    EXPECT_NE(text->GetPainterManager(), nullptr);
}

TEST_F(TextBasesTest, PasswordMarksAreReplacedNotStacked)
{
    EXPECT_EQ(text->SetPasswordChar("*"), 0);
    // The second mark takes the place of the first, so one password element is left and not two,
    // and a single ClearPassword is enough to remove it.
    EXPECT_EQ(text->SetPasswordChar("#"), 0);
    EXPECT_EQ(CountTextElements(textTexter, kExKindPassword), 1);
    EXPECT_EQ(text->SetPasswordChar(nullptr), -1);
    EXPECT_EQ(text->SetPasswordImage(nullptr), -1);
    EXPECT_EQ(CountTextElements(textTexter, kExKindPassword), 1) << "refused calls leave the mark";
    text->ClearPassword();
    EXPECT_EQ(CountTextElements(textTexter, kExKindPassword), 0);
}

// A font style that only counts its references.
class TextBaseFontStyle final : public CLQObjectImpl<IGPFontStyle>
{
public:
    void AddRef() override { ++references; }
    // Counts down and deletes nothing, since the style stands on the test's stack. The count
    // starts at 1 for the test itself, so 2 means that one other holder has a reference.
    int Release() override { return --references; }
    void ApplyForState(WidgetStateRecord*, CGPFont*) override {}
    void ApplyDefault(CGPFont*) override {}
    void LinkVariants(WidgetStateRecord*, WidgetStateRecord*) override {}

    int references = 1;
};

TEST_F(TextBasesTest, TheTextWidgetsStyleSheetTakesTheFontStyle)
{
    TextBaseFontStyle style;
    CGPStyleSheet& sheet = TextKindOf(text)->Widget()->styleSheet;
    textLog.clear();
    // The sheet's reference takes the count from 1 to 2, and setting null below brings it back to
    // 1. No text has been set, so the arrangement is logged with nothing after the colon.
    EXPECT_EQ(text->SetFontStyle(&style), 0);
    EXPECT_EQ(sheet.GetFontStyle(), &style);
    EXPECT_EQ(style.references, 2) << "the sheet holds a reference";
    EXPECT_EQ(textLog, (TextStepLog{"arrange:"})) << "the text measures again";
    EXPECT_EQ(text->SetFontStyle(nullptr), 0);
    EXPECT_EQ(sheet.GetFontStyle(), nullptr);
    EXPECT_EQ(style.references, 1) << "and lets it go";

    // Made without its text widget, so GetTextStyleSheet answers null. The call must fail and
    // leave the count at 1, because a reference taken here would have no holder to give it back.
    IQuiTextBase* bare = TestTextBaseKind::Create(false);
    EXPECT_EQ(bare->SetFontStyle(&style), -1) << "a widget without style sheet";
    EXPECT_EQ(style.references, 1);
    bare->Release();
}

TEST_F(TextBasesTest, ResetFontGivesTheEngineTheDefaultTextFontBack)
{
    CExFontPacket* packet = textTexter->GetFontPacket();
    ASSERT_NE(packet, nullptr);
    // Gives the engine's font values unlike the ones expected after the reset, so the checks below
    // cannot pass on a font that was left as it was.
    packet->SetFont({"Other", "Other2", 20, 0x11223344U, false, 0x55667788U, true, true, 1, 1, 90});
    textLog.clear();
    EXPECT_EQ(text->ResetFont(), 0);
    CGPFont* font = text->GetFont();
    ASSERT_NE(font, nullptr);
    // The control answers the engine's own default font, so the fields checked below are those the
    // engine works with and not a copy's.
    EXPECT_EQ(font, textTexter->GetDefaultFont());
    EXPECT_STREQ(font->GetFace(), "SimSu");
    EXPECT_EQ(font->GetSize(), 9);
    EXPECT_EQ(font->GetBackColor(), 0xffffffffU);
    EXPECT_EQ(font->GetTextColor(), 4278190080U);
    EXPECT_EQ(font->GetUnderline(), 0);
    EXPECT_EQ(font->GetStrikeOut(), 0);
    EXPECT_EQ(font->GetAngle(), 0);
    EXPECT_EQ(textLog, (TextStepLog{"arrange:"})) << "the text measures again";
}

TEST_F(TextBasesTest, EncodeTextFillsTheCallersBuffer)
{
    struct Case
    {
        const char* what;
        int32_t encoding;
        const char* text;
        // The room in bytes that the call is told of; the real buffer is larger, so a write past
        // this size lands in memory the test can inspect.
        uint32_t size;
        std::string bytes; // with the terminating unit; empty: refused
    };
    // The size has to cover the terminating unit as well: "a" in UTF-16 takes two bytes and its
    // terminator two more, so 4 is enough and 3 is refused. The expected strings are built with
    // their length given, because they hold NUL bytes at which a plain literal would end.
    const Case cases[] = {
        {"UTF-8 as it stands", IQuiTextBase::kEncodingNone, "ab", 8, std::string("ab\0", 3)},
        {"UTF-8", IQuiTextBase::kEncodingUtf8, "\xc3\xa9", 3, std::string("\xc3\xa9\0", 3)},
        {"UTF-16 little-endian", IQuiTextBase::kEncodingUtf16LittleEndian, "a\xc3\xa9", 6,
         std::string("a\0\xe9\0\0\0", 6)},
        {"UTF-16 big-endian", IQuiTextBase::kEncodingUtf16BigEndian, "a", 4, std::string("\0a\0\0", 4)},
        {"UTF-32 little-endian joins a surrogate pair", IQuiTextBase::kEncodingUtf32LittleEndian,
         "\xf0\x9f\x98\x80", 8, std::string("\x00\xf6\x01\x00\0\0\0\0", 8)},
        {"UTF-32 big-endian", IQuiTextBase::kEncodingUtf32BigEndian, "a", 8,
         std::string("\0\0\0a\0\0\0\0", 8)},
        {"the empty text", IQuiTextBase::kEncodingUtf16LittleEndian, "", 2, std::string("\0\0", 2)},
        {"no room for the terminating unit", IQuiTextBase::kEncodingUtf16LittleEndian, "a", 3, ""},
        {"no room at all", IQuiTextBase::kEncodingUtf8, "abc", 0, ""},
        {"an unknown encoding", 9, "a", 8, ""},
        {"a negative encoding", -1, "a", 8, ""},
        {"a null text", IQuiTextBase::kEncodingUtf8, nullptr, 8, ""},
    };
    for (const Case& test : cases) {
        char buffer[16];
        // The filling makes any write by a refused call visible, since the whole buffer is
        // compared with it in that case.
        std::memset(buffer, 'x', sizeof buffer);
        const char* answer = text->EncodeText(buffer, test.size, test.encoding, test.text);
        // An empty expectation stands for a refusal. It cannot be confused with the empty text,
        // which is expected to give the two NUL bytes of its terminator.
        if (test.bytes.empty()) {
            EXPECT_EQ(answer, nullptr) << test.what;
            EXPECT_EQ(std::string(buffer, sizeof buffer), std::string(sizeof buffer, 'x')) << test.what;
            continue;
        }
        // On success the answer is the caller's own buffer, so there is nothing to free.
        EXPECT_EQ(answer, buffer) << test.what;
        EXPECT_EQ(std::string(buffer, test.bytes.size()), test.bytes) << test.what;
    }
    EXPECT_EQ(text->EncodeText(nullptr, 8, IQuiTextBase::kEncodingUtf8, "a"), nullptr);
}

TEST(TextBasesWithoutWidgetTest, EveryOperationAnswersNothing)
{
    // Both controls have a widget attached, but their text widget and engine getters answer null,
    // so the operations below have to check for that before they use either.
    IQuiTextBase* text = TestTextBaseKind::Create(false);
    IQuiRichTextBase* rich = TestRichTextKind::Create(false);
    EXPECT_EQ(text->SetText("a"), -1);
    EXPECT_EQ(text->GetHighlight(), 16842753u);
    EXPECT_STREQ(text->GetHighlightText(), "");
    // This run of setters has no answer to check. It shows that they return without an engine, and
    // the getters after them must still give their empty values, not the ones just written.
    text->SetHighlightText("a");
    text->SetHighlight(1);
    text->SetAlign(true, 1);
    text->SetLineGap(1, true);
    text->SetMultiLine(true);
    text->SetTexterFlag(true);
    text->SetTextFlag(1, true);
    text->ClearPassword();
    EXPECT_EQ(text->GetAlign(true), 0);
    EXPECT_EQ(text->GetLineGap(nullptr), 0);
    EXPECT_FALSE(text->IsMultiLine());
    EXPECT_FALSE(text->GetTexterFlag());
    EXPECT_FALSE(text->GetTextFlag(1));
    EXPECT_EQ(text->GetFont(), nullptr);
    EXPECT_EQ(text->GetPainterManager(), nullptr);
    EXPECT_EQ(text->ResetFont(), -1);
    EXPECT_EQ(text->SetPasswordChar("*"), -1);
    EXPECT_EQ(text->SetParagraphValue(3), -1);
    EXPECT_EQ(text->GetParagraphValue(), 0);
    EXPECT_EQ(text->GetParagraphValueAt(3), 0);
    rich->AppendText("a", 0);
    rich->ClearText();
    RichTextDocument document;
    rich->AddValueList(&document, 0);
    rich->AddPasswordEnd();
    rich->SetWrapOff(true);
    EXPECT_FALSE(rich->GetWrapOff());
    // Every bit is written to both bytes, and both must still read 0.
    rich->SetTexterByteA(0xff);
    rich->SetTexterByteB(0xff);
    EXPECT_EQ(rich->GetTexterByteA(), 0);
    EXPECT_EQ(rich->GetTexterByteB(), 0);
    EXPECT_EQ(rich->GetFont(), nullptr);
    EXPECT_EQ(rich->GetParagraphFormat(), nullptr);
    EXPECT_EQ(rich->CreateFontSeter(), nullptr);
    EXPECT_EQ(rich->CreateParagraphSeter(), nullptr);
    // A real control, so the adders are stopped by the missing engine and not by a null argument.
    // Its widget must have no parent at the end, which shows that none of them seated it on the
    // way.
    IQuiControl* control = TestBoxControl::Create(nullptr);
    rich->AddControl(control, false, false);
    rich->AddMultiSeater(control);
    rich->AddTooltip(control);
    rich->AddBlock(control);
    rich->AddSeatNode(control, nullptr);
    rich->AddOpenshut(1, true);
    rich->AddHyperLink("a", 0, "b");
    rich->AddAttachment("a", 0, 0);
    rich->SetIndent(3);
    rich->SetWidth(3);
    rich->SetBulletFont(nullptr, 2);
    rich->SetParagraphFlagA(true);
    rich->SetParagraphFlagB(true);
    rich->SetBulletFlags(true, true);
    rich->AddTooltipText(nullptr, 1);
    EXPECT_EQ(rich->GetIndent(), 0);
    EXPECT_EQ(rich->GetWidth(), 0);
    EXPECT_FALSE(rich->GetParagraphFlagA());
    bool second = true;
    EXPECT_FALSE(rich->GetBulletFlags(&second));
    EXPECT_FALSE(second);
    // Starts away from the expected 0, so the call has to write the mode even though it has no
    // font to answer.
    int mode = 9;
    EXPECT_EQ(rich->GetBulletFont(&mode), nullptr);
    EXPECT_EQ(mode, 0);
    EXPECT_EQ(WidgetFromControl(control)->GetParent(), nullptr);
    control->Release();
    text->Release();
    rich->Release();
    // This test stands outside the widget fixture, so it frees the widget registry itself, after
    // the last control has been released.
    FreeWidgetRegistry();
}

// The file steps in a fresh temporary folder, removed with its files at the end.
class TextBaseFilesTest : public TextBasesTest
{
protected:
    void SetUp() override
    {
        folder = MakeTemporaryFolder("textbase");
        // With an empty folder the names below would become plain names in the working directory;
        // a failed assertion here keeps the test body from running.
        ASSERT_FALSE(folder.empty());
    }
    void TearDown() override
    {
        std::error_code ignored;
        // The overload with an error code reports a failure there and does not throw it, so a
        // folder that cannot be removed does not stop the controls from being released next.
        std::filesystem::remove_all(folder, ignored);
        TextBasesTest::TearDown();
    }

    std::string Put(const char* name, const std::string& bytes)
    {
        // The name is joined on directly, so the folder string has to end in a separator. The
        // stream is a temporary that closes at the end of the statement, so the file is complete
        // when its path is answered. Binary mode keeps line ends as given.
        std::ofstream(folder + name, std::ios::binary) << bytes;
        return folder + name;
    }
    std::string Contents(const std::string& path)
    {
        // A file that cannot be opened reads as an empty string, so an expectation of empty
        // contents would not prove that the file exists.
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::string Shown() { return static_cast<RecordingTexter*>(textTexter)->Text(); }
    // The steps that take a file system are called on the control's base class, while LoadTextFile
    // and SaveTextFile go through the interface.
    CQuiTextBase* Base() { return TextKindOf(text); }

    std::string folder;
    PlainFileSystem files;
};

TEST_F(TextBaseFilesTest, TheReadStepSetsTheWholeFileAsTheText)
{
    struct Case
    {
        const char* what;
        std::string bytes;
        bool read;
        std::string shown;
    };
    const Case cases[] = {
        {"three bytes", "abc", true, "abc"},
        {"an empty file", "", true, ""},
        {"a NUL byte ends the text", std::string("ab\0cd", 5), true, "ab"},
        {"invalid UTF-8 is handed on", "\xff\xfe\xc3", true, "\xff\xfe\xc3"},
    };
    for (const Case& test : cases) {
        // Sets a known text first, so the empty file shows that the old text was really replaced.
        // The path from Put is a temporary that lives until the load call below returns.
        ASSERT_EQ(text->SetText("before"), 0);
        EXPECT_EQ(Base()->LoadTextFileAt(&files, Put("read.txt", test.bytes).c_str()), test.read)
            << test.what;
        EXPECT_EQ(Shown(), test.shown) << test.what;
    }
}

TEST_F(TextBaseFilesTest, AReadThatFailsLeavesTheText)
{
    ASSERT_EQ(text->SetText("kept"), 0);
    // One name of 10240 characters, far above the 255 that common file systems allow, so the open
    // fails for its length and not just because no such file was made.
    const std::string longPath = folder + std::string(10 * 1024, 'a');
    struct Case
    {
        const char* what;
        ICOFileSystem* system;
        std::string path;
    };
    // The file of the last row does exist, so its failure comes from the missing file system
    // alone.
    const Case cases[] = {
        {"a missing path", &files, folder + "missing.txt"},
        {"a path of 10 KB", &files, longPath},
        {"no file system", nullptr, Put("there.txt", "x")},
    };
    for (const Case& test : cases) {
        textLog.clear();
        EXPECT_FALSE(Base()->LoadTextFileAt(test.system, test.path.c_str())) << test.what;
        EXPECT_EQ(Shown(), "kept") << test.what;
        // No step at all may be logged: the text was left alone, not emptied and then put back.
        EXPECT_TRUE(textLog.empty()) << test.what;
    }
    EXPECT_FALSE(Base()->LoadTextFileAt(&files, nullptr));

    // Without a resource manager no path id resolves.
    text->LoadTextFile(Put("id.txt", "other").c_str());
    text->LoadTextFile(nullptr);
    EXPECT_EQ(Shown(), "kept");
}

TEST_F(TextBaseFilesTest, TheWriteStepWritesTheConvertedTextAndTheReadStepTakesItBack)
{
    const std::string path = folder + "round.txt";
    EXPECT_TRUE(
        Base()->SaveTextFileAt(&files, path.c_str(), IQuiTextBase::kEncodingUtf8, "line one\nline two"));
    EXPECT_EQ(Contents(path), "line one\nline two");
    EXPECT_TRUE(Base()->LoadTextFileAt(&files, path.c_str()));
    EXPECT_EQ(Shown(), "line one\nline two");

    // Written over the 17 bytes of the first text at the same path. The file then holds four
    // bytes, so the old contents were cut off and not just overwritten at the front.
    EXPECT_TRUE(Base()->SaveTextFileAt(&files, path.c_str(), IQuiTextBase::kEncodingUtf16LittleEndian, "ab"));
    EXPECT_EQ(Contents(path), std::string("a\0b\0", 4)) << "no terminating unit, no byte-order mark";

    struct Case
    {
        const char* what;
        int32_t encoding;
        const char* text;
    };
    // Opening the file for writing would have emptied it, so contents that stay the same show that
    // the encoding and the text are checked first.
    const Case refused[] = {
        {"an unknown encoding", 77, "new"},
        {"a null text", IQuiTextBase::kEncodingUtf8, nullptr},
    };
    for (const Case& test : refused) {
        EXPECT_FALSE(Base()->SaveTextFileAt(&files, path.c_str(), test.encoding, test.text)) << test.what;
        EXPECT_EQ(Contents(path), std::string("a\0b\0", 4)) << test.what << ": the file is not opened";
    }

    // Lets the file system take 2 of the 6 bytes. The call must answer false, yet the two bytes
    // stay in the file, so a caller who gets false cannot count on the old contents.
    files.writeLimit = 2;
    EXPECT_FALSE(Base()->SaveTextFileAt(&files, path.c_str(), IQuiTextBase::kEncodingUtf8, "abcdef"))
        << "a short write is reported";
    EXPECT_EQ(Contents(path), "ab") << "and leaves the file as written";

    // Without a resource manager no path id resolves: nothing is written.
    const std::string untouched = folder + "untouched.txt";
    text->SaveTextFile(untouched.c_str(), IQuiTextBase::kEncodingUtf8, "x");
    EXPECT_FALSE(std::filesystem::exists(untouched));
}

} // namespace

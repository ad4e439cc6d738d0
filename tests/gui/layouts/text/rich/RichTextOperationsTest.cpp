/*
 * Calls the free rich text functions on an edit whose engine writes each document call it receives
 * to a log. A step is judged by what the log gained, by the seats and objects the engine now
 * holds, and by the arrange requests that reached the top widget. The fixture puts the edit under
 * that top widget first, since the requests are counted there. Later tests cover null input, the
 * widgets built for decorated text, the paragraph value, the static counterpart of the edit, and
 * the font commands that are methods of the edit itself.
 */
#include "gui/layouts/text/rich/RichTextOperations.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../TextDoubles.h"
#include "common/object/MakeRef.h"
#include "common/values/CLQValueList.h"
#include "gui/layouts/text/edit/CLQRichEdit.h"
#include "gui/layouts/text/edit/CLQRichStatic.h"
#include "gui/widgets/support/RecordingTextEngine.h"

namespace {

using RichEdit = CLQRichEdit<RecordingTextEngine>;
using RichStatic = CLQRichStatic<RecordingTextEngine>;

class RichTextOperationsTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        rich = RefPtr<RichEdit>::Adopt(new RichEdit(nullptr));
        // Arrange requests are counted on top, so the edit has to sit under it before a test takes
        // its first step.
        top->Adopt(rich.Get());
        engine = rich->GetTexter();
        // Cleared last, so that nothing logged while the edit was built and adopted counts, and a
        // test can compare the whole log with what its own calls should write.
        engine->m_log.clear();
    }
    // The count runs on through a test unless top->m_reached is cleared, which only the table test
    // does. Elsewhere a 1 that stays 1 after a further call means that call asked for nothing.
    int Arranges() const { return CountRequests(*top, kRequestArrange); }
    // The references left on a counted object besides the one the check takes.
    template <typename T> static int OtherReferences(T* object)
    {
        // Release answers the count that remains, so the pair leaves the object as it was: with a
        // single holder the count goes 1, 2, 1 and the result is 1. Somebody must already hold the
        // object.
        object->AddRef();
        return object->Release();
    }

    RefPtr<TestTop> top = MakeRef<TestTop>();
    RefPtr<RichEdit> rich;
    // Borrowed from the edit in SetUp; it takes no reference of its own.
    RecordingTextEngine* engine = nullptr;
};

// The null call must neither reach the engine nor ask for an arrangement. The call with "x" then
// shows that the log and the counter do react, so the empty results before it mean something.
TEST_F(RichTextOperationsTest, AppendingANullTextChangesNothing)
{
    RichTextAppendText(rich.Get(), nullptr);
    EXPECT_TRUE(engine->m_log.empty());
    EXPECT_EQ(Arranges(), 0);
    RichTextAppendText(rich.Get(), "x");
    EXPECT_EQ(engine->m_log, (std::vector<std::string>{"append x"}));
    EXPECT_EQ(engine->m_text, "x");
    EXPECT_EQ(Arranges(), 1);
}

// Adding the block reaches the document but leaves the arrange count at 0; the unblock brings it
// to 1 for the pair. The engine holds the seats in call order, the blocked widget at index 0 and
// the unblocked one at index 1.
TEST_F(RichTextOperationsTest, ABlockArrangesOnlyWithItsUnblock)
{
    auto blocked = MakeRef<TestWidget>();
    auto unblocked = MakeRef<TestWidget>();
    RichTextAddBlock(rich.Get(), blocked.Get());
    EXPECT_EQ(Arranges(), 0);
    RichTextAddUnblock(rich.Get(), unblocked.Get(), nullptr);
    EXPECT_EQ(Arranges(), 1);
    EXPECT_EQ(engine->m_log, (std::vector<std::string>{"block", "unblock"}));
    ASSERT_EQ(engine->m_heldSeats.size(), 2u);
    EXPECT_EQ(engine->m_heldSeats[0]->GetWidget(), blocked.Get());
    EXPECT_EQ(engine->m_heldSeats[1]->GetWidget(), unblocked.Get());
}

// The function takes the widget out of the given seat, wraps it in a CLQExternalSeat for the axis,
// puts that wrapper in the same seat and hands the seat to the document. The caller's seat
// therefore stays the one held, while its widget changes from plain to external.
TEST_F(RichTextOperationsTest, AnExternalSeatIsMadeOnlyAroundAPlainWidget)
{
    auto plain = MakeRef<TestWidget>();
    RefPtr<IGPWidgetSeatImpl> seat =
        RefPtr<IGPWidgetSeatImpl>::Adopt(new CWidgetSeatTextNode(nullptr, false));
    seat->SetWidget(plain.Get());
    RichTextAddExternalSeat(rich.Get(), seat.Get(), 1);
    auto* external = dynamic_cast<CLQExternalSeat*>(seat->GetWidget());
    ASSERT_NE(external, nullptr);
    EXPECT_EQ(external->GetInnerWidget(), plain.Get());
    EXPECT_TRUE(external->MatchesAxis(1));
    ASSERT_EQ(engine->m_heldSeats.size(), 1u);
    EXPECT_EQ(engine->m_heldSeats[0].Get(), seat.Get());
    EXPECT_EQ(Arranges(), 1);

    RichTextAddExternalSeat(rich.Get(), seat.Get(), 1);
    EXPECT_EQ(seat->GetWidget(), external) << "already an external seat: nothing";
    EXPECT_EQ(engine->m_heldSeats.size(), 1u);
    EXPECT_EQ(Arranges(), 1);

    // A seat without a widget and a null seat are both refused: the held seats and the arrange
    // count keep the 1 left by the first call.
    RefPtr<IGPWidgetSeatImpl> empty =
        RefPtr<IGPWidgetSeatImpl>::Adopt(new CWidgetSeatTextNode(nullptr, false));
    RichTextAddExternalSeat(rich.Get(), empty.Get(), 0);
    RichTextAddExternalSeat(rich.Get(), static_cast<IGPWidgetSeatImpl*>(nullptr), 0);
    EXPECT_EQ(engine->m_heldSeats.size(), 1u);
    EXPECT_EQ(Arranges(), 1);
}

TEST_F(RichTextOperationsTest, AWidgetWithTheUserFlagSitsInAUserSeatTheDocumentHolds)
{
    struct Case
    {
        bool user;
        bool userSeat;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.user);
        // Both cases share one engine, so the seats of the previous case are dropped to make index
        // 0 the seat of this one.
        engine->m_heldSeats.clear();
        auto embedded = MakeRef<TestWidget>();
        RichTextAddWidget(rich.Get(), embedded.Get(), 4, c.user);
        ASSERT_EQ(engine->m_heldSeats.size(), 1u);
        IGPWidgetSeatImpl* seat = engine->m_heldSeats[0].Get();
        auto* userSeat = dynamic_cast<CWidgetSeatTextNodeUserPtr*>(seat);
        EXPECT_EQ(userSeat != nullptr, c.userSeat);
        if (userSeat != nullptr) {
            EXPECT_EQ(userSeat->GetUserPointer(), 0u);
        }
        // Holds in both cases: a user seat is a text node seat as well, so code that looks for the
        // base type finds either.
        EXPECT_NE(dynamic_cast<CWidgetSeatTextNode*>(seat), nullptr);
        // The cast through IGPWidget2 settles which IQXVObject base of the edit is meant, so that
        // the address compared is the one the seat keeps as its owner.
        EXPECT_EQ(seat->GetOwner(), static_cast<IQXVObject*>(static_cast<IGPWidget2*>(rich.Get())));
        EXPECT_EQ(seat->GetWidget(), embedded.Get());
        EXPECT_EQ(OtherReferences(seat), 1) << "the document holds the only reference";
        EXPECT_EQ(engine->m_log.back(), "widget filling") << "a value other than 0 fills the row";
    }
}

// The word starts at 0 and CloneFor has to carry it over.
TEST_F(RichTextOperationsTest, UserSeatsKeepTheirWordAndCopyIt)
{
    RefPtr<CWidgetSeatTextNodeUserPtr> seat =
        RefPtr<CWidgetSeatTextNodeUserPtr>::Adopt(new CWidgetSeatTextNodeUserPtr(rich.Get(), true));
    EXPECT_EQ(seat->GetUserPointer(), 0u);
    // All bits set less 7, which is 0xFFFFFFFFFFFFFFF8 with 64-bit pointers. A copy that went
    // through a narrower integer would lose the upper half and fail the comparison.
    const uintptr_t word = ~uintptr_t{0} - 7;
    seat->SetUserPointer(word);
    RefPtr<IGPWidgetSeatImpl> copy = RefPtr<IGPWidgetSeatImpl>::Adopt(seat->CloneFor(rich.Get()));
    auto* copied = dynamic_cast<CWidgetSeatTextNodeUserPtr*>(copy.Get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->GetUserPointer(), word);
}

// The rows run in order on one document, and each is measured on its own. Calls that open a range,
// such as "hyperlink begin" or "openshut", expect no arrangement, and the matching end call
// expects one. A new operation needs a row here with its expected flag.
TEST_F(RichTextOperationsTest, EveryContentChangeEndsWithOneArrangementAndNothingElseAsksOne)
{
    auto embedded = MakeRef<TestWidget>();
    auto image = MakeRef<TestWidget>();
    RefPtr<CLQValueList> list = MakeRef<CLQValueList>();
    RichEdit* w = rich.Get();
    struct Row
    {
        const char* name;
        std::function<void()> step;
        bool arranges;
    };
    const Row kRows[] = {
        {"attachment", [&] { RichTextAddAttachment(w, "a", 1); }, true},
        {"block", [&] { RichTextAddBlock(w, embedded.Get()); }, false},
        {"widget", [&] { RichTextAddWidget(w, embedded.Get(), 0, false); }, true},
        {"pause distribute", [&] { RichTextAddPauseDistribute(w, 2); }, true},
        {"pause interval", [&] { RichTextAddPauseInterval(w, 3); }, true},
        {"value list", [&] { RichTextAddValueList(w, list.Get()); }, true},
        {"hyperlink", [&] { RichTextAddHyperLink(w, "t", 1, "x"); }, false},
        {"hyperlink begin", [&] { RichTextAddHyperLinkBegin(w, 1, nullptr); }, false},
        {"hyperlink end", [&] { RichTextAddHyperLinkEnd(w); }, true},
        {"image", [&] { RichTextAddImage(w, image.Get(), 1, 2, 3); }, true},
        {"openshut", [&] { RichTextAddOpenshut(w, 1, 2); }, false},
        {"openshut end", [&] { RichTextAddOpenshutEnd(w); }, true},
        {"password image", [&] { RichTextAddPasswordImage(w, image.Get()); }, false},
        {"password char", [&] { RichTextAddPasswordChar(w, "*"); }, false},
        {"password end", [&] { RichTextAddPasswordEnd(w); }, true},
        {"tab setting", [&] { RichTextAddTabSetting(w, 1, 2, 3); }, false},
        {"tab setting end", [&] { RichTextAddTabSettingEnd(w); }, true},
        {"append", [&] { RichTextAppendText(w, "z"); }, true},
        {"tooltip", [&] { RichTextAddTooltip(w, image.Get()); }, false},
        {"tooltip end", [&] { RichTextAddTooltipEnd(w); }, true},
        {"tooltip text", [&] { RichTextAddTooltipText(w, 0); }, false},
        {"unblock", [&] { RichTextAddUnblock(w, embedded.Get(), nullptr); }, true},
        {"reset", [&] { RichTextReset(w); }, true},
        {"font seter", [&] { (void)RichTextGetFontSeter(w); }, false},
        {"root seat",
         [&] {
             // The caller receives a reference with the root seat, so it is adopted rather than
             // counted again; otherwise the seat would leak.
             RefPtr<CWidgetSeatTextNodeRoot> root =
                 RefPtr<CWidgetSeatTextNodeRoot>::Adopt(RichTextGetRootSeat(w, embedded.Get()));
             EXPECT_EQ(root->GetWidget(), embedded.Get());
         },
         false},
        {"option nibble", [&] { RichTextSetOptionNibble(w, 0x1F); }, false},
        {"paragraph value", [&] { RichTextSetParagraphValue(w, 7); }, false},
    };
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        // The requests are cleared but the log is kept, so the arrange check uses an absolute
        // count and the log check a difference from the size taken here.
        top->m_reached.clear();
        const size_t logged = engine->m_log.size();
        row.step();
        EXPECT_EQ(Arranges(), row.arranges ? 1 : 0);
        const std::string name = row.name;
        // These four rows must add no log entry; each of the others must add exactly one.
        const bool queries = name == "root seat" || name == "font seter" || name == "option nibble" ||
                             name == "paragraph value";
        EXPECT_EQ(engine->m_log.size(), logged + (queries ? 0 : 1)) << "one document call";
    }
    // The "option nibble" row passed 0x1F, and only its low four bits are kept: 0x1F becomes 0x0F.
    EXPECT_EQ(RichTextGetOptionNibble(w), 0x0F);
}

// First the widget is null, where the getters must answer null or 0 instead of reading through it.
// Then the widget is real and the argument is null.
TEST_F(RichTextOperationsTest, NullWidgetsTextsAndObjectsDoNothing)
{
    RichEdit* none = nullptr;
    RichTextAddAttachment(none, "a", 1);
    RichTextAddBlock(none, nullptr);
    RichTextAppendText(none, "x");
    RichTextReset(none);
    RichTextAddTooltipText(none, 1);
    EXPECT_EQ(RichTextGetRootSeat(none, nullptr), nullptr);
    EXPECT_EQ(RichTextGetParagraphValue(none), 0);
    EXPECT_EQ(RichTextGetFontSeter(none), nullptr);
    RichTextAddAttachment(rich.Get(), nullptr, 1);
    RichTextAddBlock(rich.Get(), nullptr);
    RichTextAddWidget(rich.Get(), nullptr, 0, true);
    RichTextAddUnblock(rich.Get(), nullptr, nullptr);
    RichTextAddValueList(rich.Get(), nullptr);
    RichTextAddImage(rich.Get(), nullptr, 0, 0, 0);
    RichTextAddHyperLink(rich.Get(), nullptr, 0, nullptr);
    RichTextAddPasswordImage(rich.Get(), nullptr);
    RichTextAddPasswordChar(rich.Get(), nullptr);
    RichTextAddTooltip(rich.Get(), nullptr);
    // One check at the end covers all the calls on the real edit, because the log was empty after
    // SetUp and nothing here may add to it.
    EXPECT_TRUE(engine->m_log.empty());
    EXPECT_EQ(Arranges(), 0);
}

// Unwraps the result from the outside in, each cast proving one layer. The option 5 has to pass
// through all of them to the first value of the static's engine.
TEST_F(RichTextOperationsTest, DecoratedTextIsABorderAroundABackgroundAroundAStatic)
{
    RefPtr<CLWBorder> border = RefPtr<CLWBorder>::Adopt(MakeDecoratedText<RecordingTextEngine>(5));
    ASSERT_TRUE(border);
    auto* background = dynamic_cast<CLWBackground*>(border->GetWrappedWidget());
    ASSERT_NE(background, nullptr);
    auto* text = dynamic_cast<CLQStatic<RecordingTextEngine>*>(background->GetWrappedWidget());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetTexter()->m_values[0], 5u) << "the option reaches the static's layouter";

    // The tooltip text is built with a border outermost too. A count of 1 shows that the function
    // gave up its own reference after handing the tooltip over.
    RichTextAddTooltipText(rich.Get(), 3);
    ASSERT_EQ(engine->m_heldObjects.size(), 1u);
    EXPECT_NE(dynamic_cast<CLWBorder*>(engine->m_heldObjects[0].Get()), nullptr);
    EXPECT_EQ(OtherReferences(engine->m_heldObjects[0].Get()), 1) << "the document holds the tooltip alone";
}

// 0xFFFF is answered with a measured width, 8 with this engine. Its neighbour 0xFFFE comes back as
// 65534, not as -2, so the stored 16 bits are widened unsigned, and 0 is an ordinary value.
TEST_F(RichTextOperationsTest, TheAutomaticParagraphValueIsTheWidthOfZero)
{
    struct Case
    {
        uint16_t stored;
        int32_t answered;
    };
    for (const Case c : {Case{0xFFFF, 8}, Case{12, 12}, Case{0, 0}, Case{0xFFFE, 0xFFFE}}) {
        RichTextSetParagraphValue(rich.Get(), c.stored);
        EXPECT_EQ(RichTextGetParagraphValue(rich.Get()), c.answered);
    }
}

// The same function templates or overloads must accept the static. Its constructor argument
// becomes the owner control of its engine, and the single arrange request comes from the append,
// so adopting the static under top adds none.
TEST_F(RichTextOperationsTest, RichStaticTakesTheOperationsToo)
{
    auto object = MakeRef<TestWidget>();
    RefPtr<RichStatic> text = RefPtr<RichStatic>::Adopt(new RichStatic(object.Get()));
    top->Adopt(text.Get());
    RichTextAppendText(text.Get(), "hello");
    EXPECT_EQ(text->GetTexter()->m_text, "hello");
    EXPECT_FALSE(text->GetTexter()->IsSingleLine());
    EXPECT_EQ(text->GetTexter()->GetOwnerControl(), object.Get());
    EXPECT_EQ(text->GetTexter()->m_values[0], 1u);
    ASSERT_NE(text->GetElementList(), nullptr);
    EXPECT_EQ(Arranges(), 1);
}

// Each setter passes its own number as the kind, followed by four values with the unused ones 0.
// Signedness must survive: -1 is logged as -1, while 0xFFFFFFFF is logged as 4294967295.
TEST_F(RichTextOperationsTest, FontCommandsPassTheirKindAndValues)
{
    struct Case
    {
        const char* name;
        std::function<bool()> step;
        const char* logged;
    };
    RichEdit* w = rich.Get();
    const Case kCases[] = {
        {"attr1 widened signed", [&] { return w->SetSelectionAttr1(-1, 5); }, "font 1 -1 5 0 0"},
        {"attr1 extremes", [&] { return w->SetSelectionAttr1(INT32_MIN, INT32_MAX); },
         "font 1 -2147483648 2147483647 0 0"},
        {"attr2", [&] { return w->SetSelectionAttr2(12); }, "font 2 12 0 0 0"},
        {"attr3", [&] { return w->SetSelectionAttr3(0x11223344, 7); }, "font 3 287454020 7 0 0"},
        {"attr4", [&] { return w->SetSelectionAttr4(0xFFFFFFFF); }, "font 4 4294967295 0 0 0"},
        {"attr6", [&] { return w->SetSelectionAttr6(1); }, "font 6 1 0 0 0"},
        {"attr7", [&] { return w->SetSelectionAttr7(0); }, "font 7 0 0 0 0"},
        {"attr9", [&] { return w->SetSelectionAttr9(255); }, "font 9 255 0 0 0"},
        {"attr10 as written", [&] { return w->SetSelectionAttr10(2); }, "font 10 2 0 0 0"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so the comparison also proves that a setter sends one command and
        // no more.
        engine->m_log.clear();
        EXPECT_TRUE(c.step());
        EXPECT_EQ(engine->m_log, (std::vector<std::string>{c.logged}));
    }
    // The edit state is read straight from the engine, and the editor command number is passed on
    // unchanged.
    engine->m_editState = 0x5A;
    EXPECT_EQ(rich->GetEditState(), 0x5Au);
    rich->EditorCommand(9);
    EXPECT_EQ(engine->m_log.back(), "command 9");
    EXPECT_NE(rich->GetElementList(), nullptr);
    EXPECT_FALSE(rich->GetTexter()->IsSingleLine());
}

} // namespace

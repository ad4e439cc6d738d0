/*
 * Sends presses, typed text and key codes into a CLKLayoutRooter and checks which edit receives
 * them. SetUp builds and lays out the tree, PressRow moves the focus by a button input at the
 * root, and Type and OnKey then enter at the same root. Results are read from the recording engine
 * behind each edit: m_text for text, m_log for keys and focus changes. Since the box offers input
 * in row order, the first row shows whatever a focused edit failed to keep. One test builds small
 * trees of its own, with no root, to check focus changes through wrapping widgets.
 */
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "gui/layouts/focus/CLQFocuser.h"
#include "gui/layouts/focus/FocusDoubles.h"
#include "gui/layouts/text/edit/CLQEdit.h"
#include "gui/layouts/text/edit/CLQEditMouser.h"
#include "gui/widgets/buddy/CLQWidgetBuddy.h"
#include "gui/widgets/core/CWidgetKeyEvent.h"
#include "gui/widgets/core/WidgetTree.h"
#include "gui/widgets/root/CLKLayoutRooter.h"
#include "gui/widgets/root/CRootInputEvent.h"
#include "gui/widgets/support/RecordingTextEngine.h"

// Typing in a window of four edit fields as a form builds them, without a sash: each row is
// a ground (a buddy widget, whose private seat answers no key) around the edit, in a focuser
// but for the first. Text and keys must reach the focused edit alone.

namespace {

using Edit = CLQEdit<RecordingTextEngine>;
using EditMouser = CLQEditMouser<RecordingTextEngine>;

// High enough for the four rows, the last of which ends at y = 35 + 35 * 3 = 140.
const CGPRect kTypingWindow(0, 0, 200, 160);
// The first row's edit stands on its ground without a focuser, as a tree row's name does.
constexpr int kBare = 0;
constexpr uint32_t kBackspaceDown = 0x7f000008;

// The box offers keys and text to its children in order until one takes them, as the
// widget core does.
class TypingBox final : public RootBox
{
public:
    explicit TypingBox(RootLog* log) : RootBox(log, "box") {}

    bool OnKey(uint32_t code, uint32_t flags, uint32_t state, CWidgetKeyEvent* record) override
    {
        return FindChildWhere(this, [&](IGPWidgetImpl* child) {
                   return child->OfferKey(code, flags, state, record);
               }) != nullptr;
    }
    bool OnChar(const char* text, CWidgetKeyEvent* record) override
    {
        return FindChildWhere(this, [&](IGPWidgetImpl* child) { return child->OfferChar(text, record); }) !=
               nullptr;
    }

private:
    // A private destructor rules out a stack object or a direct delete, so the box lives by its
    // references.
    ~TypingBox() override = default;
};

struct Row
{
    RefPtr<Edit> edit;
    // Null for row kBare, so code that goes through the rows must test it before use.
    RefPtr<CLQFocuser> focuser;
    RefPtr<CLQWidgetBuddy> ground;
};

class CLQFocuserTypingTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        box = MakeRef<TypingBox>(&log);
        for (int i = 0; i < 4; ++i) {
            Row row;
            row.edit = RefPtr<Edit>::Adopt(new Edit(nullptr, 1));
            row.ground = MakeRef<CLQWidgetBuddy>(row.edit.Get(), 1u);
            if (i != kBare)
                row.focuser = MakeRef<CLQFocuser>(row.ground.Get(), 1u);
            // The box gets the outermost widget of the row: the ground for row 0, the focuser for
            // the others.
            IGPWidgetImpl* seated = row.ground.Get();
            if (row.focuser)
                seated = row.focuser.Get();
            // Rows are 25 high with a gap of 10, so row 0 spans y 10 to 35 and row 2 spans 80 to
            // 105.
            box->Add(seated, CGPRect(10, 10 + 35 * i, 190, 35 + 35 * i));
            rows.push_back(row);
        }
        tooltip = MakeRef<TestWidget>();
        root = RefPtr<CLKLayoutRooter>::Adopt(new CLKLayoutRooter(box.Get(), tooltip.Get(), nullptr));
        root->SetWindowObject(&windowObject);
        root->SetGPWindow(&window);
        // The layout must be done before the first press, because PressRow finds a row by its
        // place.
        root->Arrange(&window.m_surface, &kTypingWindow);
    }
    void TearDown() override
    {
        // The root closes while the tree is still whole. The box is emptied and the references are
        // dropped next, and the base class tears down last, when the fixture holds no widget.
        root->Close();
        box->Clear();
        root = nullptr;
        rows.clear();
        box = nullptr;
        tooltip = nullptr;
        WidgetTest::TearDown();
    }

    void PressRow(int index)
    {
        // Ten below the top of the row: index 2 gives y = 90, inside 80 to 105.
        CGPPoint point(50, 20 + 35 * index);
        CRootInputEvent record(kInputButton, 1, 0, 0, 0);
        (void)root->OnInput(&window, &point, &record);
    }
    void Type(const char* text) { (void)root->OnKey2(&window, text); }
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const Row& row : rows)
            texts.push_back(row.edit->GetTexter()->m_text);
        return texts;
    }
    // The keys each edit's engine was given, by code.
    std::vector<int> KeysOf(uint32_t code) const
    {
        char line[32];
        // The code is written as eight upper-case hex digits to match the engine's log, so
        // 0x7f000008 becomes "key 7F000008".
        std::snprintf(line, sizeof line, "key %08X", code);
        std::vector<int> counts;
        for (const Row& row : rows) {
            int count = 0;
            // rfind with position 0 tests the start of the entry alone, so entries that carry more
            // after the code count too.
            for (const std::string& entry : row.edit->GetTexter()->m_log)
                count += entry.rfind(line, 0) == 0 ? 1 : 0;
            counts.push_back(count);
        }
        return counts;
    }

    // Members are destroyed in reverse order, so the log and the window objects outlive the
    // widgets that were given their addresses.
    RootLog log;
    TrackingWindow window;
    RootWindowObject windowObject;
    RefPtr<TypingBox> box;
    RefPtr<TestWidget> tooltip;
    std::vector<Row> rows;
    RefPtr<CLKLayoutRooter> root;
};

// The cases share one tree, so the second and third also show that a press takes the focus from
// the row pressed before. Row 0 is left out because it has no focuser to ask.
TEST_F(CLQFocuserTypingTest, TypedTextReachesOnlyThePressedEdit)
{
    struct Case
    {
        const char* name;
        int pressed;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"second", 1, {"", "ab", "", ""}},
        {"third", 2, {"", "", "ab", ""}},
        {"fourth", 3, {"", "", "", "ab"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The engines keep their text from the case before, which would otherwise be added to.
        for (Row& row : rows)
            row.edit->GetTexter()->m_text.clear();
        PressRow(c.pressed);
        ASSERT_TRUE(rows[c.pressed].focuser->IsFocused());
        Type("ab");
        EXPECT_EQ(Texts(), c.texts);
    }
}

// With no focus to go to, input falls through to the box, whose first child is the row without a
// focuser. It takes the text and the key, so the later rows see neither.
TEST_F(CLQFocuserTypingTest, WithoutAFocusedEditTheFirstEditInOrderTakesTheInput)
{
    Type("ab");
    EXPECT_EQ(Texts(), (std::vector<std::string>{"ab", "", "", ""}));
    EXPECT_TRUE(root->OnKey(&window, kBackspaceDown, 0, 1));
    EXPECT_EQ(KeysOf(kBackspaceDown), (std::vector<int>{1, 0, 0, 0}));
}

// Row 1 must keep the "a" it got while focused and receive nothing after the press on row 3.
TEST_F(CLQFocuserTypingTest, APressOnAnotherEditMovesTheFocusAndTheKeys)
{
    PressRow(1);
    Type("a");
    PressRow(3);
    EXPECT_FALSE(rows[1].focuser->IsFocused()) << "the window keeps one focus";
    EXPECT_TRUE(rows[3].focuser->IsFocused());
    Type("b");
    EXPECT_TRUE(root->OnKey(&window, kBackspaceDown, 0, 1));
    EXPECT_EQ(Texts(), (std::vector<std::string>{"", "a", "", "b"}));
    EXPECT_EQ(KeysOf(kBackspaceDown), (std::vector<int>{0, 0, 0, 1})) << "asked once, ahead of the tree";

    // The focus operation moves it as a press does.
    rows[2].focuser->RequestFocus(true);
    EXPECT_FALSE(rows[3].focuser->IsFocused());
    Type("c");
    EXPECT_EQ(Texts(), (std::vector<std::string>{"", "a", "c", "b"}));
}

TEST_F(CLQFocuserTypingTest, AReadOnlyFocusedEditLetsNoTextThroughToTheOthers)
{
    // Had the read-only edit passed the text on, the box would have offered it to row 0 first and
    // "ab" would stand there.
    rows[2].edit->SetReadOnly(true);
    PressRow(2);
    Type("ab");
    EXPECT_EQ(Texts(), (std::vector<std::string>{"", "", "", ""}));
    // Its keys still reach its engine, read-only, and no other edit.
    EXPECT_TRUE(root->OnKey(&window, kBackspaceDown, 0, 1));
    EXPECT_EQ(KeysOf(kBackspaceDown), (std::vector<int>{0, 0, 1, 0}));
}

// The edit may stand under decorations and an edit mouser inside its focuser: a focus
// change still reaches it, so that it shows its caret and takes the press that places it.
TEST_F(CLQFocuserTypingTest, AFocusChangeReachesTheEditUnderItsDecorationsAndMouser)
{
    // Both helpers return the base type so that they can be nested. The inner RefPtr is a
    // temporary that ends with the full expression, so the outer widget has to hold a reference of
    // its own by then.
    auto ground = [](IGPWidgetImpl* inner) -> RefPtr<IGPWidgetImpl> {
        return MakeRef<CLQWidgetBuddy>(inner, 1u);
    };
    auto mouser = [](Edit* edit) -> RefPtr<IGPWidgetImpl> {
        return RefPtr<IGPWidgetImpl>::Adopt(new EditMouser(edit, 1));
    };
    struct Case
    {
        const char* name;
        std::function<RefPtr<IGPWidgetImpl>(Edit*)> wrap;
    };
    const Case kCases[] = {
        {"a ground", [&](Edit* edit) { return ground(edit); }},
        {"an edit mouser", [&](Edit* edit) { return mouser(edit); }},
        {"a ground around an edit mouser", [&](Edit* edit) { return ground(mouser(edit).Get()); }},
        {"two grounds", [&](Edit* edit) { return ground(ground(edit).Get()); }},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        RefPtr<Edit> edit = RefPtr<Edit>::Adopt(new Edit(nullptr, 1));
        RefPtr<CLQFocuser> focuser = MakeRef<CLQFocuser>(c.wrap(edit.Get()).Get(), 1u);
        // Entries made while the tree was built are dropped, so the log holds the two focus
        // changes and nothing else.
        edit->GetTexter()->m_log.clear();
        focuser->SetFocused(true);
        focuser->SetFocused(false);
        // These trees hang under no root, hence "no window"; the same entries read "window" for
        // edits in the fixture's tree.
        EXPECT_EQ(edit->GetTexter()->m_log, (std::vector<std::string>{"focus no window", "blur no window"}));
    }
}

TEST_F(CLQFocuserTypingTest, APressTellsTheEditItHasTheFocusAndTheOneBeforeThatItLostIt)
{
    PressRow(1);
    PressRow(3);
    // The log also records other things, such as keys, so the lines are picked out by how they
    // start.
    auto focusLines = [&](int row) {
        std::vector<std::string> lines;
        for (const std::string& line : rows[row].edit->GetTexter()->m_log)
            if (line.rfind("focus", 0) == 0 || line.rfind("blur", 0) == 0)
                lines.push_back(line);
        return lines;
    };
    EXPECT_EQ(focusLines(1), (std::vector<std::string>{"focus window", "blur window"}));
    // Row 2 was never pressed, so a focus change between rows 1 and 3 must leave no trace in it.
    EXPECT_EQ(focusLines(2), std::vector<std::string>{});
    EXPECT_EQ(focusLines(3), std::vector<std::string>{"focus window"});
}

} // namespace

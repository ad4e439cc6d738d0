/*
 * Drives an edit built on a recording engine and checks what the engine is told, which requests
 * reach the parent and which events reach a handler. Keys, characters and text go in at the edit;
 * the engine logs what it gets, and the report it is set to give for a key decides whether the
 * edit asks for a redraw or an arrangement. Log, requests and events build up in fixture members,
 * so a test that compares them whole clears them just before the step it measures.
 */
#include "gui/layouts/text/edit/CLQEdit.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "../TextDoubles.h"
#include "common/object/MakeRef.h"
#include "gui/layouts/text/edit/CLQRichEdit.h"
#include "gui/widgets/support/RecordingTextEngine.h"

namespace {

using Edit = CLQEdit<RecordingTextEngine>;
using RichEdit = CLQRichEdit<RecordingTextEngine>;

class CLQEditTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        edit = RefPtr<Edit>::Adopt(new Edit(nullptr, 1));
        top->Adopt(edit.Get());
        edit->AddEventer(&eventer, 0, true);
        engine = edit->GetTexter();
    }
    void TearDown() override
    {
        // The handler is the last member declared and so is destroyed before edit; it is taken off
        // here while both still exist.
        edit->RemoveEventer(&eventer);
        WidgetTest::TearDown();
    }
    static CWidgetKeyEvent Record(uint8_t enable)
    {
        CWidgetKeyEvent record(nullptr, enable, nullptr, nullptr);
        record.state.enabled = enable;
        return record;
    }
    std::vector<uint8_t> Requests() const
    {
        // Keeps the order of arrival, so a test can check that a request falls between the two
        // ends of a batch.
        std::vector<uint8_t> codes;
        for (const TestTop::Reached& reached : top->m_reached)
            codes.push_back(reached.code);
        return codes;
    }

    RefPtr<TestTop> top = MakeRef<TestTop>();
    RefPtr<Edit> edit;
    // Borrowed from edit, so it is good only while edit lives.
    RecordingTextEngine* engine = nullptr;
    KeyEventer eventer;
};

TEST_F(CLQEditTest, TheEditorIsTheEngineMadeForEditing)
{
    EXPECT_TRUE(engine->m_edit);
    EXPECT_TRUE(engine->IsSingleLine());
    EXPECT_STREQ(edit->GetPainterType(), "edit");
    // Both getters must lead to one object; the cast brings the editor back to the engine's type
    // so that the pointers compare.
    EXPECT_EQ(static_cast<RecordingTextEngine*>(edit->GetEditor()), engine);
}

TEST_F(CLQEditTest, AWidthInCharactersMeasuresTheSampleWhateverTheText)
{
    struct Case
    {
        bool doubleWidth;
        uint8_t count;
        const char* text;
        int32_t width;
    };
    // Counts 10 and 127 ignore the text: 8 a character, or 16 when double, plus 2, so 10 gives 82
    // or 162. Counts 0, 200 and 255 fall back to measuring the text, 8 a character with nothing
    // added: "abc" gives 24.
    const Case kCases[] = {
        {false, 10, "", 82},     {false, 10, "a much longer text", 82}, {true, 10, "x", 162},
        {false, 200, "abc", 24}, {false, 127, "abc", 127 * 8 + 2},      {true, 255, "abcd", 32},
        {false, 0, "ab", 16},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::to_string(c.count) + (c.doubleWidth ? " double" : ""));
        edit->SetText(c.text);
        edit->SetWidthInChars(c.doubleWidth, c.count);
        int32_t width = 0;
        int32_t height = 0;
        EXPECT_TRUE(edit->GetContentSize(nullptr, &width, &height));
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, 16);
    }
    EXPECT_EQ(edit->GetWidthInChars(), 0) << "bit 7 set gives 0";
}

TEST_F(CLQEditTest, WrapModeIsFalseWhileTheEngineIsSingleLine)
{
    edit->SetWrap(true);
    EXPECT_FALSE(edit->GetWrapMode());
    edit->GetTexter()->m_log.clear();
    int32_t width = 0;
    int32_t height = 0;
    edit->GetContentSize(nullptr, &width, &height);
    EXPECT_EQ(engine->m_log.at(0).rfind("measure text wrap 0", 0), 0u);

    // The rich edit isn't single-line, so here the wrap setting shows through: false until set,
    // then true.
    RefPtr<RichEdit> rich = RefPtr<RichEdit>::Adopt(new RichEdit(nullptr));
    EXPECT_FALSE(rich->GetTexter()->IsSingleLine());
    EXPECT_FALSE(rich->GetWrapMode());
    rich->SetWrap(true);
    EXPECT_TRUE(rich->GetWrapMode());
}

TEST_F(CLQEditTest, KeyEventsCarryTheCodeAndFlags)
{
    struct Case
    {
        const char* name;
        uint32_t code;
        uint32_t flags;
        uint32_t state;
        std::vector<uint32_t> events;
        int32_t v;
    };
    // State 1 is a press and 2 a release. Of the presses only the code with 0x7F in its top byte
    // raises an event, while both releases do. The event's v is the code without its top byte:
    // 0x7F000041 gives 0x41, and 0xFFFFFFFF gives 0xFFFFFF.
    const Case kCases[] = {
        {"key-down of a key code", 0x7F000041, 5, 1, {kEventKeyDown}, 0x41},
        {"key-up", 0x41, 3, 2, {kEventKeyOther}, 0x41},
        {"a character going down", 0x61, 0, 1, {}, 0},
        {"key value 0 down", 0, 0, 1, {}, 0},
        {"all bits down", 0xFFFFFFFF, 0, 1, {}, 0},
        {"all bits up", 0xFFFFFFFF, 0, 2, {kEventKeyOther}, 0xFFFFFF},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        eventer.m_seen.clear();
        CWidgetKeyEvent record = Record(1);
        // A release only fires its event: the editor never sees it.
        EXPECT_EQ(edit->OnKey(c.code, c.flags, c.state, &record), c.state == 1) << "the editor's answer";
        std::vector<uint32_t> codes;
        for (const KeyEventer::Seen& seen : eventer.m_seen)
            codes.push_back(seen.code);
        EXPECT_EQ(codes, c.events);
        // A failed EXPECT_EQ doesn't stop the test, so the index needs this guard; rows that
        // expect no event leave v unused.
        if (!eventer.m_seen.empty()) {
            EXPECT_EQ(eventer.m_seen[0].v, c.v);
            EXPECT_EQ(eventer.m_seen[0].s, static_cast<int32_t>(c.flags));
        }
    }
}

// Keeps a reference to every bag it is handed, as an application's handler may.
class KeepingEventer final : public IGPWidgetEventer
{
public:
    uint64_t GetId() override { return 0x4EE9; }
    bool OnEvent(IGPWidget2*, uint32_t code, IBDPropBag* params, IQXVObject**) override
    {
        m_kept.push_back({code, RefPtr<IBDPropBag>(params)});
        return false;
    }

    std::vector<std::pair<uint32_t, RefPtr<IBDPropBag>>> m_kept;
};

// IsInputRefused is more than a query here: it raises the will-change event and OnContentChanged
// the changed one, which is why the expected codes start with those two.
TEST_F(CLQEditTest, AHandlerMayKeepTheBagsOfTheKeyAndTextEvents)
{
    KeepingEventer keeping;
    edit->AddEventer(&keeping, 0, true);
    // The engine's notifications of a typed change, which the editor passes on as 20 and 21.
    EXPECT_FALSE(edit->GetEditor()->IsInputRefused());
    edit->GetEditor()->OnContentChanged();
    CWidgetKeyEvent record = Record(1);
    EXPECT_FALSE(edit->OnKey(0x41, 3, 2, &record));
    // Taken off before the assertion below, which can leave the test early, because the handler is
    // a local that edit outlives.
    edit->RemoveEventer(&keeping);
    std::vector<uint32_t> codes;
    for (const auto& [code, bag] : keeping.m_kept) {
        codes.push_back(code);
        ASSERT_TRUE(bag);
        // Read after the raiser returned: a bag made on its stack would be gone.
        if (code == kEventKeyOther) {
            EXPECT_EQ(bag->GetInt("v"), 0x41);
            EXPECT_EQ(bag->GetInt("s"), 3);
        } else {
            EXPECT_EQ(bag->GetCount(), 0);
        }
    }
    EXPECT_EQ(codes, (std::vector<uint32_t>{kEventTextWillChange, kEventTextChanged, kEventKeyOther}));
}

TEST_F(CLQEditTest, ReadOnlyMovesTheCaretButRefusesTyping)
{
    struct Case
    {
        const char* name;
        bool readOnly;
        uint8_t enable;
        const char* key; // the engine's line, null when the key is refused
        bool typed;
    };
    // Enable state 2 acts like read-only: the caret key reaches the engine but typing is refused.
    // State 3 stops the key as well. State 0 passes the key on as editing and still refuses the
    // character.
    const Case kCases[] = {
        {"editable", false, 1, "key 7F000027 0 editing", true},
        {"read-only", true, 1, "key 7F000027 0 read only", false},
        {"enable state 2", false, 2, "key 7F000027 0 read only", false},
        {"enable state 3", false, 3, nullptr, false},
        {"enable state 0", false, 0, "key 7F000027 0 editing", false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Empties the text so that an "x" typed in an earlier row can't count for this one.
        edit->SetText("");
        edit->SetReadOnly(c.readOnly);
        engine->m_log.clear();
        CWidgetKeyEvent record = Record(c.enable);
        EXPECT_EQ(edit->OnKey(0x7F000027, 0, 1, &record), c.key != nullptr);
        EXPECT_EQ(engine->m_log,
                  c.key != nullptr ? std::vector<std::string>{c.key} : std::vector<std::string>{});
        EXPECT_EQ(edit->OnChar("x", &record), c.typed);
        EXPECT_EQ(engine->m_text, c.typed ? "x" : "");
    }
    // Makes the edit writable with an enabled record, so the two refusals below come from the null
    // text and the null record alone.
    edit->SetReadOnly(false);
    CWidgetKeyEvent record = Record(1);
    EXPECT_FALSE(edit->OnChar(nullptr, &record));
    EXPECT_FALSE(edit->OnChar("y", nullptr));
}

TEST_F(CLQEditTest, KeyReportsAskForARedrawOrAnArrangement)
{
    struct Case
    {
        int report;
        int redraws;
        int arranges;
    };
    // Report 1 asks for a redraw and 2 for an arrangement; 0 and the unlisted value 3 ask for
    // neither.
    const Case kCases[] = {{0, 0, 0}, {1, 1, 0}, {2, 0, 1}, {3, 0, 0}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.report);
        top->m_reached.clear();
        engine->m_keyReport = c.report;
        CWidgetKeyEvent record = Record(1);
        edit->OnKey(0x7F000025, 0, 1, &record);
        EXPECT_EQ(CountRequests(*top, kRequestRedraw), c.redraws);
        EXPECT_EQ(CountRequests(*top, kRequestArrange), c.arranges);
    }
}

TEST_F(CLQEditTest, SetTextRunsInsideOneArrangementBatch)
{
    // Gives the edit a cached size to lose; without it the HasNoCachedSize check could pass even
    // if SetText dropped nothing.
    edit->SetCachedSize(30, 16, false);
    engine->m_log.clear();
    top->m_reached.clear();
    edit->SetText("ab");
    EXPECT_EQ(engine->m_log, (std::vector<std::string>{"empty", "set text ab"}));
    EXPECT_EQ(engine->m_text, "ab");
    EXPECT_TRUE(edit->HasNoCachedSize());
    EXPECT_EQ(Requests(),
              (std::vector<uint8_t>{kRequestBeginArrangeBatch, kRequestArrange, kRequestEndArrangeBatch}));
    std::string text;
    edit->GetText(&text);
    EXPECT_EQ(text, "ab");

    // 0xC3 opens a two-byte UTF-8 sequence, but "(" can't continue it. Only the stray byte is
    // replaced, by U+FFFD (EF BF BD), and "(" is kept.
    edit->SetText("a\xC3(b");
    EXPECT_EQ(engine->m_text, "a\xEF\xBF\xBD(b");
    edit->SetText(nullptr);
    EXPECT_EQ(engine->m_text, "");
    // One mebibyte of text must arrive without being cut; only the length is compared.
    const std::string big(1 << 20, 'w');
    edit->SetText(big.c_str());
    EXPECT_EQ(engine->m_text.size(), big.size());
}

TEST_F(CLQEditTest, TypingRunsInsideAnArrangementBatch)
{
    top->m_reached.clear();
    CWidgetKeyEvent record = Record(1);
    EXPECT_TRUE(edit->OnChar("h", &record));
    // The two bytes of one character go in as a single call, so they get one batch, not two.
    // Unlike SetText, neither call puts an arrange request inside its batch.
    EXPECT_TRUE(edit->OnChar("\xC3\xA9", &record));
    EXPECT_EQ(engine->m_text, "h\xC3\xA9");
    EXPECT_EQ(Requests(), (std::vector<uint8_t>{kRequestBeginArrangeBatch, kRequestEndArrangeBatch,
                                                kRequestBeginArrangeBatch, kRequestEndArrangeBatch}));
}

TEST_F(CLQEditTest, FocusAndTheEndTellTheEditor)
{
    edit->OnFocusChanged(true);
    edit->OnFocusChanged(false);
    // The log isn't cleared first, so only its last two lines are read. With fewer than two, at()
    // throws.
    EXPECT_EQ(engine->m_log.at(engine->m_log.size() - 2), "focus no window");
    EXPECT_EQ(engine->m_log.back(), "blur no window");
}

TEST_F(CLQEditTest, ACopyHasItsOwnEditorWithTheSameSettings)
{
    auto control = MakeRef<TestWidget>();
    RefPtr<Edit> withControl = RefPtr<Edit>::Adopt(new Edit(control.Get(), 1));
    withControl->SetReadOnly(true);
    withControl->SetWidthInChars(true, 4);
    // The clone is adopted like a new object. Its editor must be a separate one, yet it has to
    // point at the same control as the source's.
    RefPtr<Edit> copy = RefPtr<Edit>::Adopt(static_cast<Edit*>(withControl->Clone(0)));
    EXPECT_NE(copy->GetEditor(), withControl->GetEditor());
    EXPECT_EQ(copy->GetOptions(), withControl->GetOptions());
    auto* editor2 = dynamic_cast<CBaseEditor2<RecordingTextEngine, EditorCaret>*>(copy->GetEditor());
    // Stops the test here if the cast fails, since the next line dereferences the result.
    ASSERT_NE(editor2, nullptr);
    EXPECT_EQ(editor2->GetControl(), control.Get());
    EXPECT_TRUE(copy->GetTexter()->IsSingleLine());
}

} // namespace

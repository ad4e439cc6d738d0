/*
 * Checks the editor template that joins a text engine to a caret holder, with an engine that
 * records its calls and, in most tests, a caret holder that does the same. The tests raise the
 * engine's callbacks through a RecordingTextEngine reference. The editor turns them into codes
 * raised on the edited widget, calls on its caret, or values told to one of its two scroller
 * lists. One test swaps in the real caret, and the last covers the second form, which also holds a
 * control.
 */
#include "gui/widgets/words/CBaseEditor.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "gui/painting/support/CallRecorder.h"
#include "gui/widgets/decorations/CLQFlash.h"
#include "gui/widgets/scrolling/IGPScrollerImpl.h"
#include "gui/widgets/support/LoggingEventer.h"
#include "gui/widgets/support/RecordingTextEngine.h"
#include "gui/widgets/support/TestArrange.h"
#include "gui/widgets/words/CBaseEditor2.h"
#include "gui/widgets/words/EditorCaret.h"

namespace {

// The caret's look and seat stand-ins, counted for the life of every caret holder.
CallRecorder& LookDouble()
{
    // One object serves the whole test program, so a caret holder that failed to give back its
    // reference would upset the counts of later tests too.
    static CallRecorder look;
    return look;
}

CallRecorder& SeatDouble()
{
    static CallRecorder seat;
    return seat;
}

// A caret holder that keeps one reference to each stand-in and records what it is asked.
class CountedCaret
{
public:
    void Bind(IGPWidgetImpl* widget)
    {
        m_widget = widget;
        m_log.push_back("bind");
    }
    IGPWidgetImpl* GetOwnerWidget() { return m_widget; }
    void ArrangeAlone(const CGPRect& rect)
    {
        m_log.push_back("arrange " + std::to_string(rect.left) + "," + std::to_string(rect.top) + "," +
                        std::to_string(rect.right) + "," + std::to_string(rect.bottom));
    }
    void Show(bool shown) { m_log.push_back(shown ? "show" : "hide"); }

    // Each live caret holder adds one to the shared count, which rests at 1; one editor therefore
    // makes it 2.
    RefPtr<IQXVObject> m_look{&LookDouble()};
    RefPtr<IQXVObject> m_seat{&SeatDouble()};
    IGPWidgetImpl* m_widget = nullptr; // borrowed: the test's widget outlives the editor
    std::vector<std::string> m_log;
};

using Editor = CBaseEditor<RecordingTextEngine, CountedCaret>;
using Editor2 = CBaseEditor2<RecordingTextEngine, CountedCaret>;

// Records the values broadcast to it; the flag is the vertical axis.
class ToldScroller final : public IGPScrollerImpl
{
public:
    // The sender arrives as an untyped pointer and is cast straight to the controller type, so it
    // has to be sent as exactly that base. The editor has several bases, and the address of
    // another one could differ. In the record, "flag" holds the axis test and "extra" holds the
    // call's own flag argument.
    void ReceiveValue(const void* sender, int32_t axis, float value, int32_t flag) override
    {
        told.push_back({static_cast<const IGPScrollController*>(sender), axis == 1, value, flag});
    }

    struct Told
    {
        const IGPScrollController* controller;
        bool flag;
        float position;
        int32_t extra;
    };
    std::vector<Told> told;
};

class CBaseEditorTest : public WidgetTest
{
protected:
    CBaseEditorTest()
    {
        seat = layout->AddSeat(widget.Get());
        widget->AddEventer(&eventer, 0, false);
    }
    // The eventer is declared after the widget and so is destroyed before it. Taking it off here
    // keeps the widget from holding the address of a dead object.
    ~CBaseEditorTest() override { widget->RemoveEventer(&eventer); }

    RefPtr<TestLayout> layout = MakeRef<TestLayout>();
    RefPtr<SizedLeaf> widget = MakeRef<SizedLeaf>(10, 10);
    RecordingSeat* seat = nullptr;
    // Must stay above eventer, whose initializer uses it.
    EventLog events;
    LoggingEventer eventer{events, "eventer", 1, false};
};

TEST_F(CBaseEditorTest, ConstructionBindsTheCaretAndSetsTheLineMode)
{
    {
        // The third argument picks the line mode: true logs "single line", false "multi line". The
        // second argument ends up in the engine's first value.
        Editor editor(widget.Get(), 7, true);
        EXPECT_EQ(editor.m_log, (std::vector<std::string>{"single line"}));
        EXPECT_TRUE(editor.m_edit);
        EXPECT_EQ(editor.m_values[0], 7u);
        EXPECT_EQ(editor.GetCaret().m_log, (std::vector<std::string>{"bind"}));
        EXPECT_EQ(editor.GetCaret().GetOwnerWidget(), widget.Get());
        // Taken before the second editor exists, since that one's caret would raise both counts to
        // 3.
        EXPECT_EQ(LookDouble().count, 2);
        EXPECT_EQ(SeatDouble().count, 2);
        Editor multi(widget.Get(), 0, false);
        EXPECT_EQ(multi.m_log, (std::vector<std::string>{"multi line"}));
    }
    // Both editors are gone, and their carets have given back what they held.
    EXPECT_EQ(LookDouble().count, 1);
    EXPECT_EQ(SeatDouble().count, 1);
}

TEST_F(CBaseEditorTest, EditNotificationsReachTheWidget)
{
    Editor editor(widget.Get(), 0, true);
    RecordingTextEngine& engine = editor;
    // The question is put to the widget as code 20. The eventer does not refuse, so input is
    // allowed, and nothing bubbles up to the seat.
    EXPECT_FALSE(engine.IsInputRefused());
    EXPECT_EQ(eventer.m_lastCode, 20u);
    EXPECT_EQ(events.size(), 1u);
    EXPECT_TRUE(seat->m_bubbled.empty());

    // A content change does two things: it raises code 21 on the widget and sends an arrange
    // request up through the seat, so the layout can follow the new text.
    engine.OnContentChanged();
    EXPECT_EQ(eventer.m_lastCode, 21u);
    EXPECT_EQ(events.size(), 2u);
    ASSERT_FALSE(seat->m_bubbled.empty());
    EXPECT_EQ(seat->m_bubbled.front().code, kRequestArrange);

    const CGPRect caret(4, 2, 5, 16);
    engine.OnCaretRect(nullptr, &caret);
    // A null rectangle is ignored, so the log below holds a single "arrange" entry.
    engine.OnCaretRect(nullptr, nullptr);
    engine.OnShowCaret(false);
    engine.OnShowCaret(true);
    EXPECT_EQ(editor.GetCaret().m_log,
              (std::vector<std::string>{"bind", "arrange 4,2,5,16", "hide", "show"}));
}

TEST_F(CBaseEditorTest, CaretMovesTellTheListTheFlagAndPassiveChoose)
{
    struct Case
    {
        const char* name;
        bool passive;
        bool flag;
        bool second;
    };
    // The scroller added with false is told only when the editor is active and the flag is clear.
    // A set flag or the passive state sends the value to the scroller added with true.
    constexpr Case kCases[] = {
        {"active, flag clear", false, false, true},
        {"active, flag set", false, true, false},
        {"passive, flag clear", true, false, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Editor editor(widget.Get(), 0, true);
        ToldScroller first;
        ToldScroller second;
        editor.AddScroller(true, &first);
        editor.AddScroller(false, &second);
        editor.SetOneList(c.passive);
        RecordingTextEngine& engine = editor;
        engine.OnCaretMoved(c.flag, 35, true);
        ToldScroller& told = c.second ? second : first;
        ASSERT_EQ(told.told.size(), 1u);
        // The other list must stay silent, so a caret move is never told twice.
        EXPECT_EQ((c.second ? first : second).told.size(), 0u);
        EXPECT_EQ(told.told[0].controller, static_cast<IGPScrollController*>(&editor));
        // The axis told is the opposite of the caret's flag, and the passive state does not alter
        // it: the third row reaches the first list but still reports the vertical axis.
        EXPECT_EQ(told.told[0].flag, !c.flag);
        EXPECT_EQ(told.told[0].position, 35.0f);
        EXPECT_EQ(told.told[0].extra, 1);
    }
}

TEST_F(CBaseEditorTest, WithoutAWidgetNothingIsRaised)
{
    // With no widget there is nobody to ask, so input counts as allowed, and a content change has
    // to pass without touching the null pointer.
    Editor editor(nullptr, 0, false);
    RecordingTextEngine& engine = editor;
    EXPECT_FALSE(engine.IsInputRefused());
    engine.OnContentChanged();
    EXPECT_TRUE(events.empty());
}

// The widget's own caret as the holder: bound to the edited widget, its seat arranged alone
// in the caret rectangle, hidden and shown with its flash stopped and blinking.
TEST_F(CBaseEditorTest, TheRealCaretIsBoundArrangedAndShown)
{
    CBaseEditor<RecordingTextEngine, EditorCaret> editor(widget.Get(), 0, true);
    RecordingTextEngine& engine = editor;
    EditorCaret& caret = editor.GetCaret();
    EXPECT_EQ(caret.GetOwnerWidget(), widget.Get());
    EXPECT_EQ(caret.GetOwner(), widget.Get());
    // These two stop the test on failure, because the seat is dereferenced further down.
    ASSERT_NE(caret.GetSeat(), nullptr);
    ASSERT_NE(caret.GetBackground(), nullptr);

    const CGPRect place(4, 2, 5, 16);
    engine.OnCaretRect(nullptr, &place);
    CGPRect arranged;
    caret.GetSeat()->GetOwnRect(&arranged);
    EXPECT_EQ(arranged, place);

    engine.OnShowCaret(false);
    EXPECT_TRUE(caret.GetSeat()->IsCaretHidden());
    EXPECT_EQ(caret.GetFlash()->GetCount(), 0);
    engine.OnShowCaret(true);
    EXPECT_FALSE(caret.GetSeat()->IsCaretHidden());
    EXPECT_EQ(caret.GetFlash()->GetCount(), kFlashEndless);

    // The editor still tells the widget it was bound to.
    engine.OnContentChanged();
    EXPECT_EQ(eventer.m_lastCode, 21u);
}

TEST_F(CBaseEditorTest, SecondFormHoldsItsControl)
{
    // Declared outside the block so that its count can be read after the editor is gone: 2 while
    // the editor holds it, 1 again afterwards.
    CallRecorder control;
    {
        Editor2 editor(widget.Get(), 0, true, &control);
        EXPECT_EQ(control.count, 2);
        EXPECT_EQ(editor.GetControl(), &control);
    }
    EXPECT_EQ(control.count, 1);
}

} // namespace

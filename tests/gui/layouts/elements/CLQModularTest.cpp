/*
 * Tests a counter element that turns an index and a count into a short text, steps the index from
 * a timer and draws the text through a text engine. The engine is a recording double, so tests
 * read back texts and draw calls instead of pixels. Plain tests call OnTimer by hand with no
 * window, while ModularTimerTest puts the counter in a top whose context leads to a timer list on
 * a manual clock. Others follow the word that seat changes fill and the order in which font styles
 * apply.
 */
#include "gui/layouts/elements/CLQModular.h"

#include <climits>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "GP/IGPFontStyle.h"
#include "common/graphics/CGPFont.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/MakeRef.h"
#include "common/support/TestTimerPublisher.h"
#include "gui/layouts/box/CLKLayoutBox.h"
#include "gui/painting/styles/CGPStyleSheetStack.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/WindowWidgetContext.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"
#include "gui/widgets/support/RecordingTextEngine.h"
#include "gui/widgets/support/TestWidgets.h"
#include "gui/widgets/timers/IGPWidgetTimers.h"

namespace {

using Modular = CLQModular<RecordingTextEngine>;

class CLQModularSeatTest : public WidgetTest
{
};

RefPtr<Modular> MakeModular(int32_t count)
{
    return RefPtr<Modular>::Adopt(new Modular(count));
}

std::string Shown(Modular& modular)
{
    return modular.GetTexter()->m_text;
}

TEST(CLQModularTest, ANewCounterShowsOneOnASingleLine)
{
    RefPtr<Modular> modular = MakeModular(5);
    EXPECT_EQ(Shown(*modular), "1");
    EXPECT_TRUE(modular->GetTexter()->IsSingleLine());
    // Comparing all the flags with kModularForwards alone also shows that a new counter has a
    // direction but is not yet running.
    EXPECT_EQ(modular->GetStepFlags(), kModularForwards);
    EXPECT_EQ(modular->GetStepInterval(), 5000);
    EXPECT_EQ(modular->GetFont(), modular->GetTexter()->GetDefaultFont());
}

// The text is (index mod count) + 1 with the sign of index, index + 1 for count 0, and never
// overflows.
TEST(CLQModularTest, ShowsTheRemainderPlusOne)
{
    struct Case
    {
        const char* name;
        int32_t count;
        int32_t index;
        const char* shown;
    };
    // The remainder takes the sign of the index, as in C++: -7 mod -5 is -2, shown as -1. INT_MIN
    // mod -1 cannot be left to the % operator, because the quotient does not fit in int32_t; the
    // expected remainder is 0, shown as 1. Where adding 1 would pass INT_MAX, the text stays at
    // 2147483647.
    constexpr Case kCases[] = {
        {"7 mod 5", 5, 7, "3"},
        {"-1 mod 5", 5, -1, "0"},
        {"count 0", 0, 7, "8"},
        {"INT_MIN mod -1", -1, INT_MIN, "1"},
        {"5 mod -1", -1, 5, "1"},
        {"count 0 at INT_MAX", 0, INT_MAX, "2147483647"},
        {"count 0 at INT_MIN", 0, INT_MIN, "-2147483647"},
        {"INT_MAX mod INT_MIN", INT_MIN, INT_MAX, "2147483647"},
        {"INT_MIN mod INT_MAX", INT_MAX, INT_MIN, "0"},
        {"INT_MIN mod INT_MIN", INT_MIN, INT_MIN, "1"},
        {"-7 mod -5", -5, -7, "-1"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        RefPtr<Modular> modular = MakeModular(c.count);
        modular->SetIndex(c.index);
        EXPECT_EQ(Shown(*modular), c.shown);
        // The index is kept as it was set; only the shown text is reduced by the count.
        EXPECT_EQ(modular->GetIndex(), c.index);
    }
}

TEST(CLQModularTest, TimerStepsForwardsBackwardsAndAtTheEnds)
{
    struct Case
    {
        const char* name;
        int32_t count;
        int32_t index;
        bool forwards;
        bool loop;
        int32_t after;
        bool running;
    };
    // At an end without loop the index stays and the running flag goes; with loop the index jumps
    // to the other end, 4 to 0 or 0 to 4. Being past count - 1 is not an end in itself: 9 with
    // count 5 steps to 10. INT_MAX forwards and INT_MIN backwards have no next value, so they
    // count as ends. A count of 0 or less keeps the index but leaves the counter running.
    constexpr Case kCases[] = {
        {"forwards", 5, 2, true, false, 3, true},
        {"forwards at the end, no loop", 5, 4, true, false, 4, false},
        {"forwards at the end, loop", 5, 4, true, true, 0, true},
        {"backwards", 5, 3, false, false, 2, true},
        {"backwards from 0, loop", 5, 0, false, true, 4, true},
        {"backwards from 0, no loop", 5, 0, false, false, 0, false},
        {"count 0", 0, 3, true, true, 3, true},
        {"count negative", -4, 3, false, true, 3, true},
        {"forwards at INT_MAX, no loop", 5, INT_MAX, true, false, INT_MAX, false},
        {"forwards at INT_MAX, loop", 5, INT_MAX, true, true, 0, true},
        {"backwards at INT_MIN, loop", 5, INT_MIN, false, true, 4, true},
        {"backwards at INT_MIN, no loop", INT_MAX, INT_MIN, false, false, INT_MIN, false},
        {"outside the range", 5, 9, true, false, 10, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        RefPtr<Modular> modular = MakeModular(c.count);
        modular->SetIndex(c.index);
        modular->Start(c.forwards, c.loop, 200);
        EXPECT_EQ(modular->GetStepInterval(), 200);
        modular->OnTimer(kModularTimer, 0);
        EXPECT_EQ(modular->GetIndex(), c.after);
        EXPECT_EQ((modular->GetStepFlags() & kModularRunning) != 0, c.running);
        EXPECT_EQ(Shown(*modular), std::to_string(Modular::ShownValue(c.after, c.count)));
    }
}

TEST(CLQModularTest, AStoppedCounterDoesNotStep)
{
    RefPtr<Modular> modular = MakeModular(5);
    modular->OnTimer(kModularTimer, 0);
    EXPECT_EQ(modular->GetIndex(), 0);
    // Looping forwards from 0 would give 1, so an index still at 0 after Stop shows that the late
    // timer call was ignored.
    modular->Start(true, true, 100);
    modular->Stop();
    modular->OnTimer(kModularTimer, 0);
    EXPECT_EQ(modular->GetIndex(), 0);
    EXPECT_EQ(modular->GetStepFlags() & (kModularRunning | kModularTimerMark), 0);
}

// The seat tells its counter of its changes: codes 0-5 fill the fields of 4, 4, 2, 2, 2 and
// 2 bits of the packed word, a value wider than its field keeping its low bits; other codes
// (display 8) change nothing.
TEST_F(CLQModularSeatTest, SeatChangesFillThePackedWord)
{
    RefPtr<CLKLayoutBox> box = MakeRef<CLKLayoutBox>(uint8_t{0}, 1u);
    RefPtr<Modular> modular = MakeModular(5);
    IGPWidgetSeatImpl* seat = box->InsertChild(modular.Get(), false);
    ASSERT_NE(seat, nullptr);
    struct Step
    {
        const char* name;
        std::function<void()> change;
        uint16_t word;
    };
    // The fields lie from the low bits up: code 0 in bits 0-3, code 1 in bits 4-7, then two bits
    // each for codes 2 to 5. The rows build on one another, so their order matters. Code 3 with
    // 0x1F keeps the low two bits, 3, and 3 << 10 turns 0xC22A into 0xCE2A. Mark 0 later clears
    // only bits 4-7, so 0xDE2A becomes 0xDE0A.
    const Step steps[] = {
        {"mark 2 (code 1)", [&] { seat->SetMark(2); }, 0x0020},
        {"layer 2 (code 2)", [&] { seat->SetLayer(2, false, nullptr, 0); }, 0x0220},
        {"display 1 (code 8)", [&] { seat->SetDisplay(1); }, 0x0220},
        {"code 0 through the seat", [&] { seat->OnStateChanged(0, 0, 0xA); }, 0x022A},
        {"code 5 through the seat", [&] { seat->OnStateChanged(5, 0, 3); }, 0xC22A},
        {"code 3, wider than its field", [&] { seat->OnStateChanged(3, 0, 0x1F); }, 0xCE2A},
        {"code 4", [&] { seat->OnStateChanged(4, 0, 1); }, 0xDE2A},
        {"mark 0", [&] { seat->SetMark(0); }, 0xDE0A},
        {"code 6", [&] { seat->OnStateChanged(6, 0, 0xFFFF); }, 0xDE0A},
        {"the largest code", [&] { seat->OnStateChanged(UINT32_MAX, 0, 0xFFFF); }, 0xDE0A},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        EXPECT_EQ(modular->GetSeatTextWord(), step.word);
    }
}

// A counter in a window-like top whose timer list runs on a manual clock of 100-ms ticks.
class ModularTimerTest : public WidgetTest
{
protected:
    ModularTimerTest()
    {
        // The context only points at the timer list, which the fixture owns; declared before top,
        // the list is destroyed after it.
        top->m_context.widgetTimers = &timers;
        timers.Start(&publisher);
        publisher.Tick(now);
    }
    ~ModularTimerTest() override
    {
        if (modular->GetParent() != nullptr)
            top->Drop(modular.Get());
        timers.Stop();
    }
    void Paint()
    {
        WidgetDrawContext context;
        // Through this pointer a draw reaches the top's timer list, which is how painting can
        // start the timer.
        context.windowContext = &top->m_context;
        const CGPRect rect(0, 0, 40, 16);
        EXPECT_TRUE(modular->OnDrawChildren(nullptr, &rect, &context));
    }
    bool Listed() { return timers.Find(kModularTimer, modular.Get(), nullptr); }
    // Runs 100-ms ticks until the timer fires once (at most half a second).
    void RunOneStep()
    {
        // A step shows either in the index or in the flags: at the end without loop the index
        // stays and only the running flag goes. Watching both stops the loop after the first step
        // in either case.
        const int32_t before = modular->GetIndex();
        const uint16_t flags = modular->GetStepFlags();
        for (int i = 0; i < 5 && modular->GetIndex() == before && modular->GetStepFlags() == flags; ++i)
            publisher.Tick(now += 100);
    }

    TestTimerPublisher publisher;
    IGPWidgetTimers timers;
    RefPtr<TestTop> top = MakeRef<TestTop>();
    RefPtr<Modular> modular = MakeModular(3);
    uint64_t now = 1000;
};

// Started outside a window the counter only marks itself running; the first draw in the
// window starts the timer, later draws leave it, and a draw after the mark was lost starts
// it again.
TEST_F(ModularTimerTest, TheTimerRunsOnceTheCounterIsDrawn)
{
    modular->Start(true, true, 100);
    EXPECT_FALSE(modular->IsTimerRunning(kModularTimer));
    EXPECT_FALSE(Listed());
    top->Adopt(modular.Get());
    Paint();
    EXPECT_TRUE(modular->IsTimerRunning(kModularTimer));
    EXPECT_TRUE(Listed());
    uint32_t period = 0;
    EXPECT_TRUE(timers.Find(kModularTimer, modular.Get(), &period));
    EXPECT_EQ(period, 100u);
    Paint();
    // Removing the timer from the list alone leaves the counter's own mark set. The next draw
    // still starts the timer again, so the mark cannot be all that a draw goes by.
    timers.Remove(kModularTimer, modular.Get());
    EXPECT_FALSE(Listed());
    EXPECT_TRUE(modular->IsTimerRunning(kModularTimer)) << "the mark survives the list";
    Paint();
    EXPECT_TRUE(Listed());

    RunOneStep();
    EXPECT_EQ(modular->GetIndex(), 1);
    EXPECT_EQ(Shown(*modular), "2");
    RunOneStep();
    RunOneStep();
    EXPECT_EQ(modular->GetIndex(), 0);

    modular->Stop();
    EXPECT_FALSE(Listed());
    // Stop cleared the running flag, so this draw, unlike the one after the removal, must not list
    // the timer again.
    Paint();
    EXPECT_FALSE(Listed());
}

TEST_F(ModularTimerTest, ReachingTheEndWithoutLoopStopsTheTimer)
{
    top->Adopt(modular.Get());
    modular->SetIndex(1);
    modular->Start(true, false, 100);
    EXPECT_TRUE(Listed()) << "inside a window the start is at once";
    RunOneStep();
    EXPECT_EQ(modular->GetIndex(), 2);
    // Index 2 is the last for count 3, so this step moves nothing; RunOneStep ends because the
    // flags change.
    RunOneStep();
    EXPECT_EQ(modular->GetIndex(), 2);
    EXPECT_FALSE(Listed());
    EXPECT_EQ(modular->GetStepFlags() & kModularRunning, 0);
}

// The state index with the redraw flag asks a deferred redraw of the window.
TEST_F(ModularTimerTest, TheStateIndexCanAskForARedraw)
{
    top->Adopt(modular.Get());
    top->m_reached.clear();
    // 4 mod 3 is 1, shown as 2; further down, 5 mod 3 is 2, shown as 3.
    modular->SetStateIndex(4, false);
    EXPECT_EQ(Shown(*modular), "2");
    bool redraw = false;
    for (const TestTop::Reached& reached : top->m_reached)
        redraw = redraw || reached.code == kRequestRedraw;
    EXPECT_FALSE(redraw);
    modular->SetStateIndex(5, true);
    EXPECT_EQ(Shown(*modular), "3");
    ASSERT_FALSE(top->m_reached.empty());
    EXPECT_EQ(top->m_reached.back().code, kRequestRedraw);
    EXPECT_EQ(top->m_reached.back().argument, 1);
}

TEST(CLQModularTest, MeasuresAndDrawsThroughTheEngine)
{
    RefPtr<Modular> modular = MakeModular(0);
    // Count 0 shows index + 1, here 123, hence the three character widths below.
    modular->SetIndex(122);
    int32_t size[2] = {0, 0};
    EXPECT_TRUE(modular->GetContentSize(nullptr, &size[0], &size[1]));
    EXPECT_EQ(size[0], 3 * RecordingTextEngine::kCharWidth);
    EXPECT_EQ(size[1], RecordingTextEngine::kLineHeight);
    // Margins of 2 on each side take 4 from both directions, so the 40x20 rectangle leaves 36x16
    // for the text.
    modular->SetMargins(2, 2, 2, 2);
    WidgetDrawContext context;
    const CGPRect rect(0, 0, 40, 20);
    modular->GetTexter()->m_log.clear();
    EXPECT_TRUE(modular->OnDrawChildren(nullptr, &rect, &context));
    ASSERT_FALSE(modular->GetTexter()->m_log.empty());
    EXPECT_EQ(modular->GetTexter()->m_log.back(), "draw 36x16 align 0,0");
    context.childrenMode = 1;
    EXPECT_FALSE(modular->OnDrawChildren(nullptr, &rect, &context));
    ArrangeContext arrange;
    // The address serves only as a recognisable non-null value: the arrange call must leave
    // textRange as it found it.
    WidgetTextRange* range = reinterpret_cast<WidgetTextRange*>(&arrange);
    arrange.textRange = range;
    EXPECT_EQ(modular->OnVertArrange(&rect, &arrange, nullptr), 0);
    EXPECT_EQ(arrange.textRange, range);
}

// A font style that sets the size and, when asked, bold as its defaults.
class SizeFontStyle final : public CLQObjectImpl<IGPFontStyle>
{
public:
    SizeFontStyle(uint8_t size, bool bold) : m_size(size), m_bold(bold) {}

    // Counts only and never deletes, because the test keeps its styles as local variables.
    void AddRef() override { ++m_count; }
    int Release() override { return --m_count; }
    void ApplyForState(WidgetStateRecord*, CGPFont*) override {}
    void ApplyDefault(CGPFont* font) override
    {
        // Merging fills only what is unset: a size an earlier style gave stays.
        if (font->GetSize() == CGPFont().GetSize())
            font->SetSize(m_size);
        // Bold is set without looking at an earlier value, so a style lower in the stack can add
        // it even when its size is not taken.
        if (m_bold)
            font->SetBold(true);
    }
    void LinkVariants(WidgetStateRecord*, WidgetStateRecord*) override {}

    int m_count = 1;

private:
    uint8_t m_size;
    bool m_bold;
};

// Records the default font's size and weight as each measure and draw finds it.
class FontProbeEngine : public RecordingTextEngine
{
public:
    using RecordingTextEngine::RecordingTextEngine;

    // A member template cannot be virtual, so this hides the base's MeasureText instead of
    // overriding it. It is reached because the counter is instantiated with FontProbeEngine
    // itself. The font is noted before the base call, just as the counter left it.
    template <typename Frame>
    void MeasureText(IGPWidgetSeatImpl* seat, const Frame& frame, int32_t* width, int32_t* height)
    {
        m_fonts.push_back("measure " + FontText());
        RecordingTextEngine::MeasureText(seat, frame, width, height);
    }
    void DrawAligned(IGPSurface* surface, const CGPRect& rect, uint8_t vertical, uint8_t horizontal) override
    {
        m_fonts.push_back("draw " + FontText());
        RecordingTextEngine::DrawAligned(surface, rect, vertical, horizontal);
    }
    std::string FontText()
    {
        return std::to_string(GetDefaultFont()->GetSize()) + (GetDefaultFont()->IsBold() ? " bold" : "");
    }

    std::vector<std::string> m_fonts;
};

// The counter's own sheet stands on the window's style stack while it measures and draws:
// its font style beats the sheets stacked below it (a form row's, a table cell's), which
// fill what it leaves; the texter's font and the stack come back afterwards.
TEST(CLQModularTest, TheCountersOwnStylesStandOnTheStyleStack)
{
    auto counter = RefPtr<CLQModular<FontProbeEngine>>::Adopt(new CLQModular<FontProbeEngine>(0));
    SizeFontStyle own(30, false);
    SizeFontStyle row(10, true);
    counter->GetStyleSheet().SetFontStyle(&own);
    CGPStyleSheetStack stack;
    ASSERT_TRUE(stack.PushFontStyle(&row));
    WidgetStateRecord state;
    // The stack reaches the counter by two routes: measuring finds it through a pointer to this
    // state, drawing through the state held inside the draw context.
    state.styleSheets = &stack;
    ArrangeContext arrange;
    arrange.state = &state;
    WidgetDrawContext draw;
    draw.state.styleSheets = &stack;
    const CGPRect rect(0, 0, 40, 20);
    FontProbeEngine* texter = counter->GetTexter();
    const std::string plain = texter->FontText();

    // In the first two calls own sets 30, then row finds the size taken and adds only bold. The
    // third call has no stack, so row is out of reach and plain 30 remains.
    int32_t size[2] = {0, 0};
    EXPECT_TRUE(counter->GetContentSize(&arrange, &size[0], &size[1]));
    EXPECT_TRUE(counter->OnDrawChildren(nullptr, &rect, &draw));
    EXPECT_TRUE(counter->GetContentSize(nullptr, &size[0], &size[1]));
    EXPECT_EQ(texter->m_fonts, (std::vector<std::string>{"measure 30 bold", "draw 30 bold", "measure 30"}))
        << "without a stack the own style applies alone";
    EXPECT_EQ(texter->FontText(), plain) << "the texter's font is put back";
    CGPFont top;
    stack.ApplyFontStyles(&state, &top, nullptr);
    EXPECT_EQ(top.GetSize(), 10) << "the own sheet left the stack";
    EXPECT_EQ(own.m_count, 2) << "the sheet's one reference, nothing left stacked";
    stack.PopFontStyle(true);
    // The counter was declared first and so is destroyed after own; its sheet has to let the style
    // go while own still exists.
    counter->GetStyleSheet().SetFontStyle(nullptr);
}

} // namespace

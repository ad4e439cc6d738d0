/*
 * Checks a CLQStatic against a text engine that records its calls, so what the label hands down
 * shows as plain log lines, stored text and held seats. MakeStatic builds the label, puts it under
 * a TestTop that gathers its arrange requests, and gives it a BagPainter that notes what the body
 * is drawn with. The tests then drive the label directly and compare three places: the engine, the
 * top and the label's own cached size. Because setup also leaves traces there, a test that counts
 * or compares a whole log first clears it or sets a known starting state. Tables of cases make a
 * fresh label per row, except where a reused one is part of the check.
 */
#include "gui/layouts/text/edit/CLQStatic.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../TextDoubles.h"
#include "BD/IBDStringArray.h"
#include "common/object/MakeRef.h"
#include "common/values/CLQBDPropBag.h"
#include "common/values/CLQValue.h"
#include "gui/painting/support/SpySurface.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/external/CWidgetSeatTextNode.h"
#include "gui/widgets/support/RecordingTextEngine.h"

namespace {

using Static = CLQStatic<RecordingTextEngine>;

class CLQStaticTest : public WidgetTest
{
protected:
    // The new object's first reference passes to the returned RefPtr. The label also goes under
    // top, without which its arrange requests could not be counted, so a test that makes several
    // labels drops the old one from top.
    RefPtr<Static> MakeStatic(IQXVObject* control = nullptr)
    {
        RefPtr<Static> label = RefPtr<Static>::Adopt(new Static(0, control, 1));
        top->Adopt(label.Get());
        label->SetFirstProvider(&painter);
        return label;
    }
    static bool Logged(RecordingTextEngine* engine, const std::string& line)
    {
        for (const std::string& entry : engine->m_log) {
            if (entry == line)
                return true;
        }
        return false;
    }

    // Labels are given this member's address. Members are destroyed in reverse order, so top goes
    // first and the painter is still there while it does.
    BagPainter painter{"static"};
    // Clearing its m_reached list restarts what CountRequests counts.
    RefPtr<TestTop> top = MakeRef<TestTop>();
};

TEST_F(CLQStaticTest, SetTextClearsAppendsUnsetsTheSizeAndAsksOneArrangement)
{
    RefPtr<Static> label = MakeStatic();
    // A real size is set first, otherwise HasNoCachedSize below could hold without SetText having
    // dropped anything.
    label->SetCachedSize(40, 16, false);
    label->GetTexter()->m_log.clear();
    label->SetText("abc");
    EXPECT_EQ(label->GetTexter()->m_log, (std::vector<std::string>{"clear", "append abc"}));
    EXPECT_EQ(label->GetTexter()->m_text, "abc");
    EXPECT_TRUE(label->HasNoCachedSize());
    // Nothing was cleared since top was made, so this also shows that building the label and
    // setting its cached size ask for no arrangement.
    EXPECT_EQ(CountRequests(*top, kRequestArrange), 1);
    CLQBDPropBag saved(CaseFold::Off);
    label->SaveProperties(&saved);
    ASSERT_NE(saved.GetString("text"), nullptr);
    EXPECT_STREQ(saved.GetString("text"), "abc");
}

// The engine splits the marks out itself: it gets the text whole, with the prefix.
TEST_F(CLQStaticTest, TheTextGoesToTheEngineWholeWithThePrefixCharacter)
{
    struct Case
    {
        char prefix;
        const char* text;
    };
    // These are texts that would change if the label treated the marks itself: "a&&b" could shrink
    // to "a&b" and "end&" could lose its last character. With prefix 0 or '_' the '&' is an
    // ordinary character and must survive as well.
    const Case kCases[] = {
        {'&', "&File"}, {'&', "a&&b"}, {'&', "end&"}, {'&', ""}, {0, "&File"}, {'_', "&_x"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        RefPtr<Static> label = MakeStatic();
        EXPECT_EQ(label->GetPrefixCharacter(), 0) << "none at construction";
        label->SetPrefixCharacter(c.prefix);
        EXPECT_EQ(label->GetPrefixCharacter(), c.prefix);
        label->SetText(c.text);
        EXPECT_EQ(label->GetTexter()->m_text, c.text);
        EXPECT_EQ(label->GetTexter()->GetPrefix(), c.prefix);
        std::string text;
        label->GetText(&text);
        EXPECT_EQ(text, c.text);
        CLQBDPropBag saved(CaseFold::Off);
        label->SaveProperties(&saved);
        EXPECT_STREQ(saved.GetString("text"), c.text);
        // Takes this row's label out of top before the next row puts its own there.
        top->Drop(label.Get());
    }
}

TEST_F(CLQStaticTest, BadTextsAreRepairedOrTakenAsEmpty)
{
    struct Case
    {
        const char* name;
        // Stays a plain pointer because the last row passes null, which a std::string cannot be
        // built from.
        const char* text;
        std::string stored;
    };
    // EF BF BD is U+FFFD, the replacement mark. A sequence that starts validly and is cut gives
    // one mark: E2 82 at the end becomes one, and C3 before "(" becomes one with "(" kept. Where
    // the second byte can never follow the first, the bytes are replaced one by one: ED A0 80
    // gives three marks, F4 90 80 80 gives four. When adding rows, note that a hex escape runs on
    // through hex digits, so a letter from a to f cannot directly follow one.
    const Case kCases[] = {
        {"a cut two-byte sequence", "a\xC3(b", "a\xEF\xBF\xBD(b"},
        {"a sequence cut by the end", "x\xE2\x82", "x\xEF\xBF\xBD"},
        {"a byte that never leads", "\xFFz", "\xEF\xBF\xBDz"},
        {"a surrogate: one mark a byte", "\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"an overlong form", "\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"valid four bytes kept", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
        {"null", nullptr, ""},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        RefPtr<Static> label = MakeStatic();
        label->SetText(c.text);
        EXPECT_EQ(label->GetTexter()->m_text, c.stored);
        std::string text;
        label->GetText(&text);
        EXPECT_EQ(text, c.stored);
        top->Drop(label.Get());
    }
}

TEST_F(CLQStaticTest, AMegabyteTextIsTakenWhole)
{
    RefPtr<Static> label = MakeStatic();
    const std::string big(1 << 20, 'q');
    label->SetText(big.c_str());
    EXPECT_EQ(label->GetTexter()->m_text.size(), big.size());
    int32_t width = 0;
    int32_t height = 0;
    label->GetContentSize(nullptr, &width, &height);
    // The recording engine counts 8 pixels a character and 16 a line: 1048576 characters give
    // 8388608, well inside int32_t, on a single line.
    EXPECT_EQ(width, (1 << 20) * 8);
    EXPECT_EQ(height, 16);
}

TEST_F(CLQStaticTest, TheLayouterHoldsTheControlWhenOneIsGivenAndACopyCopiesIt)
{
    auto control = MakeRef<TestWidget>();
    // The tally is shared by all test widgets, so the checks below compare with this starting
    // value and not with zero.
    const int destroyed = WidgetTally::Destroyed();
    {
        // The inner block ends the lives of label and copy, and with them their layouters, before
        // the tally is read again.
        RefPtr<Static> label = MakeStatic(control.Get());
        auto* held = dynamic_cast<CLQStaticLayouterDefault2<RecordingTextEngine>*>(label->GetLayouter());
        ASSERT_NE(held, nullptr);
        EXPECT_EQ(held->GetOwnerControl(), control.Get());
        EXPECT_FALSE(label->GetTexter()->m_edit);
        EXPECT_TRUE(label->GetTexter()->IsSingleLine()) << "a static starts single-line";
        label->SetText("copied");
        // The copy is a new reference owned here. It is never put under top, so only label needs a
        // Drop.
        RefPtr<Static> copy = RefPtr<Static>::Adopt(dynamic_cast<Static*>(label->Clone(0)));
        auto* copied = dynamic_cast<CLQStaticLayouterDefault2<RecordingTextEngine>*>(copy->GetLayouter());
        ASSERT_NE(copied, nullptr);
        EXPECT_NE(copied, held);
        EXPECT_EQ(copied->GetOwnerControl(), control.Get());
        EXPECT_EQ(copy->GetTexter()->m_text, "copied");
        // Gives up the test's own reference. From here the control lives only through the
        // layouters, so an unchanged tally proves that they own it.
        control = nullptr;
        EXPECT_EQ(WidgetTally::Destroyed(), destroyed) << "the layouters hold the control";
        top->Drop(label.Get());
    }
    EXPECT_EQ(WidgetTally::Destroyed(), destroyed + 1) << "the last layouter let it go";

    RefPtr<Static> plain = MakeStatic();
    // The layouter's type is the sign: without a control the label gets another kind, and its
    // clone must not switch to the holding one.
    EXPECT_EQ(dynamic_cast<CLQStaticLayouterDefault2<RecordingTextEngine>*>(plain->GetLayouter()), nullptr);
    EXPECT_EQ(plain->GetTexter()->GetOwnerControl(), nullptr);
    RefPtr<Static> plainCopy = RefPtr<Static>::Adopt(static_cast<Static*>(plain->Clone(0)));
    EXPECT_EQ(dynamic_cast<CLQStaticLayouterDefault2<RecordingTextEngine>*>(plainCopy->GetLayouter()),
              nullptr);
}

TEST_F(CLQStaticTest, MeasuresWithAnUnlimitedFrameAndCachesTheLargerWidth)
{
    RefPtr<Static> label = MakeStatic();
    label->SetText("abc");
    RecordingTextEngine* engine = label->GetTexter();
    engine->m_log.clear();
    int32_t size[2] = {0, 0};
    EXPECT_TRUE(label->GetContentSize(nullptr, &size[0], &size[1]));
    EXPECT_EQ(size[0], 24);
    EXPECT_EQ(size[1], 16);
    // The limits are the largest int32_t, so nothing restricts the measuring. The surface is none
    // because no context was passed.
    EXPECT_EQ(
        engine->m_log.at(0),
        "measure text wrap 0 scale 1,1 limits 2147483647,2147483647 painter set surface none agent set");

    struct Case
    {
        int32_t width;
        bool reports;
        int32_t cached[2];
    };
    // "abc" measures 3 * 8 = 24 wide. A rect of 100 is larger, so 100 is cached; a rect of 10 is
    // smaller, so the text's 24 is. When the engine reports no size, the cache ends at the -1, -1
    // it was reset to.
    const Case kCases[] = {{100, true, {100, 16}}, {10, true, {24, 16}}, {100, false, {-1, -1}}};
    for (const Case& c : kCases) {
        label->SetCachedSize(-1, -1, false);
        engine->m_reportsSize = c.reports;
        const CGPRect rect(0, 0, c.width, 40);
        label->OnHorzArrange(&rect, nullptr, nullptr);
        int32_t cached[2] = {0, 0};
        label->GetCachedSize(&cached[0], &cached[1], false);
        EXPECT_EQ(cached[0], c.cached[0]);
        EXPECT_EQ(cached[1], c.cached[1]);
    }
    // A null rect must be survived. The log check below reads the last entry, which belongs to the
    // second call.
    label->OnVertArrange(nullptr, nullptr, nullptr);
    const CGPRect rect(0, 0, 50, 40);
    label->OnVertArrange(&rect, nullptr, nullptr);
    // Searching backwards from position 0 can only match at the start, so this is a starts-with
    // test that leaves the rest of the entry open.
    EXPECT_EQ(engine->m_log.back().rfind("layout vert 40 wrap 0", 0), 0u);
}

TEST_F(CLQStaticTest, DrawsTheBodyThroughItsPainterWithScalesAndPercent)
{
    struct Case
    {
        const char* name;
        int32_t cachedWidth;
        int32_t rectWidth;
        double scaleX;
    };
    // The scale is the rect's width over the cached width: 64 / 32 = 2.0 and 16 / 32 = 0.5. For 96
    // / 32 = 3 the painter gets 2.55 instead, and a cached width of 0 gives 1.0, with no division
    // by it.
    const Case kCases[] = {
        {"twice as wide", 32, 64, 2.0},
        {"three times as wide", 32, 96, 2.55},
        {"narrower", 32, 16, 0.5},
        {"no cached size", 0, 96, 1.0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        RefPtr<Static> label = MakeStatic();
        label->SetText("abcd");
        label->SetVisiblePercent(1, 70);
        label->SetVisiblePercent(0, 40);
        // Has to come after SetText, which drops the cached size.
        label->SetCachedSize(c.cachedWidth, 16, false);
        // Assigns over the same object, so the address the label holds stays valid while the draw
        // count starts again.
        painter = BagPainter("static");
        WidgetDrawContext context;
        const CGPRect rect(0, 0, c.rectWidth, 16);
        EXPECT_TRUE(label->OnDrawChildren(nullptr, &rect, &context));
        EXPECT_EQ(painter.m_draws, 1);
        EXPECT_EQ(painter.m_name, "body");
        EXPECT_TRUE(painter.m_hasDrawer);
        EXPECT_DOUBLE_EQ(painter.m_scale[0], c.scaleX);
        EXPECT_DOUBLE_EQ(painter.m_scale[1], c.cachedWidth == 0 ? 1.0 : 1.0);
        EXPECT_EQ(painter.m_percent, 40) << "the smaller visible percent";
        EXPECT_EQ(label->GetTexter()->m_log.back().rfind("draw " + std::to_string(c.rectWidth) + "x16", 0),
                  0u)
            << "the drawer drew the engine's text";
        top->Drop(label.Get());
    }
}

TEST_F(CLQStaticTest, ClipsOnlyWhenTheTextOverflowsTheContent)
{
    struct Case
    {
        const char* name;
        int32_t extent[2];
        int32_t bullet;
        bool clips;
    };
    // The content rect is 100 x 20. An extent of 200 x 10 overflows by width alone and 10 x 200 by
    // height alone, and either is enough to clip; exactly 100 x 20 still fits.
    const Case kCases[] = {
        {"wider", {200, 10}, 0, true},
        {"taller", {10, 200}, 0, true},
        {"with a bullet area", {200, 10}, 12, true},
        {"smaller", {10, 10}, 0, false},
        {"equal", {100, 20}, 0, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        RefPtr<Static> label = MakeStatic();
        label->GetTexter()->m_extent[0] = c.extent[0];
        label->GetTexter()->m_extent[1] = c.extent[1];
        label->GetTexter()->m_bullet = c.bullet;
        SpySurface surface;
        WidgetDrawContext context;
        const CGPRect rect(0, 0, 100, 20);
        label->OnDrawChildren(&surface, &rect, &context);
        int begins = 0;
        int ends = 0;
        for (const std::string& call : surface.calls) {
            begins += call.rfind("BeginClipRegion", 0) == 0 ? 1 : 0;
            ends += call.rfind("EndClip", 0) == 0 ? 1 : 0;
        }
        EXPECT_EQ(begins, c.clips ? 1 : 0);
        EXPECT_EQ(ends, begins) << "every clip pushed is popped";
        top->Drop(label.Get());
    }
}

TEST_F(CLQStaticTest, MouseTakenByAnElementAsksForArrangement)
{
    RefPtr<Static> label = MakeStatic();
    CWidgetInputEvent event(2, 0, 1, 0, nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr, 0);
    // The second point holds the extreme coordinates. The engine's m_takesHits flag settles the
    // answer, so both points must behave alike.
    const CGPPoint points[] = {{5, 5}, {INT_MIN, INT_MAX}};
    for (const CGPPoint& point : points) {
        label->GetTexter()->m_takesHits = false;
        top->m_reached.clear();
        EXPECT_FALSE(label->OnMouse(&point, nullptr, &event));
        EXPECT_EQ(CountRequests(*top, kRequestArrange), 0);
        label->GetTexter()->m_takesHits = true;
        EXPECT_TRUE(label->OnMouse(&point, nullptr, &event));
        EXPECT_EQ(event.currentWidget, label.Get());
        EXPECT_EQ(CountRequests(*top, kRequestArrange), 1);
    }
    // The engine still takes hits here, so false comes from the missing point or event alone.
    EXPECT_FALSE(label->OnMouse(nullptr, nullptr, &event));
    EXPECT_FALSE(label->OnMouse(&points[0], nullptr, nullptr));
}

TEST_F(CLQStaticTest, SizeChangesRelayoutUnlessSingleLineAndNotForced)
{
    struct Case
    {
        bool singleLine;
        bool force;
        bool relayout;
    };
    // The whole truth table: only a single-line label that is not forced skips the relayout.
    // Forcing makes even a single-line one wrap, as the second row shows.
    const Case kCases[] = {
        {true, false, false}, {true, true, true}, {false, false, true}, {false, true, true}};
    for (const Case& c : kCases) {
        RefPtr<Static> label = MakeStatic();
        label->SetSingleLine(c.singleLine);
        label->OnSizeChanged(c.force);
        EXPECT_EQ((label->GetTexter()->GetOptionByte() & 0x80) != 0, c.relayout);
        EXPECT_EQ(label->WrapsLines(), c.relayout);
        top->Drop(label.Get());
    }
}

TEST_F(CLQStaticTest, StateChangesAreKeptAndRearrange)
{
    RefPtr<Static> label = MakeStatic();
    label->OnStateChanged(3, 0, 1);
    // State 40 lies outside a 32-bit mask, so it leaves no bit and the mask stays 1 << 3 = 8. The
    // call still asks for an arrangement, which makes three requests for three calls.
    label->OnStateChanged(40, 0, 1);
    EXPECT_EQ(label->GetSeatState(), 1u << 3);
    label->OnStateChanged(3, 1, 0);
    EXPECT_EQ(label->GetSeatState(), 0u);
    EXPECT_EQ(CountRequests(*top, kRequestArrange), 3);
}

TEST_F(CLQStaticTest, TheValueExchangeCarriesTheTextForFlagZeroOnly)
{
    RefPtr<Static> label = MakeStatic();
    label->SetPrefixCharacter('&');
    label->SetText("&Open");
    // Starts without a string, so a null after the call with flag 1 proves that nothing was
    // written.
    auto value = RefPtr<CLQValue>::Adopt(new CLQValue(nullptr, CLQValue::Flag::Clear));
    label->ReportState(1, value.Get());
    EXPECT_EQ(value->GetString(), nullptr) << "flag 1 is not the text's";
    label->ReportState(0, value.Get());
    ASSERT_NE(value->GetString(), nullptr);
    EXPECT_STREQ(value->GetString(), "&Open");

    value->SetString("&Save");
    label->AcceptState(1, value.Get());
    EXPECT_EQ(label->GetTexter()->m_text, "&Open");
    label->AcceptState(0, value.Get());
    EXPECT_EQ(label->GetTexter()->m_text, "&Save");
    // A null value is ignored both ways and must not empty the text.
    label->ReportState(0, nullptr);
    label->AcceptState(0, nullptr);
    EXPECT_EQ(label->GetTexter()->m_text, "&Save");
}

// A widget given as the static's inner widget stands in its text: the engine holds a text
// seat of the static seating it, and the static arranges again. The static itself, its
// parent and null are refused.
TEST_F(CLQStaticTest, AnInnerWidgetIsTakenIntoTheText)
{
    struct Case
    {
        const char* name;
        int which; // 0 a plain widget, 1 the static, 2 its parent, 3 null
        bool taken;
    };
    const Case cases[] = {
        {"a widget", 0, true},
        {"the static itself", 1, false},
        {"its parent", 2, false},
        {"null", 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<Static> label = MakeStatic();
        label->SetText("ab");
        // Set after SetText, which would drop it, and followed by clearing the log and the
        // requests. A refused widget must leave all three as they are here.
        label->SetCachedSize(16, 16, false);
        label->GetTexter()->m_log.clear();
        top->m_reached.clear();
        RefPtr<TestWidget> inner = MakeRef<TestWidget>();
        // The three pointers have different types, and a conditional expression needs one common
        // type, hence the casts.
        IGPWidgetImpl* given = c.which == 0   ? static_cast<IGPWidgetImpl*>(inner.Get())
                               : c.which == 1 ? static_cast<IGPWidgetImpl*>(label.Get())
                               : c.which == 2 ? static_cast<IGPWidgetImpl*>(top.Get())
                                              : nullptr;
        label->SetWrappedWidget(given);
        RecordingTextEngine* engine = label->GetTexter();
        if (!c.taken) {
            EXPECT_TRUE(engine->m_heldSeats.empty());
            EXPECT_TRUE(engine->m_log.empty());
            EXPECT_EQ(CountRequests(*top, kRequestArrange), 0);
            EXPECT_FALSE(label->HasNoCachedSize());
            continue;
        }
        // No "clear" or "append" is logged: the widget joins the text already there, which is not
        // built again.
        EXPECT_EQ(engine->m_log, (std::vector<std::string>{"widget"}));
        ASSERT_EQ(engine->m_heldSeats.size(), 1u);
        IGPWidgetSeatImpl* seat = engine->m_heldSeats[0].Get();
        EXPECT_NE(dynamic_cast<CWidgetSeatTextNode*>(seat), nullptr);
        EXPECT_EQ(seat->GetWidget(), inner.Get());
        EXPECT_EQ(seat->GetOwner(), static_cast<IGPWidget2*>(label.Get())) << "the static owns the seat";
        EXPECT_EQ(engine->m_text, "ab") << "the text stays";
        EXPECT_TRUE(label->HasNoCachedSize());
        EXPECT_EQ(CountRequests(*top, kRequestArrange), 1);
    }
}

// The text's lines for measuring, one item each; the font is the engine's.
TEST_F(CLQStaticTest, TheTextIsAnsweredAsLinesAndTheFontIsTheEngines)
{
    struct Case
    {
        const char* text;
        std::vector<std::string> lines;
    };
    // A break is "\n" or "\r\n", a lone "\r" stays in the text, and a break at the end opens one
    // more empty line. So "a\r\n\nb\n" gives "a", "", "b" and "", and the empty text is one empty
    // line, not none.
    const Case cases[] = {
        {"", {""}},     {"abc", {"abc"}}, {"a\nb", {"a", "b"}}, {"a\r\n\nb\n", {"a", "", "b", ""}},
        {"\r", {"\r"}},
    };
    // One label serves all rows, so an array filled for one text must be right again after the
    // next SetText.
    RefPtr<Static> label = MakeStatic();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        label->SetText(c.text);
        IBDStringArray* lines = label->GetStringArray();
        ASSERT_NE(lines, nullptr);
        std::vector<std::string> got;
        for (int i = 0; i < lines->GetCount(); ++i)
            got.emplace_back(lines->GetAt(i));
        EXPECT_EQ(got, c.lines);
        EXPECT_EQ(label->GetStringArray(), lines) << "the same array, made once";
    }
    EXPECT_EQ(label->GetFont(), label->GetTexter()->GetDefaultFont());
    RefPtr<Static> copy = RefPtr<Static>::Adopt(dynamic_cast<Static*>(label->Clone(0)));
    ASSERT_TRUE(copy);
    // Both labels are alive here, so different addresses really mean two arrays and not one
    // address used again.
    EXPECT_NE(copy->GetStringArray(), label->GetStringArray()) << "a copy makes its own";
}

} // namespace

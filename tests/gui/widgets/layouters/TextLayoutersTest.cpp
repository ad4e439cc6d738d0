/*
 * Drives the text layouters over a recording engine, so the checks read the calls that reached the
 * engine from m_log instead of looking at drawn text. A test fills a record with text, font and
 * colour, calls Measure, ArrangeHorz or ArrangeVert, and compares log and result. Entries pile up
 * across calls, so a test either expects them together or clears the log in between. The later
 * tests cover the static and edit forms and the order in which font attributes reach a style
 * target.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/graphics/CGPFont.h"
#include "common/object/MakeRef.h"
#include "gui/painting/styles/CGPFontStyles.h"
#include "gui/painting/support/CallRecorder.h"
#include "gui/widgets/layouters/CLQEditLayouterDefault.h"
#include "gui/widgets/layouters/CLQStaticLayouterDefault.h"
#include "gui/widgets/layouters/CLQStaticLayouterDefault2.h"
#include "gui/widgets/layouters/CLQTextLayouterDefault.h"
#include "gui/widgets/support/RecordingTextEngine.h"
#include "gui/widgets/support/TestArrange.h"

namespace {

using Log = std::vector<std::string>;
using TextLayouter = CLQTextLayouterDefault<RecordingTextEngine>;

// 2147483647 is the largest int32_t, so the horizontal pass puts no bound on the height; the
// vertical pass gives the rectangle's 40 there instead.
const std::string kRelayoutAt120 =
    "measure font set colour FF102030 scale 1,1 width 120 limit 2147483647 frame set during relayout";

// Holds pointers between its own members (record to font, layouter to record), so a copy would
// still point into the source. Reverse destruction order lets the layouter go before the record it
// watches, and the record before its font.
struct TextRun
{
    TextRun()
    {
        record.text = "some text";
        record.font = &font;
        record.color = 0xFF102030;
        layouter.m_watched = &record;
    }

    CGPFont font;
    TextLayoutRecord record;
    TextLayouter layouter;
    ArrangeContext context;
};

TEST(CLQTextLayouterDefaultTest, MeasureTakesTheOfferedLength)
{
    TextRun run;
    run.record.offeredLength = 75;
    // The engine's answer differs from the offered 75, so the check can tell the measured size
    // from the width handed to the engine.
    run.layouter.m_measured[0] = 60;
    run.layouter.m_measured[1] = 26;
    int32_t width = -1;
    int32_t height = -1;
    run.layouter.Measure(nullptr, &run.record, &width, &height);
    EXPECT_EQ(width, 60);
    EXPECT_EQ(height, 26);
    EXPECT_EQ(
        run.layouter.m_log,
        (Log{"measure font set colour FF102030 scale 1,1 width 75 limit 2147483647 frame none", "refresh"}));
}

TEST(CLQTextLayouterDefaultTest, ArrangeHorzLaysOutOnlyForANewWidth)
{
    TextRun run;
    const CGPRect rect(0, 0, 120, 40);
    // The first call finds no layout for 120 and makes one; the second finds laidOutWidth already
    // at 120 and adds nothing to the log.
    EXPECT_EQ(run.layouter.ArrangeHorz(nullptr, &rect, &run.record, &run.context), 120);
    EXPECT_EQ(run.layouter.ArrangeHorz(nullptr, &rect, &run.record, &run.context), 120);
    EXPECT_EQ(run.layouter.m_log, (Log{kRelayoutAt120, "refresh relayout"}));
    EXPECT_FALSE(run.record.relayout);
    EXPECT_EQ(run.record.laidOutWidth, 120);

    // Left and right are both 10, so the width is 0: it differs from the laid-out 120, yet must
    // not start a layout.
    const CGPRect none(10, 0, 10, 40);
    run.layouter.m_log.clear();
    EXPECT_EQ(run.layouter.ArrangeHorz(nullptr, &none, &run.record, &run.context), 0);
    EXPECT_EQ(run.layouter.m_log, Log{});
}

// Each case blocks the layout by one condition alone; 90 would otherwise be a new width. The
// rectangle's width is returned all the same.
TEST(CLQTextLayouterDefaultTest, ArrangeHorzLeavesTheLayoutAlone)
{
    struct Case
    {
        const char* name;
        bool frozen;
        bool adjuster;
        bool text;
    };
    constexpr Case kCases[] = {{"frozen", true, false, true},
                               {"inherited adjuster", false, true, true},
                               {"no text", false, false, false}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        TextRun run;
        CallRecorder adjuster;
        run.layouter.m_frozen = c.frozen;
        run.context.inheritedAdjuster = c.adjuster ? &adjuster : nullptr;
        if (!c.text)
            run.record.text = nullptr;
        const CGPRect rect(0, 0, 90, 40);
        EXPECT_EQ(run.layouter.ArrangeHorz(nullptr, &rect, &run.record, &run.context), 90);
        EXPECT_EQ(run.layouter.m_log, Log{});
    }
}

class TextLayouterSeatsTest : public WidgetTest
{
protected:
    RefPtr<TestLayout> layout = MakeRef<TestLayout>();
    TestArrangeFrame frame;
    TestArrangeFrame other;
};

TEST_F(TextLayouterSeatsTest, ArrangeVertLaysOutAndRunsTheSeatsOfThisArrangement)
{
    TextRun run;
    auto mine = MakeRef<SizedLeaf>(10, 10);
    auto theirs = MakeRef<SizedLeaf>(10, 10);
    RecordingSeat* mySeat = layout->AddSeat(mine.Get());
    RecordingSeat* theirSeat = layout->AddSeat(theirs.Get());
    // The foreign seat stands first, so the walk must pass over it and go on to reach the seat
    // paired with the context handed in.
    run.layouter.m_seats = {{theirSeat, &other.context}, {mySeat, &frame.context}};
    const CGPRect rect(0, 0, 120, 40);
    EXPECT_EQ(run.layouter.ArrangeVert(nullptr, &rect, &run.record, &frame.context, nullptr), 0);
    EXPECT_EQ(run.layouter.m_log,
              Log{"layout 120x40 font set colour FF102030 scale 1,1 width 120 limit 40 frame set"});
    // One vertical pass gives the widget two origins, hence 2 here and 4 after the second pass,
    // which runs the seats even without text.
    EXPECT_EQ(mine->m_origins.size(), 2u);
    EXPECT_EQ(theirs->m_origins.size(), 0u);

    run.record.text = nullptr;
    run.layouter.m_log.clear();
    EXPECT_EQ(run.layouter.ArrangeVert(nullptr, &rect, &run.record, &frame.context, nullptr), 0);
    EXPECT_EQ(run.layouter.m_log, Log{});
    EXPECT_EQ(mine->m_origins.size(), 4u);
}

TEST(CLQStaticLayouterDefaultTest, CollectsCode24UntilCleared)
{
    CLQStaticLayouterDefault<RecordingTextEngine> layouter(false, 1, 2);
    layouter.Collect(24, 7);
    layouter.Collect(23, 8);
    layouter.Collect(24, 9);
    // The newest value comes first: 7 and then 9 were collected, while 8 was dropped for its code
    // 23.
    EXPECT_EQ(std::vector<int32_t>(layouter.GetCollected().begin(), layouter.GetCollected().end()),
              (std::vector<int32_t>{9, 7}));
    // Clear is called through the engine type, yet the layouter's list must empty as well, while
    // the engine still logs its own clearing.
    RecordingTextEngine& engine = layouter;
    engine.Clear();
    EXPECT_TRUE(layouter.GetCollected().empty());
    EXPECT_EQ(layouter.m_log, Log{"clear"});
}

TEST(CLQStaticLayouterDefaultTest, SecondFormHoldsItsControl)
{
    // The inner block ends the layouter's life before the last check: the count is 2 while it
    // holds the control and 1 once it is gone.
    CallRecorder control;
    {
        CLQStaticLayouterDefault2<RecordingTextEngine> layouter(5, 6, &control);
        EXPECT_EQ(control.count, 2);
        RecordingTextEngine& engine = layouter;
        EXPECT_EQ(engine.GetOwnerControl(), &control);
        EXPECT_FALSE(layouter.m_edit);
        EXPECT_EQ(layouter.m_values[0], 5u);
        EXPECT_EQ(layouter.m_values[1], 6u);
    }
    EXPECT_EQ(control.count, 1);
}

TEST(CLQEditLayouterDefaultTest, MadeWithTheEditFlag)
{
    CLQEditLayouterDefault<RecordingTextEngine> layouter(3, 4);
    EXPECT_TRUE(layouter.m_edit);
    EXPECT_EQ(layouter.m_values[1], 4u);
}

// Records the setters in call order.
class RecordingStyleTarget final : public TextStyleTarget
{
public:
    void SetFace(const char* face) override { calls.push_back(std::string("face ") + face); }
    void SetFace2(const char* face) override { calls.push_back(std::string("face2 ") + face); }
    void SetSize(uint8_t size) override { calls.push_back("size " + std::to_string(size)); }
    void SetBold(bool bold) override { calls.push_back(bold ? "bold" : "not bold"); }
    // This setter and those after it ignore their argument, so an entry shows that the call came,
    // not with which value.
    void SetItalic(bool) override { calls.push_back("italic"); }
    void SetAequilate(bool) override { calls.push_back("aequilate"); }
    void SetBackColor(uint32_t) override { calls.push_back("back colour"); }
    void SetTextColor(uint32_t) override { calls.push_back("text colour"); }
    void SetUnderline(int) override { calls.push_back("underline"); }
    void SetStrikeOut(int) override { calls.push_back("strike-out"); }
    void SetAngle(int) override { calls.push_back("angle"); }

    std::vector<std::string> calls;
};

TEST(ApplyFontToTextStyleTest, CallsTheSettersOfTheSetAttributesInOrder)
{
    auto style = RefPtr<CGPSimpleFontStyle>::Adopt(new CGPSimpleFontStyle());
    style->GetFont()->SetBold(true);
    style->GetFont()->SetSize(12);
    TextLayoutRecord record;
    RecordingStyleTarget target;
    ApplyFontToTextStyle(&record, &target);
    EXPECT_TRUE(target.calls.empty());
    record.style = style.Get();
    ApplyFontToTextStyle(&record, &target);
    // Bold was set before size, yet size is reported first: the order belongs to
    // ApplyFontToTextStyle, not to the calls on the font.
    EXPECT_EQ(target.calls, (std::vector<std::string>{"size 12", "bold"}));
    ApplyFontToTextStyle(&record, nullptr);
    ApplyFontToTextStyle(nullptr, &target);
    EXPECT_EQ(target.calls.size(), 2u);
}

} // namespace

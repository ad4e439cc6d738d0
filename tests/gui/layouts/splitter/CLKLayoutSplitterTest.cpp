/*
 * Arranges, measures, hit-tests, draws and drags a two-pane splitter and checks the result mostly
 * as short texts such as "[0,148] [148,152] [152,300]". The fixture puts panes a and b around a
 * 4-pixel dragger; a test sets position and limits, arranges, and reads back the spans. Drags are
 * scripted in the test window and started by a press on the dragger, after which the stored
 * position is read. Since a drag changes the position but the helpers read arranged seats, tests
 * arrange again before they check spans or press at a new place.
 */
#include "gui/layouts/splitter/CLKLayoutSplitter.h"

#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BD/IBDPropBag.h"
#include "GP/PainterContext.h"
#include "common/object/MakeRef.h"
#include "gui/layouts/behaviours/CLQDragger.h"
#include "gui/layouts/support/BehaviourDoubles.h"
#include "gui/painting/lookup/CLQPainterImpl.h"
#include "gui/painting/support/PainterDoubles.h"
#include "gui/widgets/arrange/ArrangeWidget.h"
#include "gui/widgets/arrange/SeatAxisRecord.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/dragging/ChildMoveRecord.h"
#include "gui/widgets/support/TestPieces.h"

namespace {

using Origin = CGPUnitLength::Origin;
using Unit = CGPUnitLength::Unit;

const CGPRect kSplitterTestSeat{0, 0, 300, 40};

// A root leaf with a preferred size.
class SplitterPane final : public RootLeaf
{
public:
    SplitterPane(RootLog* log, std::string name, int32_t width, int32_t height)
        : RootLeaf(log, std::move(name)), m_width(width), m_height(height)
    {
    }
    // The size is fixed and the context is not used, so tests may measure with a null context.
    void MeasureSize(ArrangeContext*, int32_t* width, int32_t* height) override
    {
        *width = m_width;
        *height = m_height;
    }

    int32_t m_width;
    int32_t m_height;

private:
    // A private destructor keeps panes off the stack; they are made with MakeRef and end with
    // their last reference.
    ~SplitterPane() override = default;
};

// The dragger painter's bag of each feedback draw: "direction,is_splitter" and the rectangle.
class SplitterFeedbackPainter final : public CLQPainterImpl<IGPPainter>
{
public:
    SplitterFeedbackPainter() : CLQPainterImpl("dragger", "dragger") {}
    void Draw(IGPSurface*, const CGPRect* rect, PainterContext* context) override
    {
        IBDPropBag* bag = context != nullptr ? context->params : nullptr;
        // A draw without a bag or rectangle is not recorded at all, so m_bags and m_rects keep the
        // same length and matching indexes.
        if (bag == nullptr || rect == nullptr)
            return;
        // to_string turns the character into its number, so a direction of 1 reads "1,bar".
        m_bags.push_back(std::to_string(bag->GetChar("direction")) +
                         (bag->GetBool("is_splitter") ? ",bar" : ",free"));
        m_rects.push_back(*rect);
    }
    std::vector<std::string> m_bags;
    std::vector<CGPRect> m_rects;
};

std::string SpanText(const CGPRect& rect, uint8_t axis)
{
    return "[" + std::to_string(axis == 0 ? rect.left : rect.top) + "," +
           std::to_string(axis == 0 ? rect.right : rect.bottom) + "]";
}

// A horizontal splitter at (0,0)-(300,40) of a window root: panes a (50 x 20) and b
// (70 x 30) that fill their spans, the dragger's seat fixed at 4 pixels.
class CLKLayoutSplitterTest : public BehaviourRootTest
{
protected:
    void SetUp() override
    {
        BehaviourRootTest::SetUp();
        a = MakeRef<SplitterPane>(&log, "a", 50, 20);
        b = MakeRef<SplitterPane>(&log, "b", 70, 30);
    }
    void TearDown() override
    {
        splitter = nullptr;
        BehaviourRootTest::TearDown();
    }
    // direction 0 or 1; the splitter's seat in the top box is kSplitterTestSeat, or its
    // transpose for a vertical splitter.
    void Make(uint8_t direction, const CGPRect& seat = kSplitterTestSeat)
    {
        // Replaces the splitter of an earlier call, so loops can start afresh. The order of the
        // two AddChild calls decides the places: a becomes the first pane, flag 1, and b the
        // second, flag 0.
        splitter = MakeRef<CLKLayoutSplitter>(direction, 1u);
        (void)splitter->AddChild(a.Get());
        (void)splitter->AddChild(b.Get());
        Fill(splitter.Get(), direction);
        Seat(splitter.Get(), seat);
        // Arrange uses this rectangle later; a test that changes area makes the splitter longer or
        // shorter without seating it again.
        area = seat;
    }
    static void Fill(CLKLayoutSplitter* target, uint8_t direction)
    {
        // Both panes fill and the dragger takes 4 pixels, so a length of 300 leaves 296 to divide.
        // Most expected numbers below rest on that 296.
        for (int32_t flag : {1, 0})
            target->GetPaneSeat(flag)->SetAxisMode(direction, kModeFill, 0, nullptr, 0);
        target->GetDraggerSeat()->SetAxisMode(direction, kModeFixed, 4, nullptr, 0);
    }
    void Arrange() { ArrangeWidget(splitter.Get(), &area, 0, nullptr); }
    // The root's test box runs no pass of its children: the splitter is arranged here.
    void StartArranged()
    {
        Start();
        Arrange();
    }
    // "first dragger second" spans along the axis.
    std::string Spans(uint8_t axis = 0)
    {
        std::string text;
        // Flag 1 is the pane before the dragger and flag 0 the one after it, so the spans come out
        // in screen order.
        for (IGPWidgetSeatImpl* seat :
             {splitter->GetPaneSeat(1), splitter->GetDraggerSeat(), splitter->GetPaneSeat(0)}) {
            CGPRect rect;
            seat->GetOwnRect(&rect);
            text += (text.empty() ? "" : " ") + SpanText(rect, axis);
        }
        return text;
    }
    // point: in the window; origin: the splitter's corner there.
    std::string Hit(CGPPoint point, CGPPoint origin = CGPPoint(0, 0))
    {
        CWidgetInputEvent event{kInputButton, 0, 1, 0, nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr, 0};
        event.surface = &window.m_surface;
        // ChildAt gets the point in window coordinates and needs the origin to turn it into the
        // splitter's own: x 200 with an origin of 50 is 150 inside.
        event.origin = origin;
        IGPWidgetImpl* hit = splitter->ChildAt(&point, false, &event);
        if (hit == nullptr)
            return "";
        if (hit == splitter->GetDraggerWidget())
            return "dragger";
        // Other widgets than the dragger are told apart by their leaf name; a hit on something
        // that is not a RootLeaf gives "other".
        auto* leaf = dynamic_cast<RootLeaf*>(hit);
        return leaf != nullptr ? leaf->m_name : "other";
    }
    static CGPUnitLength Length(Origin origin, Unit unit, uint32_t value) { return {origin, unit, value}; }
    std::string Position()
    {
        // Starts from a value the tests do not expect, so a GetPosition that wrote nothing would
        // show up as "0 end 0". The text is unit, origin and value: "1 start 50" is 50 percent
        // from the start, and unit 0 is pixels.
        CGPUnitLength position = Length(Origin::End, Unit::Pixels, 0);
        splitter->GetPosition(&position);
        return std::to_string(static_cast<int>(position.GetUnit())) +
               (position.GetOrigin() == Origin::Start ? " start " : " end ") +
               std::to_string(position.GetValue());
    }

    RefPtr<SplitterPane> a;
    RefPtr<SplitterPane> b;
    RefPtr<CLKLayoutSplitter> splitter;
    CGPRect area;
};

TEST_F(CLKLayoutSplitterTest, ThePositionAndItsLimitsGiveTheFirstPanesLength)
{
    struct Case
    {
        const char* name;
        CGPUnitLength position;
        CGPUnitLength minimum;
        CGPUnitLength maximum;
        const char* spans;
    };
    const CGPUnitLength none = Length(Origin::Start, Unit::Pixels, 0);
    const CGPUnitLength all = Length(Origin::Start, Unit::Pixels, CGPUnitLength::kMaxValue);
    // The lengths count in the 296 pixels beside the dragger, and fractions are dropped. 25 % from
    // the end is 74, so the first pane gets 296 - 74 = 222; 10 % is 29 and is raised to the
    // minimum of 100; 60 % is 177.6 and becomes 177. Limits of 200 and 50 act as 50 to 200, so 10
    // becomes 50. Values beyond the whole end at 296.
    const Case cases[] = {
        {"50 % from the start", Length(Origin::Start, Unit::Percent, 50), none, all,
         "[0,148] [148,152] [152,300]"},
        {"25 % from the end", Length(Origin::End, Unit::Percent, 25), none, all,
         "[0,222] [222,226] [226,300]"},
        {"10 % above a 100-px minimum", Length(Origin::Start, Unit::Percent, 10),
         Length(Origin::Start, Unit::Pixels, 100), all, "[0,100] [100,104] [104,300]"},
        {"90 % below a 60 % maximum", Length(Origin::Start, Unit::Percent, 90), none,
         Length(Origin::Start, Unit::Percent, 60), "[0,177] [177,181] [181,300]"},
        {"inverted limits are swapped", Length(Origin::Start, Unit::Pixels, 10),
         Length(Origin::Start, Unit::Pixels, 200), Length(Origin::Start, Unit::Pixels, 50),
         "[0,50] [50,54] [54,300]"},
        {"150 % is 100 %", Length(Origin::Start, Unit::Percent, 150), none, all,
         "[0,296] [296,300] [300,300]"},
        {"20000 per ten thousand is all", Length(Origin::Start, Unit::PerTenThousand, 20000), none, all,
         "[0,296] [296,300] [300,300]"},
        {"pixels beyond the room", Length(Origin::Start, Unit::Pixels, 5000), none, all,
         "[0,296] [296,300] [300,300]"},
    };
    Make(0);
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        splitter->SetPosition(c.position);
        // Limits stay in the splitter from case to case, so each case sets both, even when they do
        // not restrict anything.
        splitter->SetLimits(c.minimum, c.maximum);
        Arrange();
        EXPECT_EQ(Spans(), c.spans);
    }
}

TEST_F(CLKLayoutSplitterTest, AVerticalSplitterDividesItsHeightAndGivesEveryoneTheWidth)
{
    Make(1, CGPRect(0, 0, 40, 300));
    splitter->SetPosition(Length(Origin::Start, Unit::Percent, 50));
    StartArranged();
    // Along the height 300 - 4 = 296 is halved to 148; across it the panes and the dragger each
    // get the full 40.
    EXPECT_EQ(Spans(1), "[0,148] [148,152] [152,300]");
    EXPECT_EQ(Spans(0), "[0,40] [0,40] [0,40]");
    EXPECT_EQ(splitter->GetOwnDirection(), 1);
}

TEST_F(CLKLayoutSplitterTest, AHiddenPaneLeavesTheWholeRectangleToTheOther)
{
    Make(0);
    splitter->SetPosition(Length(Origin::Start, Unit::Percent, 50));
    Start();
    struct Case
    {
        const char* name;
        int32_t flag;
        bool firstShown;
        bool secondShown;
        const char* spans;
    };
    // The toggles add up from row to row. A hidden first pane shrinks with the dragger to the
    // start, a hidden second one with the dragger to the end at 300. The position survives hiding,
    // so showing the pane again gives 148 once more, and flags other than 0 and 1 leave everything
    // as it was.
    const Case cases[] = {
        {"the first hidden", 1, false, true, "[0,0] [0,0] [0,300]"},
        {"split again", 1, true, true, "[0,148] [148,152] [152,300]"},
        {"the second hidden", 0, true, false, "[0,300] [300,300] [300,300]"},
        {"both hidden", 1, false, false, "[0,0] [0,0] [0,0]"},
        {"flag -1 names no pane", -1, false, false, "[0,0] [0,0] [0,0]"},
        {"flag 2", 2, false, false, "[0,0] [0,0] [0,0]"},
        {"flag INT_MAX", INT_MAX, false, false, "[0,0] [0,0] [0,0]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        splitter->TogglePane(c.flag);
        EXPECT_EQ(splitter->IsPaneShown(1), c.firstShown);
        EXPECT_EQ(splitter->IsPaneShown(0), c.secondShown);
        Arrange();
        EXPECT_EQ(Spans(), c.spans);
    }
    // An unknown flag counts as a pane that is not shown.
    EXPECT_FALSE(splitter->IsPaneShown(-1));
    EXPECT_FALSE(splitter->IsPaneShown(INT_MAX));
}

TEST_F(CLKLayoutSplitterTest, MoreChildrenNestInTheSecondPane)
{
    RefPtr<SplitterPane> c = MakeRef<SplitterPane>(&log, "c", 10, 10);
    RefPtr<SplitterPane> d = MakeRef<SplitterPane>(&log, "d", 10, 10);
    for (uint8_t direction : {uint8_t{0}, uint8_t{1}}) {
        SCOPED_TRACE(direction);
        splitter = MakeRef<CLKLayoutSplitter>(direction, 1u);
        // A null child takes no place: the fill state stays 0 and the next child still becomes the
        // first pane.
        EXPECT_EQ(splitter->AddChild(nullptr), nullptr);
        EXPECT_EQ(splitter->GetFillState(), 0);
        EXPECT_EQ(splitter->AddChild(a.Get()), splitter->GetPaneSeat(1));
        EXPECT_EQ(splitter->AddChild(b.Get()), splitter->GetPaneSeat(0));
        // Both panes are taken, so b moves out of the second pane into a nested splitter of the
        // same direction, with c behind it. The seat handed back is the one that holds c, inside
        // the nested splitter and not in the top one.
        IGPWidgetSeatImpl* third = splitter->AddChild(c.Get());
        auto* nested = dynamic_cast<CLKLayoutSplitter*>(splitter->GetPaneWidget(0));
        ASSERT_NE(nested, nullptr);
        EXPECT_EQ(splitter->GetFillState(), 3);
        EXPECT_EQ(nested->GetOwnDirection(), direction);
        EXPECT_EQ(splitter->GetPaneWidget(1), a.Get());
        EXPECT_EQ(nested->GetPaneWidget(1), b.Get());
        EXPECT_EQ(nested->GetPaneWidget(0), c.Get());
        EXPECT_EQ(third, nested->GetPaneSeat(0));
        (void)splitter->AddChild(d.Get());
        EXPECT_EQ(nested->GetPaneWidget(1), b.Get());
        // The fourth child goes down the same path one level deeper: the nested splitter is full
        // as well, so its second pane becomes a splitter of c and d.
        auto* deeper = dynamic_cast<CLKLayoutSplitter*>(nested->GetPaneWidget(0));
        ASSERT_NE(deeper, nullptr);
        EXPECT_EQ(deeper->GetPaneWidget(1), c.Get());
        EXPECT_EQ(deeper->GetPaneWidget(0), d.Get());
        EXPECT_EQ(splitter->GetPaneWidget(0), nested) << "the top splitter keeps its nested one";
    }
}

TEST_F(CLKLayoutSplitterTest, ANewChildNestsAnewWhenTheSecondPaneWasReplaced)
{
    RefPtr<SplitterPane> c = MakeRef<SplitterPane>(&log, "c", 10, 10);
    RefPtr<SplitterPane> leaf = MakeRef<SplitterPane>(&log, "leaf", 10, 10);
    RefPtr<SplitterPane> w = MakeRef<SplitterPane>(&log, "w", 10, 10);
    splitter = MakeRef<CLKLayoutSplitter>(0, 1u);
    for (SplitterPane* child : {a.Get(), b.Get(), c.Get()})
        (void)splitter->AddChild(child);
    // This reference keeps the nested splitter alive after it is replaced. The test looks into it
    // at the end, and while it lives a new splitter cannot get the same address, which makes the
    // comparison of the two pointers meaningful.
    RefPtr<IGPWidgetImpl> first = splitter->GetPaneWidget(0);
    splitter->SetPaneWidget(0, leaf.Get());
    EXPECT_EQ(splitter->GetPaneWidget(0), leaf.Get());
    (void)splitter->AddChild(w.Get());
    // The splitter goes by what its second pane holds now. It finds a plain leaf there and wraps
    // leaf and w in a new splitter, instead of adding w to the earlier nested one.
    auto* nested = dynamic_cast<CLKLayoutSplitter*>(splitter->GetPaneWidget(0));
    ASSERT_NE(nested, nullptr);
    EXPECT_NE(nested, first.Get());
    EXPECT_EQ(nested->GetPaneWidget(1), leaf.Get());
    EXPECT_EQ(nested->GetPaneWidget(0), w.Get());
    EXPECT_EQ(dynamic_cast<CLKLayoutSplitter*>(first.Get())->GetPaneWidget(1), b.Get())
        << "the replaced splitter keeps what it held";
}

TEST_F(CLKLayoutSplitterTest, UnknownPaneFlagsNameNothing)
{
    Make(0);
    for (int32_t flag : {-1, 2, INT_MAX, INT_MIN}) {
        SCOPED_TRACE(flag);
        EXPECT_EQ(splitter->GetPaneSeat(flag), nullptr);
        EXPECT_EQ(splitter->GetPaneWidget(flag), nullptr);
        // Nothing may be cleared here; the two checks after the loop show that a and b are still
        // in place.
        splitter->SetPaneWidget(flag, nullptr);
    }
    EXPECT_EQ(splitter->GetPaneWidget(1), a.Get());
    EXPECT_EQ(splitter->GetPaneWidget(0), b.Get());
    splitter->SetPaneWidget(1, nullptr);
    EXPECT_EQ(splitter->GetPaneWidget(1), nullptr);
    EXPECT_FALSE(splitter->IsSeatListEmpty());
    // The first pane is already empty, so the answer depends on the nested splitter alone. A pane
    // that holds a widget is not enough to make the list count as filled.
    splitter->SetPaneWidget(0, MakeRef<CLKLayoutSplitter>(0, 1u).Get());
    EXPECT_TRUE(splitter->IsSeatListEmpty()) << "an empty nested splitter is empty";
}

// The dragger's own widget measures 0 x 0; its fixed seat length counts in arrangement only.
TEST_F(CLKLayoutSplitterTest, MeasuringAddsAlongTheDirectionAndTakesTheLargestAcross)
{
    struct Case
    {
        uint8_t direction;
        int32_t width;
        int32_t height;
    };
    // Side by side the widths add up, 50 + 70 = 120, and the larger height of 30 counts. One above
    // the other the heights add up, 20 + 30 = 50, and the larger width of 70 counts.
    for (const Case& c : {Case{0, 120, 30}, Case{1, 70, 50}}) {
        SCOPED_TRACE(c.direction);
        splitter = MakeRef<CLKLayoutSplitter>(c.direction, 1u);
        (void)splitter->AddChild(a.Get());
        (void)splitter->AddChild(b.Get());
        Fill(splitter.Get(), c.direction);
        // Starting at -1 shows that both values are really written.
        int32_t width = -1;
        int32_t height = -1;
        EXPECT_TRUE(splitter->GetContentSize(nullptr, &width, &height));
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
        splitter->SetPaneWidget(0, nullptr);
        EXPECT_TRUE(splitter->GetContentSize(nullptr, &width, &height));
        EXPECT_EQ(c.direction == 0 ? width : height, c.direction == 0 ? 50 : 20)
            << "a missing pane adds nothing";
    }
}

TEST_F(CLKLayoutSplitterTest, HitTestingTriesTheDraggerFirstThenTheSideOfIt)
{
    Make(0);
    splitter->SetPosition(Length(Origin::Start, Unit::Percent, 50));
    StartArranged();
    struct Case
    {
        CGPPoint point;
        const char* hit;
    };
    // The dragger covers 148 to 152 with the end left out, so 147 belongs to a and 152 already to
    // b.
    for (const Case& c : {Case{{150, 20}, "dragger"}, Case{{20, 20}, "a"}, Case{{200, 20}, "b"},
                          Case{{147, 5}, "a"}, Case{{152, 5}, "b"}}) {
        SCOPED_TRACE(std::to_string(c.point.x));
        EXPECT_EQ(Hit(c.point), c.hit);
    }
    // The same splitter with its corner at (50,10) of the window.
    for (const Case& c : {Case{{200, 30}, "dragger"}, Case{{70, 30}, "a"}, Case{{180, 30}, "a"},
                          Case{{250, 30}, "b"}, Case{{20, 30}, ""}}) {
        SCOPED_TRACE("moved " + std::to_string(c.point.x));
        // 180 in the window is 130 inside and hits a; without the origin it would hit b. 20 is -30
        // inside, left of the splitter, and hits nothing.
        EXPECT_EQ(Hit(c.point, CGPPoint(50, 10)), c.hit);
    }
    splitter->SetPaneWidget(0, nullptr);
    EXPECT_EQ(Hit({200, 20}), "") << "a missing pane is skipped";
}

TEST_F(CLKLayoutSplitterTest, ALiveDragStoresThePositionInItsOwnUnitAndOrigin)
{
    struct Case
    {
        const char* name;
        CGPUnitLength position;
        const char* stored;
        const char* spans;
    };
    // Each drag goes from 150 to 202, which moves the division from 148 to 200. As a percentage
    // that is 200 / 296 = 67.5, stored as 67, and 67 % of 296 arranges at 198. From the end 96
    // pixels remain, stored as 32 %, which is 94 pixels and puts the division at 202. Pixels keep
    // the exact 200.
    const Case cases[] = {
        {"percent from the start", Length(Origin::Start, Unit::Percent, 50), "1 start 67",
         "[0,198] [198,202] [202,300]"},
        {"pixels from the start", Length(Origin::Start, Unit::Pixels, 148), "0 start 200",
         "[0,200] [200,204] [204,300]"},
        {"percent from the end", Length(Origin::End, Unit::Percent, 50), "1 end 32",
         "[0,202] [202,206] [206,300]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make(0);
        splitter->SetPosition(c.position);
        StartArranged();
        window.m_script = {TrackMove(170, 20), TrackMove(202, 20), TrackEnd(202, 20)};
        Press(CGPPoint(150, 20));
        EXPECT_EQ(Position(), c.stored);
        Arrange();
        EXPECT_EQ(Spans(), c.spans);
        // Empties the top box before the next turn seats a new splitter in it.
        top->Clear();
    }
}

TEST_F(CLKLayoutSplitterTest, AMinimumHoldsTheDivisionDuringADrag)
{
    Make(0);
    splitter->SetPosition(Length(Origin::Start, Unit::Pixels, 148));
    // The maximum counts from the end: 296 - 50 = 246 pixels for the first pane.
    splitter->SetLimits(Length(Origin::Start, Unit::Pixels, 100), Length(Origin::End, Unit::Pixels, 50));
    StartArranged();
    // The pointer asks for 148 - 110 = 38, which the minimum raises to 100.
    window.m_script = {TrackMove(40, 20), TrackEnd(40, 20)};
    Press(CGPPoint(150, 20));
    EXPECT_EQ(Position(), "0 start 100");
    window.m_script = {TrackMove(290, 20), TrackEnd(290, 20)};
    // Puts the dragger at [100,104], so that the press at 102 lands on it. The drag then asks for
    // 100 + 188 = 288 and is held at 246.
    Arrange();
    Press(CGPPoint(102, 20));
    EXPECT_EQ(Position(), "0 start 246");
}

// A drag keeps the limits it resolved only while the splitter's length and its limits stay:
// new limits, and then a longer splitter, hold the next drag at their own bounds.
TEST_F(CLKLayoutSplitterTest, ADragIsHeldByTheLimitsAndLengthOfItsTime)
{
    Make(0);
    splitter->SetPosition(Length(Origin::Start, Unit::Pixels, 148));
    splitter->SetLimits(Length(Origin::Start, Unit::Pixels, 100), Length(Origin::End, Unit::Pixels, 50));
    StartArranged();
    window.m_script = {TrackMove(290, 20), TrackEnd(290, 20)};
    Press(CGPPoint(150, 20));
    EXPECT_EQ(Position(), "0 start 246") << "296 pixels less 50";
    // The stored 246 now lies above the new maximum of 296 - 100 = 196. Arranging already holds
    // the division there, before any drag.
    splitter->SetLimits(Length(Origin::Start, Unit::Pixels, 100), Length(Origin::End, Unit::Pixels, 100));
    Arrange();
    EXPECT_EQ(Spans(), "[0,196] [196,200] [200,300]");
    window.m_script = {TrackMove(290, 20), TrackEnd(290, 20)};
    Press(CGPPoint(198, 20));
    EXPECT_EQ(Position(), "0 start 196") << "296 pixels less 100";
    // The room grows to 396 pixels and the maximum with it to 296. The same drag asks for 196 + 92
    // = 288, which now fits.
    area = CGPRect(0, 0, 400, 40);
    Arrange();
    window.m_script = {TrackMove(290, 20), TrackEnd(290, 20)};
    Press(CGPPoint(198, 20));
    EXPECT_EQ(Position(), "0 start 288") << "inside 396 pixels less 100";
    window.m_script = {TrackMove(299, 20), TrackEnd(299, 20)};
    // Brings the dragger to [288,292] for the press at 290. Nine pixels more would be 297, one
    // above the maximum of 296.
    Arrange();
    Press(CGPPoint(290, 20));
    EXPECT_EQ(Position(), "0 start 296");
}

TEST_F(CLKLayoutSplitterTest, ASplitterNoWiderThanItsDraggerKeepsItsPosition)
{
    for (const CGPUnitLength& position :
         {Length(Origin::Start, Unit::Percent, 50), Length(Origin::End, Unit::PerMille, 300),
          Length(Origin::Start, Unit::Pixels, 7)}) {
        SCOPED_TRACE(static_cast<int>(position.GetUnit()));
        // The dragger takes all 4 pixels, so the panes share a length of 0. No percentage or per
        // mille can be worked out from that, and the drag must leave the stored position as it is.
        Make(0, CGPRect(0, 0, 4, 40));
        splitter->SetPosition(position);
        const std::string before = Position();
        StartArranged();
        EXPECT_EQ(Spans(), "[0,0] [0,4] [4,4]");
        // Moves both ways, past the end and before the start, so neither direction may change the
        // position.
        window.m_script = {TrackMove(30, 20), TrackMove(-9, 20), TrackEnd(-9, 20)};
        Press(CGPPoint(2, 20));
        EXPECT_EQ(Position(), before);
        top->Clear();
    }
}

TEST_F(CLKLayoutSplitterTest, TheSplitterAnswersOnlyItsOwnDraggersMoves)
{
    Make(0);
    splitter->SetPosition(Length(Origin::Start, Unit::Percent, 50));
    StartArranged();
    const CGPPoint from(10, 10);
    const CGPPoint to(35, 17);
    struct Case
    {
        const char* name;
        uint8_t direction;
        bool own;
        bool answered;
        uint8_t kind;
        int32_t dx;
        int32_t dy;
    };
    // From (10,10) to (35,17) is 25 across and 7 down, and the splitter lets through only the part
    // along its direction. For a pane's seat it refuses and leaves the record as it was made: not
    // handled, both directions, no distance.
    const Case cases[] = {
        {"horizontal", 0, true, true, kChildMoveHorizontal, 25, 0},
        {"vertical", 1, true, true, kChildMoveVertical, 0, 7},
        {"a pane's seat", 0, false, false, kChildMoveBoth, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        splitter->SetDirection(c.direction);
        IGPWidgetSeatImpl* seat = c.own ? splitter->GetDraggerSeat() : splitter->GetPaneSeat(1);
        ChildMoveRecord move;
        // The pointers travel as integers, so the compiler cannot check their types. This call
        // names the child by its seat, while AdjustChildMove below takes the widget.
        EXPECT_EQ(splitter->GetChildMove(reinterpret_cast<uintptr_t>(seat),
                                         reinterpret_cast<uintptr_t>(&from), reinterpret_cast<uintptr_t>(&to),
                                         reinterpret_cast<uintptr_t>(&move), 0),
                  c.answered);
        EXPECT_EQ(move.handled, c.answered ? 1u : 0u);
        EXPECT_EQ(move.kind, c.kind);
        EXPECT_EQ(move.dx, c.dx);
        EXPECT_EQ(move.dy, c.dy);
    }
    // The vertical case changed the direction; the rectangles below are kept in along the width of
    // 300, so the splitter has to be horizontal and arranged again.
    splitter->SetDirection(0);
    Arrange();
    // The dragger's rectangle is kept inside the splitter, moved rather than cut.
    struct Adjust
    {
        CGPRect in;
        CGPRect out;
    };
    for (const Adjust& c :
         {Adjust{{-30, 0, -26, 40}, {0, 0, 4, 40}}, Adjust{{320, 0, 324, 40}, {296, 0, 300, 40}},
          Adjust{{100, 0, 104, 40}, {100, 0, 104, 40}}}) {
        CGPRect rect = c.in;
        // The cast to IGPWidgetImpl comes first because a base class can have another address than
        // the whole object, and an integer no longer tells which one was meant.
        EXPECT_TRUE(splitter->AdjustChildMove(
            reinterpret_cast<uintptr_t>(static_cast<IGPWidgetImpl*>(splitter->GetDraggerWidget())),
            reinterpret_cast<uintptr_t>(&rect), 0, 0));
        EXPECT_EQ(rect, c.out);
    }
    CGPRect rect(-30, 0, -26, 40);
    EXPECT_FALSE(splitter->AdjustChildMove(reinterpret_cast<uintptr_t>(static_cast<IGPWidgetImpl*>(a.Get())),
                                           reinterpret_cast<uintptr_t>(&rect), 0, 0));
    // Other widgets than the dragger cannot be moved through the splitter, and the refused calls
    // leave the position at 50 percent.
    EXPECT_FALSE(splitter->MoveChildSeat(nullptr, &rect, a.Get(), false, false));
    EXPECT_EQ(Position(), "1 start 50");
}

TEST_F(CLKLayoutSplitterTest, TheDraggersFeedbackIsABarKeptInsideTheSplitter)
{
    PieceLog pieceLog;
    PieceSurface surface(300, 200, 0xFFFFFFFF, pieceLog);
    window.m_surfaceAnswer = &surface;
    Make(0);
    splitter->SetPosition(Length(Origin::Start, Unit::Percent, 50));
    SplitterFeedbackPainter painter;
    LoggingProvider provider;
    provider.answer = &painter;
    // The dragger's painter is looked up through this provider, which answers with the recording
    // painter.
    splitter->GetDraggerWidget()->SetFirstProvider(&provider);
    StartArranged();
    window.m_script = {TrackMove(200, 20), TrackMove(400, 20), TrackEnd(400, 20)};
    Press(CGPPoint(150, 20));
    // Provider, painter and surface are locals, while the splitter and the window live on until
    // TearDown, so both are set back before the locals go.
    splitter->GetDraggerWidget()->SetFirstProvider(nullptr);
    window.m_surfaceAnswer = &window.m_surface;
    // Two moves and the end point.
    EXPECT_EQ(painter.m_bags, (std::vector<std::string>{"1,bar", "1,bar", "1,bar"}));
    // The first move shifts the 4-pixel bar by 50, from 148 to 198. The move to 400 would put it
    // at 398, but it stops at 296, which is the whole room and is stored as 100 percent.
    EXPECT_EQ(painter.m_rects, (std::vector<CGPRect>{CGPRect(198, 0, 202, 40), CGPRect(296, 0, 300, 40),
                                                     CGPRect(296, 0, 300, 40)}))
        << "the feedback stops at the splitter's end";
    EXPECT_EQ(Position(), "1 start 100");
}

TEST_F(CLKLayoutSplitterTest, EachPartDrawsInItsOwnClip)
{
    Make(0);
    splitter->SetPosition(Length(Origin::Start, Unit::Percent, 50));
    StartArranged();
    struct Case
    {
        const char* name;
        int32_t toggle;
        std::vector<CGPRect> aClips;
        std::vector<CGPRect> bClips;
    };
    // The toggles add up here too: -1 changes nothing, 0 hides b, and 1 then hides a as well. A
    // hidden pane is not drawn at all, rather than drawn with an empty clip.
    const Case cases[] = {
        {"both", -1, {CGPRect(0, 0, 148, 40)}, {CGPRect(152, 0, 300, 40)}},
        {"the first alone", 0, {CGPRect(0, 0, 300, 40)}, {}},
        {"neither", 1, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        splitter->TogglePane(c.toggle);
        Arrange();
        // Cleared after arranging, so that only clips from the OnDrawChildren call below are
        // compared.
        a->m_drawClips.clear();
        b->m_drawClips.clear();
        WidgetDrawContext context;
        context.clip = kSplitterTestSeat;
        context.rect = kSplitterTestSeat;
        EXPECT_TRUE(splitter->OnDrawChildren(&window.m_surface, &kSplitterTestSeat, &context));
        EXPECT_EQ(a->m_drawClips, c.aClips);
        EXPECT_EQ(b->m_drawClips, c.bClips);
        // The clip is narrowed for each part and has to be the caller's again afterwards.
        EXPECT_EQ(context.clip, kSplitterTestSeat);
    }
}

TEST_F(CLKLayoutSplitterTest, StateChangesReachBothPanes)
{
    Make(0);
    splitter->OnStateChanged(8, 0, 2);
    for (const SplitterPane* pane : {a.Get(), b.Get()}) {
        SCOPED_TRACE(pane->m_name);
        bool told = false;
        // The name has to stand at the start of the line; found anywhere, "a" would match the word
        // "state" itself.
        for (const std::string& line : log)
            told = told || (line.find(pane->m_name) == 0 && line.find("state") != std::string::npos);
        EXPECT_TRUE(told);
    }
}

TEST_F(CLKLayoutSplitterTest, TheOwnerFlagStaysTheSplittersWhateverLengthsComeIn)
{
    Make(0);
    StartArranged();
    // The checks below are about who owns the layouter, so one has to exist first.
    ASSERT_NE(splitter->GetLayouter(), nullptr);
    // A fresh length has no owner flag; taking it whole would leak the layouter.
    splitter->SetPosition(Length(Origin::Start, Unit::Percent, 40));
    splitter->SetLimits(Length(Origin::Start, Unit::Pixels, 0), Length(Origin::End, Unit::Pixels, 0));
    CGPUnitLength out = Length(Origin::End, Unit::Pixels, 0);
    // Set on purpose, so that the check shows GetPosition clearing the flag and not just leaving
    // it alone.
    out.SetFlag(true);
    splitter->GetPosition(&out);
    EXPECT_FALSE(out.GetFlag()) << "the mark is not handed out";
    // Both start as copies of a position that counts from the start, so an End origin in maximum
    // proves that GetLimits wrote it.
    CGPUnitLength minimum = out;
    CGPUnitLength maximum = out;
    minimum.SetFlag(true);
    splitter->GetLimits(&minimum, &maximum);
    EXPECT_EQ(maximum.GetOrigin(), Origin::End);
    EXPECT_FALSE(minimum.GetFlag());
    // A flagged length given to a splitter that made no layouter makes it own none.
    RefPtr<CLKLayoutSplitter> fresh = MakeRef<CLKLayoutSplitter>(0, 1u);
    CGPUnitLength flagged = Length(Origin::Start, Unit::Pixels, 3);
    flagged.SetFlag(true);
    fresh->SetPosition(flagged);
    // The splitter ends here with its last reference; had it taken over the flag, it would now
    // release a layouter it never made.
    fresh = nullptr;
    // The top box lets go of the splitter first, so the fixture's reference is the last one and
    // clearing it destroys the splitter inside the test.
    top->Clear();
    splitter = nullptr; // LeakSanitizer checks the made layouter went with it
}

} // namespace

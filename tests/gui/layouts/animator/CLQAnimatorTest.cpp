#include "gui/layouts/animator/CLQAnimator.h"

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "common/support/TestTimerPublisher.h"
#include "gui/layouts/composition/CLORefrence.h"
#include "gui/painting/animators/CGPAnimatorFrame.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/WindowWidgetContext.h"
#include "gui/widgets/pieces/CWidgetPieceManager.h"
#include "gui/widgets/references/CLOMultiSeater.h"
#include "gui/widgets/support/TestPieces.h"
#include "gui/widgets/support/TestSeats.h"
#include "gui/widgets/timers/IGPWidgetTimers.h"

namespace {

constexpr uint32_t kBack = 0xFF808080;
constexpr uint32_t kInk = 0xFF0000FF;

// An animator that logs its hooks and finishes when told; it counts its destruction.
class ScriptedAnimator final : public CLQRefCountImpl<ScriptedAnimator, CLQObjectImpl<IGPAnimator>>
{
public:
    ScriptedAnimator(PieceLog& log, int& destroyed) : m_log(log), m_destroyed(destroyed) {}

    void Arrange(IGPSurface*, CGPAnimatorFrame* frame) override
    {
        const uint32_t percents = static_cast<uint32_t>(frame->zoomX) | frame->zoomY << 8 |
                                  frame->scaleX << 16 | static_cast<uint32_t>(frame->scaleY) << 24;
        m_log.push_back("Arrange " + RectText(frame->current) + " " + std::to_string(percents) + " " +
                        std::to_string(frame->fade.first) + "," + std::to_string(frame->fade.second));
    }
    void BeginDraw(IGPSurface*, CGPAnimatorFrame* frame) override
    {
        m_log.push_back("BeginDraw " + RectText(frame->current));
    }
    void EndDraw(IGPSurface*, CGPAnimatorFrame*) override { m_log.push_back("EndDraw"); }
    void Reapply(IGPSurface*, const CGPRect*, GPClipToken**) override {}
    void Unapply(IGPSurface*, GPClipToken*) override {}
    bool IsFinished() override { return finished; }

    bool finished = false;

private:
    friend class CLQRefCountImpl<ScriptedAnimator, CLQObjectImpl<IGPAnimator>>;
    ~ScriptedAnimator() { ++m_destroyed; }

    int m_count = 1;
    PieceLog& m_log;
    int& m_destroyed;
};

// An animator widget whose seat stands at the places the test gives.
class PlacedAnimator final : public CLQAnimator
{
public:
    explicit PlacedAnimator(IGPWidgetImpl* inner) : CLQAnimator(inner, 1) {}
    std::vector<CGPRect> places;

protected:
    void GetPlaces(std::vector<CGPRect>* out) override { *out = places; }
};

// An animator widget painting a blue inner widget in a window-like top whose surface is a
// 40 x 30 memory surface, with a piece manager and a timer list on a manual clock of
// 60-ms ticks.
class AnimatorTest : public WidgetTest
{
protected:
    AnimatorTest() : surface(40, 30, kBack, log), window(&surface)
    {
        top->m_context.gpWindow = &window;
        top->m_context.pieceManager = &manager;
        top->m_context.widgetTimers = &timers;
        timers.Start(&publisher);
        inner = MakeRef<PaintingWidget>("inner", kInk, log);
        widget = MakeRef<PlacedAnimator>(inner.Get());
        widget->places = {CGPRect(4, 4, 14, 10)};
        top->Adopt(widget.Get());
        animator = MakeRef<ScriptedAnimator>(log, destroyed);
        publisher.Tick(now);
    }
    ~AnimatorTest() override { top->Drop(widget.Get()); }

    bool Paint()
    {
        WidgetDrawContext context;
        context.rect = CGPRect(0, 0, 40, 30);
        context.windowContext = &top->m_context;
        return widget->Draw(&surface, &context);
    }
    void Tick() { publisher.Tick(now += 60); }
    uint32_t TimerPeriod()
    {
        uint32_t period = 0;
        return timers.Find(1, widget.Get(), &period) ? period : 0;
    }
    int Redraws()
    {
        int count = 0;
        for (const TestTop::Reached& reached : top->m_reached)
            count += reached.code == kRequestRedraw && reached.argument == 1 ? 1 : 0;
        return count;
    }
    int Count(const std::string& line)
    {
        int count = 0;
        for (const std::string& entry : log)
            count += entry == line ? 1 : 0;
        return count;
    }
    // Runs ticks until the timer fires once (a period of at most 300 ms).
    void RunOneFrame()
    {
        for (int i = 0; i < 6 && Count("EndDraw") == 0; ++i)
            Tick();
    }

    int destroyed = 0;
    TestTimerPublisher publisher;
    CWidgetPieceManager manager;
    IGPWidgetTimers timers;
    PieceLog log;
    PieceSurface surface;
    SurfaceWindow window;
    RefPtr<TestTop> top = MakeRef<TestTop>();
    RefPtr<PaintingWidget> inner;
    RefPtr<PlacedAnimator> widget;
    RefPtr<ScriptedAnimator> animator;
    uint64_t now = 1000;
};

TEST_F(AnimatorTest, ConstructionAndSettings)
{
    EXPECT_EQ(widget->GetInterval(), 100);
    EXPECT_FALSE(widget->IsTimerRunning(1));
    EXPECT_EQ(widget->GetAnimator(), nullptr);
    ASSERT_NE(widget->GetPiece(), nullptr);
    // Null is ignored; a replacement releases the previous animator.
    widget->SetAnimator(nullptr);
    EXPECT_EQ(widget->GetAnimator(), nullptr);
    widget->SetAnimator(animator.Get());
    EXPECT_EQ(widget->GetAnimator(), animator.Get());
    widget->SetAnimator(nullptr);
    EXPECT_EQ(widget->GetAnimator(), animator.Get());
    animator.Reset();
    EXPECT_EQ(destroyed, 0);
    RefPtr<ScriptedAnimator> second = MakeRef<ScriptedAnimator>(log, destroyed);
    widget->SetAnimator(second.Get());
    EXPECT_EQ(destroyed, 1);
    // Without an animator the inner widget draws normally and no timer starts.
    RefPtr<PlacedAnimator> bare = MakeRef<PlacedAnimator>(inner.Get());
    WidgetDrawContext context;
    context.rect = CGPRect(0, 0, 10, 10);
    context.windowContext = &top->m_context;
    bare->Draw(&surface, &context);
    EXPECT_FALSE(bare->IsTimerRunning(1));
}

TEST_F(AnimatorTest, NoTimerUntilPaintedThenOneFramePerTick)
{
    widget->SetAnimator(animator.Get());
    for (int i = 0; i < 5; ++i)
        Tick();
    EXPECT_FALSE(widget->IsTimerRunning(1));
    EXPECT_TRUE(log.empty());

    EXPECT_FALSE(Paint());
    EXPECT_EQ(Count("Draw inner (0,0,40,30) 0"), 0) << "the paint draws nothing of the inner widget";
    EXPECT_TRUE(widget->IsTimerRunning(1));
    EXPECT_EQ(TimerPeriod(), 100u);
    EXPECT_EQ(surface.At(5, 5), kBack);

    log.clear();
    RunOneFrame();
    const PieceLog expected = {"Arrange (4,4,14,10) 1684300900 255,255", "BeginDraw (4,4,14,10)",
                               "Draw inner (4,4,14,10) 0", "EndDraw"};
    PieceLog hooks;
    for (const std::string& entry : log)
        if (entry.rfind("Arrange", 0) == 0 || entry.rfind("BeginDraw", 0) == 0 ||
            entry.rfind("Draw inner", 0) == 0 || entry == "EndDraw")
            hooks.push_back(entry);
    EXPECT_EQ(hooks, expected);
    EXPECT_EQ(surface.At(5, 5), kInk);
    EXPECT_TRUE(widget->GetPiece()->IsLinked());
    // A second paint while running neither draws nor starts a second timer.
    EXPECT_FALSE(Paint());
    EXPECT_EQ(TimerPeriod(), 100u);
}

TEST_F(AnimatorTest, FinishedRestoresStopsAndRedraws)
{
    const std::vector<uint32_t> snapshot = surface.pixels;
    widget->SetAnimator(animator.Get());
    Paint();
    RunOneFrame();
    ASSERT_EQ(surface.At(5, 5), kInk);
    animator->finished = true;
    log.clear();
    Tick();
    Tick();
    EXPECT_EQ(surface.pixels, snapshot);
    EXPECT_FALSE(widget->IsTimerRunning(1));
    EXPECT_EQ(TimerPeriod(), 0u);
    EXPECT_EQ(Redraws(), 1);
    EXPECT_FALSE(widget->GetPiece()->IsLinked());
    EXPECT_EQ(Count("EndDraw"), 0);
    // The next paint draws the inner widget normally.
    Paint();
    EXPECT_FALSE(widget->IsTimerRunning(1));
    // Setting a new unfinished animator makes the next paint start the timer again.
    RefPtr<ScriptedAnimator> next = MakeRef<ScriptedAnimator>(log, destroyed);
    widget->SetAnimator(next.Get());
    Paint();
    EXPECT_TRUE(widget->IsTimerRunning(1));
}

TEST_F(AnimatorTest, IntervalChangesRestartAndZeroWaitsForThePaint)
{
    widget->SetAnimator(animator.Get());
    Paint();
    widget->SetInterval(250);
    EXPECT_EQ(widget->GetInterval(), 250);
    EXPECT_EQ(TimerPeriod(), 250u);
    widget->SetInterval(0);
    EXPECT_FALSE(widget->IsTimerRunning(1));
    EXPECT_EQ(TimerPeriod(), 0u);
    // The next paint starts it at the widget minimum.
    Paint();
    EXPECT_TRUE(widget->IsTimerRunning(1));
    EXPECT_EQ(TimerPeriod(), 90u);
}

TEST_F(AnimatorTest, RepeatedSeatDrawsEveryPlaceInOneTick)
{
    widget->places = {CGPRect(2, 2, 8, 8), CGPRect(20, 10, 30, 20)};
    widget->SetAnimator(animator.Get());
    Paint();
    RunOneFrame();
    EXPECT_EQ(Count("Draw inner (2,2,8,8) 0"), 1);
    EXPECT_EQ(Count("Draw inner (20,10,30,20) 0"), 1);
    EXPECT_EQ(Count("EndDraw"), 2);
    EXPECT_EQ(surface.At(25, 15), kInk);
}

// A plain animator seated in a layout that a reference shows; a multi-seater shows the
// reference at two places of a layout in the top, (2, 2, 8, 8) and (20, 10, 30, 20), and
// the animator's seat stands at (0, 0, 6, 6) in each. One tick draws both places, each in a
// piece of its own, so the first frame stays when the second is drawn.
TEST_F(AnimatorTest, ASeatShownByAReferenceAtTwoPlacesAnimatesAtBothInOneTick)
{
    RefPtr<PaintingWidget> painted = MakeRef<PaintingWidget>("painted", kInk, log);
    RefPtr<CLQAnimator> seated = MakeRef<CLQAnimator>(painted.Get(), 1u);
    RefPtr<TestLayout> shown = MakeRef<TestLayout>();
    shown->AddSeat(seated.Get())->SetOwnRect(CGPRect(0, 0, 6, 6));
    RefPtr<CLORefrence> refrence = MakeRef<CLORefrence>(1u);
    refrence->SetInnerWidget(shown.Get());
    RefPtr<CLOMultiSeater> seater = MakeRef<CLOMultiSeater>(refrence.Get(), 1u);
    RefPtr<TestLayout> layout = MakeRef<TestLayout>();
    top->Adopt(layout.Get());
    layout->AddSeat(seater.Get())->SetOwnRect(CGPRect(2, 2, 8, 8));
    layout->AddSeat(seater.Get())->SetOwnRect(CGPRect(20, 10, 30, 20));
    seated->SetAnimator(animator.Get());
    WidgetDrawContext context;
    context.rect = CGPRect(0, 0, 40, 30);
    context.windowContext = &top->m_context;
    EXPECT_FALSE(seated->Draw(&surface, &context));
    RunOneFrame();
    EXPECT_EQ(Count("Draw painted (2,2,8,8) 0"), 1);
    EXPECT_EQ(Count("Draw painted (20,10,26,16) 0"), 1);
    EXPECT_EQ(Count("EndDraw"), 2);
    EXPECT_EQ(surface.At(4, 4), kInk);
    EXPECT_EQ(surface.At(22, 12), kInk);
    // Finished, both pieces go and give their backgrounds back.
    animator->finished = true;
    for (int i = 0; i < 6 && surface.At(4, 4) == kInk; ++i)
        Tick();
    EXPECT_EQ(surface.At(4, 4), kBack);
    EXPECT_EQ(surface.At(22, 12), kBack);
    EXPECT_FALSE(seated->IsTimerRunning(1));
    top->Drop(layout.Get());
}

// A tick takes out the frames of the places the seat no longer stands at, every one when
// none is left, giving their backgrounds back; the animation runs on and draws again at a
// place found again.
TEST_F(AnimatorTest, PlacesThatGoTakeTheirFramesOut)
{
    struct Case
    {
        const char* name;
        std::vector<CGPRect> before;
        std::vector<CGPRect> after;
        std::vector<bool> inked; // at (5, 5) and (25, 15) after the tick
    };
    const Case kCases[] = {
        {"the only place goes", {CGPRect(4, 4, 14, 10)}, {}, {false, false}},
        {"one of two places goes",
         {CGPRect(4, 4, 14, 10), CGPRect(20, 10, 30, 20)},
         {CGPRect(4, 4, 14, 10)},
         {true, false}},
        {"both of two places go", {CGPRect(4, 4, 14, 10), CGPRect(20, 10, 30, 20)}, {}, {false, false}},
        {"a place moves", {CGPRect(20, 10, 30, 20)}, {CGPRect(4, 4, 14, 10)}, {true, false}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint32_t> snapshot = surface.pixels;
        widget->places = c.before;
        widget->SetAnimator(animator.Get());
        Paint();
        RunOneFrame();
        widget->places = c.after;
        log.clear();
        Tick();
        Tick();
        EXPECT_EQ(surface.At(5, 5) == kInk, c.inked[0]);
        EXPECT_EQ(surface.At(25, 15) == kInk, c.inked[1]);
        EXPECT_TRUE(widget->IsTimerRunning(1)) << "the animation runs on";
        if (c.after.empty()) {
            EXPECT_EQ(surface.pixels, snapshot) << "every background given back";
            EXPECT_FALSE(widget->GetPiece()->IsLinked());
            widget->places = c.before;
            RunOneFrame();
            EXPECT_EQ(surface.At(5, 5), kInk) << "a place found again is drawn";
        }
        // Back to a clean start for the next row.
        widget->OnStateChanged(8, 0, 2);
        log.clear();
    }
}

TEST_F(AnimatorTest, DisplayStateTwoStopsAndRestores)
{
    struct Case
    {
        const char* name;
        uint32_t code;
        uint32_t current;
        bool stops;
    };
    const Case kCases[] = {{"display to 2", 8, 2, true},
                           {"display to 1", 8, 1, false},
                           {"mark to 2", 1, 2, false},
                           {"hover to 2", 2, 2, false}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint32_t> snapshot = surface.pixels;
        widget->SetAnimator(animator.Get());
        Paint();
        RunOneFrame();
        log.clear();
        widget->OnStateChanged(c.code, 0, c.current);
        EXPECT_EQ(widget->IsTimerRunning(1), !c.stops);
        EXPECT_EQ(widget->GetPiece()->IsLinked(), !c.stops);
        if (c.stops) {
            EXPECT_EQ(surface.pixels, snapshot);
        }
        EXPECT_EQ(Count("Draw inner (4,4,14,10) 0"), 0) << "never passed to the inner widget";
        // Back to a clean start for the next row.
        widget->OnStateChanged(8, 0, 2);
        log.clear();
    }
    // Without a window context the notification does nothing.
    RefPtr<PlacedAnimator> loose = MakeRef<PlacedAnimator>(inner.Get());
    loose->SetAnimator(animator.Get());
    loose->OnStateChanged(8, 0, 2);
    EXPECT_FALSE(loose->IsTimerRunning(1));
}

TEST_F(AnimatorTest, BadInputAndDestructionWhileShown)
{
    // Ticks without an animator, without an inner widget and without a surface do nothing.
    widget->OnTimer(1, 0);
    RefPtr<PlacedAnimator> empty = MakeRef<PlacedAnimator>(nullptr);
    empty->SetAnimator(animator.Get());
    top->Adopt(empty.Get());
    empty->OnTimer(1, 0);
    top->Drop(empty.Get());
    empty.Reset();
    EXPECT_TRUE(log.empty());
    RefPtr<CLQAnimator> kind = MakeRef<CLQAnimator>(static_cast<uint8_t>(3), 1);
    kind->OnTimer(1, 0);

    // The animator replaced while the piece shows: the first one goes, and the next piece
    // update reaches only the second.
    widget->SetAnimator(animator.Get());
    Paint();
    RunOneFrame();
    ASSERT_TRUE(widget->GetPiece()->IsLinked());
    animator.Reset();
    RefPtr<ScriptedAnimator> second = MakeRef<ScriptedAnimator>(log, destroyed);
    widget->SetAnimator(second.Get());
    EXPECT_EQ(destroyed, 1);
    CGPRect all(0, 0, 40, 30);
    manager.RedrawPieces(&surface, &all);

    // The widget destroyed while its piece shows (its timer node held the last reference):
    // the piece leaves the list with it, the animator is released.
    second.Reset();
    CLQAnimator* raw = widget.Get();
    top->Drop(widget.Get());
    widget.Reset();
    timers.Remove(1, raw);
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(manager.GetHead()->GetNext(), manager.GetTail());
    manager.RedrawPieces(&surface, &all);
    Tick();
    widget = MakeRef<PlacedAnimator>(inner.Get());
    top->Adopt(widget.Get());
}

} // namespace

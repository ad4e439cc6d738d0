#include "gui/widgets/decorations/CLQFlash.h"

#include <gtest/gtest.h>

#include "common/graphics/CGPRectList.h"
#include "common/object/MakeRef.h"
#include "common/support/TestTimerPublisher.h"
#include "gui/painting/support/FillPainter.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/WindowWidgetContext.h"
#include "gui/widgets/decorations/WidgetCaretCursor.h"
#include "gui/widgets/pieces/CWidgetPieceManager.h"
#include "gui/widgets/references/CLOMultiSeater.h"
#include "gui/widgets/seats/CWidgetSeatCursor.h"
#include "gui/widgets/support/TestPieces.h"
#include "gui/widgets/support/TestSeats.h"
#include "gui/widgets/timers/IGPWidgetTimers.h"

namespace {

constexpr uint32_t kBack = 0xFF808080;
constexpr uint32_t kBlack = 0xFF000000;
const CGPRect kPlace(10, 5, 12, 20);

// A caret in an owner widget of a window-like top whose window surface is a 40 x 30 memory
// surface (drawing in black), with a piece manager and a timer list on a manual clock; the
// background paints through a fill painter.
class FlashTest : public WidgetTest
{
protected:
    FlashTest() : surface(40, 30, kBack, log), window(&surface)
    {
        top->m_context.gpWindow = &window;
        top->m_context.pieceManager = &manager;
        top->m_context.widgetTimers = &timers;
        timers.Start(&publisher);
        top->Adopt(owner.Get());
        EXPECT_TRUE(caret.Create(owner.Get()));
        caret.GetBackground()->SetFirstProvider(&painter);
        caret.Arrange(&kPlace);
        flash = caret.GetFlash();
    }
    ~FlashTest() override { top->Drop(owner.Get()); }

    // The rows of the place: 'B' black, '.' background.
    std::string PlacePicture() { return surface.Picture(kPlace, {{kBlack, 'B'}, {kBack, '.'}}); }
    bool PlaceIs(uint32_t pixel)
    {
        for (int y = kPlace.top; y < kPlace.bottom; ++y)
            for (int x = kPlace.left; x < kPlace.right; ++x)
                if (surface.At(x, y) != pixel)
                    return false;
        return true;
    }
    bool RedrawAsked()
    {
        for (const TestTop::Reached& reached : top->m_reached)
            if (reached.code == kRequestRedraw && reached.argument == 1)
                return true;
        return false;
    }

    // Starts the flash's timer as its normal paint does, and arms it with a first tick.
    void StartFlash()
    {
        WidgetDrawContext context;
        context.rect = CGPRect(0, 0, 40, 30);
        EXPECT_FALSE(flash->Draw(&surface, &context));
        publisher.Tick(now);
    }
    // One period of the flash's timer later.
    void Tick() { publisher.Tick(now += 301); }
    bool TimerListed() { return timers.Find(1, flash, nullptr); }

    // Outlive the timer list, whose nodes may hold the flash and so the background.
    FillPainter painter;
    TestTimerPublisher publisher;
    CWidgetPieceManager manager;
    IGPWidgetTimers timers;
    PieceLog log;
    PieceSurface surface;
    SurfaceWindow window;
    RefPtr<TestTop> top = MakeRef<TestTop>();
    RefPtr<TestWidget> owner = MakeRef<TestWidget>();
    WidgetCaretCursor caret;
    CLQFlash* flash = nullptr;
    uint64_t now = 1000;
};

TEST(CLQFlashSettingsTest, ConstructionAndSetters)
{
    RefPtr<CLQFlash> flash = MakeRef<CLQFlash>(nullptr, 1);
    EXPECT_EQ(flash->GetCount(), kFlashEndless);
    EXPECT_EQ(flash->GetPlayed(), 0);
    EXPECT_EQ(flash->GetInterval(), 3);
    EXPECT_EQ(flash->GetOffMode(), 3);
    ASSERT_NE(flash->GetPiece(), nullptr);
    EXPECT_FALSE(flash->GetPiece()->IsLinked());

    struct Case
    {
        const char* name;
        uint8_t mode;
        uint8_t expected;
    };
    const Case kCases[] = {{"0", 0, 0},
                           {"2", 2, 2},
                           {"3", 3, 3},
                           {"4 clamps to 3", 4, 3},
                           {"127 clamps to 3", 127, 3},
                           {"128 gives 0", 128, 0},
                           {"255 gives 0", 255, 0}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        flash->SetOffMode(c.mode);
        EXPECT_EQ(flash->GetOffMode(), c.expected);
    }
    EXPECT_FALSE(flash->SetCount(kFlashEndless));
    EXPECT_TRUE(flash->SetCount(3));
    EXPECT_EQ(flash->GetCount(), 3);
    // Without a window context Stop only clears the count and the counter.
    flash->Stop();
    EXPECT_EQ(flash->GetCount(), 0);
    flash->OnTimer(1, 5000);
    EXPECT_FALSE(flash->GetPiece()->IsLinked());
}

TEST_F(FlashTest, CreateMakesANonBlinkingCaret)
{
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->GetInnerWidget(), caret.GetBackground());
    EXPECT_EQ(caret.GetBackground()->GetWrappedWidget(), nullptr);
    EXPECT_EQ(caret.GetOwner(), owner.Get());
    EXPECT_EQ(caret.GetSeat()->GetWidget(), flash);
    EXPECT_EQ(flash->GetCount(), 1);
    EXPECT_FALSE(flash->IsTimerRunning(1));
    EXPECT_FALSE(caret.GetSeat()->IsCaretHidden());
    EXPECT_EQ(caret.GetSeat()->GetStateOverride(), 2);
}

TEST_F(FlashTest, ShowSetsTheHiddenBitAndTheFlash)
{
    caret.Show(true);
    EXPECT_FALSE(caret.GetSeat()->IsCaretHidden());
    EXPECT_EQ(flash->GetCount(), kFlashEndless);
    caret.Show(false);
    EXPECT_TRUE(caret.GetSeat()->IsCaretHidden());
    EXPECT_EQ(flash->GetCount(), 0);
}

TEST_F(FlashTest, ArrangePlacesTheSeatAloneInTheRectangle)
{
    CGPRect rect;
    caret.GetSeat()->GetOwnRect(&rect);
    EXPECT_EQ(rect, kPlace);
    const CGPRect moved(20, 2, 21, 12);
    caret.Arrange(&moved);
    caret.GetSeat()->GetOwnRect(&rect);
    EXPECT_EQ(rect, moved);
}

TEST_F(FlashTest, CaretDrawsOnlyWithTheFocusAndUncovered)
{
    struct Case
    {
        const char* name;
        uint8_t childrenMode;
        bool hidden;
        uint8_t focus;
        bool covered;
        uint8_t countAfter;
    };
    const Case kCases[] = {
        {"children mode 3", 3, false, 1, false, 1},
        {"hidden", 0, true, 1, false, 1},
        {"without focus: reset", 0, false, 0, false, 0},
        {"covered by a layer", 0, false, 1, true, 0},
        {"focused and uncovered: endless", 0, false, 1, false, kFlashEndless},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        flash->SetCount(1);
        caret.GetSeat()->SetCaretHidden(c.hidden);
        CGPRectList layers;
        if (c.covered) {
            layers.AddRect(CGPRect(0, 0, 11, 30));
            layers.AddRect(CGPRect(11, 0, 40, 30));
        }
        WidgetDrawContext context;
        context.childrenMode = c.childrenMode;
        context.state.focus = c.focus;
        context.layerRegion = &layers;
        context.rect = CGPRect(0, 0, 40, 30);
        context.clip = context.rect;
        EXPECT_FALSE(caret.Draw(&surface, &context.clip, &context));
        EXPECT_EQ(flash->GetCount(), c.countAfter);
        EXPECT_EQ(TimerListed(), c.countAfter == kFlashEndless) << "drawn: the flash starts blinking";
        EXPECT_TRUE(PlaceIs(kBack));
    }
}

TEST_F(FlashTest, CheckFlashOfAFlashDrawnByAnotherOwner)
{
    WidgetDrawContext context;
    context.state.focus = 1;
    context.seatRect = CGPRect(0, 0, 2, 2);
    context.origin = CGPPoint(5, 5);
    CGPRectList layers;
    layers.AddRect(CGPRect(5, 5, 7, 7));
    context.layerRegion = &layers;
    EXPECT_FALSE(CWidgetSeatCursor::CheckFlash(flash, nullptr, nullptr, &context));
    layers.RemoveAll();
    layers.AddRect(CGPRect(5, 5, 6, 7));
    EXPECT_TRUE(CWidgetSeatCursor::CheckFlash(flash, nullptr, nullptr, &context));
    EXPECT_EQ(flash->GetCount(), kFlashEndless);
    EXPECT_FALSE(CWidgetSeatCursor::CheckFlash(nullptr, nullptr, nullptr, &context));
    EXPECT_FALSE(CWidgetSeatCursor::CheckFlash(flash, nullptr, nullptr, nullptr));
}

TEST_F(FlashTest, CountThreeBlinksOnOffOnThenTheNormalDrawingReturns)
{
    flash->SetCount(3);
    StartFlash();
    uint32_t period = 0;
    ASSERT_TRUE(timers.Find(1, flash, &period));
    EXPECT_EQ(period, 300u);
    EXPECT_TRUE(PlaceIs(kBack)) << "the normal paint draws nothing";
    Tick();
    EXPECT_TRUE(PlaceIs(kBlack)) << PlacePicture();
    Tick();
    EXPECT_TRUE(PlaceIs(kBack)) << PlacePicture();
    Tick();
    EXPECT_TRUE(PlaceIs(kBlack)) << PlacePicture();
    EXPECT_FALSE(RedrawAsked());
    Tick();
    EXPECT_TRUE(PlaceIs(kBack)) << PlacePicture();
    EXPECT_EQ(flash->GetCount(), 0);
    EXPECT_FALSE(TimerListed());
    EXPECT_FALSE(flash->IsTimerRunning(1));
    EXPECT_FALSE(flash->GetPiece()->IsLinked());
    EXPECT_TRUE(RedrawAsked());
    EXPECT_EQ(surface.pixels, std::vector<uint32_t>(40 * 30, kBack));
}

TEST_F(FlashTest, OffModesDrawTheOffPhaseWithTheirValue)
{
    flash->SetCount(kFlashEndless);
    flash->SetOffMode(1);
    StartFlash();
    Tick();
    log.clear();
    Tick();
    // The off phase is drawn in place with the value 2: the background draws black again.
    EXPECT_TRUE(PlaceIs(kBlack));
    EXPECT_TRUE(flash->GetPiece()->IsLinked());
    flash->Stop();
    EXPECT_TRUE(PlaceIs(kBack));
}

TEST_F(FlashTest, HidingTheSeatStopsARunningFlashAtOnce)
{
    flash->SetCount(kFlashEndless);
    StartFlash();
    Tick();
    ASSERT_TRUE(PlaceIs(kBlack));
    caret.GetSeat()->SetDisplay(1);
    EXPECT_EQ(flash->GetCount(), 0);
    EXPECT_FALSE(TimerListed());
    EXPECT_TRUE(PlaceIs(kBack));
    EXPECT_FALSE(flash->GetPiece()->IsLinked());
}

// A tick that finds no drawable place (the seat arranged to no area) erases the frame shown
// and gives the background back; the flash blinks on once its place is back.
TEST_F(FlashTest, ASeatWithoutAPlaceLeftKeepsNoFrame)
{
    flash->SetCount(kFlashEndless);
    StartFlash();
    Tick();
    ASSERT_TRUE(PlaceIs(kBlack)) << PlacePicture();
    const CGPRect none(kPlace.left, kPlace.top, kPlace.left, kPlace.bottom);
    caret.Arrange(&none);
    for (int tick = 0; tick < 3; ++tick) {
        Tick();
        EXPECT_TRUE(PlaceIs(kBack)) << tick << "\n" << PlacePicture();
    }
    EXPECT_EQ(surface.pixels, std::vector<uint32_t>(40 * 30, kBack));
    EXPECT_FALSE(flash->GetPiece()->IsLinked());
    EXPECT_EQ(flash->GetCount(), kFlashEndless);
    EXPECT_TRUE(TimerListed()) << "the flash waits for its place";
    caret.Arrange(&kPlace);
    bool shown = false;
    for (int tick = 0; tick < 2; ++tick) {
        Tick();
        shown = shown || PlaceIs(kBlack);
    }
    EXPECT_TRUE(shown) << "it blinks on at its place";
}

// A redraw of another part of the window reaches the flash with that part's rectangle; its
// frames go on showing at its place, clipped only by a draw over the whole place.
TEST_F(FlashTest, ARedrawElsewhereLeavesTheFramesShowing)
{
    RefPtr<PaintingWidget> painted = MakeRef<PaintingWidget>("painted", kBlack, log);
    RefPtr<CLQFlash> blinking = MakeRef<CLQFlash>(painted.Get(), 1u);
    RefPtr<TestLayout> layout = MakeRef<TestLayout>();
    top->Adopt(layout.Get());
    layout->AddSeat(blinking.Get())->SetOwnRect(CGPRect(2, 2, 8, 8));
    struct Case
    {
        const char* name;
        CGPRect drawn; // the rectangle of the last normal draw
    };
    const Case cases[] = {
        {"the whole window", CGPRect(0, 0, 40, 30)},
        {"a redraw elsewhere", CGPRect(20, 10, 30, 20)},
        {"a redraw over the place's left half", CGPRect(0, 0, 5, 30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        blinking->Stop();
        ASSERT_TRUE(blinking->SetCount(kFlashEndless));
        WidgetDrawContext whole;
        whole.rect = CGPRect(0, 0, 40, 30);
        whole.seatRect = CGPRect(0, 0, 6, 6);
        whole.origin = CGPPoint(2, 2);
        whole.windowContext = &top->m_context;
        EXPECT_FALSE(blinking->Draw(&surface, &whole));
        WidgetDrawContext last = whole;
        last.rect = c.drawn;
        EXPECT_FALSE(blinking->Draw(&surface, &last));
        publisher.Tick(now += 1);
        // The phase goes on from the last row: the "on" phase is one of the next two ticks.
        bool shown = false;
        for (int tick = 0; tick < 2; ++tick) {
            Tick();
            shown = shown || (surface.At(3, 3) == kBlack && surface.At(7, 7) == kBlack);
        }
        EXPECT_TRUE(shown) << "the whole place, its right half too";
    }
    blinking->Stop();
    top->Drop(layout.Get());
}

TEST_F(FlashTest, EndlessCountBlinksUntilStopped)
{
    flash->SetCount(kFlashEndless);
    StartFlash();
    for (int tick = 0; tick < 600; ++tick) {
        Tick();
        ASSERT_TRUE(PlaceIs(tick % 2 == 0 ? kBlack : kBack)) << tick;
    }
    EXPECT_EQ(flash->GetCount(), kFlashEndless);
    caret.StopBlink();
    EXPECT_EQ(flash->GetCount(), 0);
    EXPECT_TRUE(PlaceIs(kBack));
    EXPECT_FALSE(TimerListed());
}

TEST_F(FlashTest, FocusLossAndMarkThreeStop)
{
    flash->SetCount(kFlashEndless);
    flash->OnFocusChanged(true);
    EXPECT_EQ(flash->GetCount(), kFlashEndless);
    flash->OnFocusChanged(false);
    EXPECT_EQ(flash->GetCount(), 0);
    flash->SetCount(kFlashEndless);
    caret.OnStateChanged(1, 0, 2);
    EXPECT_EQ(flash->GetCount(), kFlashEndless);
    caret.OnStateChanged(1, 0, 3);
    EXPECT_EQ(flash->GetCount(), 0);
}

// A flash seated in a layout that a multi-seater shows at two places of a layout in the
// top, (2, 2, 8, 8) and (20, 10, 30, 20); the flash's seat stands at (0, 0, 6, 6) in each.
// Each tick blinks both places, each in a piece of its own and not clipped to the place the
// normal paint drew last.
TEST_F(FlashTest, AFlashShownAtTwoPlacesBlinksAtBoth)
{
    RefPtr<PaintingWidget> painted = MakeRef<PaintingWidget>("painted", kBlack, log);
    RefPtr<CLQFlash> blinking = MakeRef<CLQFlash>(painted.Get(), 1u);
    RefPtr<TestLayout> shown = MakeRef<TestLayout>();
    shown->AddSeat(blinking.Get())->SetOwnRect(CGPRect(0, 0, 6, 6));
    RefPtr<CLOMultiSeater> seater = MakeRef<CLOMultiSeater>(shown.Get(), 1u);
    RefPtr<TestLayout> layout = MakeRef<TestLayout>();
    top->Adopt(layout.Get());
    layout->AddSeat(seater.Get())->SetOwnRect(CGPRect(2, 2, 8, 8));
    layout->AddSeat(seater.Get())->SetOwnRect(CGPRect(20, 10, 30, 20));
    // The normal paint draws the flash at each place in turn.
    for (const CGPRect& place : {CGPRect(2, 2, 8, 8), CGPRect(20, 10, 26, 16)}) {
        WidgetDrawContext context;
        context.rect = place;
        context.windowContext = &top->m_context;
        EXPECT_FALSE(blinking->Draw(&surface, &context));
    }
    publisher.Tick(now);
    Tick();
    EXPECT_EQ(surface.At(4, 4), kBlack) << "on at the first place";
    EXPECT_EQ(surface.At(22, 12), kBlack) << "on at the second place";
    EXPECT_EQ(surface.At(12, 12), kBack);
    Tick();
    EXPECT_EQ(surface.At(4, 4), kBack) << "off at the first place";
    EXPECT_EQ(surface.At(22, 12), kBack) << "off at the second place";
    blinking->Stop();
    top->Drop(layout.Get());
}

} // namespace

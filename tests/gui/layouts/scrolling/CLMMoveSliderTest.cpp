/*
 * Checks a slider that turns a scale value into the pixel position of its thumb and back. The
 * track is the slider's length less the thumb's, so pixel positions depend on an arrangement, and
 * a scale position set by the caller shows at the next one. Direct moves, clicks, drags and steps
 * are kept inside the track, and a subclass records what the position hook is told. The fixture
 * seats a new slider in a container before each test and reads the thumb's place back from its
 * seat.
 */
#include "gui/layouts/scrolling/CLMMoveSlider.h"

#include <climits>
#include <vector>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "gui/widgets/arrange/ArrangeWidget.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"
#include "gui/widgets/support/TestLayouts.h"
#include "gui/widgets/support/TestWidgets.h"

namespace {

struct SliderHookCall
{
    int32_t oldPos;
    int32_t newPos;
    // True when the new position is the last one on the track, such as 90 on a 90-pixel track;
    // arriving at 0 gives false.
    bool atEnd;
    // True for a drag or a SetPos flagged as the user's, false when a changed track moved the
    // thumb. A SetPos with the flag off does not reach the hook at all.
    bool byUser;
    bool operator==(const SliderHookCall&) const = default;
};

// A slider that records its position hook.
class HookedSlider final : public CLMMoveSlider
{
public:
    explicit HookedSlider(uint8_t direction) : CLMMoveSlider(direction, 0) {}

    IQXVObject* Clone(uint32_t) override { return nullptr; }
    void OnPosChanged(int32_t oldPos, int32_t newPos, bool atEnd, bool byUser) override
    {
        calls.push_back({oldPos, newPos, atEnd, byUser});
    }

    std::vector<SliderHookCall> calls;

private:
    ~HookedSlider() override = default;
};

// A horizontal slider whose thumb is a 10 x 10 leaf, seated in a container.
class CLMMoveSliderTest : public WidgetTest
{
protected:
    void SetUp() override { slider = MakeSlider(0); }
    void TearDown() override
    {
        parent->Drop(slider.Get());
        WidgetTest::TearDown();
    }
    // Takes the current slider out of the container but does not store the new one. The caller has
    // to assign the result to the field, because TearDown and the next call drop whatever the
    // field holds.
    RefPtr<HookedSlider> MakeSlider(uint8_t direction)
    {
        if (slider)
            parent->Drop(slider.Get());
        RefPtr<HookedSlider> made = MakeRef<HookedSlider>(direction);
        parent->Adopt(made.Get());
        made->SetPartWidget(kSliderThumb, MakeRef<FixedLeaf>(nullptr, "thumb", 10, 10).Get());
        return made;
    }
    void Arrange(int32_t width, int32_t height = 20)
    {
        const CGPRect rect{0, 0, width, height};
        ArrangeWidget(slider.Get(), &rect, 0, nullptr);
    }
    // Reads the arranged seat instead of the stored position, so a position that was computed but
    // never applied to the thumb is noticed.
    int32_t ThumbStart()
    {
        CGPRect rect;
        slider->GetPartSeat(kSliderThumb)->GetOwnRect(&rect);
        return slider->GetOwnDirection() == 0 ? rect.left : rect.top;
    }

    RefPtr<TestContainer> parent = MakeRef<TestContainer>();
    RefPtr<HookedSlider> slider;
};

TEST_F(CLMMoveSliderTest, TheScalePositionPlacesTheThumbAtTheNextArrangement)
{
    Arrange(100);
    EXPECT_EQ(slider->GetTrackLength(), 90) << "100 pixels less the 10-pixel thumb";
    slider->SetScale(100);
    slider->SetScalePos(50);
    Arrange(100);
    EXPECT_EQ(slider->GetPos(), 45);
    EXPECT_EQ(ThumbStart(), 45);
    EXPECT_TRUE(slider->calls.empty()) << "the scale is the caller's own setting";
}

// The thumb stands at 45 of 90, so on a 180-pixel track it moves to 90. No scale is set here: the
// scale position of 50 for the middle shows a default scale of 100.
TEST_F(CLMMoveSliderTest, AWiderTrackKeepsTheThumbsRatio)
{
    Arrange(100);
    EXPECT_TRUE(slider->SetPos(45, false));
    EXPECT_TRUE(slider->calls.empty());
    Arrange(190);
    EXPECT_EQ(slider->GetTrackLength(), 180);
    EXPECT_EQ(slider->GetPos(), 90);
    EXPECT_EQ(slider->calls, (std::vector<SliderHookCall>{{45, 90, false, false}}));
    EXPECT_EQ(slider->GetScalePos(), 50);
}

// The cases build on each other, so their order matters. The pixel is clamped before it is
// compared: with the thumb already at 90, INT_MAX becomes 90 again, which counts as no change and
// calls no hook.
TEST_F(CLMMoveSliderTest, SetPosClampsToTheTrackAndIgnoresTheSamePosition)
{
    Arrange(100);
    struct Case
    {
        const char* name;
        int32_t pixels;
        bool changed;
        int32_t pos;
        std::vector<SliderHookCall> calls;
    };
    const Case cases[] = {
        {"inside", 30, true, 30, {{0, 30, false, true}}},
        {"the same again", 30, false, 30, {}},
        {"past the end", 500, true, 90, {{30, 90, true, true}}},
        {"INT_MAX at the end", INT_MAX, false, 90, {}},
        {"INT_MIN", INT_MIN, true, 0, {{90, 0, false, true}}},
        {"below the start at the start", -5, false, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        slider->calls.clear();
        EXPECT_EQ(slider->SetPos(c.pixels, true), c.changed);
        EXPECT_EQ(slider->GetPos(), c.pos);
        EXPECT_EQ(slider->calls, c.calls);
    }
}

// The slider's corner is subtracted from a click's window position: 270 - 200 = 70, while 400
// gives 200 and stops at 90, and 100 gives -100 and stops at 0. The last click leaves the thumb at
// 0, where the drag starts.
TEST_F(CLMMoveSliderTest, ClicksAndDragsMoveTheThumb)
{
    Arrange(100);
    CWidgetInputEvent event{kInputButton, 0, 1, 0, nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr, 0};
    event.origin = CGPPoint(200, 50); // the slider's corner in the window
    struct Case
    {
        const char* name;
        bool after;
        int32_t x;
        int32_t pos;
    };
    const Case clicks[] = {
        {"after the thumb", true, 270, 70},
        {"after the track's end", true, 400, 90},
        {"before the thumb", false, 220, 20},
        {"before the slider", false, 100, 0},
    };
    for (const Case& c : clicks) {
        SCOPED_TRACE(c.name);
        const CGPPoint point(c.x, 55);
        if (c.after)
            slider->MoveToPointAfter(&event, &point);
        else
            slider->MoveToPoint(&event, &point);
        EXPECT_EQ(slider->GetPos(), c.pos);
    }
    slider->calls.clear();
    const CGPPoint start(10, 5);
    const CGPPoint current(35, 40);
    // The drag covers 35 - 10 = 25 pixels across; the 35 pixels down are ignored.
    EXPECT_EQ(slider->DragThumb(&start, &current), 0);
    EXPECT_EQ(slider->calls, (std::vector<SliderHookCall>{{0, 25, false, true}}))
        << "along the direction only";
    slider->SetPartState(kSliderThumb, kSliderPartDisabled);
    EXPECT_EQ(slider->DragThumb(&start, &current), kSliderPartDisabled);
    EXPECT_EQ(slider->GetPos(), 25) << "a disabled thumb does not drag";
    EXPECT_EQ(slider->calls.size(), 1u);
    // Step works although the thumb is disabled: 25 - 30 = -5, kept at 0.
    EXPECT_TRUE(slider->Step(-30));
    EXPECT_EQ(slider->GetPos(), 0);
}

TEST_F(CLMMoveSliderTest, WithoutAScaleATrackChangeScalesToTheNearestPixel)
{
    // A scale of 0 leaves no scale position to work from, so the old pixel is multiplied by the
    // ratio of the track lengths.
    slider->SetScale(0);
    Arrange(100);
    EXPECT_TRUE(slider->SetPos(35, false));
    Arrange(130);
    EXPECT_EQ(slider->GetPos(), 47) << "120 / 90 * 35 = 46.67, rounded";
    EXPECT_EQ(slider->GetScalePos(), 0) << "never computed without a scale";
    EXPECT_EQ(slider->calls, (std::vector<SliderHookCall>{{35, 47, false, false}}));
}

TEST_F(CLMMoveSliderTest, AScalePositionSetBeforeTheFirstArrangementShows)
{
    // There is no track yet, so the value waits until the arrangement turns it into 30 * 90 / 100
    // = 27. The 190-pixel track later gives 57 the same way.
    slider->SetScalePos(30);
    Arrange(100);
    EXPECT_EQ(slider->GetPos(), 27) << "30 % of the 90-pixel track";
    EXPECT_EQ(ThumbStart(), 27);
    EXPECT_EQ(slider->GetScalePos(), 30);
    Arrange(200);
    EXPECT_EQ(slider->GetPos(), 57) << "the ratio holds on a wider track";
}

TEST_F(CLMMoveSliderTest, BadScalesAndTracksStayInsideTheTrack)
{
    struct Case
    {
        const char* name;
        int16_t scale;
        int16_t scalePos;
        int16_t pageSize;
        int32_t width;
        int32_t pos;
        int32_t page;
    };
    // A scale of 0 or less gives position and page 0. Otherwise both values are held between 0 and
    // the scale: 30000 on a scale of 10 counts as 10, and a page of 5 is half the track, 45. A
    // slider 4 pixels long with a 10-pixel thumb has track 0, not -6.
    const Case cases[] = {
        {"scale 0", 0, 50, 10, 100, 0, 0},
        {"scale -1", -1, 50, 10, 100, 0, 0},
        {"position past the scale", 10, 30000, 5, 100, 90, 45},
        {"negative position", 10, -300, -5, 100, 0, 0},
        {"largest scale", SHRT_MAX, SHRT_MAX, SHRT_MAX, 100, 90, 90},
        {"thumb longer than the slider", 100, 50, 10, 4, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        slider = MakeSlider(0);
        slider->SetScale(c.scale);
        slider->SetScalePos(c.scalePos);
        slider->SetPageSize(c.pageSize);
        Arrange(c.width);
        EXPECT_EQ(slider->GetPos(), c.pos);
        EXPECT_EQ(slider->GetPageLength(), c.page);
        EXPECT_GE(slider->GetTrackLength(), 0);
    }
}

TEST_F(CLMMoveSliderTest, AVerticalSliderRunsDown)
{
    slider = MakeSlider(1);
    slider->SetScalePos(100);
    Arrange(20, 60);
    EXPECT_EQ(slider->GetTrackLength(), 50);
    EXPECT_EQ(slider->GetPos(), 50);
    EXPECT_EQ(ThumbStart(), 50);
    CGPRect after;
    slider->GetPartSeat(kSliderAfter)->GetOwnRect(&after);
    // The thumb covers 50 to 60, the end of the slider, so the part after it is empty but still
    // placed at the edge.
    EXPECT_EQ(after.top, 60);
    EXPECT_EQ(after.bottom, 60);
    // A part number out of range, here 3 and then -1, is answered with null.
    EXPECT_EQ(slider->GetPartSeat(3), nullptr);
    EXPECT_EQ(slider->GetPartWidget(-1), nullptr);
    EXPECT_NE(slider->GetPartWidget(kSliderThumb), nullptr);
}

} // namespace

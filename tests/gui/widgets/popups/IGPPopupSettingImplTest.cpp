/*
 * Checks where a popup setting puts a popup and how it holds its anchor. The setting stores an
 * anchor, a side and a direction; Place turns the anchor into a rectangle, puts the popup at the
 * chosen side and fits it into the area, writing through its width, height and point arguments.
 * Small helpers wrap this into one returned value that can be compared and printed. Other tests
 * read the packed word that holds the options and count the references to anchored objects.
 */
#include "gui/widgets/popups/IGPPopupSettingImpl.h"

#include <ostream>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "gui/widgets/popups/IGPPopupperImpl.h"
#include "gui/widgets/support/TestSeats.h"

namespace {

const CGPRect kArea(0, 0, 1000, 800);

struct Placed
{
    int32_t x, y, width, height;
    bool operator==(const Placed&) const = default;
};

// Lets gtest print the numbers of a failed comparison instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Placed& p)
{
    return out << "(" << p.x << ", " << p.y << ") " << p.width << " x " << p.height;
}

Placed Place(const IGPPopupSettingImpl& setting, const CGPRect& area, int32_t width, int32_t height,
             CGPPoint point = CGPPoint(), const CGPRect* callerRect = nullptr)
{
    // The point is input as well as output: it brings the caller's position and takes the popup's.
    // All three values are this function's own copies, so nothing changes for the caller.
    setting.Place(area, callerRect, &width, &height, &point);
    return Placed{point.x, point.y, width, height};
}

IGPPopupSettingImpl RectSetting(const CGPRect& rect, uint8_t side, uint8_t vertical)
{
    IGPPopupSettingImpl setting;
    // The setting copies the rectangle, so the one returned does not point at the argument.
    setting.SetAnchorRect(&rect, side);
    setting.SetVertical(vertical);
    return setting;
}

class IGPPopupSettingImplTest : public WidgetTest
{
};

TEST_F(IGPPopupSettingImplTest, ADefaultSettingOpensBelowAtTheCallersPoint)
{
    IGPPopupSettingImpl setting;
    EXPECT_EQ(setting.GetVertical(), 1);
    EXPECT_EQ(setting.GetSide(), 9);
    EXPECT_EQ(setting.GetAnchorKind(), IGPPopupSettingImpl::kAnchorNone);
    EXPECT_EQ(setting.GetDelay(), 0);
    EXPECT_FALSE(setting.GetDelayFlag());
    EXPECT_FALSE(setting.GetCloseFlag());
    EXPECT_EQ(setting.GetWord(), 0x7901u);
    // R is 1 x 1 at the point, side 9 takes its bottom-right corner, moved inside.
    EXPECT_EQ(Place(setting, kArea, 50, 30, CGPPoint(990, 10)), (Placed{950, 11, 50, 30}));
}

TEST_F(IGPPopupSettingImplTest, DelayAndItsFlag)
{
    IGPPopupSettingImpl setting;
    struct Case
    {
        uint16_t value;
        uint16_t stored;
    };
    // Values above 0x7fff are stored as 0, not masked: a mask would turn 0xffff into 0x7fff. The
    // last case leaves 2 behind for the checks after the loop.
    const Case cases[] = {{0x8000, 0}, {120, 120}, {0x7fff, 0x7fff}, {0xffff, 0}, {2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(setting.SetDelay(c.value), 0x7fff);
        EXPECT_EQ(setting.GetDelay(), c.stored);
    }
    EXPECT_EQ(setting.SetDelayFlag(true), 2);
    EXPECT_TRUE(setting.GetDelayFlag());
    EXPECT_EQ(setting.GetDelay(), 2);
    setting.SetDelay(5); // the flag stays
    // The delay fills bits 16 to 30 and the flag is bit 31, so 5 with the flag gives 0x8005 in the
    // upper half while the lower half stays 0x7901.
    EXPECT_EQ(setting.GetWord(), 0x80057901u);
    EXPECT_EQ(setting.SetDelayFlag(false), 5);
    EXPECT_EQ(setting.GetWord(), 0x00057901u);
}

TEST_F(IGPPopupSettingImplTest, ANewAnchorLetsThePreviousGoAndCopiesShareCountedAnchors)
{
    auto widget = MakeRef<TestWidget>();
    IGPPopupSettingImpl setting;
    setting.SetAnchorWidget(widget.Get(), 6);
    // One reference is the test's and one the setting's. The next anchor must drop the setting's,
    // or the widget would never be freed.
    EXPECT_EQ(CountOf(widget.Get()), 2);
    EXPECT_EQ(setting.GetAnchorKind(), IGPPopupSettingImpl::kAnchorWidget);
    CGPRect rect(1, 2, 3, 4);
    setting.SetAnchorRect(&rect, 0x15); // the side's low four bits
    EXPECT_EQ(CountOf(widget.Get()), 1);
    rect.left = 99; // the setting owns a copy
    ASSERT_NE(setting.GetAnchorRect(), nullptr);
    EXPECT_EQ(*setting.GetAnchorRect(), CGPRect(1, 2, 3, 4));
    EXPECT_EQ(setting.GetSide(), 5);
    const CGPPoint point(7, 8);
    setting.SetAnchorPoint(&point); // keeps the side
    EXPECT_EQ(setting.GetAnchorRect(), nullptr);
    EXPECT_EQ(setting.GetSide(), 5);
    EXPECT_EQ(setting.GetAnchorKind(), IGPPopupSettingImpl::kAnchorPoint);

    auto layout = MakeRef<TestLayout>();
    IGPWidgetSeatImpl* seat = layout->AddSeat();
    // Taken as a baseline because the seat may already have other holders; each setting anchored
    // to it adds one.
    const int seatCount = CountOf(seat);
    setting.SetAnchorSeat(seat, 8);
    setting.SetDelay(3);
    setting.SetVertical(0);
    {
        IGPPopupSettingImpl copy(setting);
        EXPECT_EQ(CountOf(seat), seatCount + 2);
        EXPECT_EQ(copy.GetWord(), setting.GetWord());
        EXPECT_EQ(copy.GetAnchorSeat(), seat);
        // Letting the old anchor go before taking the new one could lose the seat here.
        copy = copy; // self-assignment keeps the anchor
        EXPECT_EQ(copy.GetAnchorSeat(), seat);
        IGPPopupSettingImpl pointCopy;
        pointCopy.SetAnchorPoint(&point);
        copy = pointCopy; // the seat goes, the point is copied
        EXPECT_EQ(CountOf(seat), seatCount + 1);
        ASSERT_NE(copy.GetAnchorPoint(), nullptr);
        // Different addresses show that a point is duplicated, where a seat is shared by count.
        EXPECT_NE(copy.GetAnchorPoint(), pointCopy.GetAnchorPoint());
    }
    setting.SetAnchorArea(4);
    EXPECT_EQ(CountOf(seat), seatCount);
}

// R = (100, 100, 200, 150), a popup of 50 x 30 in (0, 0, 1000, 800).
TEST_F(IGPPopupSettingImplTest, SidesPlaceThePopupByTheAnchor)
{
    const CGPRect r(100, 100, 200, 150);
    struct Case
    {
        uint8_t side;
        Placed vertical, horizontal;
    };
    // Side 4 centres: 100 + (100 - 50) / 2 = 125 and 100 + (50 - 30) / 2 = 110. For side 5,
    // vertical 1 puts the popup above with left edges in line, y = 100 - 30 = 70; vertical 0 puts
    // it to the left with tops in line, x = 100 - 50 = 50. Side 9 starts at R's bottom-right
    // corner, or at its top-left when vertical is 0, and side 0 gives the same places.
    const Case cases[] = {
        {4, {125, 110, 50, 30}, {125, 110, 50, 30}}, {5, {100, 70, 50, 30}, {50, 100, 50, 30}},
        {6, {100, 150, 50, 30}, {50, 120, 50, 30}},  {7, {150, 70, 50, 30}, {200, 100, 50, 30}},
        {8, {150, 150, 50, 30}, {200, 120, 50, 30}}, {9, {200, 150, 50, 30}, {100, 100, 50, 30}},
        {0, {200, 150, 50, 30}, {100, 100, 50, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.side));
        EXPECT_EQ(Place(RectSetting(r, c.side, 1), kArea, 50, 30), c.vertical);
        EXPECT_EQ(Place(RectSetting(r, c.side, 0), kArea, 50, 30), c.horizontal);
    }
}

TEST_F(IGPPopupSettingImplTest, KeepsThePopupInsideTheArea)
{
    struct Case
    {
        const char* name;
        CGPRect anchor;
        uint8_t side, vertical;
        CGPRect area;
        int32_t width, height;
        Placed expected;
    };
    // In the second case 150 - 110 = 40 is free below and 60 above, so the popup flips and shrinks
    // to 60. In the third both sides offer 50, so it stays below with height 50. Across the
    // opening direction it is moved, not shrunk: 980 + 50 passes 1000, so x becomes 950.
    const Case cases[] = {
        {"below, flips above", {100, 700, 200, 750}, 6, 1, kArea, 50, 100, {100, 601, 50, 100}},
        {"flips above, then shrinks to the room above",
         {100, 60, 200, 110},
         6,
         1,
         {0, 0, 1000, 150},
         50,
         100,
         {100, 0, 50, 60}},
        {"below, shrinks to the room below",
         {100, 50, 200, 100},
         6,
         1,
         {0, 0, 1000, 150},
         50,
         100,
         {100, 100, 50, 50}},
        {"moved back inside across", {980, 100, 990, 110}, 6, 1, kArea, 50, 30, {950, 110, 50, 30}},
        {"negative raised to 0", {-50, -50, -40, -40}, 5, 1, kArea, 20, 20, {0, 0, 20, 20}},
        {"right, flips left", {900, 100, 950, 130}, 7, 0, kArea, 200, 30, {700, 100, 200, 30}},
        {"right, shrinks", {60, 100, 110, 130}, 7, 0, {0, 0, 300, 800}, 200, 30, {110, 100, 190, 30}},
        {"flips left, then shrinks to the room left",
         {60, 100, 110, 130},
         7,
         0,
         {0, 0, 150, 800},
         200,
         30,
         {0, 100, 60, 30}},
        {"moved back inside across, horizontal",
         {100, 790, 110, 795},
         7,
         0,
         kArea,
         50,
         30,
         {110, 770, 50, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Place(RectSetting(c.anchor, c.side, c.vertical), c.area, c.width, c.height), c.expected);
    }
}

TEST_F(IGPPopupSettingImplTest, AnchorKindsGiveTheAnchorRectangle)
{
    IGPPopupSettingImpl setting;
    const CGPRect caller(10, 20, 30, 40);
    setting.SetAnchorCallerRect(9);
    EXPECT_EQ(Place(setting, kArea, 5, 5, CGPPoint(1, 1), &caller), (Placed{30, 40, 5, 5}));
    // 10 to 10 is zero width, so this rectangle is passed over for the 1 x 1 rectangle at the
    // point, whose far corner is (2, 2). A null rectangle does the same.
    const CGPRect empty(10, 20, 10, 40);
    EXPECT_EQ(Place(setting, kArea, 5, 5, CGPPoint(1, 1), &empty), (Placed{2, 2, 5, 5}));
    EXPECT_EQ(Place(setting, kArea, 5, 5, CGPPoint(1, 1), nullptr), (Placed{2, 2, 5, 5}));
    setting.SetAnchorArea(4);
    EXPECT_EQ(Place(setting, kArea, 100, 50), (Placed{450, 375, 100, 50}));
    const CGPPoint stored(300, 200);
    setting.SetAnchorPoint(&stored); // side 4 stays: centred on the 1 x 1 rectangle
    // The stored point wins over the caller's (5, 5). x is 300 + (1 - 10) / 2 = 296, because
    // integer division drops the half toward zero.
    EXPECT_EQ(Place(setting, kArea, 10, 10, CGPPoint(5, 5)), (Placed{296, 196, 10, 10}));
    // A widget outside any seat has an empty rectangle in the window.
    auto widget = MakeRef<TestWidget>();
    setting.SetAnchorWidget(widget.Get(), 9);
    EXPECT_EQ(Place(setting, kArea, 10, 10), (Placed{0, 0, 10, 10}));
    setting.SetAnchorWidget(nullptr, 9); // no widget: the caller's point
    EXPECT_EQ(Place(setting, kArea, 10, 10, CGPPoint(5, 5)), (Placed{6, 6, 10, 10}));
}

TEST_F(IGPPopupSettingImplTest, BadSizesAndAreasStayFinite)
{
    const CGPRect r(100, 100, 200, 150);
    struct Case
    {
        const char* name;
        CGPRect area;
        int32_t width, height;
    };
    const Case cases[] = {
        {"zero size", kArea, 0, 0},
        {"negative size", kArea, -20, -30},
        {"area smaller than the popup", {0, 0, 40, 20}, 500, 300},
        {"anchor outside the area", {300, 300, 400, 400}, 50, 30},
        {"huge", kArea, 0x3fffffff, 0x3fffffff},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (uint8_t side = 0; side < 16; ++side) {
            for (uint8_t vertical = 0; vertical < 2; ++vertical) {
                const Placed placed = Place(RectSetting(r, side, vertical), c.area, c.width, c.height);
                // Negative sizes only have to come through the call; their results are not
                // compared.
                if (c.width >= 0 && c.height >= 0) { // keeping inside never grows a popup
                    EXPECT_LE(placed.width, c.width);
                    EXPECT_LE(placed.height, c.height);
                }
            }
        }
    }
    // The popupper is counted by reference, so it ends with Release, not delete. Sizes 1 and 2
    // both come back as 3; the two calls after that pass a null width and a null point and only
    // have to return.
    IGPPopupperImpl* popupper = new IGPPopupperImpl;
    int32_t width = 1, height = 2;
    CGPPoint point;
    popupper->PlacePopup(kArea, nullptr, &width, &height, &point);
    EXPECT_EQ(width, 3);
    EXPECT_EQ(height, 3);
    popupper->PlacePopup(kArea, nullptr, nullptr, &height, &point);
    popupper->Place(kArea, nullptr, &width, &height, nullptr);
    popupper->Release();
}

} // namespace

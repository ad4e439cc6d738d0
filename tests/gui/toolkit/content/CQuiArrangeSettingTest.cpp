/*
 * Checks how an arrange setting turns a reference rectangle and a preferred size into a window's
 * position and size, and how it holds the widget that a relative mode measures. A table drives
 * most rectangle cases: a row configures a fresh setting, and the computed record is compared with
 * the row's expected one. The two axes are configured apart, with true selecting the horizontal
 * one where a call takes a flag. Further tests cover relative widgets and their reference counts,
 * sizeability, margins and extreme numbers.
 */
#include "gui/toolkit/content/CQuiArrangeSetting.h"

#include <climits>

#include <gtest/gtest.h>

#include "GP/QuiCreateParam.h"
#include "QUI/IQuiControlX.h"
#include "common/graphics/CGPRect.h"
#include "gui/layouts/fore/CLKLayoutFore.h"
#include "gui/toolkit/content/CQuiWindowArrange.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/controls/TestControls.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"
#include "gui/widgets/support/TestWidgets.h"

namespace {

// A control whose widget sits in a seat of the given size, as a window's control would.
class SizedControl
{
public:
    // CGPRect takes left, top, right and bottom, so with an origin of 0 the seat measures exactly
    // width by height. Relative modes are expected to read these lengths back.
    SizedControl(int32_t width, int32_t height)
    {
        control = TestBoxControl::Create(nullptr);
        fore = RefPtr<CLKLayoutFore>::Adopt(new CLKLayoutFore());
        IGPWidgetSeatImpl* seat = fore->AppendChildAfterLast(WidgetFromControl(control), false);
        seat->SetOwnRect(CGPRect(0, 0, width, height));
    }
    // The fore drops its seat while this object still holds the control. The reference from
    // creation is given back next, and the RefPtr lets go of the fore last.
    ~SizedControl()
    {
        fore->RemoveAllChildren(false);
        control->Release();
    }

    IQuiControl* control;
    RefPtr<CLKLayoutFore> fore;
};

struct RectCase
{
    const char* name;
    // Captureless lambdas convert to this plain function pointer. It runs on a default setting, so
    // a row states just what differs from the defaults.
    void (*setUp)(CQuiWindowArrange& setting);
    // Edges, not a size: CGPRect(10, 20, 810, 620) is 800 wide and 600 high.
    CGPRect reference;
    int32_t preferredWidth;
    int32_t preferredHeight;
    tagQuiCreateParam expected; // height, width, top, left
};

// Assigns by member name, so the table does not depend on the order in which tagQuiCreateParam
// declares its members. Position comes before size in the arguments.
tagQuiCreateParam Record(int32_t left, int32_t top, int32_t width, int32_t height)
{
    tagQuiCreateParam record;
    record.left = left;
    record.top = top;
    record.width = width;
    record.height = height;
    return record;
}

// An untouched axis fills the reference, and other lengths are centred by default: mode 8 gives
// 300 + 10 = 310 and left (800 - 310) / 2 = 245. Modes 2 and 4 read their value in
// ten-thousandths, so 5000 is half: a reference of 1001 gives 500 at left 250, and a preferred 301
// gives 150. A length beyond the reference may start before it, as 1000 in 800 starts at -100.
const RectCase kRectCases[] = {
    {"defaults fill the reference", [](CQuiWindowArrange&) {}, CGPRect(0, 0, 800, 600), 300, 200,
     Record(0, 0, 800, 600)},
    {"mode 8 adds the value", [](CQuiWindowArrange& s) { s.SetHorzMode(8, 10); }, CGPRect(0, 0, 800, 600),
     300, 200, Record(245, 0, 310, 600)},
    {"mode 8 under a maximum",
     [](CQuiWindowArrange& s) {
         // The sum 310 is cut to the maximum of 200, and centring uses the cut width: (800 - 200)
         // / 2 = 300.
         s.SetHorzMode(8, 10);
         s.SetMaxSize(true, 200);
     },
     CGPRect(0, 0, 800, 600), 300, 200, Record(300, 0, 200, 600)},
    {"mode 2 cuts toward zero", [](CQuiWindowArrange& s) { s.SetHorzMode(2, 5000); },
     CGPRect(0, 0, 1001, 600), 300, 200, Record(250, 0, 500, 600)},
    {"mode 10 takes the reference", [](CQuiWindowArrange& s) { s.SetHorzMode(10, 0); },
     CGPRect(0, 0, 800, 600), 1000, 200, Record(0, 0, 800, 600)},
    {"mode 12 takes the preferred", [](CQuiWindowArrange& s) { s.SetHorzMode(12, 0); },
     CGPRect(0, 0, 800, 600), 1000, 200, Record(-100, 0, 1000, 600)},
    {"mode 4 of the preferred", [](CQuiWindowArrange& s) { s.SetVertMode(4, 5000); }, CGPRect(0, 0, 800, 600),
     300, 301, Record(0, 225, 800, 150)},
    {"alignment 7 never before the start",
     [](CQuiWindowArrange& s) {
         // Centring 900 in 800 would start at 10 - 50 = -40, which is what alignment 2 gives in
         // the next row. Alignment 7 holds the start at the reference's 10.
         s.SetHorzMode(1, 900);
         s.SetHorzAlign(7);
     },
     CGPRect(10, 20, 810, 620), 300, 200, Record(10, 20, 900, 600)},
    {"alignment 2 goes before the start", [](CQuiWindowArrange& s) { s.SetHorzMode(1, 900); },
     CGPRect(10, 20, 810, 620), 300, 200, Record(-40, 20, 900, 600)},
    {"alignment 3 at the end",
     [](CQuiWindowArrange& s) {
         // The end edges meet, so top is 600 - 100 = 500.
         s.SetVertMode(1, 100);
         s.SetVertAlign(3);
     },
     CGPRect(0, 0, 800, 600), 300, 200, Record(0, 500, 800, 100)},
    {"maximum wins over the minimum",
     [](CQuiWindowArrange& s) {
         // The filled width of 800 meets the minimum of 500, yet the maximum still cuts it to 400.
         // Alignment 1 then puts it at the reference's start, where centring would give 200.
         s.SetMinSize(true, 500);
         s.SetMaxSize(true, 400);
         s.SetHorzAlign(1);
     },
     CGPRect(0, 0, 800, 600), 300, 200, Record(0, 0, 400, 600)},
    {"mode 15 without a widget is the preferred", [](CQuiWindowArrange& s) { s.SetHorzMode(15, 12345); },
     CGPRect(0, 0, 800, 600), 300, 200, Record(250, 0, 300, 600)},
    {"fixed, fill bounded by value", [](CQuiWindowArrange& s) { s.SetHorzMode(11, 900); },
     CGPRect(0, 0, 800, 600), 300, 200, Record(0, 0, 800, 600)},
    {"fill at least the value", [](CQuiWindowArrange& s) { s.SetVertMode(13, 900); }, CGPRect(0, 0, 800, 600),
     300, 200, Record(0, -150, 800, 900)},
    {"compress", [](CQuiWindowArrange& s) { s.SetVertMode(5, 0); }, CGPRect(0, 0, 800, 600), 300, 200,
     Record(0, 200, 800, 200)},
    {"subscribe is the preferred", [](CQuiWindowArrange& s) { s.SetVertMode(14, 77); },
     CGPRect(0, 0, 800, 600), 300, 200, Record(0, 200, 800, 200)},
};

TEST(CQuiWindowArrangeTest, ComputeWindowRectFollowsEveryMode)
{
    for (const RectCase& c : kRectCases) {
        SCOPED_TRACE(c.name);
        CQuiWindowArrange setting;
        c.setUp(setting);
        tagQuiCreateParam record;
        // Set beforehand to show that computing the rectangle leaves the title as it was.
        record.title = "kept";
        setting.ComputeWindowRect(&c.reference, c.preferredWidth, c.preferredHeight, &record);
        EXPECT_EQ(record.width, c.expected.width);
        EXPECT_EQ(record.height, c.expected.height);
        EXPECT_EQ(record.left, c.expected.left);
        EXPECT_EQ(record.top, c.expected.top);
        EXPECT_STREQ(record.title, "kept");
    }
}

TEST(CQuiWindowArrangeTest, RelativeModeTakesTheWidgetLengthByFlag)
{
    // Flag 255 takes the smaller of the preferred and widget lengths, 1 the larger, and the other
    // flags here the widget's own. Against a widget 123 wide, a preferred 200 gives 123 under 255
    // but 200 under 1.
    struct Case
    {
        const char* name;
        uint8_t flag;
        int32_t preferred;
        int32_t expected;
    };
    const Case cases[] = {
        {"255 smaller, preferred below", 255, 100, 100},
        {"255 smaller, widget below", 255, 200, 123},
        {"1 larger, preferred below", 1, 100, 123},
        {"1 larger, widget below", 1, 200, 200},
        {"0 the widget", 0, 200, 123},
        {"other flag the widget", 7, 50, 123},
    };
    SizedControl sized(123, 45);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQuiWindowArrange setting;
        setting.SetRelativeTo(true, sized.control, c.flag);
        // The height follows the widget as well, so 45 is expected throughout although the
        // preferred height is 10.
        setting.SetRelativeTo(false, sized.control, 0);
        tagQuiCreateParam record;
        const CGPRect reference(0, 0, 800, 600);
        setting.ComputeWindowRect(&reference, c.preferred, 10, &record);
        EXPECT_EQ(record.width, c.expected);
        EXPECT_EQ(record.height, 45);
    }
}

TEST(CQuiArrangeSettingTest, RelativeWidgetIsHeldOnceAndReleased)
{
    SizedControl sized(123, 45);
    IGPWidgetImpl* widget = WidgetFromControl(sized.control);
    // The widget is already referenced before a setting sees it, so later counts are compared with
    // this one.
    const int start = CountOf(widget);
    {
        CQuiArrangeSetting setting;
        setting.SetHorzMode(15, 12345);
        EXPECT_FALSE(setting.GetAxis(true).widget) << "a number is never taken for a widget";
        EXPECT_EQ(setting.GetAxis(true).mode, 15);

        setting.SetRelativeTo(true, sized.control, 1);
        EXPECT_EQ(CountOf(widget), start + 1);
        // Setting the same widget again must leave the count one above the start, while the flag
        // changes to 255.
        setting.SetRelativeTo(true, sized.control, 255);
        EXPECT_EQ(CountOf(widget), start + 1) << "the old widget released first";

        CQuiArrangeSetting copy;
        copy.CopyFrom(setting);
        EXPECT_EQ(CountOf(widget), start + 2) << "the copy holds its own reference";
        EXPECT_EQ(copy.GetAxis(true).relativeFlag, 255);

        // Leaving mode 15 drops this setting's reference; the one that remains belongs to the
        // copy.
        setting.SetHorzMode(7, 0);
        EXPECT_EQ(CountOf(widget), start + 1);
        EXPECT_FALSE(setting.GetAxis(true).widget);

        // A null control still selects mode 15, just with no widget to measure.
        setting.SetRelativeTo(false, nullptr, 1);
        EXPECT_EQ(setting.GetAxis(false).mode, 15);
        EXPECT_FALSE(setting.GetAxis(false).widget);
    }
    EXPECT_EQ(CountOf(widget), start) << "the copy released its widget when destroyed";
}

TEST(CQuiWindowArrangeTest, SizeableAndMargins)
{
    CQuiWindowArrange setting;
    EXPECT_FALSE(setting.IsSizeable());
    setting.SetVertMode(10, 0);
    EXPECT_TRUE(setting.IsSizeable());
    // Mode 7 does not make an axis sizeable, so from here the answer depends on the horizontal
    // mode alone.
    setting.SetVertMode(7, 0);
    setting.SetHorzMode(12, 0);
    EXPECT_TRUE(setting.IsSizeable());
    setting.SetHorzMode(8, 0);
    EXPECT_TRUE(setting.IsSizeable());
    setting.SetHorzMode(9, 0);
    EXPECT_FALSE(setting.IsSizeable());

    // The first two margins move the origin back, 10 - 1 and 10 - 2. The last two are added to the
    // size, 100 + 3 and 50 + 4.
    setting.SetMargins(1, 2, 3, 4);
    tagQuiCreateParam record = Record(10, 10, 100, 50);
    setting.ApplyArrangeMargins(&record);
    EXPECT_EQ(record.left, 9);
    EXPECT_EQ(record.top, 8);
    EXPECT_EQ(record.width, 103);
    EXPECT_EQ(record.height, 54);
    int8_t margins[4] = {99, 99, 99, 99};
    setting.GetMargins(&margins[0], &margins[1], &margins[2], &margins[3]);
    EXPECT_EQ(margins[0], 1);
    EXPECT_EQ(margins[3], 4);
    // A null record or reference is tolerated, and left keeps the 9 that the margins gave it.
    setting.ApplyArrangeMargins(nullptr);
    setting.ComputeWindowRect(nullptr, 1, 1, &record);
    EXPECT_EQ(record.left, 9);
}

TEST(CQuiWindowArrangeTest, ExtremeValuesNeverOverflow)
{
    const int32_t values[] = {INT_MIN, -1, 0, 1, INT_MAX};
    const CGPRect references[] = {CGPRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX), CGPRect(0, 0, 800, 600),
                                  CGPRect(INT_MAX, INT_MAX, INT_MAX, INT_MAX)};
    // Runs modes from 0 to 16, one past the highest used above, against references whose span
    // exceeds int32_t or is empty. A wrapped sum or an unclamped negative length would show as a
    // negative width.
    for (int mode = 0; mode <= 16; ++mode) {
        for (int32_t value : values) {
            for (const CGPRect& reference : references) {
                for (uint8_t alignment : {1, 2, 3, 7}) {
                    CQuiWindowArrange setting;
                    setting.SetHorzMode(static_cast<uint8_t>(mode), value);
                    setting.SetVertMode(static_cast<uint8_t>(mode), value);
                    setting.SetHorzAlign(alignment);
                    setting.SetMinSize(false, INT_MIN);
                    // These are the limits of int8_t. The third margin adds 127 to the width,
                    // which would wrap if the width were already near INT_MAX.
                    setting.SetMargins(-128, 127, 127, -128);
                    tagQuiCreateParam record;
                    setting.ComputeWindowRect(&reference, value, INT_MAX, &record);
                    setting.ApplyArrangeMargins(&record);
                    EXPECT_GE(record.width, 0) << "mode " << mode;
                }
            }
        }
    }
}

} // namespace

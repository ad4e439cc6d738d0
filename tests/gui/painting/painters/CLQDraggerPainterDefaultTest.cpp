/*
 * Checks what the dragger painter draws for each "style" byte in the property bag, and which
 * sizing handle SizerHandleAt finds under a point. Further bag entries refine a style, such as
 * "is_splitter" for 4 and "is_widget" for 5. The fixture keeps one painter and one bag for a whole
 * test, so entries stay set from one draw to the next and the order of the Set calls matters.
 */
#include "gui/painting/painters/CLQDraggerPainterDefault.h"

#include <string>

#include "GP/PainterContext.h"
#include "common/graphics/CGPPoint.h"
#include "common/graphics/CGPRect.h"
#include "common/object/RefPtr.h"
#include "common/values/CLQBDPropBag.h"
#include "gui/painting/support/SpySurface.h"

#include <gtest/gtest.h>

namespace {

using Calls = SpySurface::Calls;

class CLQDraggerPainterDefaultTest : public testing::Test
{
protected:
    Calls Draw(const CGPRect& rect)
    {
        PainterContext context{0, nullptr, nullptr, nullptr, bag.Get()};
        // A new spy for each draw keeps the result free of earlier calls, while the painter and
        // the bag carry over.
        SpySurface spy;
        painter.Draw(&spy, &rect, &context);
        return spy.calls;
    }
    // The setters take an address, here that of a parameter that is gone before Draw reads the
    // entry, so these helpers rely on the bag keeping its own copy.
    void SetByte(const char* name, uint8_t value) { bag->SetByte(name, &value); }
    void SetBool(const char* name, bool value) { bag->SetBool(name, &value); }
    void SetInt(const char* name, int32_t value) { bag->SetInt(name, &value); }

    CLQDraggerPainterDefault painter;
    RefPtr<CLQBDPropBag> bag = RefPtr<CLQBDPropBag>::Adopt(new CLQBDPropBag(CaseFold::On));
};

TEST_F(CLQDraggerPainterDefaultTest, TheRubberBandIsAHalfTransparentFillWithAnOpaqueOutline)
{
    EXPECT_EQ(painter.GetKind(), 1017);
    EXPECT_STREQ(painter.GetTypeName(), "dragger");
    EXPECT_EQ(painter.GetColor(), 0xFF000080u);
    SetByte("style", 2);
    // The outline comes after EndAlpha, so the 128 of 255 applies to the fill alone. The fill has
    // a fixed colour; only the outline uses the painter's own.
    EXPECT_EQ(Draw(CGPRect(10, 10, 30, 20)), (Calls{
                                                 "BeginAlpha1 (10,10,30,20),128",
                                                 "FillRect 10,10,30,20,brush(1,0,FFFF0000,FFFFFFFF)",
                                                 "EndAlpha",
                                                 "DrawRect 10,10,30,20,pen(1,1,0,FF000080)",
                                             }));
}

TEST_F(CLQDraggerPainterDefaultTest, OutlinesBarsAndLinesByStyle)
{
    painter.SetColor(0xFF123456);
    const std::string dot = "pen(3,1,0,FF123456)";
    SetByte("style", 3);
    EXPECT_EQ(Draw(CGPRect(1, 2, 3, 4)), (Calls{"DrawRect 1,2,3,4,pen(2,3,0,FF123456)"}));
    SetByte("style", 5); // not a widget: as style 3
    EXPECT_EQ(Draw(CGPRect(1, 2, 3, 4)), (Calls{"DrawRect 1,2,3,4,pen(2,3,0,FF123456)"}));

    SetByte("style", 4);
    SetBool("is_splitter", true);
    SetByte("direction", 1);
    // The bar is narrowed across its length: with direction 1, 7 pixels go from each side of the
    // width of 20, leaving x 7 to 13. Direction 0 does the same to the height.
    EXPECT_EQ(Draw(CGPRect(0, 0, 20, 100)), (Calls{"FillRect 7,0,13,100,brush(1,0,FF123456,FFFFFFFF)",
                                                   "DrawRect 0,0,20,100,pen(2,1,0,FF123456)"}));
    SetByte("direction", 0);
    EXPECT_EQ(Draw(CGPRect(0, 0, 100, 20)), (Calls{"FillRect 0,7,100,13,brush(1,0,FF123456,FFFFFFFF)",
                                                   "DrawRect 0,0,100,20,pen(2,1,0,FF123456)"}));
    // Too narrow to shrink: the bar is the whole rectangle.
    EXPECT_EQ(Draw(CGPRect(0, 0, 100, 6)), (Calls{"FillRect 0,0,100,6,brush(1,0,FF123456,FFFFFFFF)",
                                                  "DrawRect 0,0,100,6,pen(2,1,0,FF123456)"}));
    SetBool("is_splitter", false);
    // Without the splitter flag, style 4 draws three nested outlines, each 2 pixels inside the one
    // before.
    EXPECT_EQ(Draw(CGPRect(0, 0, 20, 20)),
              (Calls{"DrawRect 0,0,20,20," + dot, "DrawRect 2,2,18,18," + dot, "DrawRect 4,4,16,16," + dot}));

    SetByte("style", 7);
    bag->SetRect("brect", CGPRect(5, 5, 9, 9));
    // The lines follow the last row, 20 - 1 = 19, and the last column, 30 - 1 = 29, because right
    // and bottom are exclusive. They start at the 5 taken from "brect".
    EXPECT_EQ(Draw(CGPRect(0, 0, 30, 20)),
              (Calls{"DrawLine 5,19,30,19," + dot, "DrawLine 29,5,29,20," + dot}));

    for (uint8_t style : {0, 1, 6, 255}) {
        SetByte("style", style);
        // The cast makes a failure print the style as a number; a uint8_t would be streamed as a
        // character.
        EXPECT_EQ(Draw(CGPRect(1, 2, 30, 40)), (Calls{"DrawLine 1,2,30,40," + dot})) << int(style);
    }
}

// see note [sizing frame]
TEST_F(CLQDraggerPainterDefaultTest, TheSizingFrameDrawsItsRingDotsAndHandles)
{
    SetByte("style", 5);
    SetBool("is_widget", true);
    SetInt("sizer_out", 5);
    for (const char* side : {"sizable_l", "sizable_t", "sizable_r", "sizable_b"})
        SetBool(side, true);
    const std::string dot = "pen(3,1,0,FF808080)";
    const std::string outline = "pen(1,1,0,FF780000)";
    // A depth of 5 grows (20,20,60,50) to the outer rectangle (15,15,65,55). The ring between the
    // two is filled as four strips: bottom, top, right and left.
    Calls expected = {
        "FillRegion {(20,50,60,55) (20,15,60,20) (60,15,65,55) (15,15,20,55)},brush(1,0,FFC0C0C0,FFFFFFFF)"};
    // Three dotted rectangles lie in the ring, 0, 2 and 4 pixels in from the outer edge. Their
    // right and bottom sides sit on the last pixel, so the first ends at 65 - 1 = 64 and 55 - 1 =
    // 54.
    for (const CGPRect& r : {CGPRect(15, 15, 64, 54), CGPRect(17, 17, 62, 52), CGPRect(19, 19, 60, 50)}) {
        const std::string l = std::to_string(r.left), t = std::to_string(r.top);
        const std::string rr = std::to_string(r.right), b = std::to_string(r.bottom);
        expected.push_back("DrawLine " + l + "," + t + "," + rr + "," + t + "," + dot);
        expected.push_back("DrawLine " + l + "," + b + "," + rr + "," + b + "," + dot);
        expected.push_back("DrawLine " + l + "," + t + "," + l + "," + b + "," + dot);
        expected.push_back("DrawLine " + rr + "," + t + "," + rr + "," + b + "," + dot);
    }
    // The 5 x 5 handles run clockwise from the top left. The middle ones are centred and rounded
    // down: (15 + 65 - 5) / 2 = 37 across and (15 + 55 - 5) / 2 = 32 down.
    const char* kHandles[] = {"15,15,20,20", "37,15,42,20", "60,15,65,20", "60,32,65,37",
                              "60,50,65,55", "37,50,42,55", "15,50,20,55", "15,32,20,37"};
    Calls handles;
    for (const char* h : kHandles) {
        handles.push_back(std::string("FillRect ") + h + ",brush(1,0,FF007800,FFFFFFFF)");
        handles.push_back(std::string("DrawRect ") + h + "," + outline);
    }
    Calls all = expected;
    all.insert(all.end(), handles.begin(), handles.end());
    EXPECT_EQ(Draw(CGPRect(20, 20, 60, 50)), all);

    // Not sizable to the right: the right, top-right and bottom-right handles are grey.
    SetBool("sizable_r", false);
    const Calls grey = Draw(CGPRect(20, 20, 60, 50));
    ASSERT_EQ(grey.size(), all.size());
    const size_t first = expected.size();
    for (size_t h = 0; h < 8; ++h) {
        // Indexes 2, 3 and 4 are the top-right, right and bottom-right handles. Each handle makes
        // two calls, fill then outline, so the fill of handle h is at first + 2 * h.
        const bool fixed = h == 2 || h == 3 || h == 4;
        const std::string fill = std::string("FillRect ") + kHandles[h] + ",brush(1,0," +
                                 (fixed ? "FFC8C8C8" : "FF007800") + ",FFFFFFFF)";
        EXPECT_EQ(grey[first + 2 * h], fill) << h;
    }
}

TEST_F(CLQDraggerPainterDefaultTest, HostileSizerDepthsDrawWithoutFault)
{
    SetByte("style", 5);
    SetBool("is_widget", true);
    // Negative, zero and very large depths have no exact drawing to compare; the test asks only
    // that Draw returns and has drawn something.
    for (int32_t e : {-3, 0, 10000, INT32_MIN}) {
        SetInt("sizer_out", e);
        const Calls calls = Draw(CGPRect(20, 20, 60, 50));
        EXPECT_FALSE(calls.empty()) << e;
    }
    // The width of this rectangle, INT32_MAX - INT32_MIN, does not fit an int32_t.
    SetInt("sizer_out", 3);
    EXPECT_FALSE(Draw(CGPRect(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX)).empty());
}

TEST_F(CLQDraggerPainterDefaultTest, WithoutABagItDrawsTheDiagonal)
{
    SpySurface spy;
    const CGPRect rect(1, 2, 3, 4);
    painter.Draw(&spy, &rect, nullptr);
    // With no bag there is no style to read, and the result matches style 0: a dotted line in the
    // painter's default colour.
    EXPECT_EQ(spy.calls, (Calls{"DrawLine 1,2,3,4,pen(3,1,0,FF000080)"}));
}

TEST(SizerHandleAtTest, FindsTheHandleUnderThePoint)
{
    const struct
    {
        CGPPoint point;
        SizerHandle expected;
    } kCases[] = {
        {CGPPoint(19, 19), SizerHandle::TopLeft},     {CGPPoint(40, 17), SizerHandle::Top},
        {CGPPoint(62, 17), SizerHandle::TopRight},    {CGPPoint(62, 35), SizerHandle::Right},
        {CGPPoint(62, 52), SizerHandle::BottomRight}, {CGPPoint(40, 52), SizerHandle::Bottom},
        {CGPPoint(17, 52), SizerHandle::BottomLeft},  {CGPPoint(17, 35), SizerHandle::Left},
        {CGPPoint(20, 20), SizerHandle::None},        {CGPPoint(40, 35), SizerHandle::None},
        {CGPPoint(15, 15), SizerHandle::TopLeft},     {CGPPoint(65, 55), SizerHandle::None},
    };
    // Handles include their left and top edges but not the right and bottom ones: (15,15) hits the
    // top left, while (65,55) misses. (20,20) is already inside the rectangle, beyond every
    // handle.
    const CGPRect rect(20, 20, 60, 50);
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
        EXPECT_EQ(SizerHandleAt(rect, c.point, 5), c.expected);
    }
}

// On a small rectangle the handles overlap: the first in test order wins.
TEST(SizerHandleAtTest, TheFirstHandleInTestOrderWins)
{
    // The outer rectangle is (15,15,29,29), so the top-left handle covers x 15 to 20 and the top
    // one starts at (15 + 29 - 5) / 2 = 19. A point at x = 19 is in both; one at 21 is only in the
    // second.
    EXPECT_EQ(SizerHandleAt(CGPRect(20, 20, 24, 24), CGPPoint(19, 17), 5), SizerHandle::TopLeft);
    EXPECT_EQ(SizerHandleAt(CGPRect(20, 20, 24, 24), CGPPoint(21, 17), 5), SizerHandle::Top);
}

TEST(SizerHandleAtTest, NoDepthHasNoHandles)
{
    // A depth of zero or less leaves no ring, so even points on the corners or just outside the
    // rectangle find nothing.
    for (int32_t e : {0, -1, -5, INT32_MIN}) {
        for (const CGPPoint& p : {CGPPoint(19, 19), CGPPoint(20, 20), CGPPoint(25, 25), CGPPoint(61, 51)})
            EXPECT_EQ(SizerHandleAt(CGPRect(20, 20, 60, 50), p, e), SizerHandle::None) << e;
    }
    // Growing this rectangle by INT32_MAX takes both edges out of the 32-bit range; the expected
    // answer there is None.
    EXPECT_EQ(
        SizerHandleAt(CGPRect(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX), CGPPoint(INT32_MAX, 0), INT32_MAX),
        SizerHandle::None);
}

} // namespace

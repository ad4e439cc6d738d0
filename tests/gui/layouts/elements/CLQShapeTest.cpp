/*
 * These tests run the shape widget over a recording limner, checking how the size mode of each
 * axis governs measuring and scaling. Modes 0 and 1 take the limner's extent as content size,
 * while higher modes measure 0. On drawing, the shape works out one scale per axis and has the
 * limner replay into a clipped surface, where each dot becomes one pixel. The limner reports
 * changes back to the shape as its observer, which turns them into requests to its parent.
 */
#include "gui/layouts/elements/CLQShape.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "gui/layouts/elements/ElementDoubles.h"
#include "gui/painting/support/SpySurface.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/support/TestWidgets.h"

namespace {

using Shape = CLQShape<RecordingLimner>;

class CLQShapeTest : public WidgetTest
{
protected:
    // Draws into the rectangle; answers the spy's calls.
    SpySurface::Calls Draw(const CGPRect& rect)
    {
        // A new spy for each draw keeps the returned calls to that draw alone; the limner's own
        // records pile up across draws.
        SpySurface spy;
        WidgetDrawContext context;
        EXPECT_TRUE(shape->OnDrawChildren(&spy, &rect, &context));
        return spy.calls;
    }
    static std::string Pixel(int x, int y)
    {
        // The last field is the colour 0 that the limner's replay passes for each dot.
        return "SetPixel " + std::to_string(x) + "," + std::to_string(y) + ",00000000";
    }

    RefPtr<Shape> shape = MakeRef<Shape>(1u);
    // A borrowed pointer, valid only as long as the shape or another reference keeps the limner
    // alive. It is read from the shape, so it must be declared after it.
    RecordingLimner* limner = shape->GetLimner();
};

TEST_F(CLQShapeTest, MeasuresTheExtentOnAxesBelowMode2)
{
    ASSERT_NE(limner, nullptr);
    limner->AddDot(30, 20);
    struct Case
    {
        const char* name;
        uint8_t horizontal;
        uint8_t vertical;
        int32_t expected[2];
        int extents;
    };
    // The last number is how often the limner may be asked for its extent: one call serves both
    // axes, and none is made when neither axis is below mode 2. So "1 and 2" asks once and keeps
    // only the width, 30.
    constexpr Case kCases[] = {
        {"both 0", 0, 0, {30, 20}, 1}, {"both 1", 1, 1, {30, 20}, 1}, {"1 and 2", 1, 2, {30, 0}, 1},
        {"3 and 0", 3, 0, {0, 20}, 1}, {"both 2", 2, 2, {0, 0}, 0},   {"both 3", 3, 3, {0, 0}, 0},
        {"4 and 9", 4, 9, {0, 0}, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        shape->SetSizeMode(true, c.horizontal);
        shape->SetSizeMode(false, c.vertical);
        EXPECT_EQ(shape->GetSizeMode(true), c.horizontal);
        EXPECT_EQ(shape->GetSizeMode(false), c.vertical);
        const int before = limner->extents;
        const int clearsBefore = limner->changeClears;
        int32_t size[2] = {-1, -1};
        EXPECT_TRUE(shape->GetContentSize(nullptr, &size[0], &size[1]));
        EXPECT_EQ(size[0], c.expected[0]);
        EXPECT_EQ(size[1], c.expected[1]);
        EXPECT_EQ(limner->extents - before, c.extents);
        // The limner's changes are reset together with each extent query, and left alone when none
        // is made.
        EXPECT_EQ(limner->changeClears - clearsBefore, c.extents);
    }
}

// Mode 2 lays the drawing out in percent of the seat's size: 50 lands in the middle.
TEST_F(CLQShapeTest, Mode2PutsADrawingAt50InTheMiddle)
{
    shape->SetSizeMode(true, 2);
    shape->SetSizeMode(false, 2);
    limner->AddDot(50, 50);
    // The seat is 100 by 60, so the scales are 1.0 and 0.6. The dot lands at 50 * 1.0 + 10 = 60
    // and 50 * 0.6 + 10 = 40.
    const SpySurface::Calls calls = Draw(CGPRect(10, 10, 110, 70));
    ASSERT_EQ(calls.size(), 3u);
    // Finding the name at position 0 is a prefix test, which leaves the call's arguments open.
    EXPECT_EQ(calls[0].rfind("BeginClipRegion", 0), 0u);
    EXPECT_EQ(calls[1], Pixel(60, 40));
    EXPECT_EQ(calls[2].rfind("EndClip", 0), 0u);
    ASSERT_EQ(limner->scales.size(), 1u);
    EXPECT_FLOAT_EQ(limner->scales[0].first, 1.0f);
    EXPECT_FLOAT_EQ(limner->scales[0].second, 0.6f);
    EXPECT_EQ(limner->changeClears, 1);
}

// Mode 1 draws unscaled at least at its measured size and shrinks below it.
TEST_F(CLQShapeTest, Mode1ShrinksBelowTheMeasuredSizeOnly)
{
    shape->SetSizeMode(true, 1);
    shape->SetSizeMode(false, 1);
    limner->AddDot(40, 20);
    int32_t size[2] = {0, 0};
    // Mode 1 compares the seat with the measured size, so measuring has to come first; with a
    // measured length of -1 the scale would stay 1.
    shape->MeasureSize(nullptr, &size[0], &size[1]);
    ASSERT_EQ(size[0], 40);
    ASSERT_EQ(size[1], 20);
    struct Case
    {
        const char* name;
        CGPRect rect;
        float scale[2];
        std::string pixel;
    };
    // Half the measured 40 by 20 gives 0.5, moving the dot to (20, 10). An empty seat gives scale
    // 0, so the dot falls on the seat's corner.
    const Case kCases[] = {
        {"measured size", CGPRect(0, 0, 40, 20), {1.0f, 1.0f}, Pixel(40, 20)},
        {"larger", CGPRect(0, 0, 80, 40), {1.0f, 1.0f}, Pixel(40, 20)},
        {"half", CGPRect(0, 0, 20, 10), {0.5f, 0.5f}, Pixel(20, 10)},
        {"empty", CGPRect(5, 5, 5, 5), {0.0f, 0.0f}, Pixel(5, 5)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The limner outlives each case, so its list is emptied to make entry 0 this draw's scale.
        limner->scales.clear();
        const SpySurface::Calls calls = Draw(c.rect);
        ASSERT_EQ(limner->scales.size(), 1u);
        EXPECT_FLOAT_EQ(limner->scales[0].first, c.scale[0]);
        EXPECT_FLOAT_EQ(limner->scales[0].second, c.scale[1]);
        ASSERT_GE(calls.size(), 2u);
        EXPECT_EQ(calls[1], c.pixel);
    }
}

TEST_F(CLQShapeTest, TheScaleOfEachMode)
{
    struct Case
    {
        const char* name;
        uint8_t mode;
        int32_t length;
        int32_t measured;
        float expected;
    };
    // Mode 1 gives 50 / 100 = 0.5 but never exceeds 1, and a measured 0 yields 1 instead of
    // dividing by zero. Mode 2 divides the length by 100 whatever was measured, so 200 gives 2.
    // Modes above 3 fall back to 1.
    constexpr Case kCases[] = {
        {"mode 0", 0, 50, 100, 1.0f},         {"mode 1 below", 1, 50, 100, 0.5f},
        {"mode 1 above", 1, 150, 100, 1.0f},  {"mode 1 unmeasured", 1, 50, -1, 1.0f},
        {"mode 1 measured 0", 1, 0, 0, 1.0f}, {"mode 2", 2, 200, 0, 2.0f},
        {"mode 2 length 0", 2, 0, 0, 0.0f},   {"mode 3", 3, 1024, 0, 0.5f},
        {"mode 4", 4, 77, 3, 1.0f},           {"mode 255", 255, 77, 3, 1.0f},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(Shape::Scale(c.mode, c.length, c.measured), c.expected);
    }
}

// The shape watches its limner: a drawing changed after the shape is shown asks for
// arrangement and a redraw, each change once. The limner is emptied when the shape goes,
// and tells it nothing more.
TEST_F(CLQShapeTest, AChangedDrawingIsMeasuredAndRedrawnAndTheEndEmptiesTheLimner)
{
    RefPtr<TestTop> top = MakeRef<TestTop>();
    top->Adopt(shape.Get());
    ASSERT_EQ(limner->observers.size(), 1u);
    const auto requestsAfter = [&](auto change) {
        // Requests from adopting the shape or from an earlier change are dropped, so the codes
        // belong to this change alone, in the order they arrived.
        top->m_reached.clear();
        change();
        std::vector<uint8_t> codes;
        for (const auto& reached : top->m_reached)
            codes.push_back(reached.code);
        return codes;
    };
    EXPECT_EQ(requestsAfter([&] { limner->AddDot(1, 1); }),
              (std::vector<uint8_t>{kRequestArrange, kRequestRedraw}));
    EXPECT_EQ(requestsAfter([&] { limner->Clear(); }),
              (std::vector<uint8_t>{kRequestArrange, kRequestRedraw}));
    // Gives the limner something to lose, so that the empty list checked below proves the
    // clearing.
    limner->AddDot(1, 1);
    top->Drop(shape.Get());

    // This extra reference keeps the limner readable after the shape has released its own.
    RefPtr<RecordingLimner> kept(limner);
    const int clears = kept->clears;
    shape = nullptr;
    EXPECT_EQ(kept->clears, clears + 1);
    EXPECT_TRUE(kept->dots.empty());
    EXPECT_TRUE(kept->observers.empty()) << "the shape left before the limner was emptied";
    SpySurface spy;
    WidgetDrawContext context;
    context.childrenMode = 2;
    RefPtr<Shape> skipped = MakeRef<Shape>(1u);
    const CGPRect rect(0, 0, 5, 5);
    EXPECT_FALSE(skipped->OnDrawChildren(&spy, &rect, &context));
    // Not even a clip is opened when the draw is skipped.
    EXPECT_TRUE(spy.calls.empty());
}

} // namespace

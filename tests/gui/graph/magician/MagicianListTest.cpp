/*
 * Checks a list of drawing effects on its own, without a widget around it: how it changes a
 * measured size, what it opens and closes on a surface, and how margins move rectangles and
 * points. One helper feeds a size through measuring; the other draws into a rectangle of that
 * measured size and returns the spy's record. Begin and end share a callback stack, which has to
 * be empty again after the end.
 */
#include "gui/graph/magician/MagicianList.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>

#include "common/containers/CCallbackStack.h"
#include "gui/painting/support/SpySurface.h"
#include "gui/widgets/core/IGPWidgetImpl.h"

namespace magician_list_test {

struct Size
{
    int32_t width;
    int32_t height;
    bool operator==(const Size& other) const { return width == other.width && height == other.height; }
};

// GoogleTest prints a failed comparison through this operator; without it the message would show
// the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const Size& size)
{
    return out << size.width << " x " << size.height;
}

Size MeasureList(MagicianList& list, Size content)
{
    list.Measure(&content.width, &content.height);
    return content;
}

// Measures the content, then draws into the measured rectangle at (0, 0): the spy's record
// of the Begin calls, a "child" line with the rectangle left for the child, then the End calls.
SpySurface::Calls DrawList(MagicianList& list, Size content)
{
    const Size measured = MeasureList(list, content);
    SpySurface spy;
    spy.offersTransformer = true;
    CCallbackStack stack(nullptr);
    CGPRect rect(0, 0, measured.width, measured.height);
    CGPRect second(rect);
    // BeginDraw rewrites rect to what is left for the child, so the child line has to be built
    // after it. The stack carries to EndDraw what is still to be closed.
    list.BeginDraw(&spy, &rect, &second, &stack);
    spy.calls.push_back("child (" + std::to_string(rect.left) + "," + std::to_string(rect.top) + "," +
                        std::to_string(rect.right) + "," + std::to_string(rect.bottom) + ")");
    list.EndDraw(&spy, &stack);
    // EXPECT and not ASSERT, because the ASSERT macros return without a value and do not compile
    // in a function that has a result.
    EXPECT_EQ(stack.Peek(nullptr), nullptr) << "the stack is emptied";
    return spy.calls;
}

TEST(MagicianListTest, RotationByNinetyDegreesTurnsTheSizeAndCentresTheChild)
{
    MagicianList list;
    list.AddRotate(90.0f);
    // The turned size 40 x 100 has its centre at (20,50). A child of 100 x 40 around it gets
    // (-30,30,70,70), reaching past the measured rectangle on the left and right.
    EXPECT_EQ(MeasureList(list, {100, 40}), (Size{40, 100}));
    EXPECT_EQ(DrawList(list, {100, 40}),
              (SpySurface::Calls{"Transformer.BeginRotate (-30,30,70,70),90", "child (-30,30,70,70)",
                                 "Transformer.EndRotate"}));
}

TEST(MagicianListTest, EffectsThatChangeNothingOpenNothing)
{
    struct Case
    {
        const char* name;
        void (*add)(MagicianList&);
    };
    const Case kCases[] = {
        {"rotation 0", [](MagicianList& l) { l.AddRotate(0.0f); }},
        {"zoom factor 0", [](MagicianList& l) { l.AddZoom(0.0f, 2.0f); }},
        {"shear 0, 0", [](MagicianList& l) { l.AddShear(0.0f, 0.0f); }},
        {"an offset", [](MagicianList& l) { l.AddOffset(3, 4); }},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        MagicianList list;
        c.add(list);
        const SpySurface::Calls calls = DrawList(list, {10, 10});
        ASSERT_EQ(calls.size(), 1u);
        // rfind from position 0 can match at the start only, so this is a prefix test; the
        // rectangle after the word is not compared.
        EXPECT_EQ(calls.front().rfind("child", 0), 0u) << calls.front();
    }
}

TEST(MagicianListTest, MarginsGrowTheSizeAndInsetTheChild)
{
    MagicianList list;
    list.AddMargins(5, 6, 7, 8);
    EXPECT_EQ(MeasureList(list, {100, 40}), (Size{112, 54}));
    EXPECT_EQ(DrawList(list, {100, 40}), (SpySurface::Calls{"child (5,6,105,46)"}));

    CGPRect rect(0, 0, 112, 54);
    // Each call insets one axis of the same rectangle: first the right edge to 112 - 7 = 105, then
    // the bottom to 54 - 8 = 46. After both, it must equal the result of InsetAll.
    list.InsetForArrange(true, &rect);
    EXPECT_EQ(rect, CGPRect(5, 0, 105, 54));
    list.InsetForArrange(false, &rect);
    EXPECT_EQ(rect, CGPRect(5, 6, 105, 46));
    CGPRect all(0, 0, 112, 54);
    list.InsetAll(&all);
    EXPECT_EQ(all, rect);
    CGPPoint point(1, 1);
    list.OffsetPoint(&point);
    EXPECT_EQ(point, CGPPoint(6, 7));
}

// A list with a margins command that grows the rectangle counts once among the insets that
// reach outside their seat, until it ends.
TEST(MagicianListTest, MarginsReachingOutAreCountedUntilTheListEnds)
{
    // The answer comes from a static call, not from this list, so the test needs it false on
    // entry; a list still alive elsewhere could spoil the checks.
    ASSERT_FALSE(IGPWidgetImpl::InsetsMayReachOut());
    {
        MagicianList list;
        list.AddMargins(1, 2, 3, 4);
        EXPECT_FALSE(IGPWidgetImpl::InsetsMayReachOut());
        // Two commands reach out, one at the top and one at the left. Counted separately but taken
        // back once, they would leave the last check true.
        list.AddMargins(0, -1, 0, 0);
        list.AddMargins(-1, 0, 0, 0);
        EXPECT_TRUE(IGPWidgetImpl::InsetsMayReachOut());
    }
    EXPECT_FALSE(IGPWidgetImpl::InsetsMayReachOut());
}

TEST(MagicianListTest, EffectsEndInTheReverseOrder)
{
    MagicianList list;
    list.AddRotate(30.0f);
    list.AddAlpha(128);
    list.AddGray(50);
    list.AddZoom(2.0f, 2.0f);
    const SpySurface::Calls calls = DrawList(list, {10, 10});
    // Four Begin calls fill 0 to 3 and the child line is 4, so the End calls start at 5. The
    // assertion stops the test before an index could run past the record.
    ASSERT_GE(calls.size(), 9u);
    EXPECT_EQ(calls[5], "Transformer.EndZoom");
    EXPECT_EQ(calls[6], "EndGray");
    EXPECT_EQ(calls[7], "EndAlpha");
    EXPECT_EQ(calls[8], "Transformer.EndRotate");
}

TEST(MagicianListTest, MeasuringTruncatesAndSaturates)
{
    struct Case
    {
        const char* name;
        void (*add)(MagicianList&);
        Size expected;
    };
    // Sizes start from 100 x 40. The tangent of 45 degrees is 1, so the shear adds the whole
    // height to the width: 100 + 40 = 140. A zoom of 1e10 takes both sides out of the int range,
    // and each sticks at the end of its sign. The affine width agrees with 100 * 1 + 40 * 0.5 =
    // 120, and its 3 and 4 leave the size alone.
    const Case kCases[] = {
        {"zoom 1.5 x 0.5", [](MagicianList& l) { l.AddZoom(1.5f, 0.5f); }, {150, 20}},
        {"shear of 45 degrees", [](MagicianList& l) { l.AddShear(45.0f, 0.0f); }, {140, 40}},
        {"zoom 1e10", [](MagicianList& l) { l.AddZoom(1e10f, -1e10f); }, {INT_MAX, INT_MIN}},
        {"zoom NaN",
         [](MagicianList& l) { l.AddZoom(std::numeric_limits<float>::quiet_NaN(), 1.0f); },
         {0, 40}},
        {"affine", [](MagicianList& l) { l.AddAffine(1.0f, 1.0f, 0.5f, 0.0f, 3, 4); }, {120, 40}},
        {"flip, grey, alpha, histogram and offset keep the size",
         [](MagicianList& l) {
             l.AddFlip(1);
             l.AddGray(1);
             l.AddAlpha(1);
             l.AddHistogram(1, 1);
             l.AddOffset(9, 9);
         },
         {100, 40}},
        {"margins at the ends",
         [](MagicianList& l) { l.AddMargins(INT_MAX, INT_MAX, INT_MAX, INT_MAX); },
         {INT_MAX, INT_MAX}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        MagicianList list;
        c.add(list);
        EXPECT_EQ(MeasureList(list, {100, 40}), c.expected);
        DrawList(list, {100, 40});
    }

    // The tangent of the single-precision right angle is large but finite: a huge size, and
    // beyond the int range the size sticks at its end.
    MagicianList shear;
    // The tangent is about 2.3e7 in magnitude, so 40 times it already gives some 9e8, well above
    // the bound.
    shear.AddShear(90.0f, 90.0f);
    const Size sheared = MeasureList(shear, {100, 40});
    EXPECT_GT(sheared.width, 100000000);
    EXPECT_GT(sheared.height, 100000000);
    MagicianList steep;
    steep.AddShear(90.0f, 90.0f);
    EXPECT_EQ(MeasureList(steep, {INT_MAX, INT_MAX}), (Size{INT_MAX, INT_MAX}));
}

TEST(MagicianListTest, NullArgumentsDoNothing)
{
    MagicianList list;
    list.AddRotate(45.0f);
    list.AddMargins(1, 2, 3, 4);
    list.Measure(nullptr, nullptr);
    list.InsetForArrange(true, nullptr);
    list.InsetAll(nullptr);
    list.OffsetPoint(nullptr);
    SpySurface spy; // offers no transformer
    CCallbackStack stack(nullptr);
    CGPRect rect(0, 0, 10, 10);
    // The first three calls each lack one thing: the surface, the rectangle or the stack. The
    // fourth lacks only the second rectangle, and there the missing transformer is what keeps the
    // rotation from opening.
    list.BeginDraw(nullptr, &rect, nullptr, &stack);
    list.BeginDraw(&spy, nullptr, nullptr, &stack);
    list.BeginDraw(&spy, &rect, nullptr, nullptr);
    list.BeginDraw(&spy, &rect, nullptr, &stack);
    EXPECT_EQ(stack.Peek(nullptr), nullptr) << "without a transformer nothing is opened";
    list.EndDraw(nullptr, &stack);
    list.EndDraw(&spy, nullptr);
    EXPECT_TRUE(spy.calls.empty());
}

} // namespace magician_list_test

/*
 * Checks a limner, which records drawing commands, replays them on a surface at an origin and
 * scale, and measures how far they reach. A limner can include others, even itself, so replaying
 * and measuring count visits on each limner to stay finite, and ResetVisits has to end a pass
 * before the next one starts afresh. Including also makes the outer limner an observer of the
 * inner one, which is how changes travel outwards. Most tests record commands and then compare the
 * result of the Measure or Replay helper with exact numbers or call strings.
 */
#include "gui/graph/limner/IGPShapeLimnerImpl.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "common/object/RefPtr.h"
#include "gui/painting/support/FakeImages.h"
#include "gui/painting/support/SpySurface.h"

namespace shape_limner_test {

// The RefPtr takes over the first reference. A limner that includes itself, directly or through a
// ring, is also held by that inclusion, so those tests call Clear before they end.
RefPtr<IGPShapeLimnerImpl> MakeLimner()
{
    return RefPtr<IGPShapeLimnerImpl>::Adopt(new IGPShapeLimnerImpl);
}

struct Extent
{
    int32_t width = 0;
    int32_t height = 0;
    bool operator==(const Extent& other) const { return width == other.width && height == other.height; }
};

// gtest finds this operator through the namespace of Extent, so it has to stay beside the type;
// without it a failed comparison would print raw bytes.
std::ostream& operator<<(std::ostream& out, const Extent& extent)
{
    return out << extent.width << " x " << extent.height;
}

// Runs one whole measuring pass. The extent starts at 0 x 0, which is also what comes back if
// GetExtent writes nothing, and the visits are reset so that the next pass on the same limner is
// not cut short.
Extent Measure(IGPShapeLimnerImpl* limner)
{
    Extent extent;
    limner->GetExtent(&extent.width, &extent.height);
    limner->ResetVisits();
    return extent;
}

// Runs one whole replay on a spy of its own, so the returned calls belong to this pass alone. The
// spy offers the handier interface because the figures are skipped on a surface without it. Tests
// that need the visit counters afterwards call the limner's own Replay, since this helper resets
// them.
SpySurface::Calls Replay(IGPShapeLimnerImpl* limner, const CGPRect& origin, float scaleX = 1.0f,
                         float scaleY = 1.0f)
{
    SpySurface spy;
    spy.offersHandier = true;
    limner->Replay(&spy, &origin, scaleX, scaleY);
    limner->ResetVisits();
    return spy.calls;
}

TEST(IGPShapeLimnerImplTest, ExtentHoldsTheOriginAndAddsTheMargins)
{
    struct Case
    {
        const char* name;
        void (*record)(IGPShapeLimnerImpl*);
        Extent expected;
    };
    // The measured box contains the origin: LineTo(-10, 5) spans -10 to 0 across, hence 10 wide,
    // and the rectangle from (30, 20) back to (5, 8) still measures 30 x 20. Margins are added to
    // the result and may shrink it: 20 - 5 gives 15 and 10 - 1 gives 9.
    const Case kCases[] = {
        {"empty with margins (2, 3)", [](IGPShapeLimnerImpl* l) { l->SetMargins(2, 3); }, {2, 3}},
        {"a single LineTo (-10, 5)", [](IGPShapeLimnerImpl* l) { l->LineTo(-10, 5); }, {10, 5}},
        {"a dot adds its radius", [](IGPShapeLimnerImpl* l) { l->Dot(10, 10, 4, 0); }, {14, 14}},
        {"a rectangle as given", [](IGPShapeLimnerImpl* l) { l->FillRect(30, 20, 5, 8, 0); }, {30, 20}},
        {"negative margins",
         [](IGPShapeLimnerImpl* l) {
             l->SetMargins(-5, -1);
             l->MoveTo(20, 10);
         },
         {15, 9}},
        {"inert commands measure nothing",
         [](IGPShapeLimnerImpl* l) {
             l->AddInert19(500);
             l->AddInert21(900, 900);
         },
         {0, 0}},
        {"a null image adds its place only",
         [](IGPShapeLimnerImpl* l) { l->DrawImage(7, 9, nullptr); },
         {7, 9}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        RefPtr<IGPShapeLimnerImpl> limner = MakeLimner();
        c.record(limner.Get());
        EXPECT_EQ(Measure(limner.Get()), c.expected);
    }
    RefPtr<IGPShapeLimnerImpl> empty = MakeLimner();
    EXPECT_TRUE(Replay(empty.Get(), CGPRect(0, 0, 50, 50)).empty());
}

// The ellipse box is the centre plus and minus the radius: x 100 + 30 with radius 2 gives 128 to
// 132, and y 200 + 10 gives 208 to 212. The origin's left and top move the drawing; its size does
// not stretch it.
TEST(IGPShapeLimnerImplTest, DotsBelowRadiusTwoAreOnePixel)
{
    RefPtr<IGPShapeLimnerImpl> limner = MakeLimner();
    limner->Dot(10, 10, 0, 0xFF112233);
    limner->Dot(20, 10, 1, 0xFF112233);
    limner->Dot(30, 10, 2, 0xFF112233);
    EXPECT_EQ(Replay(limner.Get(), CGPRect(100, 200, 300, 400)),
              (SpySurface::Calls{"SetPixel 110,210,FF112233", "SetPixel 120,210,FF112233",
                                 "FillEllipse 128,208,132,212,brush(1,0,FF112233,FFFFFFFF)"}));
}

TEST(IGPShapeLimnerImplTest, EachCommandReplaysAsItsSurfaceCall)
{
    RefPtr<IGPShapeLimnerImpl> limner = MakeLimner();
    CGPPen pen;
    pen.Set(2, 3, 0xFF00FF00, 0);
    const CGPRect box(1, 2, 11, 12);
    limner->SelectPen(&pen);
    limner->Line(1, 2, 3, 4);
    limner->DrawRect(1, 2, 11, 12, &pen);
    limner->DrawRoundRect(&box, 4, 5, &pen);
    limner->DrawEllipse(1, 2, 11, 12, &pen);
    limner->FillRoundRect(&box, 4, 5, 0xFF000001);
    limner->FillEllipse(1, 2, 11, 12, 0xFF000002);
    // The direction flag comes out reversed in the brush's second number: flag 1 gives 0 here, and
    // flag 0 gives 1 for the ellipse below.
    limner->FillGradientRect(1, 2, 11, 12, 0xFF000003, 0xFF000004, 1);
    limner->FillGradientEllipse(1, 2, 11, 12, 0xFF000005, 0xFF000006, 0);
    limner->AddInert17();
    limner->AddInert18();
    limner->AddInert20(7);
    limner->RevertPen();
    const SpySurface::Calls calls = Replay(limner.Get(), CGPRect(0, 0, 100, 100));
    EXPECT_EQ(calls, (SpySurface::Calls{
                         "SelectPen pen(2,3,0,FF00FF00)",
                         "MoveTo 1,2",
                         "LineTo 3,4",
                         "DrawRect 1,2,11,12,pen(2,3,0,FF00FF00)",
                         "DrawRoundRect 1,2,11,12,4,5,pen(2,3,0,FF00FF00)",
                         "DrawEllipse 1,2,11,12,pen(2,3,0,FF00FF00)",
                         "FillRoundRect 1,2,11,12,4,5,brush(1,0,FF000001,FFFFFFFF)",
                         "FillEllipse 1,2,11,12,brush(1,0,FF000002,FFFFFFFF)",
                         "FillRect 1,2,11,12,brush(2,0,FF000003,FF000004)", // flag 1: left to right
                         "FillEllipse 1,2,11,12,brush(2,1,FF000005,FF000006)",
                         "RevertPen",
                     }));
    // Thirteen recording calls make fourteen commands because Line is stored as a MoveTo and a
    // LineTo. The three inert entries count as commands but reach no surface, which leaves the
    // eleven calls above.
    EXPECT_EQ(limner->GetCommandCount(), 14);
}

TEST(IGPShapeLimnerImplTest, SelfInclusionDrawsEightTimesThenResetLeavesEveryCounterAtZero)
{
    RefPtr<IGPShapeLimnerImpl> limner = MakeLimner();
    limner->Dot(0, 0, 0, 0xFF000000);
    limner->IncludeLimner(10, 0, limner.Get());
    EXPECT_TRUE(limner->GetObservers().empty()) << "a limner is no observer of itself";
    // Replay is called directly here because the counter must be read before it is reset.
    SpySurface spy;
    const CGPRect origin(5, 5, 100, 100);
    limner->Replay(&spy, &origin, 1.0f, 1.0f);
    // Eight is the visit limit of a new limner. Each copy is placed relative to the one that
    // includes it, so the offsets add up: x runs 5, 15, 25 and so on to 75.
    SpySurface::Calls expected;
    for (int copy = 0; copy < 8; ++copy)
        expected.push_back("SetPixel " + std::to_string(5 + 10 * copy) + ",5,FF000000");
    EXPECT_EQ(spy.calls, expected);
    EXPECT_GT(limner->GetVisits(), 0);
    limner->ResetVisits();
    EXPECT_EQ(limner->GetVisits(), 0);
    limner->Clear(); // lets go of the reference it holds to itself
}

TEST(IGPShapeLimnerImplTest, DepthZeroDrawsNothingAndMeasuresOnce)
{
    RefPtr<IGPShapeLimnerImpl> limner = MakeLimner();
    limner->LineTo(5, 5);
    limner->IncludeLimner(10, 0, limner.Get());
    // With a limit of 0 a replay stops at the outermost limner, while measuring still goes through
    // its commands once. The line gives 5 x 5 and the inclusion's place at x 10 widens that to 10;
    // reading the nested extent would have given at least 15.
    limner->SetMaxDepth(0);
    EXPECT_TRUE(Replay(limner.Get(), CGPRect(0, 0, 10, 10)).empty());
    EXPECT_EQ(Measure(limner.Get()), (Extent{10, 5}))
        << "the inclusion adds its place; its own extent is not read";
    // -7 cannot be a measured size here, so it would show if the first call wrote nothing. The
    // visits are deliberately not reset between the two calls.
    Extent unwritten{-7, -7};
    limner->GetExtent(&unwritten.width, &unwritten.height);
    limner->GetExtent(&unwritten.width, &unwritten.height);
    EXPECT_EQ(unwritten, (Extent{10, 5})) << "the second call in one pass writes nothing";
    limner->ResetVisits();
    limner->Clear();

    struct Case
    {
        int32_t depth;
        int8_t stored;
    };
    // The stored limit is what the low byte holds as a signed number, with negatives raised to 0:
    // 128 becomes -128 and so 0, and 0x105 keeps only 5.
    for (const Case& c : {Case{-1, 0}, Case{127, 127}, Case{128, 0}, Case{0x105, 5}}) {
        limner->SetMaxDepth(c.depth);
        EXPECT_EQ(limner->GetMaxVisits(), c.stored) << c.depth;
    }
}

TEST(IGPShapeLimnerImplTest, IncludingTwiceRegistersOnceAndForeignObjectsAreRefused)
{
    RefPtr<IGPShapeLimnerImpl> outer = MakeLimner();
    RefPtr<IGPShapeLimnerImpl> inner = MakeLimner();
    // Both inclusions are recorded and would both be drawn, but the inner limner lists the outer
    // once, so one change does not send two notices.
    outer->IncludeLimner(0, 0, inner.Get());
    outer->IncludeLimner(5, 5, inner.Get());
    EXPECT_EQ(outer->GetCommandCount(), 2);
    ASSERT_EQ(inner->GetObservers().size(), 1u);
    EXPECT_EQ(inner->GetObservers().front(), static_cast<IGPShapeLimnerObserver*>(outer.Get()));

    // A null limner adds no command, so the count stays at 2.
    outer->IncludeLimner(0, 0, nullptr);
    EXPECT_EQ(outer->GetCommandCount(), 2);
    EXPECT_EQ(ShapeLimnerImplOf(nullptr), nullptr);

    outer->Clear();
    EXPECT_EQ(outer->GetCommandCount(), 0);
    EXPECT_TRUE(inner->GetObservers().empty()) << "clearing leaves the observer list";
}

// Counts the notices an observer of a limner gets, as the shape widget does.
class CountingObserver final : public IGPShapeLimnerObserver
{
public:
    // Keeps every notice in order, repeats included, so a change that is heard twice shows up as
    // two entries.
    void OnLimnerChanged(IGPShapeLimner* limner) override { told.push_back(limner); }
    std::vector<IGPShapeLimner*> told;
};

// An observer of the outer limner, which includes the inner one in a ring back to itself,
// hears each change once: the outer's own and the inner's, named by the changed limner.
// Pens and inert entries are no changes.
TEST(IGPShapeLimnerImplTest, ObserversHearEachChangeOfTheLimnerAndOfThoseItIncludesOnce)
{
    RefPtr<IGPShapeLimnerImpl> outer = MakeLimner();
    RefPtr<IGPShapeLimnerImpl> inner = MakeLimner();
    outer->IncludeLimner(0, 0, inner.Get());
    inner->IncludeLimner(0, 0, outer.Get());
    CountingObserver observer;
    outer->AddObserver(&observer);
    // Adding the same observer again must not double its notices; every case below expects one at
    // most.
    outer->AddObserver(&observer);
    CGPPen pen;
    struct Case
    {
        const char* name;
        std::function<void()> change;
        std::vector<IGPShapeLimner*> told;
    };
    // The order of the cases matters. Clearing the inner limner ends its hold on the outer, but
    // the outer still includes it and so passes the notice on. Clearing the outer comes last
    // because it ends that link too, after which neither limner keeps the other alive.
    const Case cases[] = {
        {"a dot of its own", [&] { outer->Dot(1, 1, 1, 0); }, {outer.Get()}},
        {"a rectangle of the included limner", [&] { inner->FillRect(0, 0, 5, 5, 0); }, {inner.Get()}},
        {"a pen", [&] { outer->SelectPen(&pen); }, {}},
        {"an inert entry", [&] { inner->AddInert17(); }, {}},
        {"clearing the included limner", [&] { inner->Clear(); }, {inner.Get()}},
        {"clearing its own", [&] { outer->Clear(); }, {outer.Get()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        observer.told.clear();
        c.change();
        EXPECT_EQ(observer.told, c.told);
    }
    // One removal is enough although the observer was added twice. The observer is declared after
    // the limners and so is destroyed before them, which is why it must not stay on the outer's
    // list.
    outer->RemoveObserver(&observer);
    observer.told.clear();
    outer->Dot(2, 2, 1, 0);
    EXPECT_TRUE(observer.told.empty()) << "a removed observer hears nothing";
}

TEST(IGPShapeLimnerImplTest, ReplayScalesPositionsButNotPictureSizes)
{
    RefPtr<IGPShapeLimnerImpl> limner = MakeLimner();
    RefPtr<IGPShapeLimnerImpl> part = MakeLimner();
    part->Dot(3, 3, 0, 0xFF0000FF);
    auto* image = new FakeBitmap("bitmap");
    image->width = 40;
    image->height = 30;
    limner->FillRect(1, 3, 7, 9, 0xFF00FF00);
    limner->DrawImage(5, 5, image);
    limner->IncludeLimner(11, 11, part.Get());
    image->Release(); // the limner holds its own reference
    // Each step is scaled and cut to a whole number before it is added. The rectangle's top is 100
    // + trunc(3 * 0.5) = 101. The dot's y is 100 + trunc(11 * 0.5) + trunc(3 * 0.5) = 100 + 5 + 1
    // = 106, whereas scaling the sum of 14 at once would give 107. The bitmap call carries only a
    // position, so the scale does not reach its size.
    EXPECT_EQ(Replay(limner.Get(), CGPRect(100, 100, 200, 200), 2.0f, 0.5f),
              (SpySurface::Calls{"FillRect 102,101,114,104,brush(1,0,FF00FF00,FFFFFFFF)",
                                 "DrawBitmap1 " + SpySurface::Ptr(image) + ",110,102,0",
                                 "SetPixel 128,106,FF0000FF"}));
    // The picture stands at (5, 5) and is 40 by 30, which gives 45 and 35. Measuring takes no
    // scale.
    EXPECT_EQ(Measure(limner.Get()), (Extent{45, 35})) << "the image's own size widens the extent";
}

// At scale 1 the mapping is still trunc(float(x) * 1) + origin, every step saturating:
// past 2^24 single precision rounds the coordinate, and near the ends of the int range the
// sum sticks. Each case is a limner of its own, drawn at its own origin.
TEST(IGPShapeLimnerImplTest, UnitScaleKeepsSinglePrecisionRoundingAndSaturation)
{
    struct Case
    {
        const char* name;
        void (*record)(IGPShapeLimnerImpl*);
        int32_t originLeft;
        SpySurface::Calls expected;
    };
    // A float holds 24 significant bits, so whole numbers above 2^24 can round. The dot's right
    // edge, 16777215 + 2 = 16777217, becomes 16777216 while its left edge stays exact. The origin
    // is added as an integer: in single precision 2^30 + 10 would lose the 10. INT_MAX turns into
    // 2^31 as a float, sticks at 2147483647, and only then takes the origin of -10.
    const Case kCases[] = {
        {"2^24 is exact", [](IGPShapeLimnerImpl* l) { l->MoveTo(16777216, 0); }, 0, {"MoveTo 16777216,0"}},
        {"2^24 + 1 rounds to even",
         [](IGPShapeLimnerImpl* l) { l->MoveTo(16777217, 0); },
         0,
         {"MoveTo 16777216,0"}},
        {"a small coordinate beside a rounded one",
         [](IGPShapeLimnerImpl* l) {
             // 3 + 5 gives 8 exactly, while -16777217 first rounds to -16777216 and then gives
             // -16777211. Rounding one coordinate must not disturb the other.
             l->MoveTo(3, 0);
             l->LineTo(-16777217, 7);
         },
         5,
         {"MoveTo 8,0", "LineTo -16777211,7"}},
        {"a dot whose square passes 2^24",
         [](IGPShapeLimnerImpl* l) { l->Dot(16777215, 0, 2, 0xFF000001); },
         0,
         {"FillEllipse 16777213,-2,16777216,2,brush(1,0,FF000001,FFFFFFFF)"}},
        {"an origin near the top sticks",
         [](IGPShapeLimnerImpl* l) { l->MoveTo(10, 0); },
         INT_MAX - 5,
         {"MoveTo 2147483647,0"}},
        {"an origin near the bottom sticks",
         [](IGPShapeLimnerImpl* l) { l->MoveTo(-10, 0); },
         INT_MIN + 5,
         {"MoveTo -2147483648,0"}},
        {"an origin of 2^30 adds plainly",
         [](IGPShapeLimnerImpl* l) { l->MoveTo(10, 0); },
         1 << 30,
         {"MoveTo 1073741834,0"}},
        {"the product sticks before the origin is added",
         [](IGPShapeLimnerImpl* l) { l->MoveTo(INT_MAX, 0); },
         -10,
         {"MoveTo 2147483637,0"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        RefPtr<IGPShapeLimnerImpl> limner = MakeLimner();
        c.record(limner.Get());
        EXPECT_EQ(Replay(limner.Get(), CGPRect(c.originLeft, 0, 0, 0)), c.expected);
    }
    // A small limner included at an offset that carries it near the top of the range.
    RefPtr<IGPShapeLimnerImpl> outer = MakeLimner();
    RefPtr<IGPShapeLimnerImpl> inner = MakeLimner();
    inner->MoveTo(10, 0);
    // The inner origin already sits at the top of the range, so the further 10 of the MoveTo must
    // stick there too. Even without rounding, INT_MAX - 20 + 15 + 10 passes the end by 5.
    outer->IncludeLimner(INT_MAX - 20, 0, inner.Get());
    EXPECT_EQ(Replay(outer.Get(), CGPRect(15, 0, 0, 0)), (SpySurface::Calls{"MoveTo 2147483647,0"}));
    outer->Clear();
}

TEST(IGPShapeLimnerImplTest, RingsOfLimnersStayFinite)
{
    std::vector<RefPtr<IGPShapeLimnerImpl>> ring;
    for (int i = 0; i < 1000; ++i) {
        ring.push_back(MakeLimner());
        ring.back()->Dot(i, 0, 0, 0);
    }
    // Linking waits until all limners exist, since the remainder makes the last one include the
    // first and so closes the ring.
    for (size_t i = 0; i < ring.size(); ++i)
        ring[i]->IncludeLimner(1, 0, ring[(i + 1) % ring.size()].Get());
    SpySurface spy;
    const CGPRect origin(0, 0, 10, 10);
    ring[0]->Replay(&spy, &origin, 1.0f, 1.0f);
    // The walk goes round the ring until the first limner has used up its eight visits, so the
    // 1000 limners, with one dot each, give 8000 calls.
    EXPECT_EQ(spy.calls.size(), 8000u) << "every limner drawn eight times";
    // Resetting the first limner has to reach the others through the inclusions and must itself
    // stop after one round. A counter left above zero would shorten the measuring pass that
    // follows.
    ring[0]->ResetVisits();
    for (const auto& limner : ring)
        ASSERT_EQ(limner->GetVisits(), 0);
    Extent extent;
    ring[0]->GetExtent(&extent.width, &extent.height);
    ring[0]->ResetVisits();
    EXPECT_GT(extent.width, 0);
    // A notice that is not the ring's own goes round once.
    RefPtr<IGPShapeLimnerImpl> outsider = MakeLimner();
    ring[0]->OnLimnerChanged(outsider.Get());
    // Each limner is held by the one before it as well as by the vector, so without clearing, the
    // ring would keep itself alive after the vector is gone.
    for (auto& limner : ring)
        limner->Clear();
}

TEST(IGPShapeLimnerImplTest, BadInputIsRecordedAndReplayedWithoutFault)
{
    RefPtr<IGPShapeLimnerImpl> limner = MakeLimner();
    // The width of this rectangle, 2^32 - 1, does not fit an int32_t, so code that subtracts its
    // edges has to saturate.
    const CGPRect away(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    limner->MoveTo(INT_MAX, INT_MIN);
    limner->LineTo(INT_MIN, INT_MAX);
    limner->Dot(INT_MAX, INT_MAX, INT_MAX, 0);
    limner->Dot(INT_MIN, INT_MIN, INT_MIN, 0);
    limner->DrawRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX, nullptr);
    limner->DrawRoundRect(&away, INT_MAX, INT_MIN, nullptr);
    limner->DrawRoundRect(nullptr, 0, 0, nullptr);
    limner->DrawEllipse(INT_MAX, INT_MAX, INT_MIN, INT_MIN, nullptr);
    limner->FillRect(INT_MIN, 0, INT_MAX, 0, 0);
    limner->FillRoundRect(&away, 1, 1, 0);
    limner->FillRoundRect(nullptr, 1, 1, 0);
    limner->FillEllipse(0, 0, 0, 0, 0);
    limner->FillGradientRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0, 0, 0xFFFF);
    limner->FillGradientRoundRect(&away, 1, 1, 0, 0, 1);
    limner->FillGradientRoundRect(nullptr, 1, 1, 0, 0, 1);
    limner->FillGradientEllipse(INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0, 0, 1);
    limner->DrawImage(INT_MAX, INT_MAX, nullptr);
    limner->DrawVector(INT_MIN, INT_MIN, nullptr);
    limner->SelectPen(nullptr);
    RefPtr<IGPShapeLimnerImpl> inner = MakeLimner();
    inner->LineTo(INT_MAX, INT_MAX);
    // The place and the inner line both stand at INT_MAX, so their sum leaves the range in
    // replaying as well as in measuring.
    limner->IncludeLimner(INT_MAX, INT_MAX, inner.Get());
    // Converting a NaN, an infinity or a product beyond the int range straight to an integer is
    // undefined in C++, so the mapping has to deal with these before it converts. Only the fact
    // that something is drawn is checked, not the coordinates.
    const float kScales[] = {
        1e10f, -1e10f, 0.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
        1.0f};
    for (float scale : kScales) {
        SCOPED_TRACE(scale);
        SpySurface spy;
        spy.offersHandier = true;
        limner->Replay(&spy, &away, scale, scale);
        limner->ResetVisits();
        EXPECT_FALSE(spy.calls.empty());
    }
    // These replays run without a reset in between; three visits at most stay below the limit of
    // eight. The reset after them lets the measuring start from zero.
    limner->Replay(nullptr, &away, 1.0f, 1.0f);
    SpySurface plain; // no handier: the figures are skipped
    limner->Replay(&plain, &away, 1.0f, 1.0f);
    limner->Replay(&plain, nullptr, 1.0f, 1.0f);
    limner->ResetVisits();
    const Extent extent = Measure(limner.Get());
    // The recorded coordinates cover the whole int range, so the true size would not fit; the
    // extent sticks at INT_MAX instead of wrapping to a negative number.
    EXPECT_EQ(extent.width, INT_MAX);
    EXPECT_EQ(extent.height, INT_MAX);
    limner->GetExtent(nullptr, nullptr);
    limner->ResetVisits();
}

} // namespace shape_limner_test

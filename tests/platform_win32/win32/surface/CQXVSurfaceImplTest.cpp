/*
 * Exercises the behaviour that a back end inherits from CQXVSurfaceImpl, through a subclass that
 * adds nothing of its own. One test sweeps the operations over a GDI device context and expects
 * pixels, DC state and object count to be unchanged. Another follows the nesting of the grey and
 * inversion values, which need no device context. The last turns paths and shapes into regions,
 * which stay empty until SetDC has been called.
 */
#include "platform_win32/win32/surface/CQXVSurfaceImpl.h"

#include <windows.h>

#include "common/graphics/CGPRectList.h"
#include "gui/painting/shapes/CGPShapeEllipse.h"
#include "gui/painting/support/PathSegments.h"
#include "platform_win32/win32/support/GdiTestDC.h"
#include "platform_win32/win32/support/SurfaceSweep.h"

#include <gtest/gtest.h>

namespace {

// A back end that overrides only what every back end must provide.
class BareBackEnd final : public CQXVSurfaceImpl
{
public:
    explicit BareBackEnd(IGPWindow* window) : CQXVSurfaceImpl(window) {}
    IGPSurfacePieces* GetPieces() override { return nullptr; }
    void Flush(const CGPRect*, bool) override {}
};

// A made-up address: it may be stored and compared but never dereferenced.
IGPWindow* const kWindow = reinterpret_cast<IGPWindow*>(0x1234);

TEST(CQXVSurfaceImplTest, ABackEndThatOverridesNothingDrawsNothing)
{
    GdiTestDC dc(40, 30, 0x00ABCDEF);
    BareBackEnd backEnd(kWindow);
    backEnd.SetDC(dc.Get());
    // Both baselines are taken after SetDC, so a difference later on comes from the sweep.
    GdiLeakCheck leaks;
    DCState before = CaptureDCState(dc.Get());
    SweepEveryOperation(backEnd);
    // An empty rectangle means that no pixel differs from the fill colour.
    EXPECT_EQ(dc.BoundsNot(0xABCDEF), CGPRect());
    ExpectSameDCState(before, CaptureDCState(dc.Get()));
    EXPECT_EQ(leaks.Leaked(), 0);

    EXPECT_FALSE(backEnd.HasClip());
    EXPECT_EQ(backEnd.GetHandier(), nullptr);
    EXPECT_EQ(backEnd.GetTransformer(), nullptr);
    EXPECT_EQ(backEnd.GetSitterIns(), nullptr);
    EXPECT_EQ(backEnd.GetWindow(), kWindow);
    EXPECT_FALSE(backEnd.Paint(CGPRect(0, 0, 40, 30), dc.Get(), nullptr, nullptr));
    CGPRectList region(CGPRect(0, 0, 4, 4));
    EXPECT_EQ(backEnd.BeginClipRegion(&region, true), nullptr);
    EXPECT_FALSE(backEnd.BeginAlpha1(&region.GetStoredBounds(), 128));
    // The result is 0 although the context is filled with 0xABCDEF, so the default does not read
    // the pixel back.
    EXPECT_EQ(backEnd.GetPixel(1, 1), 0u);
    EXPECT_EQ(backEnd.Reserved1(1, 2), 0);
    EXPECT_EQ(backEnd.GetDpi(false), 96);
}

TEST(CQXVSurfaceImplTest, GreyAndInversionStacksKeepTheInnermostValue)
{
    BareBackEnd backEnd(nullptr);
    // A recognisable value, to show that a failed GetGray leaves its output alone.
    uint32_t value = 0xDEADBEEF;
    EXPECT_FALSE(backEnd.GetGray(&value));
    EXPECT_EQ(value, 0xDEADBEEFu);
    backEnd.BeginGray(100, 3);
    ASSERT_TRUE(backEnd.GetGray(&value));
    // The first argument sits above the low byte and the second in it: 100 is 0x64 and 3 is 0x03,
    // giving 0x6403.
    EXPECT_EQ(value, 0x6403u);
    backEnd.BeginGray(20, 7);
    backEnd.GetGray(&value);
    EXPECT_EQ(value, 0x1407u);
    backEnd.EndGray();
    backEnd.GetGray(&value);
    EXPECT_EQ(value, 0x6403u);
    backEnd.EndGray();
    // One call more than there were BeginGray calls: an unmatched EndGray must be harmless.
    backEnd.EndGray();
    EXPECT_FALSE(backEnd.GetGray(&value));

    EXPECT_FALSE(backEnd.GetInvertMask(&value));
    backEnd.BeginInvertColor(0x00FF00);
    ASSERT_TRUE(backEnd.GetInvertMask(&value));
    EXPECT_EQ(value, 0x00FF00u);
    backEnd.EndInvertColor();
    EXPECT_FALSE(backEnd.GetInvertMask(&value));
}

TEST(CQXVSurfaceImplTest, RegionsOfPathsAndShapesComeFromTheDeviceContext)
{
    GdiTestDC dc(8, 8, 0);
    BareBackEnd backEnd(nullptr);
    CGPRectList out;
    CGPShapeEllipse ellipse(CGPRect(0, 0, 10, 10));
    backEnd.ShapeToRegion(&ellipse, &out);
    EXPECT_TRUE(out.IsEmpty()) << "no device context yet";

    backEnd.SetDC(dc.Get());
    GdiLeakCheck leaks;
    CGPPath path;
    CGPPathTestAccess::Add(path, CGPPath::kRectangle, {{1, 1}, {6, 4}});
    backEnd.PathToRegion(&path, &out);
    CGPRect bounds;
    out.GetBounds(bounds);
    // The corners are (1, 1) and (6, 4), but the region ends one short on the right and bottom, at
    // 5 and 3.
    EXPECT_EQ(bounds, CGPRect(1, 1, 5, 3));
    out.RemoveAll();
    backEnd.PathToRegion(&path, &out);
    backEnd.ShapeToRegion(&ellipse, &out);
    out.GetBounds(bounds);
    // The ellipse's region encloses the path's, so the joint bounds are the ellipse's: 10 becomes
    // 9 on the right and bottom.
    EXPECT_EQ(bounds, CGPRect(0, 0, 9, 9));
    CGPRectList untouched;
    // An empty path and a null shape are both accepted and add nothing to the list.
    CGPPath empty;
    backEnd.PathToRegion(&empty, &untouched);
    backEnd.ShapeToRegion(nullptr, &untouched);
    EXPECT_TRUE(untouched.IsEmpty());
    EXPECT_EQ(leaks.Leaked(), 0);
}

} // namespace

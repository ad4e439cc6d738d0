#include <gtest/gtest.h>

// First: it brings <windows.h>, whose text macros every later surface header must see alike.
#include "platform_win32/win32/support/GdiMemorySurface.h"

#include <cstdint>

#include "GP/IGPSurfaceTransformer.h"
#include "common/containers/CCallbackStack.h"
#include "common/graphics/CGPRectList.h"
#include "common/object/RefPtr.h"
#include "gui/graph/limner/IGPShapeLimnerImpl.h"
#include "gui/graph/magician/CLWMagician.h"
#include "gui/graph/magician/MagicianList.h"
#include "gui/graph/shapes/CGraphObjPoints.h"
#include "gui/graph/shapes/CLimnerGraphFactory.h"
#include "gui/graph/shapes/CLimnerObjRectShapes.h"
#include "gui/graph/shapes/CLimnerObjSweeps.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"

// The limner shapes' regions made by GDI, the limner's dots drawn by GDI and the magician's
// zoom applied by GDI's transformer, on the GDI memory surface.

namespace {

// Places the shape of the code in the rectangle (20,20)-(120,100): points objects get the
// triangle (20,100) (70,20) (120,100) (a line its first two points, a curve its three with
// the apex twice, so (70, 40) is on it), sweeps the quarter from angle 0 to pi / 2, rectangle objects the
// bounds.
RefPtr<IGPGraphObject> PlacedGdiShape(int code)
{
    RefPtr<IGPGraphObject> shape =
        RefPtr<IGPGraphObject>::Adopt(static_cast<IGPGraphObject*>(CLimnerGraphFactory::CreateShape(code)));
    if (auto* points = dynamic_cast<CGraphObjPoints*>(shape.Get())) {
        const CGPPoint triangle[] = {{20, 100}, {70, 20}, {70, 20}, {120, 100}};
        if (code == 3) {
            (void)points->AppendPoint(triangle[0]);
            (void)points->AppendPoint(triangle[1]);
        } else if (code == 4) {
            for (const CGPPoint& point : triangle)
                (void)points->AppendPoint(point);
        } else {
            for (int i : {0, 1, 3, 0})
                (void)points->AppendPoint(triangle[i]);
        }
    } else if (auto* sweep = dynamic_cast<CGraphObjSweep*>(shape.Get())) {
        sweep->SetRect(CGPRect(20, 20, 120, 100));
        sweep->SetAngles(0.0f, 1.5707964f);
    } else if (auto* rect = dynamic_cast<CGraphObjRect*>(shape.Get())) {
        rect->SetBounds(CGPRect(20, 20, 120, 100));
    }
    shape->EndCreate(nullptr, nullptr);
    return shape;
}

struct HitCase
{
    int code;
    CGPPoint body;    // inside the figure
    CGPPoint outside; // inside the bounds, outside the figure
};

// The rectangle has no region: it is its bounds, so no point of its bounds misses it.
const HitCase kHitCases[] = {
    {3, {45, 60}, {100, 40}}, {4, {70, 40}, {70, 80}},  {6, {80, 50}, {40, 90}},
    {7, {105, 45}, {40, 90}}, {9, {70, 60}, {20, 20}},  {10, {70, 60}, {22, 22}},
    {11, {70, 80}, {25, 25}}, {12, {70, 60}, {21, 21}}, {5, {105, 45}, {40, 90}},
};

TEST(LimnerGdiTest, ShapesAreHitOnlyWhereTheirRegionSays)
{
    GdiMemorySurface memory(160, 120);
    IGPSurface* context = &memory.Front();
    for (const HitCase& c : kHitCases) {
        SCOPED_TRACE(c.code);
        RefPtr<IGPGraphObject> shape = PlacedGdiShape(c.code);
        CGPRectList region;
        ASSERT_TRUE(static_cast<IGPGraphObjectImpl*>(shape.Get())->GetRegion(context, nullptr, &region));
        EXPECT_FALSE(region.IsEmpty());
        if (c.code != 5) { // an arc is only its line: it is tested below
            EXPECT_TRUE(shape->HitTest(context, &c.body)) << c.body.x << "," << c.body.y;
        }
        EXPECT_FALSE(shape->HitTest(context, &c.outside)) << c.outside.x << "," << c.outside.y;
        const CGPPoint away(150, 110);
        EXPECT_FALSE(shape->HitTest(context, &away));
        EXPECT_EQ(shape->HitTest(context, &c.body), region.PtInList(c.body.x, c.body.y));
    }
    RefPtr<IGPGraphObject> rect = PlacedGdiShape(8);
    const CGPPoint corner(21, 21);
    EXPECT_TRUE(rect->HitTest(context, &corner)) << "a rectangle is its bounds";
    // The arc is its line: a region inside the quarter between the angles.
    RefPtr<IGPGraphObject> arc = PlacedGdiShape(5);
    CGPRectList line;
    ASSERT_TRUE(static_cast<IGPGraphObjectImpl*>(arc.Get())->GetRegion(context, nullptr, &line));
    CGPRect lineBounds;
    line.GetBounds(lineBounds);
    EXPECT_TRUE(CGPRect(68, 18, 122, 62).Contains(lineBounds))
        << lineBounds.left << "," << lineBounds.top << "," << lineBounds.right << "," << lineBounds.bottom;
}

TEST(LimnerGdiTest, DotsAreOnePixelBelowRadiusTwo)
{
    GdiMemorySurface memory(40, 20);
    memory.Fill(0xFFFFFF);
    auto limner = RefPtr<IGPShapeLimnerImpl>::Adopt(new IGPShapeLimnerImpl);
    limner->Dot(5, 10, 0, 0xFF0000FF);
    limner->Dot(15, 10, 1, 0xFF0000FF);
    limner->Dot(30, 10, 2, 0xFF0000FF);
    const CGPRect origin(0, 0, 40, 20);
    limner->Replay(&memory.Front(), &origin, 1.0f, 1.0f);
    limner->ResetVisits();
    const auto white = [&](int x, int y) { return (memory.Pixel(x, y) & 0xFFFFFF) == 0xFFFFFF; };
    for (int x : {5, 15}) {
        SCOPED_TRACE(x);
        EXPECT_FALSE(white(x, 10));
        EXPECT_TRUE(white(x - 1, 10) && white(x + 1, 10) && white(x, 9) && white(x, 11))
            << "exactly one pixel";
    }
    int painted = 0;
    for (int y = 0; y < 20; ++y) {
        for (int x = 25; x < 40; ++x)
            painted += white(x, y) ? 0 : 1;
    }
    EXPECT_GT(painted, 4) << "radius 2 fills the ellipse of the 4 x 4 square";
    for (int y = 0; y < 20; ++y) {
        for (int x = 25; x < 40; ++x) {
            if (!white(x, y)) {
                EXPECT_TRUE(x >= 28 && x <= 32 && y >= 8 && y <= 12) << x << "," << y;
            }
        }
    }
    memory.SavePng("limner_dots");
}

TEST(LimnerGdiTest, MagicianZoomDoublesTheChildsPixels)
{
    GdiMemorySurface memory(60, 60);
    memory.Fill(0xFFFFFF);
    MagicianList list;
    list.AddZoom(2.0f, 2.0f);
    int32_t width = 20;
    int32_t height = 20;
    list.Measure(&width, &height);
    ASSERT_EQ(width, 40);
    ASSERT_EQ(height, 40);
    CCallbackStack stack(nullptr);
    CGPRect rect(10, 10, 50, 50);
    list.BeginDraw(&memory.Front(), &rect, nullptr, &stack);
    EXPECT_EQ(rect, CGPRect(20, 20, 40, 40)) << "the child keeps its own size in the middle";
    // The child: its top-left quarter blue (red sits in bits 0-7).
    memory.Front().GetHandier()->FillRect(CGPRect(rect.left, rect.top, rect.left + 10, rect.top + 10),
                                          0xFFFF0000);
    list.EndDraw(&memory.Front(), &stack);
    memory.SavePng("magician_zoom");
    const CGPRect red = memory.BoundsNot(0xFFFFFF);
    EXPECT_EQ(red.Width(), 20) << "ten pixels doubled";
    EXPECT_EQ(red.Height(), 20);
}

// A 20 x 10 child: its left half blue, its right half green (red sits in bits 0-7).
class MagicianGdiLeaf final : public IGPWidgetImpl
{
public:
    explicit MagicianGdiLeaf(GdiMemorySurface* memory) : IGPWidgetImpl(1), m_memory(memory) {}

    IQXVObject* Clone(uint32_t) override { return nullptr; }
    void MeasureSize(ArrangeContext*, int32_t* width, int32_t* height) override
    {
        *width = 20;
        *height = 10;
    }
    bool Draw(IGPSurface* surface, WidgetDrawContext* context) override
    {
        CGPRect rect = context->seatRect;
        rect.Offset(context->origin.x, context->origin.y);
        const int32_t middle = rect.left + (rect.right - rect.left) / 2;
        surface->GetHandier()->FillRect(CGPRect(rect.left, rect.top, middle, rect.bottom), 0xFFFF0000);
        surface->GetHandier()->FillRect(CGPRect(middle, rect.top, rect.right, rect.bottom), 0xFF00FF00);
        greyWhileDrawn = m_memory->BackEnd().GetGray(&grey);
        return true;
    }

    bool greyWhileDrawn = false;
    uint32_t grey = 0;

private:
    GdiMemorySurface* m_memory;
};

TEST(LimnerGdiTest, MagicianDecorationTurnsZoomsAndGreysItsChild)
{
    struct Case
    {
        const char* name;
        void (*add)(MagicianList&);
        int32_t width; // of the drawn pixels, which is the measured size
        int32_t height;
        bool grey;
    };
    const Case kCases[] = {
        {"magician_rotate", [](MagicianList& l) { l.AddRotate(90.0f); }, 10, 20, false},
        {"magician_decoration_zoom", [](MagicianList& l) { l.AddZoom(2.0f, 2.0f); }, 40, 20, false},
        {"magician_gray", [](MagicianList& l) { l.AddGray(100); }, 20, 10, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        GdiMemorySurface memory(80, 80);
        memory.Fill(0xFFFFFF);
        RefPtr<MagicianGdiLeaf> leaf = RefPtr<MagicianGdiLeaf>::Adopt(new MagicianGdiLeaf(&memory));
        RefPtr<CLWMagician> magician = RefPtr<CLWMagician>::Adopt(new CLWMagician(leaf.Get(), 1));
        c.add(magician->GetList());
        int32_t width = 0;
        int32_t height = 0;
        magician->MeasureSize(nullptr, &width, &height);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
        WidgetDrawContext context;
        context.origin = CGPPoint(10, 10);
        context.seatRect = CGPRect(20, 20, 20 + width, 20 + height);
        context.clip = CGPRect(0, 0, 80, 80);
        EXPECT_TRUE(magician->Draw(&memory.Front(), &context));
        memory.SavePng(c.name);
        // GDI turns a rotated edge by up to a pixel.
        const CGPRect drawn = memory.BoundsNot(0xFFFFFF);
        EXPECT_NEAR(drawn.left, 30, 1);
        EXPECT_NEAR(drawn.top, 30, 1);
        EXPECT_EQ(drawn.right, 30 + c.width) << "the measured seat, filled";
        EXPECT_EQ(drawn.bottom, 30 + c.height);
        // This back end greys images only: the grey level is in force while the child draws.
        EXPECT_EQ(leaf->greyWhileDrawn, c.grey);
        if (c.grey) {
            EXPECT_EQ(leaf->grey, 100u << 8);
        }
        uint32_t after = 0;
        EXPECT_FALSE(memory.BackEnd().GetGray(&after)) << "closed after the child";
        magician->SetInnerWidget(nullptr);
    }
}

} // namespace

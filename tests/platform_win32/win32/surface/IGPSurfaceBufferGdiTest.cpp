// Windows first: it renames DrawText to DrawTextW in every surface header that follows,
// the buffer's included.
#include <windows.h>

#include "gui/painting/surface/IGPSurfaceBuffer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "GP/IGPSurfaceHandier.h"
#include "common/graphics/CGPBrush.h"
#include "common/graphics/CGPFont.h"
#include "common/graphics/CGPPen.h"
#include "common/graphics/CGPPoint.h"
#include "common/graphics/CGPRect.h"
#include "common/graphics/CGPRectList.h"
#include "gui/painting/shapes/CGPPath.h"
#include "gui/painting/shapes/CGPShapeSweep.h"
#include "platform_win32/win32/support/GdiMemorySurface.h"

#include <gtest/gtest.h>

namespace {

constexpr int kSize = 256;

CGPPen Pen(uint8_t style, uint16_t width, uint32_t color)
{
    CGPPen pen;
    pen.Set(style, width, color, 0);
    return pen;
}

// Left to right from the first colour to the second.
CGPBrush Gradient(uint32_t from, uint32_t to)
{
    CGPBrush brush;
    brush.SetKind(2);
    brush.SetGradientColor(from);
    brush.SetColor2(to);
    brush.SetGradientParam(0);
    return brush;
}

// Each figure the recording must carry to the pixel: pens of styles 1 to 3, outlines,
// fills of one and two colours, a region, a shape, a path, a text, a clip and an
// alpha-128 layer.
void DrawScene(IGPSurface& s)
{
    for (uint8_t style = 1; style <= 3; ++style) {
        const CGPPen pen = Pen(style, 1, 0xFF0000C0u + style);
        s.DrawLine(4, 4 + 6 * style, 120, 10 + 6 * style, &pen);
    }
    const CGPPen thick = Pen(1, 3, 0xFF00A000);
    const CGPBrush blue(0xFFC04000);
    const CGPBrush yellow(0xFF00E0E0);
    s.DrawRect(130, 4, 200, 40, &thick);
    s.DrawAndFillEllipse(8, 40, 90, 90, &thick, &yellow);
    s.DrawAndFillRoundRect(100, 50, 180, 100, 12, 12, nullptr, &blue);
    const CGPPoint polygon[] = {{200, 50}, {250, 70}, {230, 120}, {190, 100}};
    s.DrawAndFillPolygon(polygon, 4, &thick, &yellow);
    CGPRectList region(CGPRect(10, 110, 60, 130));
    region.AddRect(CGPRect(40, 120, 100, 150));
    s.FillRegion(&region, &blue);
    const CGPBrush gradient = Gradient(0xFF0000FF, 0xFFFF0000);
    s.FillRect(110, 110, 250, 140, &gradient);
    // Shapes and paths reach the target as the recording's clones and copies.
    const CGPShapeSweep pie(CGPRect(206, 4, 250, 46), 4.712389f, 0.0f, CGPShape::kPie);
    s.DrawAndFillShape(&pie, &thick, &blue);
    CGPPath cloud;
    EXPECT_TRUE(cloud.AddCloud(CGPRect(84, 196, 128, 250)));
    s.DrawAndFillPath(&cloud, &thick, &yellow);
    CGPFont font;
    font.SetSize(12);
    font.SetTextColor(0xFF202020);
    font.SetTransparentBack(true);
    s.BeginTextOut();
    s.OutputText(12, 160, "Recorded", &font);
    s.EndTextOut();

    CGPRectList clip(CGPRect(20, 190, 80, 220));
    GPClipToken* token = s.BeginClipRegion(&clip, true);
    s.FillEllipse(0, 170, 120, 250, &yellow);
    s.EndClip(token);
    const CGPRect layer(130, 170, 250, 250);
    s.BeginAlpha1(&layer, 128);
    s.FillRect(140, 180, 240, 240, &blue);
    s.EndAlpha();
}

// Every pixel of the two surfaces; "" when they are equal, else the first difference.
std::string FirstDifference(const GdiMemorySurface& a, const GdiMemorySurface& b)
{
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            if (a.Pixel(x, y) != b.Pixel(x, y))
                return "(" + std::to_string(x) + "," + std::to_string(y) + ")";
        }
    }
    return "";
}

struct DestroyBuffer
{
    void operator()(IGPSurfaceBuffer* buffer) const { buffer->Destroy(); }
};

// The scene drawn directly, recorded into a buffer and replayed, and recorded by the
// front itself and replayed: the same pixels on three GDI memory surfaces.
TEST(IGPSurfaceBufferGdiTest, ReplayGivesTheSamePixelsAsDrawingDirectly)
{
    GdiMemorySurface direct(kSize, kSize);
    GdiMemorySurface replayed(kSize, kSize);
    GdiMemorySurface frontRecorded(kSize, kSize);
    for (GdiMemorySurface* surface : {&direct, &replayed, &frontRecorded})
        surface->Fill(0xFFFFFFFF);

    DrawScene(direct.Front());

    std::unique_ptr<IGPSurfaceBuffer, DestroyBuffer> buffer(new IGPSurfaceBuffer);
    DrawScene(*buffer);
    EXPECT_EQ(replayed.BoundsNot(0xFFFFFF), CGPRect());
    buffer->Replay(&replayed.Front(), nullptr);

    IGPSurfaceHandier* handier = frontRecorded.Front().GetHandier();
    ASSERT_NE(handier, nullptr);
    handier->BeginRecording();
    DrawScene(frontRecorded.Front());
    handier->EndRecording();
    EXPECT_EQ(frontRecorded.BoundsNot(0xFFFFFF), CGPRect());
    handier->ReplayRecording();

    EXPECT_FALSE(direct.BoundsNot(0xFFFFFF).IsEmpty());
    EXPECT_EQ(FirstDifference(direct, replayed), "");
    EXPECT_EQ(FirstDifference(direct, frontRecorded), "");
    // Clipped and blended pixels were drawn at all: outside the clip nothing, the layer
    // half way between white and the brush.
    EXPECT_EQ(direct.Pixel(10, 200) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(direct.Pixel(30, 200) & 0xFFFFFF, 0xE0E000u);
    EXPECT_NE(direct.Pixel(150, 200) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_NE(direct.Pixel(150, 200) & 0xFFFFFF, 0x0040C0u);
    // The middle of the cloud is filled; the pie's radii meet at its centre.
    EXPECT_EQ(direct.Pixel(106, 223) & 0xFFFFFF, 0xE0E000u);
    EXPECT_EQ(direct.Pixel(228, 25) & 0xFFFFFF, 0x00A000u);
}

} // namespace

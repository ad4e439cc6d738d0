// Windows first: it renames DrawText to DrawTextW in every surface header that follows.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "GP/IGPBitmap.h"
#include "GP/IGPDrawer.h"
#include "common/graphics/CGPBrush.h"
#include "common/graphics/CGPPen.h"
#include "common/graphics/CGPPoint.h"
#include "common/graphics/CGPRect.h"
#include "common/object/RefPtr.h"
#include "gui/painting/surface/IGPSurfaceBuffer.h"
#include "painter/surface/CGPSurfaceDrawer.h"
#include "platform_win32/win32/support/GdiMemorySurface.h"
#include "platform_win32/win32/support/PngWriter.h"
#include "resource/images/CLQImageData.h"

#include <gtest/gtest.h>

// The software surface against GDI: each scene is recorded once and replayed onto the
// software surface and onto a GDI memory surface of the same size, both cleared to white,
// and the two pictures are compared on their low 24 bits (GDI leaves alpha 0). Each
// scene's pair is saved as PNG files in the test results; a scene that fails adds a
// picture of where they differ.

namespace {

constexpr int kSceneSize = 256;
constexpr uint32_t kSceneWhite = 0xFFFFFFFF;

using Figure = std::function<void(IGPSurface&)>;

enum class Tolerance
{
    Exact,   // every pixel
    Channel, // every channel within 1
    Outline, // per figure: counts within 2, pixels and bounds within one pixel
};

struct Scene
{
    std::string name;
    uint8_t lineMode;
    Tolerance tolerance;
    std::vector<Figure> figures;
    // Where set, figure i's GDI side is GDI's own ellipse in rectangle i on the memory
    // device context, not the replay: the GDI back end strokes ellipses as flattened
    // paths, whose pixels are no midpoint outline.
    std::vector<CGPRect> gdiEllipses;
};

struct DestroySceneBuffer
{
    void operator()(IGPSurfaceBuffer* buffer) const { buffer->Destroy(); }
};

struct ReleaseDrawer
{
    void operator()(IGPDrawer* drawer) const { drawer->Release(); }
};

using DrawerHolder = std::unique_ptr<IGPDrawer, ReleaseDrawer>;

// A seeded generator whose sequence is the same on every platform.
class SceneRandom
{
public:
    explicit SceneRandom(uint32_t seed) : m_engine(seed) {}
    // 0 <= value < bound.
    int Below(int bound) { return static_cast<int>(m_engine() % static_cast<uint32_t>(bound)); }
    uint32_t Color() { return 0xFF000000 | static_cast<uint32_t>(m_engine() & 0xFFFFFF); }

private:
    std::mt19937 m_engine;
};

CGPPen ScenePen(uint32_t color)
{
    CGPPen pen;
    pen.Set(1, 1, color, 0);
    return pen;
}

CGPBrush SceneGradient(uint32_t from, uint32_t to, uint32_t direction)
{
    CGPBrush brush;
    brush.SetKind(2);
    brush.SetGradientColor(from);
    brush.SetColor2(to);
    brush.SetGradientParam(direction);
    return brush;
}

// The two pictures of some figures, replayed from one recording.
struct ScenePictures
{
    DrawerHolder drawer;
    std::unique_ptr<GdiMemorySurface> gdi;

    uint32_t Drawn(int x, int y) const
    {
        return drawer->GetBitmap()->GetPixels()[y * kSceneSize + x] & 0xFFFFFF;
    }
    uint32_t Gdi(int x, int y) const { return gdi->Pixel(x, y) & 0xFFFFFF; }
};

ScenePictures Replayed(const std::vector<Figure>& figures, uint8_t lineMode)
{
    std::unique_ptr<IGPSurfaceBuffer, DestroySceneBuffer> buffer(new IGPSurfaceBuffer);
    for (const Figure& figure : figures)
        figure(*buffer);
    ScenePictures pictures{DrawerHolder(CGPSurfaceDrawer::Create(kSceneSize, kSceneSize, kSceneWhite)),
                           std::make_unique<GdiMemorySurface>(kSceneSize, kSceneSize)};
    pictures.drawer->SetLineMode(lineMode);
    pictures.gdi->Fill(kSceneWhite);
    buffer->Replay(pictures.drawer->GetSurface(), nullptr);
    buffer->Replay(&pictures.gdi->Front(), nullptr);
    ::GdiFlush();
    return pictures;
}

bool WithinOne(uint32_t a, uint32_t b)
{
    for (int shift = 0; shift < 24; shift += 8) {
        if (std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF)) > 1)
            return false;
    }
    return true;
}

// "" when every pixel matches within the tolerance, else the first that does not.
std::string FirstMismatch(const ScenePictures& pictures, Tolerance tolerance)
{
    for (int y = 0; y < kSceneSize; ++y) {
        for (int x = 0; x < kSceneSize; ++x) {
            const uint32_t ours = pictures.Drawn(x, y);
            const uint32_t gdi = pictures.Gdi(x, y);
            if (tolerance == Tolerance::Exact ? ours != gdi : !WithinOne(ours, gdi)) {
                char text[64];
                std::snprintf(text, sizeof text, "(%d,%d): %06x, GDI %06x", x, y, ours, gdi);
                return text;
            }
        }
    }
    return "";
}

struct Outline
{
    std::vector<std::pair<int, int>> points;
    CGPRect bounds{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
};

template <typename Read> Outline OutlineOf(Read read)
{
    Outline outline;
    for (int y = 0; y < kSceneSize; ++y) {
        for (int x = 0; x < kSceneSize; ++x) {
            if (read(x, y) == 0xFFFFFF)
                continue;
            outline.points.emplace_back(x, y);
            outline.bounds.Set(std::min(outline.bounds.left, x), std::min(outline.bounds.top, y),
                               std::max(outline.bounds.right, x), std::max(outline.bounds.bottom, y));
        }
    }
    return outline;
}

// Every point of one outline has a point of the other at most one pixel away.
bool NearEveryPoint(const Outline& from, const Outline& to)
{
    for (const auto& [x, y] : from.points) {
        const bool found = std::any_of(to.points.begin(), to.points.end(), [&](const std::pair<int, int>& p) {
            return std::abs(p.first - x) <= 1 && std::abs(p.second - y) <= 1;
        });
        if (!found)
            return false;
    }
    return true;
}

// The box's pixels, '#' where both drew, 'o' only the software surface, 'g' only GDI.
std::string Overlay(const ScenePictures& pictures, const CGPRect& box)
{
    std::string text;
    for (int y = std::max(box.top - 1, 0); y <= std::min(box.bottom + 1, kSceneSize - 1); ++y) {
        text += "\n";
        for (int x = std::max(box.left - 1, 0); x <= std::min(box.right + 1, kSceneSize - 1); ++x) {
            const bool ours = pictures.Drawn(x, y) != 0xFFFFFF;
            const bool gdi = pictures.Gdi(x, y) != 0xFFFFFF;
            text += ours ? (gdi ? '#' : 'o') : (gdi ? 'g' : '.');
        }
    }
    return text;
}

// "" when the figure's two outlines agree within the tolerance, else what differs.
std::string OutlineMismatch(const Figure& figure, uint8_t lineMode, const CGPRect* gdiEllipse)
{
    ScenePictures pictures = Replayed({figure}, lineMode);
    if (gdiEllipse != nullptr) {
        pictures.gdi->Fill(kSceneWhite);
        HDC dc = pictures.gdi->GetDC();
        HPEN pen = ::CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
        HGDIOBJ oldPen = ::SelectObject(dc, pen);
        HGDIOBJ oldBrush = ::SelectObject(dc, ::GetStockObject(NULL_BRUSH));
        ::Ellipse(dc, gdiEllipse->left, gdiEllipse->top, gdiEllipse->right, gdiEllipse->bottom);
        ::SelectObject(dc, oldBrush);
        ::SelectObject(dc, oldPen);
        ::DeleteObject(pen);
        ::GdiFlush();
    }
    const Outline ours = OutlineOf([&](int x, int y) { return pictures.Drawn(x, y); });
    const Outline gdi = OutlineOf([&](int x, int y) { return pictures.Gdi(x, y); });
    const auto count = [](const Outline& o) { return static_cast<int>(o.points.size()); };
    if (ours.points.empty() || std::abs(count(ours) - count(gdi)) > 2)
        return "pixel counts " + std::to_string(count(ours)) + " and GDI " + std::to_string(count(gdi)) +
               Overlay(pictures, ours.bounds);
    if (std::abs(ours.bounds.left - gdi.bounds.left) > 1 || std::abs(ours.bounds.top - gdi.bounds.top) > 1 ||
        std::abs(ours.bounds.right - gdi.bounds.right) > 1 ||
        std::abs(ours.bounds.bottom - gdi.bounds.bottom) > 1)
        return "bounds differ by more than a pixel";
    if (!NearEveryPoint(ours, gdi) || !NearEveryPoint(gdi, ours))
        return "a pixel more than one pixel from the other outline" + Overlay(pictures, ours.bounds);
    return "";
}

void SaveScene(const std::string& name, const ScenePictures& pictures, bool failed)
{
    const uint32_t* ours = pictures.drawer->GetBitmap()->GetPixels();
    EXPECT_TRUE(SavePngToTestResults(("surface_drawer_" + name).c_str(), ours, kSceneSize, kSceneSize));
    EXPECT_TRUE(pictures.gdi->SavePng(("surface_drawer_" + name + "_gdi").c_str()));
    if (!failed)
        return;
    std::vector<uint32_t> difference(static_cast<size_t>(kSceneSize) * kSceneSize);
    for (int y = 0; y < kSceneSize; ++y)
        for (int x = 0; x < kSceneSize; ++x)
            difference[y * kSceneSize + x] = pictures.Drawn(x, y) == pictures.Gdi(x, y) ? 0xFFFFFF : 0xFF0000;
    SavePngToTestResults(("surface_drawer_" + name + "_difference").c_str(), difference.data(), kSceneSize,
                         kSceneSize);
}

// 64 fills of random rectangles, each within its cell of an 8 x 8 grid, some past the cell.
Scene MosaicScene()
{
    Scene scene{"mosaic", IGPDrawer::kLineCoverage, Tolerance::Exact, {}, {}};
    SceneRandom random(112);
    for (int cell = 0; cell < 64; ++cell) {
        const int left = cell % 8 * 32 + random.Below(16) - 4;
        const int top = cell / 8 * 32 + random.Below(16) - 4;
        const CGPRect rect(left, top, left + 8 + random.Below(32), top + 8 + random.Below(32));
        const CGPBrush brush(random.Color());
        scene.figures.push_back([rect, brush](IGPSurface& s) {
            s.FillRect(rect.left, rect.top, rect.right, rect.bottom, &brush);
        });
    }
    return scene;
}

Scene PixelScene()
{
    Scene scene{"pixels", IGPDrawer::kLineCoverage, Tolerance::Exact, {}, {}};
    SceneRandom random(2);
    for (int i = 0; i < 200; ++i) {
        const int x = random.Below(kSceneSize);
        const int y = random.Below(kSceneSize);
        const uint32_t color = random.Color();
        scene.figures.push_back([=](IGPSurface& s) { s.SetPixel(x, y, color); });
    }
    return scene;
}

// 64 horizontal and vertical lines in both directions, some leaving the picture.
Scene StraightLineScene()
{
    Scene scene{"straight_lines", IGPDrawer::kLineCoverage, Tolerance::Exact, {}, {}};
    SceneRandom random(3);
    for (int i = 0; i < 64; ++i) {
        const int along = random.Below(kSceneSize);
        const int from = random.Below(kSceneSize);
        const int to = random.Below(kSceneSize + 40) - 20;
        const CGPPen pen = ScenePen(random.Color());
        if (i % 2 == 0)
            scene.figures.push_back([=](IGPSurface& s) { s.DrawLine(from, along, to, along, &pen); });
        else
            scene.figures.push_back([=](IGPSurface& s) { s.DrawLine(along, from, along, to, &pen); });
    }
    return scene;
}

// 64 lines, four at each of 16 angles, from points near the centre.
Scene DiagonalLineScene()
{
    Scene scene{"diagonal_lines", IGPDrawer::kLinePlain, Tolerance::Outline, {}, {}};
    const struct
    {
        int dx;
        int dy;
    } kAngles[] = {{10, 1},  {10, 3},  {10, 5},  {10, 7},   {10, 10}, {7, 10},  {4, 10},  {1, 10},
                   {-1, 10}, {-4, 10}, {-7, 10}, {-10, 10}, {-10, 7}, {-10, 5}, {-10, 3}, {-10, 1}};
    SceneRandom random(4);
    for (int i = 0; i < 64; ++i) {
        const auto& angle = kAngles[i % 16];
        const int length = 5 + random.Below(8);
        const int x1 = 128 + random.Below(20) - 10 - angle.dx * length / 2;
        const int y1 = 128 + random.Below(20) - 10 - angle.dy * length / 2;
        const CGPPen pen = ScenePen(0xFF000000 | random.Color());
        scene.figures.push_back(
            [=](IGPSurface& s) { s.DrawLine(x1, y1, x1 + angle.dx * length, y1 + angle.dy * length, &pen); });
    }
    return scene;
}

// Circles of radius 1 to 40, random ellipses and thin ones, in rectangles of odd width and
// height, whose centre and radii GDI and the surface read alike. Among the random ones, at
// the turn of the 24 x 41 ellipse the curve passes within a hundredth of a pixel of the
// midpoints across and down alike.
Scene OutlineScene()
{
    Scene scene{"outlines", IGPDrawer::kLinePlain, Tolerance::Outline, {}, {}};
    SceneRandom random(5);
    for (int r = 1; r <= 40; ++r) {
        const int cx = 60 + random.Below(136);
        const int cy = 60 + random.Below(136);
        const CGPPen pen = ScenePen(random.Color());
        scene.figures.push_back(
            [=](IGPSurface& s) { s.DrawEllipse(cx - r, cy - r, cx + r + 1, cy + r + 1, &pen); });
        scene.gdiEllipses.emplace_back(cx - r, cy - r, cx + r + 1, cy + r + 1);
    }
    for (int i = 0; i < 24; ++i) {
        const int rx = 1 + random.Below(60);
        const int ry = 1 + random.Below(60);
        const CGPPen pen = ScenePen(random.Color());
        scene.figures.push_back(
            [=](IGPSurface& s) { s.DrawEllipse(128 - rx, 128 - ry, 129 + rx, 129 + ry, &pen); });
        scene.gdiEllipses.emplace_back(128 - rx, 128 - ry, 129 + rx, 129 + ry);
    }
    const struct
    {
        int rx;
        int ry;
    } kThin[] = {{40, 1}, {59, 2}, {25, 3}, {1, 3}, {2, 9}, {3, 13}};
    for (const auto& thin : kThin) {
        const CGPPen pen = ScenePen(random.Color());
        const CGPRect rect(128 - thin.rx, 128 - thin.ry, 129 + thin.rx, 129 + thin.ry);
        scene.figures.push_back(
            [=](IGPSurface& s) { s.DrawEllipse(rect.left, rect.top, rect.right, rect.bottom, &pen); });
        scene.gdiEllipses.push_back(rect);
    }
    return scene;
}

// Bands across the whole picture, one per colour pair; direction 1 vertical, 0 horizontal.
Scene FillScene(const char* name, uint32_t direction)
{
    Scene scene{name, IGPDrawer::kLineCoverage, Tolerance::Channel, {}, {}};
    const struct
    {
        uint32_t from;
        uint32_t to;
    } kPairs[] = {{0xFF000000, 0xFFFFFFFF},
                  {0xFF2040F0, 0xFFF04020},
                  {0xFF00FF00, 0xFF808000},
                  {0xFFFFFFFF, 0xFF101010}};
    for (int band = 0; band < 4; ++band) {
        const CGPBrush brush = SceneGradient(kPairs[band].from, kPairs[band].to, direction);
        const int a = band * 64;
        scene.figures.push_back([=](IGPSurface& s) {
            if (direction == 1)
                s.FillRect(a, 0, a + 64, kSceneSize, &brush);
            else
                s.FillRect(0, a, kSceneSize, a + 64, &brush);
        });
    }
    return scene;
}

// An opaque bitmap at nine places, four of them cut by an edge.
Scene BitmapScene(IGPBitmap* bitmap)
{
    Scene scene{"bitmaps", IGPDrawer::kLineCoverage, Tolerance::Exact, {}, {}};
    const CGPPoint kPlaces[] = {{10, 10},  {100, 20},  {180, 90},  {40, 120}, {120, 170},
                                {-20, 60}, {200, -15}, {230, 140}, {70, 230}};
    for (const CGPPoint& place : kPlaces)
        scene.figures.push_back([=](IGPSurface& s) { s.DrawBitmap1(bitmap, place.x, place.y, false); });
    return scene;
}

RefPtr<CLQImageData> OpaquePicture()
{
    auto picture = RefPtr<CLQImageData>::Adopt(new CLQImageData(48, 40, 0));
    for (int row = 0; row < 40; ++row)
        for (int column = 0; column < 48; ++column)
            picture->SetPixelValue(row, column,
                                   0xFF000000 | static_cast<uint32_t>(row * 6) << 16 |
                                       static_cast<uint32_t>(column * 5) << 8 |
                                       ((row + column) % 2 ? 0xC0 : 0x30));
    return picture;
}

void CompareScene(const Scene& scene)
{
    SCOPED_TRACE(scene.name);
    const ScenePictures pictures = Replayed(scene.figures, scene.lineMode);
    bool failed = false;
    if (scene.tolerance == Tolerance::Outline) {
        for (size_t i = 0; i < scene.figures.size(); ++i) {
            const CGPRect* ellipse = i < scene.gdiEllipses.size() ? &scene.gdiEllipses[i] : nullptr;
            const std::string mismatch = OutlineMismatch(scene.figures[i], scene.lineMode, ellipse);
            EXPECT_EQ(mismatch, "") << "figure " << i;
            failed = failed || !mismatch.empty();
        }
    } else {
        const std::string mismatch = FirstMismatch(pictures, scene.tolerance);
        EXPECT_EQ(mismatch, "");
        failed = !mismatch.empty();
    }
    SaveScene(scene.name, pictures, failed);
}

TEST(CGPSurfaceDrawerGdiTest, FillsPixelsAndStraightLinesMatchExactly)
{
    CompareScene(MosaicScene());
    CompareScene(PixelScene());
    CompareScene(StraightLineScene());
}

TEST(CGPSurfaceDrawerGdiTest, BitmapCopiesMatchExactly)
{
    RefPtr<CLQImageData> picture = OpaquePicture();
    CompareScene(BitmapScene(picture.Get()));
}

TEST(CGPSurfaceDrawerGdiTest, TwoColourFillsMatchWithinOnePerChannel)
{
    CompareScene(FillScene("vertical_fills", 1));
    CompareScene(FillScene("horizontal_fills", 0));
}

TEST(CGPSurfaceDrawerGdiTest, PlainLinesAndOutlinesMatchWithinAPixel)
{
    CompareScene(DiagonalLineScene());
    CompareScene(OutlineScene());
}

} // namespace

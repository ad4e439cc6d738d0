/*
 * Draws each chart kind into a memory bitmap and compares it pixel by pixel with a stored PNG. The
 * same table is first drawn on the spy surface, whose log supplies the text rectangles that decide
 * how strictly a pixel is judged. The golden is then read back into the same row-by-row layout, so
 * that one index addresses both pictures. In update mode the test writes the golden and stops
 * before any comparison.
 */
#include <gtest/gtest.h>

// First: it brings <windows.h>, whose text macros every later surface header must see alike.
#include "platform_win32/win32/support/GdiMemorySurface.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "GP/IGPBitmap.h"
#include "GP/IGPResource.h"
#include "GP/PainterContext.h"
#include "QXV/QXVResourceExports.h"
#include "common/object/RefPtr.h"
#include "gui/graph/chart/CExChartPainterImpl.h"
#include "gui/graph/chart/ChartTableFixture.h"
#include "platform_win32/win32/support/PngWriter.h"

// Each chart kind drawn by GDI over one three-series table and compared with its golden
// picture: outside the text boxes every pixel is equal, inside them at most 1 % may differ
// (font rasterising is the system's). QXV_UPDATE_GOLDEN=1 writes the goldens instead; look
// at them before committing. The geometry itself is checked exactly on the spy surface.

namespace {

constexpr int kChartWidth = 320;
constexpr int kChartHeight = 240;

// Indexed by chart kind, and used for the golden file, the saved pictures and the test name. The
// order must match the kind numbers, and the length must match the range at the end.
const char* const kChartKindNames[] = {"histogram", "fold_line", "pie",  "bar",
                                       "dot",       "curve",     "area", "rings"};

RefPtr<IBDTableData> GoldenChartTable()
{
    return MakeChartTable({"spring", "summer", "autumn", "winter"},
                          {{12, 30, 21, 8}, {18, 26, 9, 14}, {5, 11, 27, 22}});
}

struct ChartPicture
{
    std::vector<uint32_t> pixels; // top-down, low 24 bits RGB with blue in bits 0-7
    std::vector<CGPRect> textBoxes;
};

// Draws twice with two painters set up alike: once on the spy to learn the text boxes, once
// through GDI for the pixels. The settings of both must stay the same, or the boxes would not
// cover the texts in the picture.
ChartPicture DrawGoldenChart(int kind)
{
    RefPtr<IBDTableData> table = GoldenChartTable();
    const CGPRect rect(0, 0, kChartWidth, kChartHeight);
    ChartPicture picture;
    {
        CExChartPainterImpl painter;
        painter.SetChartKind(kind);
        painter.HideDataTable(false);
        for (const std::string& call :
             CallsStartingWith(DrawChart(painter, table.Get(), rect), "DrawText ")) {
            CGPRect box;
            // sscanf returns the number of fields converted, so a call is kept only if all four
            // coordinates were read.
            if (std::sscanf(call.c_str(), "DrawText (%d,%d,%d,%d)", &box.left, &box.top, &box.right,
                            &box.bottom) == 4)
                picture.textBoxes.push_back(box);
        }
    }
    GdiMemorySurface surface(kChartWidth, kChartHeight);
    // Start from white, so that pixels the painter leaves alone have a known value.
    surface.Fill(0x00FFFFFF);
    CExChartPainterImpl painter;
    painter.SetChartKind(kind);
    painter.HideDataTable(false);
    PainterContext context{0, nullptr, nullptr, table.Get(), nullptr};
    painter.Draw(&surface.Front(), &rect, &context);
    // Rows are the outer loop, which puts pixel (x, y) at index y * 320 + x; the mask drops the
    // top byte so that only colour is compared.
    for (int y = 0; y < kChartHeight; ++y)
        for (int x = 0; x < kChartWidth; ++x)
            picture.pixels.push_back(surface.Pixel(x, y) & 0xFFFFFF);
    return picture;
}

std::string GoldenPath(int kind)
{
    return std::string(QXV_CHART_GOLDEN_FOLDER) + "/chart_" + kChartKindNames[kind] + ".png";
}

// The resource library, loaded by name as an application has it.
IGPResource* ResourceManager()
{
    // The static initialiser runs once per process, so a failed load is remembered as null and not
    // tried again. The library is not freed, because the manager's code lives in it.
    static IGPResource* manager = [] {
        HMODULE library = ::LoadLibraryW(L"QXVResource.dll");
        auto instance = library == nullptr
                            ? nullptr
                            : reinterpret_cast<GPResourceInstanceFunction>(
                                  reinterpret_cast<void*>(::GetProcAddress(library, kGPResourceInstance)));
        return instance == nullptr ? nullptr : instance();
    }();
    return manager;
}

// The golden's pixels in the surface's layout, read by the resource library's PNG reader;
// empty when it cannot be read.
std::vector<uint32_t> ReadGolden(int kind)
{
    std::ifstream in(GoldenPath(kind), std::ios::binary);
    const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    IGPResource* manager = ResourceManager();
    // A file that could not be opened also ends up here, as it yields no bytes.
    if (file.empty() || manager == nullptr)
        return {};
    RefPtr<IGPBitmap> bitmap = RefPtr<IGPBitmap>::Adopt(
        manager->LoadBitmapFromMemory(file.data(), static_cast<int32_t>(file.size()), nullptr));
    // The size must match before the loops below, which use the chart's dimensions and not the
    // bitmap's.
    if (!bitmap || bitmap->GetWidth() != kChartWidth || bitmap->GetHeight() != kChartHeight)
        return {};
    std::vector<uint32_t> pixels;
    // The bitmap takes the row first and the surface takes x first; swapping them here would
    // transpose the golden.
    for (int y = 0; y < kChartHeight; ++y)
        for (int x = 0; x < kChartWidth; ++x)
            pixels.push_back(bitmap->GetPixel(y, x) & 0xFFFFFF);
    return pixels;
}

// Right and bottom edges are exclusive: a box from 10 to 20 covers x = 10 to 19. Overlapping boxes
// count a pixel once, since the first hit returns.
bool InsideAny(const std::vector<CGPRect>& boxes, int x, int y)
{
    for (const CGPRect& box : boxes)
        if (x >= box.left && x < box.right && y >= box.top && y < box.bottom)
            return true;
    return false;
}

class ChartGoldenTest : public ::testing::TestWithParam<int>
{
};

TEST_P(ChartGoldenTest, KindDrawsItsGoldenPicture)
{
    const int kind = GetParam();
    const ChartPicture actual = DrawGoldenChart(kind);
    const std::string name = std::string("chart_") + kChartKindNames[kind];
    // Saved before any check that can end the test, so the picture is there even when the golden
    // is unreadable.
    EXPECT_TRUE(SavePngToTestResults(name.c_str(), actual.pixels.data(), kChartWidth, kChartHeight));
    ASSERT_FALSE(actual.textBoxes.empty()); // the axis, legend and table texts at least

    const char* update = std::getenv("QXV_UPDATE_GOLDEN");
    if (update != nullptr && std::string(update) == "1") {
        const std::vector<uint8_t> png = EncodePng(actual.pixels.data(), kChartWidth, kChartHeight);
        std::ofstream out(GoldenPath(kind), std::ios::binary);
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        ASSERT_TRUE(out.good()) << GoldenPath(kind);
        return;
    }

    const std::vector<uint32_t> golden = ReadGolden(kind);
    // This has to be an ASSERT: the loops below index the golden with the picture's positions,
    // 76800 in all, and an unreadable golden has none.
    ASSERT_EQ(golden.size(), actual.pixels.size()) << "golden unreadable: " << GoldenPath(kind);
    std::vector<uint32_t> difference(golden.size(), 0x00FFFFFF);
    int outsideDiffering = 0;
    int insideDiffering = 0;
    int insidePixels = 0;
    for (int y = 0; y < kChartHeight; ++y) {
        for (int x = 0; x < kChartWidth; ++x) {
            const size_t at = static_cast<size_t>(y) * kChartWidth + x;
            const bool inside = InsideAny(actual.textBoxes, x, y);
            insidePixels += inside ? 1 : 0;
            if (golden[at] == actual.pixels[at])
                continue;
            difference[at] = inside ? 0x00FFA000 : 0x000000FF; // orange in text, red elsewhere
            (inside ? insideDiffering : outsideDiffering) += 1;
        }
    }
    EXPECT_EQ(outsideDiffering, 0);
    // Multiplying instead of dividing keeps the 1 % limit exact in integers: with 5000 pixels
    // inside, 50 differences pass (5000 <= 5000) and 51 fail (5100).
    EXPECT_LE(insideDiffering * 100, insidePixels);
    // EXPECT macros do not report their outcome here, so the condition is repeated to save the two
    // pictures on failure only.
    if (outsideDiffering != 0 || insideDiffering * 100 > insidePixels) {
        SavePngToTestResults((name + "_actual").c_str(), actual.pixels.data(), kChartWidth, kChartHeight);
        SavePngToTestResults((name + "_difference").c_str(), difference.data(), kChartWidth, kChartHeight);
    }
}

// Range leaves out its end, so the kinds run from 0 to 7, one for each name.
INSTANTIATE_TEST_SUITE_P(EightKinds, ChartGoldenTest, ::testing::Range(0, 8),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return kChartKindNames[info.param];
                         });

} // namespace

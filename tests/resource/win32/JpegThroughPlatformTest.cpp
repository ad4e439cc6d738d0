/*
 * Builds a small JPEG in memory, decodes it through the resource DLL with the platform DLL's
 * object plugged in, and checks sample pixels. The generated picture has one flat colour on each
 * half, so the expected values follow by hand from the DC coefficients. Both libraries are loaded
 * at run time and reached only through exported functions, and the platform has to be handed to
 * the manager before the picture is loaded. The bitmap is released before the library that made it
 * is unloaded.
 */
#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include "CO/ICOPlatform.h"
#include "GP/IGPBitmap.h"
#include "GP/IGPResource.h"
#include "QXV/QXVResourceExports.h"
#include "resource/support/JpegFileWriter.h"

namespace {

// A missing export comes back as null and stays null through the casts, so callers check the
// result before calling it. Function must match the export's real signature, because nothing here
// can verify it.
template <typename Function> Function FindJpegTestExport(HMODULE library, const char* name)
{
    return reinterpret_cast<Function>(reinterpret_cast<void*>(::GetProcAddress(library, name)));
}

// Two 16 x 16 MCUs of flat blocks (4:2:0): a red one and a blue one, level-shifted DC
// values of 8 x (sample - 128).
std::vector<uint8_t> RedAndBlueJpeg()
{
    JpegFileLayout layout;
    layout.width = 32;
    layout.height = 16;
    layout.components = YCbCrComponents(2, 2);
    // With every quantiser 1, the coefficients written below reach the inverse transform unscaled.
    layout.quantisation = {std::vector<uint8_t>(64, 1), std::vector<uint8_t>(64, 1)};
    layout.coefficients = [](int component, int, int blockColumn, int16_t* zigzag) {
        std::fill(zigzag, zigzag + 64, int16_t{0});
        // Luma is four blocks wide, so columns 0 and 1 are red; chroma has half the resolution and
        // is two blocks wide, so only column 0 is.
        bool red = component == 0 ? blockColumn < 2 : blockColumn < 1;
        const int redSamples[3] = {76, 85, 255};
        const int blueSamples[3] = {29, 255, 107};
        // Red luma is 8 * (76 - 128) = -416; the inverse transform divides DC by 8 and adds 128
        // back, giving 76 over the whole block.
        zigzag[0] = static_cast<int16_t>(8 * ((red ? redSamples : blueSamples)[component] - 128));
    };
    return WriteJpeg(layout);
}

// The resource library decodes a JPEG with the real platform's inverse transform, as an
// application's pictures are loaded.
TEST(JpegThroughPlatformTest, DecodesThroughThePlatformsAssembler)
{
    HMODULE platformLibrary = ::LoadLibraryW(L"QXVPlatformWin32.dll");
    ASSERT_NE(platformLibrary, nullptr);
    HMODULE library = ::LoadLibraryW(L"QXVResource.dll");
    ASSERT_NE(library, nullptr);
    auto getPlatform = FindJpegTestExport<GetQXVPlatformWin32Function>(platformLibrary, kGetQXVPlatformWin32);
    auto instance = FindJpegTestExport<GPResourceInstanceFunction>(library, kGPResourceInstance);
    ASSERT_TRUE(getPlatform != nullptr && instance != nullptr);
    IGPResource* manager = instance();
    ASSERT_NE(manager, nullptr);
    ICOPlatform* platform = getPlatform();
    ASSERT_NE(platform, nullptr);
    ASSERT_NE(platform->GetAssembler(), nullptr);
    manager->SetPlatform(platform, nullptr);

    const std::vector<uint8_t> file = RedAndBlueJpeg();
    IGPBitmap* bitmap =
        manager->LoadBitmapFromMemory(file.data(), static_cast<int32_t>(file.size()), nullptr);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->GetWidth(), 32);
    EXPECT_EQ(bitmap->GetHeight(), 16);
    struct Case
    {
        int row, column;
        int red, green, blue;
    };
    // The corners of each half. Columns 15 and 16 touch the colour boundary, so chroma blended
    // across it would miss the tolerance. For red, 76 + 1.402 * (255 - 128) is about 254.
    const Case cases[] = {{0, 0, 254, 1, 0}, {15, 15, 254, 1, 0}, {0, 16, 0, 1, 254}, {15, 31, 0, 1, 254}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.column));
        uint32_t pixel = bitmap->GetPixel(c.row, c.column);
        // Pixels are packed with alpha in the top byte, then red, green and blue.
        EXPECT_EQ(pixel >> 24, 255u);
        EXPECT_LE(std::abs(static_cast<int>(pixel >> 16 & 255) - c.red), 2);
        EXPECT_LE(std::abs(static_cast<int>(pixel >> 8 & 255) - c.green), 2);
        EXPECT_LE(std::abs(static_cast<int>(pixel & 255) - c.blue), 2);
    }
    bitmap->Release();
    EXPECT_TRUE(::FreeLibrary(library));
    EXPECT_TRUE(::FreeLibrary(platformLibrary));
}

} // namespace

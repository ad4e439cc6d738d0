#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "GP/IGPBitmap.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "resource/images/registry/CLQImageInstance.h"
#include "resource/support/CTestBitmapHook.h"
#include "resource/support/GifFileBytes.h"
#include "support/ImageFuzzEntries.h"

#include <gtest/gtest.h>

// The GIF fuzz target's body over every fixture truncated at each length and with each byte
// changed, under the native sanitizers: every input loads as some picture and reads stay
// inside the buffers. How long a load takes is for the benchmarks (bench/), not a bound here.

namespace {

// The entry gets a block of exactly the bytes, so that a read past it shows.
void RunGifEntry(const std::vector<uint8_t>& bytes, size_t length)
{
    std::unique_ptr<uint8_t[]> block(new uint8_t[length > 0 ? length : 1]);
    std::copy(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length), block.get());
    FuzzImageGif(block.get(), length);
}

TEST(GifReaderSweepTest, EveryFixtureCutAndChangedLoadsAsSomePicture)
{
    for (const GifFixture& fixture : GifFixtures()) {
        SCOPED_TRACE(fixture.name);
        const std::vector<uint8_t>& seed = fixture.bytes;
        for (size_t length = 0; length <= seed.size(); ++length)
            RunGifEntry(seed, length);
        for (size_t offset = 0; offset < seed.size(); ++offset) {
            for (uint8_t change : {uint8_t{0xFF}, uint8_t{0x01}, uint8_t{0x80}}) {
                std::vector<uint8_t> mutated = seed;
                mutated[offset] ^= change;
                RunGifEntry(mutated, mutated.size());
            }
        }
    }
}

// An image declaring 65535 x 65535 pixels over codes that hold 1024 x 1024 loads safely: the
// reader decodes what the codes hold, 2^20 indexes, and draws them inside the 1024 x 1024
// canvas: the first 1024 of each 65535-wide row, sixteen whole rows and sixteen pixels of
// the seventeenth, the rest of the canvas its background. Through a hook it is asked about
// those pixels alone.
TEST(GifReaderSweepTest, AnImageDeclaringMoreThanItsCodesHoldLoadsSafely)
{
    GifFileLayout layout;
    layout.width = 1024;
    layout.height = 1024;
    layout.globalPalette = GifTestPalette(4, 9);
    GifImageLayout run;
    run.width = 1024;
    run.height = 1024;
    run.indexes.assign(1 << 20, 1);
    layout.images = {run};
    std::vector<uint8_t> file = WriteGif(layout);
    // The image's width and height (after the header, screen, palette, separator and
    // position) become 65535.
    const size_t at = 6 + 7 + 12 + 1 + 4;
    ASSERT_EQ(file[at - 5], 0x2C);
    std::fill(file.begin() + static_cast<std::ptrdiff_t>(at),
              file.begin() + static_cast<std::ptrdiff_t>(at + 4), 0xFF);
    RunGifEntry(file, file.size());

    const auto colourOf = [&layout](int index) {
        const uint8_t* entry = layout.globalPalette.data() + 3 * index;
        return 0xFF000000u | uint32_t{entry[0]} << 16 | uint32_t{entry[1]} << 8 | entry[2];
    };
    constexpr int kDrawnPixels = (1 << 20) - 16 * 65535;
    for (const bool hooked : {false, true}) {
        SCOPED_TRACE(hooked ? "through a hook" : "into the pixels");
        RefPtr<CTestBitmapHook> hook = MakeRef<CTestBitmapHook>(1, 4096, -1);
        RefPtr<CLQImageInstance> registry = MakeRef<CLQImageInstance>();
        RefPtr<IGPBitmap> bitmap = RefPtr<IGPBitmap>::Adopt(registry->LoadMemory(
            file.data(), static_cast<int64_t>(file.size()), hooked ? hook.Get() : nullptr));
        ASSERT_TRUE(bitmap);
        ASSERT_EQ(bitmap->GetImageCount(), 1);
        auto* frame = static_cast<IGPBitmap*>(bitmap->GetFrame(0));
        ASSERT_NE(frame, nullptr);
        ASSERT_EQ(frame->GetWidth(), 1024);
        ASSERT_EQ(frame->GetHeight(), 1024);
        int differing = 0;
        std::string first;
        for (int row = 0; row < 1024; ++row) {
            for (int column = 0; column < 1024; ++column) {
                const bool drawn = row < 16 || (row == 16 && column < kDrawnPixels);
                const uint32_t expected = colourOf(drawn ? 1 : 0);
                const uint32_t pixel = frame->GetPixel(row, column);
                if (pixel != expected && differing++ == 0)
                    first = std::to_string(row) + "," + std::to_string(column) + ": " +
                            std::to_string(pixel) + " for " + std::to_string(expected);
            }
        }
        EXPECT_EQ(differing, 0) << "first at " << first;
        if (hooked) {
            EXPECT_EQ(hook->m_asked, 16 * 1024 + kDrawnPixels) << "pixels drawn through the hook";
        }
    }
}

} // namespace

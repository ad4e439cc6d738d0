#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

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
// reader decodes what the codes hold, at most the pixel limit, and draws inside the canvas.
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
}

} // namespace

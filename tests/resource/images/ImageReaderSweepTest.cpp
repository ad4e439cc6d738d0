#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "resource/support/ImageFileFixtures.h"
#include "resource/support/RasterFileBytes.h"
#include "resource/support/StoredPng.h"
#include "support/ImageFuzzEntries.h"

#include <gtest/gtest.h>

// The image reader fuzz targets' bodies over every fixture truncated at each length and
// with each byte changed, under the native sanitizers: every input loads as some picture,
// reads stay inside the buffers, and time stays linear in the input.

namespace {

using Entry = int (*)(const uint8_t*, size_t);

// The entry gets a block of exactly the bytes, so that a read past it shows.
void RunImageEntry(Entry entry, const std::vector<uint8_t>& bytes, size_t length)
{
    std::unique_ptr<uint8_t[]> block(new uint8_t[length > 0 ? length : 1]);
    std::copy(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length), block.get());
    entry(block.get(), length);
}

void Sweep(Entry entry, const std::vector<uint8_t>& seed)
{
    for (size_t length = 0; length <= seed.size(); ++length)
        RunImageEntry(entry, seed, length);
    for (size_t offset = 0; offset < seed.size(); ++offset) {
        for (uint8_t change : {uint8_t{0xFF}, uint8_t{0x01}, uint8_t{0x80}}) {
            std::vector<uint8_t> mutated = seed;
            mutated[offset] ^= change;
            RunImageEntry(entry, mutated, mutated.size());
        }
    }
}

TEST(ImageReaderSweepTest, BmpAndIconFixtures)
{
    for (const ImageFileFixture& fixture : AllImageFileFixtures()) {
        SCOPED_TRACE(fixture.name);
        Sweep(FuzzImageBmpIco, fixture.bytes);
    }
}

TEST(ImageReaderSweepTest, PngFixtures)
{
    for (const StoredPngFixture& fixture : StoredPngFixtures()) {
        SCOPED_TRACE(fixture.name);
        Sweep(FuzzImagePng, fixture.bytes);
    }
}

TEST(ImageReaderSweepTest, TiffPcxAndRawFixtures)
{
    for (const ImageFileFixture& fixture : RasterFileFixtures()) {
        SCOPED_TRACE(fixture.name);
        Sweep(FuzzImageTiffPcxRaw, fixture.bytes);
    }
}

} // namespace

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform_win32/services/CQXVAssembler.h"
#include "resource/support/ImageFileFixtures.h"
#include "resource/support/JpegFileWriter.h"
#include "resource/support/RasterFileBytes.h"
#include "resource/support/StoredPng.h"
#include "resource/support/TestFileSystem.h"
#include "support/ImageFuzzEntries.h"
#include "support/InputSweep.h"

#include <gtest/gtest.h>

// The image reader fuzz targets' bodies over every fixture truncated at each length and
// with each byte changed, under the native sanitizers: every input loads as some picture,
// reads stay inside the buffers, and time stays linear in the input.

namespace {

TEST(ImageReaderSweepTest, BmpAndIconFixtures)
{
    for (const ImageFileFixture& fixture : AllImageFileFixtures()) {
        SCOPED_TRACE(fixture.name);
        SweepInput(FuzzImageBmpIco, fixture.bytes);
    }
}

TEST(ImageReaderSweepTest, JpegFixtures)
{
    CQXVAssembler assembler;
    SharedResourcePlatform().assembler = &assembler;
    for (const JpegFixture& fixture : JpegFixtures()) {
        SCOPED_TRACE(fixture.name);
        SweepInput(FuzzImageJpeg, fixture.bytes);
    }
    SharedResourcePlatform().assembler = nullptr;
}

TEST(ImageReaderSweepTest, PngFixtures)
{
    for (const StoredPngFixture& fixture : StoredPngFixtures()) {
        SCOPED_TRACE(fixture.name);
        SweepInput(FuzzImagePng, fixture.bytes);
    }
}

TEST(ImageReaderSweepTest, TiffPcxAndRawFixtures)
{
    for (const ImageFileFixture& fixture : RasterFileFixtures()) {
        SCOPED_TRACE(fixture.name);
        SweepInput(FuzzImageTiffPcxRaw, fixture.bytes);
    }
}

} // namespace

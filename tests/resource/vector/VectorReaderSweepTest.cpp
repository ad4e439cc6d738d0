#include <cstdint>
#include <vector>

#include "resource/support/MetafileBytes.h"
#include "support/InputSweep.h"
#include "support/VectorFuzzEntries.h"

#include <gtest/gtest.h>

// The metafile reader fuzz targets' bodies over every fixture truncated at each length and
// with each byte changed, under the native sanitizers: every input loads as some drawing
// or none, reads stay inside the buffers, and nothing leaks.

namespace {

TEST(VectorReaderSweepTest, WmfFixtures)
{
    for (const ImageFileFixture& fixture : WmfFixtures()) {
        SCOPED_TRACE(fixture.name);
        SweepInput(FuzzVectorWmf, fixture.bytes);
    }
}

TEST(VectorReaderSweepTest, EmfFixtures)
{
    for (const ImageFileFixture& fixture : EmfFixtures()) {
        SCOPED_TRACE(fixture.name);
        SweepInput(FuzzVectorEmf, fixture.bytes);
    }
}

} // namespace

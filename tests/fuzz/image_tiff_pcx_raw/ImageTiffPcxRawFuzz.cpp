/*
 * Passes each input unchanged to the shared TIFF, PCX and raw entry.
 */
#include <cstddef>
#include <cstdint>

#include "support/ImageFuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FuzzImageTiffPcxRaw(data, size);
}

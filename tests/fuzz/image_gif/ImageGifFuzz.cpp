// The GIF reader over any bytes; see support/ImageFuzzEntries.cpp.
#include <cstddef>
#include <cstdint>

#include "support/ImageFuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FuzzImageGif(data, size);
}

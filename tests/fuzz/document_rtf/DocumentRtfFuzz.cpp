// The RTF reader over any bytes; see support/DocumentFuzzEntries.cpp.
#include <cstddef>
#include <cstdint>

#include "support/DocumentFuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FuzzDocumentRtf(data, size);
}

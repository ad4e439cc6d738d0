// The ABNF reader over any bytes; see support/MarkupFuzzEntries.cpp.
#include <cstddef>
#include <cstdint>

#include "support/MarkupFuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FuzzAbnfReader(data, size);
}

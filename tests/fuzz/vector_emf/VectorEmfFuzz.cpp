/*
 * Passes each input unchanged to FuzzVectorEmf and returns its result.
 */
#include <cstddef>
#include <cstdint>

#include "support/VectorFuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FuzzVectorEmf(data, size);
}

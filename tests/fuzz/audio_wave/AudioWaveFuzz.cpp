// WAVE tracks over any bytes; see support/AudioFuzzEntries.cpp.
#include <cstddef>
#include <cstdint>

#include "support/AudioFuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FuzzAudioWave(data, size);
}

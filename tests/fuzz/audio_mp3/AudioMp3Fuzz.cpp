// MP3 tracks over any bytes, as they come and followed by an ID3v1 tag; see
// support/AudioFuzzEntries.cpp.
#include <cstddef>
#include <cstdint>

#include "support/AudioFuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FuzzAudioMp3(data, size);
}

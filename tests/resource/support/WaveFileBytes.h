#pragma once

#include <cstdint>
#include <string>
#include <vector>

// WAVE files built chunk by chunk for the audio tests, the fuzz seeds and the benchmarks.

struct WaveChunk
{
    std::string id; // four characters
    std::string content;
    int64_t declared = -1; // the size field; -1 for the content's size
};

// "RIFF", the size, "WAVE" and the chunks; a chunk of odd size is followed by a pad byte.
std::string WaveFile(const std::vector<WaveChunk>& chunks);
// A "fmt " content: the 16 bytes of the format; with extension >= 0, its 16-bit size and
// that many zero bytes.
std::string WaveFormat(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits, int extension = -1);
// The common 44-byte header over the data.
std::string PcmWave(uint32_t rate, uint16_t channels, uint16_t bits, const std::string& data);
// Irregular bytes (no period short of the length), for data whose order shows.
std::string IrregularBytes(size_t count, uint32_t seed = 1);

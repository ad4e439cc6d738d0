#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The inputs the codec tests compress, made at test time: the system's license texts, one
// of its programs, seeded random bytes, one repeated byte and the empty input.
struct CorpusInput
{
    std::string name;
    std::vector<uint8_t> bytes;
};

// Every input, each at most maxSize bytes (larger ones are left out, not cut).
std::vector<CorpusInput> LoadCompressionCorpus(size_t randomSize, size_t maxSize);
// Seeded random bytes that compress poorly.
std::vector<uint8_t> SeededRandomBytes(size_t size, uint32_t seed);
// Word-like text that compresses well.
std::vector<uint8_t> WordText(size_t size, uint32_t seed);
// zlib's deflate of the input with the given settings; windowBits -15 gives a raw stream.
std::vector<uint8_t> ZlibDeflateBytes(const std::vector<uint8_t>& input, int level, int strategy,
                                      int windowBits, int memLevel);

#pragma once

#include <cstdint>
#include <vector>

#include "resource/compression/framework/CLQCompress.h"

// The "lz78" compressor: each new phrase goes out as the number of its longest known
// prefix and the next byte, most-significant-first.
//
// | token                        | bits                                       |
// |------------------------------|--------------------------------------------|
// | new phrase, empty prefix     | 0, the byte (8 bits)                       |
// | new phrase with prefix p     | 1, WriteRiceOrFixed(p, 15, 3), the byte    |
// | end, when a phrase is pending| 1, WriteRiceOrFixed(p, 15, 3)              |
//
// Phrases are numbered 1, 2, ... in order; when the count reaches the block size the
// dictionary empties and numbering starts again at 1.
class CLZ78Normal final : public CLQCompress
{
public:
    static constexpr int32_t kDictionarySize = 16384;
    // Phrase numbers travel in at most 15 fixed bits.
    static constexpr int32_t kLargestDictionary = 32768;
    static constexpr int kRiceBits = 3;
    static constexpr int kFixedBits = 15;

    CLZ78Normal();

    const char* GetName() override { return "lz78"; }
    // Kept within 2 .. kLargestDictionary; a new size makes a new, empty dictionary.
    void SetBlockSize(int32_t n) override;
    void Reset() override;
    void Write(const void* data, int32_t n) override;
    void Finish() override;

private:
    void WriteToken(uint32_t prefix, uint8_t byte);
    void ClearDictionary();

    // Entry p x 256 + c: the phrase reached from phrase p by the byte c, 0 for none.
    std::vector<uint16_t> m_dictionary;
    // The entries set since the last clearing, so that clearing costs what was used.
    std::vector<int32_t> m_used;
    uint32_t m_current = 0;
    int32_t m_phraseCount = 0;
};

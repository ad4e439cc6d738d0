#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "resource/compression/deflate/DeflateTables.h"
#include "resource/compression/framework/CLQCompress.h"
#include "resource/compression/lz77/CLZ77Matcher.h"

// The "lzh" compressor: raw DEFLATE, least-significant-first. Matches come from the brute-force
// finder over a window of the block size; each block goes out in whichever of the stored,
// fixed and dynamic forms is smallest (ties in that order).
class CLZ77Huffman final : public CLQCompress
{
public:
    static constexpr int32_t kDefaultBlockSize = 32768;
    // Bytes of lookahead kept unread by Write, so that no match is cut short.
    static constexpr int32_t kLookahead = 262;

    CLZ77Huffman();

    const char* GetName() override { return "lzh"; }
    void SetBlockSize(int32_t n) override;
    void Reset() override;
    void Write(const void* data, int32_t n) override;
    void Finish() override;

private:
    struct Token
    {
        uint16_t value;    // a literal byte, or the match length - 3
        uint16_t distance; // 0 for a literal
    };

    void MakeTokens(bool final);
    void AddToken(Token token, const uint8_t* bytes, int32_t count);
    void WriteBlock(bool last);
    void WriteTokens(CLQBitBuffer& bits, const class CHuffmanCoder& literals,
                     const class CHuffmanCoder& distances) const;
    [[nodiscard]] bool BuildDynamic(CLQBitBuffer& bits) const;

    std::vector<uint8_t> m_input; // the sliding window: at most two block sizes and the pending bytes
    int32_t m_read = 0;
    std::unique_ptr<CLZ77Matcher> m_matcher;
    bool m_primed = false;
    int32_t m_threshold = 0;
    uint32_t m_literalCounts[kDeflateLiteralSymbols] = {};
    uint32_t m_distanceCounts[kDeflateDistanceCodes] = {};
    std::vector<Token> m_tokens;
    std::vector<uint8_t> m_covered; // the bytes the tokens stand for, for the stored form
    int64_t m_totalTokens = 0;
    int64_t m_totalMatches = 0;
    bool m_wroteBlock = false;
};

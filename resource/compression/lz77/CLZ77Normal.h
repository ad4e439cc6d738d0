#pragma once

#include <cstdint>

#include "resource/compression/bits/CLQBitBuffer.h"
#include "resource/compression/framework/CLQCompress.h"

// The "lz77" compressor: a flag bit per token, literals as bytes, matches as a start inside
// the window plus a Rice-coded length. It searches the whole history at every position.
class CLZ77Normal final : public CLQCompress
{
public:
    static constexpr int32_t kWindow = 16384;
    // Longest match, and the lookahead that Write keeps so that no match is cut short.
    static constexpr int32_t kLongestMatch = 255;
    static constexpr int32_t kWriteReserve = 510;
    static constexpr int32_t kShortestMatch = 3;
    static constexpr int kRiceBits = 3;

    CLZ77Normal();

    const char* GetName() override { return "lz77"; }
    void Reset() override;
    void Write(const void* data, int32_t n) override;
    void Finish() override;

private:
    void MakeToken();
    void WriteLiteral(uint8_t byte);

    int32_t m_history = 0; // bytes behind the reader that a match may use, at most the window
    CLQBitBuffer m_input;
    int32_t m_failure[kLongestMatch + 1] = {};
};

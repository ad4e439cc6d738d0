#pragma once

#include <cstdint>
#include <vector>

#include "resource/compression/framework/CLQUncompress.h"

// The "lz78" decompressor; its block size must be the compressor's (16384 by default). A
// prefix naming a phrase not made yet sets the error state.
class CULZ78Normal final : public CLQUncompress
{
public:
    // Input kept pending by Write so that no token is cut (a token is at most 25 bits).
    static constexpr int32_t kWriteReserve = 8;

    CULZ78Normal();

    // Kept within 2 .. the compressor's largest dictionary; a new size makes new tables.
    void SetBlockSize(int32_t n) override;
    void Reset(int skipBits = 0) override;
    int32_t Write(const void* data, int32_t n) override;
    void Finish() override;

private:
    // finishing: a token with fewer than 8 bits behind its prefix is the end token.
    void DecodeToken(bool finishing);
    void ForgetPhrases();

    int32_t m_slot = 0;
    // Per phrase slot: its start in the output held, and its length less its last byte.
    std::vector<int32_t> m_phraseStart;
    std::vector<int32_t> m_prefixLength;
};

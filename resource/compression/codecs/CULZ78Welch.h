#pragma once

#include <cstdint>

#include "resource/compression/framework/CLQUncompress.h"

// The "lzw" decompressor (see CLZ78Welch). The end code sets the finished flag. A code
// above the next free one, or any code but a root as the first after a clear, sets the
// error state; the code being defined (the next free one) is the previous string plus its
// own first byte.
class CULZ78Welch final : public CLQUncompress
{
public:
    static constexpr int32_t kWriteReserve = 3;

    CULZ78Welch();

    void Reset(int skipBits = 0) override;
    int32_t Write(const void* data, int32_t n) override;
    void Finish() override;

private:
    void DecodeCode(uint32_t code);
    void ForgetCodes();
    // Writes the code's string backwards into the work buffer; answers its start there,
    // -1 for a broken link.
    int32_t AssembleString(uint32_t code);

    int m_width = 9;
    uint32_t m_previous = 0;
    uint32_t m_nextCode = 258;
    bool m_awaitingFirst = true;
    // Per code: the prefix code in the high 16 bits, the last byte in the low ones; roots
    // hold their own value, undefined entries -1.
    int32_t m_table[4096] = {};
    // Strings are at most one byte longer than the longest chain of codes.
    uint8_t m_work[4096 + 1] = {};
};

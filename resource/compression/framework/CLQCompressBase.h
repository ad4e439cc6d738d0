#pragma once

#include <cstdint>

#include "resource/compression/bits/CLQBitBuffer.h"

// What every codec shares: the block size with the values derived from it, and the bit order.
class CLQCompressBase
{
public:
    static constexpr uint8_t kDefaultMultiplier = 4;

    virtual ~CLQCompressBase() = default;
    // n <= 0: flush interval and offset bits 0; else flush interval = multiplier x
    // (1048576 / n) and offset bits = floor(log2 n).
    virtual void SetBlockSize(int32_t n);
    virtual void SetBitOrder(BitOrder order) { m_bitOrder = order; }

    int32_t GetBlockSize() const { return m_blockSize; }
    int32_t GetOffsetBits() const { return m_offsetBits; }
    int32_t GetFlushInterval() const { return m_flushInterval; }
    BitOrder GetBitOrder() const { return m_bitOrder; }

protected:
    CLQCompressBase() = default;

    int32_t m_blockSize = 0;
    int32_t m_offsetBits = 0;
    // Flush checks since the last intermediate flush.
    int32_t m_counter = 0;
    int32_t m_flushInterval = 0;
    BitOrder m_bitOrder = BitOrder::MsbFirst;
    uint8_t m_multiplier = kDefaultMultiplier;
};

/*
 * Derives the flush interval and offset bits: with multiplier 4, block size 32768 gives 128 and
 * 15.
 */
#include "resource/compression/framework/CLQCompressBase.h"

void CLQCompressBase::SetBlockSize(int32_t n)
{
    m_blockSize = n;
    if (n <= 0) {
        m_flushInterval = 0;
        m_offsetBits = 0;
        return;
    }
    m_flushInterval = m_multiplier * (1048576 / n);
    int bits = 0;
    while ((n >> (bits + 1)) != 0)
        ++bits;
    m_offsetBits = bits;
}

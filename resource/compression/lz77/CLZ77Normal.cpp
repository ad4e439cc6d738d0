/*
 * Compresses a byte stream into literals and matches with earlier bytes. Write appends input and
 * makes tokens while at least kWriteReserve bytes wait; Finish turns the rest into tokens and
 * flushes. A token is a 0 bit and the 8 bits of a byte, or a 1 bit, an offset and a Rice-coded
 * length.
 */
#include "resource/compression/lz77/CLZ77Normal.h"

#include "resource/compression/bits/BitCodes.h"
#include "resource/compression/lz77/KmpPrefixSearch.h"

CLZ77Normal::CLZ77Normal()
{
    SetBlockSize(kWindow);
}

void CLZ77Normal::Reset()
{
    CLQCompress::Reset();
    m_history = 0;
    m_input.Free();
}

void CLZ77Normal::Write(const void* data, int32_t n)
{
    if (!m_input.AppendBytes(data, n, BitOrder::MsbFirst))
        return;
    while (m_input.GetBytesLeft() >= kWriteReserve)
        MakeToken();
}

void CLZ77Normal::Finish()
{
    while (m_input.GetBytesLeft() > 0)
        MakeToken();
    Flush(true);
}

void CLZ77Normal::WriteLiteral(uint8_t byte)
{
    m_output.WriteBits(0, 1, BitOrder::MsbFirst);
    m_output.WriteBits(byte, 8, BitOrder::MsbFirst);
}

void CLZ77Normal::MakeToken()
{
    int32_t position = m_input.GetReadPosition();
    // Fewer than kShortestMatch bytes before the position cannot hold a match of that length, so
    // these bytes go out as literals.
    while (position < kShortestMatch && m_input.GetBytesLeft() > 0) {
        WriteLiteral(m_input.ReadByte(BitOrder::MsbFirst));
        ++position;
        ++m_history;
    }
    if (m_input.GetBytesLeft() <= 0)
        return;

    int32_t windowStart = 0;
    if (position > m_blockSize) {
        windowStart = position - m_blockSize;
        // With a block size of 1000, position 1200 has windowStart 200. After the front is
        // dropped, position 1000 and windowStart 0 name the same bytes.
        if (position > m_blockSize * (m_counter + 1) && FlushIfDue()) {
            // The bytes before the window are no longer referenced.
            m_input.DiscardFront(windowStart);
            m_input.RewindRead(windowStart);
            position -= windowStart;
            windowStart = 0;
        }
    }

    int32_t lookahead = m_input.GetBytesLeft() < kLongestMatch ? m_input.GetBytesLeft() : kLongestMatch;
    int32_t start = 0;
    const uint8_t* data = m_input.GetData();
    int32_t length = FindLongestPrefixKmp(data + windowStart, position - windowStart, data + position,
                                          lookahead, m_failure, &start);
    start += windowStart;
    if (length >= kShortestMatch) {
        m_output.WriteBits(1, 1, BitOrder::MsbFirst);
        // The offset counts from the window's start, not back from the position: a match at 700 in
        // a window from 200 is written as 500.
        m_output.WriteBits(uint32_t(start - windowStart), m_offsetBits, BitOrder::MsbFirst);
        WriteRice(m_output, uint32_t(length), kRiceBits, BitOrder::MsbFirst);
        m_input.SkipBytes(length);
        m_history = m_history + length > m_blockSize ? m_blockSize : m_history + length;
        return;
    }
    WriteLiteral(m_input.ReadByte(BitOrder::MsbFirst));
    m_history = m_history + 1 > m_blockSize ? m_blockSize : m_history + 1;
}

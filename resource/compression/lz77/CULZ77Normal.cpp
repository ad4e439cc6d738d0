/*
 * Decodes a bit stream of flagged tokens: a flag other than 1 brings a plain byte, a 1 brings a
 * window offset and a length, copied out of the output already produced. Write decodes while
 * enough input is pending, and Finish drains the remainder and hands out the last output.
 */
#include "resource/compression/lz77/CULZ77Normal.h"

#include "resource/compression/bits/BitCodes.h"

namespace {

constexpr int kLz77RiceBits = 3;

} // namespace

void CULZ77Normal::SkipPendingBits()
{
    // Zeroing the count makes the skip happen once, whether Write or Finish gets here first.
    if (m_skipBits > 0) {
        m_input.SkipBits(m_skipBits);
        m_skipBits = 0;
    }
}

int32_t CULZ77Normal::Write(const void* data, int32_t n)
{
    if (m_state != kRunning)
        return m_input.GetBytesLeft();
    if (!m_input.AppendBytes(data, n, BitOrder::MsbFirst)) {
        m_state = kError;
        return m_input.GetBytesLeft();
    }
    SkipPendingBits();
    while (m_state == kRunning && m_input.GetBytesLeft() > kWriteReserve)
        DecodeToken();
    return m_input.GetBytesLeft();
}

void CULZ77Normal::Finish()
{
    SkipPendingBits();
    // A literal takes nine bits, flag included, so eight or fewer left cannot hold one.
    while (m_state == kRunning && m_input.GetBitsLeft() > 8)
        DecodeToken();
    m_finished = true;
    HandOut(true, 0);
}

void CULZ77Normal::DecodeToken()
{
    if (m_input.ReadBit() != 1) {
        (void)EmitByte(uint8_t(m_input.ReadBits(8, BitOrder::MsbFirst)));
        return;
    }
    int32_t window = m_blockSize > 0 ? m_blockSize : 0;
    int64_t outputLength = m_output.GetByteLength();
    if (outputLength > int64_t(window) * (m_counter + 1)) {
        if (HandOutIfDue(int32_t(outputLength - window)))
            DiscardConsumedInput();
        outputLength = m_output.GetByteLength();
    }
    // Offsets count forward from the window's start: with window 16384 and output 20000, offset
    // 100 copies from 3716.
    int64_t windowStart = outputLength > window ? outputLength - window : 0;
    uint32_t offset = m_offsetBits > 0 ? m_input.ReadBits(m_offsetBits, BitOrder::MsbFirst) : 0;
    uint32_t length = ReadRice(m_input, kLz77RiceBits, BitOrder::MsbFirst);
    if (length > uint32_t(INT32_MAX) || windowStart + offset > INT32_MAX) {
        m_state = kError;
        return;
    }
    if (!ClaimOutput(length))
        return;
    // A start outside the output is refused by the copy: the error state, nothing read.
    if (!m_output.CopyWithin(int32_t(windowStart + offset), int32_t(length), BitOrder::MsbFirst))
        m_state = kError;
}

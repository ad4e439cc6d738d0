/*
 * Input gathers in m_input, and each full block becomes one self-contained unit on m_output.
 * EncodeBlock counts the bytes, builds the byte code, builds a second code for that code's
 * lengths, then writes header, bytes and end symbol in that order. Bytes short of a block wait for
 * the next Write, and Finish codes them as a shorter block.
 */
#include "resource/compression/codecs/CHuffmanCompress.h"

#include "resource/compression/bits/BitCodes.h"
#include "resource/compression/huffman/CHuffmanCoder.h"
#include "resource/compression/huffman/CHuffmanTreeOrdinal.h"

CHuffmanCompress::CHuffmanCompress()
{
    SetBlockSize(kBlockSize);
}

void CHuffmanCompress::Reset()
{
    CLQCompress::Reset();
    m_input.Free();
}

void CHuffmanCompress::Write(const void* data, int32_t n)
{
    if (data == nullptr || n <= 0)
        return;
    // Bytes coded by earlier calls leave the front here; the read position moves back by the same
    // amount, so it still points at the first uncoded byte.
    int32_t consumed = m_input.GetReadPosition();
    if (consumed > 0) {
        m_input.DiscardFront(consumed);
        m_input.RewindRead(consumed);
    }
    if (!m_input.AppendBytes(data, n, BitOrder::MsbFirst))
        return;
    // With a block size of 0 the loop below would never end, hence the fallback.
    int32_t block = m_blockSize > 0 ? m_blockSize : kBlockSize;
    while (m_input.GetBytesLeft() >= block) {
        EncodeBlock(m_input.GetReadPtr(), block);
        m_input.SkipBytes(block);
    }
}

void CHuffmanCompress::Finish()
{
    if (m_input.GetBytesLeft() > 0) {
        EncodeBlock(m_input.GetReadPtr(), m_input.GetBytesLeft());
        m_input.Free();
    }
    Flush(true);
}

void CHuffmanCompress::EncodeBlock(const uint8_t* block, int32_t n)
{
    uint32_t counts[kSymbols] = {};
    for (int32_t i = 0; i < n; ++i)
        ++counts[block[i]];
    // No byte value can produce the end symbol, so it is counted by hand to get a code.
    counts[kEndOfBlock] = 1;
    // A block far above the usual size could give codes longer than a reader takes; the
    // limit changes nothing below it.
    CHuffmanCoder byteCode;
    byteCode.Init(CHuffmanTreeOrdinal::kLongestCode);
    CHuffmanCoder lengthCode;
    lengthCode.Init(CHuffmanTreeOrdinal::kLongestCode);
    if (!byteCode.BuildFromWeights(counts, kSymbols, m_bitOrder))
        return;
    int largest = 0;
    const uint16_t* lengths = byteCode.GetLengths(&largest, nullptr);
    // Unused symbols count under length 0. Byte counts 3 and 1 plus the end symbol give lengths 1,
    // 2 and 2, so the tallies for 0, 1 and 2 are 255, 1 and 2.
    uint32_t lengthCounts[CHuffmanTreeOrdinal::kLongestCode + 1] = {};
    for (int32_t symbol = 0; symbol < kSymbols; ++symbol)
        ++lengthCounts[lengths[symbol]];
    if (!lengthCode.BuildFromWeights(lengthCounts, largest + 1, m_bitOrder))
        return;
    int lengthLargest = 0;
    const uint16_t* lengthLengths = lengthCode.GetLengths(&lengthLargest, nullptr);

    WriteRice(m_output, uint32_t(largest), kRiceBits, BitOrder::MsbFirst);
    WriteRice(m_output, uint32_t(lengthLargest), kRiceBits, BitOrder::MsbFirst);
    for (int value = 0; value <= largest; ++value)
        WriteRice(m_output, uint32_t(lengthLengths[value]) + 1, kRiceBits, BitOrder::MsbFirst);
    for (int32_t symbol = 0; symbol < kSymbols; ++symbol)
        lengthCode.Encode(lengths[symbol], m_output, m_bitOrder);
    for (int32_t i = 0; i < n; ++i)
        byteCode.Encode(block[i], m_output, m_bitOrder);
    byteCode.Encode(kEndOfBlock, m_output, m_bitOrder);
    FlushIfDue();
}

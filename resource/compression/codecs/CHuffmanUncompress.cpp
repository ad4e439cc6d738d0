/*
 * Rebuilds a block's byte code from its header, decodes symbols up to the end symbol, then expects
 * the next header. TakeStep handles one header or one symbol, and both Write and Finish drive it
 * while m_state is kRunning. Write leaves a reserve of input untouched and Finish works through
 * it, so Finish has to follow the last Write.
 */
#include "resource/compression/codecs/CHuffmanUncompress.h"

#include "resource/compression/bits/BitCodes.h"
#include "resource/compression/codecs/CHuffmanCompress.h"
#include "resource/compression/huffman/CHuffmanTreeOrdinal.h"

void CHuffmanUncompress::Reset(int skipBits)
{
    CLQUncompress::Reset(skipBits);
    m_step = kExpectHeader;
    m_coder.Release();
}

// Both states are needed: m_state ends the loops in Write and Finish, m_step reports the failure
// through GetStep.
void CHuffmanUncompress::Fail()
{
    m_step = kFailed;
    m_state = kError;
}

int32_t CHuffmanUncompress::Write(const void* data, int32_t n)
{
    if (!AcceptInput(data, n))
        return m_input.GetBytesLeft();
    // A step that starts with more than the reserve pending has a whole header's worth of input,
    // so no header is cut off between two calls.
    while (m_state == kRunning && m_input.GetBytesLeft() > kWriteReserve)
        TakeStep();
    return m_input.GetBytesLeft();
}

// With 5 bits left the loop ends if a header is expected, but goes on inside a block, where those
// bits may still hold the end symbol. The last HandOut runs after a failure too.
void CHuffmanUncompress::Finish()
{
    // Between blocks, fewer than 8 bits are the padding of the last byte.
    while (m_state == kRunning && m_input.GetBitsLeft() > 0 &&
           (m_step != kExpectHeader || m_input.GetBitsLeft() >= 8))
        TakeStep();
    m_finished = true;
    HandOut(true, 0);
}

void CHuffmanUncompress::TakeStep()
{
    if (m_step == kExpectHeader)
        ReadHeader();
    else
        DecodeSymbol();
}

void CHuffmanUncompress::ReadHeader()
{
    constexpr int kLongest = CHuffmanTreeOrdinal::kLongestCode;
    constexpr int kRice = CHuffmanCompress::kRiceBits;
    uint32_t largest = ReadRice(m_input, kRice, BitOrder::MsbFirst);
    uint32_t lengthLargest = ReadRice(m_input, kRice, BitOrder::MsbFirst);
    // This bound on largest keeps the loop below inside lengthLengths, which has kLongest + 1
    // slots.
    if (largest > uint32_t(kLongest) || lengthLargest > uint32_t(kLongest)) {
        Fail();
        return;
    }
    uint16_t lengthLengths[kLongest + 1] = {};
    for (uint32_t value = 0; value <= largest; ++value) {
        // The compressor adds 1 to each length. A value of 0 wraps to 0xFFFFFFFF here and fails
        // the range test.
        uint32_t length = ReadRice(m_input, kRice, BitOrder::MsbFirst) - 1;
        if (length > uint32_t(kLongest)) {
            Fail();
            return;
        }
        lengthLengths[value] = uint16_t(length);
    }
    CHuffmanCoder lengthCode;
    if (!lengthCode.BuildFromLengths(lengthLengths, int32_t(largest) + 1, 0, int(lengthLargest),
                                     m_bitOrder)) {
        Fail();
        return;
    }
    uint16_t lengths[CHuffmanCompress::kSymbols] = {};
    for (uint16_t& length : lengths) {
        int32_t value = 0;
        if (!lengthCode.Decode(m_input, &value, m_bitOrder)) {
            Fail();
            return;
        }
        length = uint16_t(value);
    }
    if (!m_coder.BuildFromLengths(lengths, CHuffmanCompress::kSymbols, 0, int(largest), m_bitOrder)) {
        Fail();
        return;
    }
    m_step = kDecodeSymbols;
}

void CHuffmanUncompress::DecodeSymbol()
{
    int32_t symbol = 0;
    if (!m_coder.Decode(m_input, &symbol, m_bitOrder)) {
        Fail();
        return;
    }
    if (symbol == CHuffmanCompress::kEndOfBlock) {
        HandOutIfDue(0);
        m_coder.Reset();
        m_step = kExpectHeader;
        return;
    }
    // Symbol 256 has a place among the lengths but stands for no byte, so meeting it is an error.
    if (symbol > 255) {
        Fail();
        return;
    }
    (void)EmitByte(uint8_t(symbol));
}

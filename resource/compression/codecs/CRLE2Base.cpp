/*
 * Splits input into literal blocks and run tokens. A byte that starts a run goes into m_literals
 * at once, while its repeats are only counted in m_runCount. CloseRun then decides: a long run
 * takes its first byte back and becomes a token, a pair stays literal. CRLE22 adds a pass over the
 * block to choose its escape. The input xaaay in CRLE20 gives 01 x, 83 a, 01 y.
 */
#include "resource/compression/codecs/CRLE2Base.h"

void CRLE2Base::Begin(uint8_t first)
{
    CRLEBase::Begin(first);
    m_literalCount = 0;
    m_literals[m_literalCount++] = first;
}

void CRLE2Base::Reset()
{
    CRLEBase::Reset();
    m_literalCount = 0;
}

void CRLE2Base::Push(uint8_t byte, CLQBitBuffer& output)
{
    // A run at the longest length is closed even if the same byte follows, which then starts a new
    // run. In CRLE20, 130 equal bytes become a run of 127 and one of 3.
    if (byte == m_current && m_runCount < m_longestRun) {
        ++m_runCount;
        return;
    }
    CloseRun(output);
    m_current = byte;
    m_runCount = 1;
    AppendLiteral(byte, output);
}

void CRLE2Base::EmitPending(CLQBitBuffer& output)
{
    if (!m_started)
        return;
    // The run has to close first, since a pair still adds its second byte to the literals.
    CloseRun(output);
    WriteLiterals(output);
    m_started = false;
}

void CRLE2Base::CloseRun(CLQBitBuffer& output)
{
    // Nothing is appended while a run grows, so its first byte is still the last literal and can
    // be taken back. The literals before it go out ahead of the token to keep the input order.
    if (m_runCount >= 3) {
        // The run's first byte went to the literals when it started.
        --m_literalCount;
        WriteLiterals(output);
        EmitRun(m_current, m_runCount, output);
    } else if (m_runCount == 2) {
        AppendLiteral(m_current, output);
    }
    m_runCount = 0;
}

void CRLE2Base::AppendLiteral(uint8_t byte, CLQBitBuffer& output)
{
    if (m_literalCount == kLongestLiterals)
        WriteLiterals(output);
    m_literals[m_literalCount++] = byte;
}

void CRLE2Base::WriteLiterals(CLQBitBuffer& output)
{
    // A run with no literals before it gets here with a count of 0, and no empty block is written.
    if (m_literalCount <= 0)
        return;
    output.AppendByte(uint8_t(m_literalCount), BitOrder::MsbFirst);
    output.AppendBytes(m_literals, m_literalCount, BitOrder::MsbFirst);
    m_literalCount = 0;
}

void CRLE20::EmitRun(uint8_t byte, int32_t count, CLQBitBuffer& output)
{
    output.AppendByte(uint8_t(0x80 + count), BitOrder::MsbFirst);
    output.AppendByte(byte, BitOrder::MsbFirst);
}

void CRLE21::EmitRun(uint8_t byte, int32_t count, CLQBitBuffer& output)
{
    // Counts up to 126 give at most 0xFE, so 0xFF can mark the long form, where 127..382 is stored
    // as 0..255.
    if (count < 127) {
        output.AppendByte(uint8_t(0x80 + count), BitOrder::MsbFirst);
    } else {
        output.AppendByte(0xFF, BitOrder::MsbFirst);
        output.AppendByte(uint8_t(count - 127), BitOrder::MsbFirst);
    }
    output.AppendByte(byte, BitOrder::MsbFirst);
}

// The shared counts array holds runs per value here, not bytes. Runs are cut at m_longestRun just
// as Push cuts them. On a tie the value that got there first stays, and a block without runs gets
// escape 0.
void CRLE22::ChooseEscape(const uint8_t* block, int32_t length)
{
    uint32_t* runs = m_blocks.counts;
    for (int value = 0; value < 256; ++value)
        runs[value] = 0;
    uint32_t most = 0;
    m_escape = 0;
    int32_t at = 0;
    while (at < length) {
        int32_t end = at + 1;
        while (end < length && block[end] == block[at] && end - at < m_longestRun)
            ++end;
        if (end - at >= 2 && ++runs[block[at]] > most) {
            most = runs[block[at]];
            m_escape = block[at];
        }
        at = end;
    }
}

void CRLE22::EncodeBlock(const uint8_t* block, int32_t length, CLQBitBuffer& output)
{
    ChooseEscape(block, length);
    output.AppendByte(m_escape, BitOrder::MsbFirst);
    EncodeBytes(block, length, output, nullptr);
    EmitPending(output);
}

void CRLE22::EmitRun(uint8_t byte, int32_t count, CLQBitBuffer& output)
{
    // The first byte tells the cases apart: 0x83..0xBE and 0xBF for other bytes, 0xC3..0xFE and
    // 0xFF for the escape. The escape's runs omit the byte, since the block's start already names
    // it.
    bool escape = byte == m_escape;
    if (count < 63) {
        output.AppendByte(uint8_t((escape ? 0xC0 : 0x80) + count), BitOrder::MsbFirst);
    } else {
        output.AppendByte(escape ? 0xFF : 0xBF, BitOrder::MsbFirst);
        output.AppendByte(uint8_t(count - 63), BitOrder::MsbFirst);
    }
    if (!escape)
        output.AppendByte(byte, BitOrder::MsbFirst);
}

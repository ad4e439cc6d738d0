/*
 * Turns finished runs into the bytes of each run-only format. The base class finds the runs and
 * calls EmitRun with a count no larger than the variant's longest run, which is what keeps each
 * count within its byte. CRLE13 also picks an escape per block before coding it.
 */
#include "resource/compression/codecs/CRLE1Base.h"

void CRLE10::EmitRun(uint8_t byte, int32_t count, CLQBitBuffer& output)
{
    output.AppendByte(uint8_t(count), BitOrder::MsbFirst);
    output.AppendByte(byte, BitOrder::MsbFirst);
}

void CRLE11::EmitRun(uint8_t byte, int32_t count, CLQBitBuffer& output)
{
    // A single byte from 0xC0 up would read as a run token, so 0xC5 goes out as C1 C5.
    if (count == 1 && byte < 0xC0) {
        output.AppendByte(byte, BitOrder::MsbFirst);
        return;
    }
    output.AppendByte(uint8_t(0xC0 + count), BitOrder::MsbFirst);
    output.AppendByte(byte, BitOrder::MsbFirst);
}

void CRLE12::EmitRun(uint8_t byte, int32_t count, CLQBitBuffer& output)
{
    // Counts below 63 give at most 0xFE in the shorter form, which leaves 0xFF free to mark the
    // long one. There, 63..318 is stored as 0..255.
    if (count < 63) {
        CRLE11::EmitRun(byte, count, output);
        return;
    }
    output.AppendByte(0xFF, BitOrder::MsbFirst);
    output.AppendByte(uint8_t(count - 63), BitOrder::MsbFirst);
    output.AppendByte(byte, BitOrder::MsbFirst);
}

void CRLE13::EncodeBlock(const uint8_t* block, int32_t length, CLQBitBuffer& output)
{
    m_blocks.CountBytes(block, length);
    int escape = 0;
    while (escape < 256 && m_blocks.counts[escape] != 0)
        ++escape;
    if (escape == 256) {
        escape = 0;
        for (int value = 1; value < 256; ++value) {
            if (m_blocks.counts[value] < m_blocks.counts[escape])
                escape = value;
        }
    }
    m_escape = uint8_t(escape);
    output.AppendByte(m_escape, BitOrder::MsbFirst);
    m_started = false;
    // No flush check is passed, and the pending run is closed at the block's end, because the next
    // block may have another escape.
    EncodeBytes(block, length, output, nullptr);
    EmitPending(output);
}

void CRLE13::EmitSingle(uint8_t byte, CLQBitBuffer& output)
{
    output.AppendByte(byte, BitOrder::MsbFirst);
    if (byte == m_escape)
        output.AppendByte(byte, BitOrder::MsbFirst);
}

void CRLE13::EmitRun(uint8_t byte, int32_t count, CLQBitBuffer& output)
{
    if (count < 3) {
        for (int32_t i = 0; i < count; ++i)
            EmitSingle(byte, output);
        return;
    }
    output.AppendByte(m_escape, BitOrder::MsbFirst);
    // After an escape, a second escape means a single byte, so a count must not equal it. With
    // escape 5, count 4 stays 4 and 5 becomes 6; the longest run, 254, becomes at most 255.
    output.AppendByte(uint8_t(count >= m_escape ? count + 1 : count), BitOrder::MsbFirst);
    output.AppendByte(byte, BitOrder::MsbFirst);
}

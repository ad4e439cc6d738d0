/*
 * Extends m_current, the code of the phrase matched so far, for as long as the dictionary knows
 * the next byte. Otherwise Write sends that code, gives phrase plus byte the next free code and
 * lets AddCode restart the match at that byte. m_phase delays the opening clear code until a
 * second byte or Finish arrives, and Finish sends the last phrase and the end code. The input
 * ababab gives 256, 97, 98, 258, 258, 257.
 */
#include "resource/compression/codecs/CLZ78Welch.h"

#include <cstddef>

CLZ78Welch::CLZ78Welch() : m_dictionary(size_t(kCodeCount) * 256, 0)
{
    // The base method is named outright because this class's own SetBlockSize does nothing.
    CLQCompress::SetBlockSize(kCodeCount);
}

void CLZ78Welch::Reset()
{
    CLQCompress::Reset();
    m_current = 0;
    m_phase = Phase::Empty;
    m_width = kNarrowestCode;
    m_held = 0;
    m_nextCode = kFirstFreeCode;
    ClearDictionary();
}

void CLZ78Welch::ClearDictionary()
{
    for (int32_t entry : m_used)
        m_dictionary[size_t(entry)] = 0;
    m_used.clear();
}

void CLZ78Welch::Start(uint8_t first)
{
    m_current = first;
    m_output.WriteBits(kClearCode, kNarrowestCode, BitOrder::MsbFirst);
    m_phase = Phase::Coding;
}

void CLZ78Welch::Write(const void* data, int32_t n)
{
    if (data == nullptr || n <= 0)
        return;
    const auto* bytes = static_cast<const uint8_t*>(data);
    int32_t i = 0;
    if (m_phase == Phase::Empty) {
        if (n == 1) {
            // A lone first byte waits: Finish codes it as a one-byte stream.
            m_held = bytes[0];
            m_phase = Phase::Holding;
            return;
        }
        Start(bytes[i++]);
    } else if (m_phase == Phase::Holding) {
        Start(m_held);
    }
    for (; i < n; ++i) {
        int32_t entry = int32_t(m_current) * 256 + bytes[i];
        if (m_dictionary[size_t(entry)] != 0) {
            m_current = m_dictionary[size_t(entry)];
            continue;
        }
        m_output.WriteBits(m_current, m_width, BitOrder::MsbFirst);
        m_dictionary[size_t(entry)] = uint16_t(m_nextCode);
        m_used.push_back(entry);
        AddCode(bytes[i]);
    }
}

// Runs just after m_nextCode was given out. At 9 bits, giving out 511 moves m_nextCode to 512 and
// later codes take 10 bits. After 4095 the width would be 13, so the dictionary starts over;
// m_current keeps the byte, which opens the first phrase after the clear code.
void CLZ78Welch::AddCode(uint8_t byte)
{
    m_current = byte;
    ++m_nextCode;
    if (m_nextCode <= (1u << m_width) - 1)
        return;
    if (++m_width <= kWidestCode)
        return;
    m_width = kNarrowestCode;
    m_nextCode = kFirstFreeCode;
    m_output.WriteBits(kClearCode, kNarrowestCode, BitOrder::MsbFirst);
    ClearDictionary();
    FlushIfDue();
}

// A stream without bytes gets no codes at all, not even the clear and end codes.
void CLZ78Welch::Finish()
{
    if (m_phase == Phase::Holding) {
        m_output.WriteBits(kClearCode, kNarrowestCode, BitOrder::MsbFirst);
        m_output.WriteBits(m_held, kNarrowestCode, BitOrder::MsbFirst);
        m_output.WriteBits(kEndCode, kNarrowestCode, BitOrder::MsbFirst);
    } else if (m_phase == Phase::Coding) {
        m_output.WriteBits(m_current, m_width, BitOrder::MsbFirst);
        // The decoder makes one more entry from that code, and may widen or start over
        // before it reads the end code: the end code goes at the width it will then read.
        int endWidth = m_width;
        // At width 9 with m_nextCode 511 the end code takes 10 bits; at width 12 with 4095 it
        // takes 9.
        if (m_nextCode > kFirstFreeCode && m_nextCode == (1u << m_width) - 1)
            endWidth = m_width == kWidestCode ? kNarrowestCode : m_width + 1;
        m_output.WriteBits(kEndCode, endWidth, BitOrder::MsbFirst);
        ClearDictionary();
    }
    m_phase = Phase::Empty;
    Flush(true);
}

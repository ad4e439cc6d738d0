#include "resource/compression/codecs/CULZ78Welch.h"

#include <cstring>

#include "resource/compression/codecs/CLZ78Welch.h"

CULZ78Welch::CULZ78Welch()
{
    SetBlockSize(CLZ78Welch::kCodeCount);
    for (int32_t code = 0; code < 256; ++code)
        m_table[code] = code;
    ForgetCodes();
}

void CULZ78Welch::Reset(int skipBits)
{
    CLQUncompress::Reset(skipBits);
    m_previous = 0;
    ForgetCodes();
}

void CULZ78Welch::ForgetCodes()
{
    for (int32_t code = 256; code < CLZ78Welch::kCodeCount; ++code)
        m_table[code] = -1;
    std::memset(m_work, 0, sizeof(m_work));
    m_width = CLZ78Welch::kNarrowestCode;
    m_nextCode = CLZ78Welch::kFirstFreeCode;
    m_awaitingFirst = true;
}

int32_t CULZ78Welch::Write(const void* data, int32_t n)
{
    if (m_finished || !AcceptInput(data, n))
        return m_input.GetBytesLeft();
    while (m_state == kRunning && !m_finished && m_input.GetBytesLeft() > kWriteReserve)
        DecodeCode(m_input.ReadBits(m_width, BitOrder::MsbFirst));
    return m_input.GetBytesLeft();
}

void CULZ78Welch::Finish()
{
    // Fewer bits than a code are the padding of the last byte.
    while (m_state == kRunning && !m_finished && m_input.GetBitsLeft() >= m_width)
        DecodeCode(m_input.ReadBits(m_width, BitOrder::MsbFirst));
    HandOut(true, 0);
}

int32_t CULZ78Welch::AssembleString(uint32_t code)
{
    int32_t at = int32_t(sizeof(m_work)) - 1;
    // Each prefix is an older code than its entry, so the chain ends at a root within
    // the table's size; the count guards against a table that breaks that.
    for (int32_t steps = 0; code >= 256; ++steps) {
        int32_t entry = m_table[code];
        if (entry < 0 || steps >= CLZ78Welch::kCodeCount)
            return -1;
        m_work[at--] = uint8_t(entry & 0xFF);
        code = uint32_t(entry) >> 16;
    }
    m_work[at] = uint8_t(code);
    return at;
}

void CULZ78Welch::DecodeCode(uint32_t code)
{
    if (code == CLZ78Welch::kEndCode) {
        m_finished = true;
        return;
    }
    if (code == CLZ78Welch::kClearCode) {
        ForgetCodes();
        return;
    }
    if (m_awaitingFirst) {
        if (code >= 256 || !EmitByte(uint8_t(code))) {
            m_state = kError;
            return;
        }
        m_previous = code;
        m_awaitingFirst = false;
        return;
    }
    if (code > m_nextCode) {
        m_state = kError;
        return;
    }
    // The code being defined now: the previous string and that string's first byte.
    bool beingDefined = code == m_nextCode;
    int32_t start = AssembleString(beingDefined ? m_previous : code);
    if (start < 0) {
        m_state = kError;
        return;
    }
    int32_t length = int32_t(sizeof(m_work)) - start;
    uint8_t firstByte = m_work[start];
    if (!ClaimOutput(length + (beingDefined ? 1 : 0)) ||
        !m_output.AppendBytes(m_work + start, length, BitOrder::MsbFirst) ||
        (beingDefined && !m_output.AppendByte(firstByte, BitOrder::MsbFirst))) {
        m_state = kError;
        return;
    }
    m_table[m_nextCode] = int32_t((m_previous << 16) | firstByte);
    ++m_nextCode;
    m_previous = code;
    if (m_nextCode < (1u << m_width) - 1)
        return;
    if (++m_width <= CLZ78Welch::kWidestCode)
        return;
    // The compressor starts over here and sends a clear code at 9 bits.
    ForgetCodes();
    HandOutIfDue(0);
}

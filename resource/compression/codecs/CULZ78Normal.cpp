/*
 * Rebuilds data from tokens that name an earlier phrase, or none, and add one byte, which together
 * make the next phrase. The phrases have no storage of their own: the tables hold where each one
 * starts in m_output and its length, so a prefix is copied from output already written. Write
 * decodes while more than the reserve is pending, and Finish decodes the rest up to the end token.
 */
#include "resource/compression/codecs/CULZ78Normal.h"

#include <algorithm>
#include <cstddef>

#include "resource/compression/bits/BitCodes.h"
#include "resource/compression/codecs/CLZ78Normal.h"

CULZ78Normal::CULZ78Normal()
{
    SetBlockSize(CLZ78Normal::kDictionarySize);
}

void CULZ78Normal::SetBlockSize(int32_t n)
{
    n = std::clamp(n, 2, CLZ78Normal::kLargestDictionary);
    if (n == m_blockSize)
        return;
    CLQUncompress::SetBlockSize(n);
    m_phraseStart.assign(size_t(n), 0);
    m_prefixLength.assign(size_t(n), -1);
    m_slot = 0;
}

void CULZ78Normal::Reset(int skipBits)
{
    CLQUncompress::Reset(skipBits);
    ForgetPhrases();
}

void CULZ78Normal::ForgetPhrases()
{
    m_slot = 0;
    std::fill(m_phraseStart.begin(), m_phraseStart.end(), 0);
    std::fill(m_prefixLength.begin(), m_prefixLength.end(), -1);
}

int32_t CULZ78Normal::Write(const void* data, int32_t n)
{
    if (!AcceptInput(data, n))
        return m_input.GetBytesLeft();
    while (m_state == kRunning && m_input.GetBytesLeft() > kWriteReserve)
        DecodeToken(false);
    return m_input.GetBytesLeft();
}

void CULZ78Normal::Finish()
{
    while (m_state == kRunning && !m_finished && m_input.GetBitsLeft() > 0)
        DecodeToken(true);
    m_finished = true;
    HandOut(true, 0);
}

void CULZ78Normal::DecodeToken(bool finishing)
{
    int32_t start = m_output.GetByteLength();
    int32_t prefixLength = 0;
    if (m_input.ReadBit() == 1) {
        uint32_t phrase =
            ReadRiceOrFixed(m_input, CLZ78Normal::kFixedBits, CLZ78Normal::kRiceBits, BitOrder::MsbFirst);
        // Only the phrases made so far may be named.
        if (phrase == 0 || phrase > uint32_t(m_slot)) {
            m_state = kError;
            return;
        }
        // The stored length leaves out the last byte, hence the + 1. After a first token 'a'
        // (start 0, length 0), a token naming phrase 1 and adding 'b' copies 1 byte and makes
        // phrase 2, "ab", at start 1.
        prefixLength = m_prefixLength[phrase - 1] + 1;
        if (!ClaimOutput(prefixLength))
            return;
        if (!m_output.CopyWithin(m_phraseStart[phrase - 1], prefixLength, BitOrder::MsbFirst)) {
            m_state = kError;
            return;
        }
    }
    if (finishing && m_input.GetBitsLeft() < 8) {
        // The end token: its phrase had no byte after it; the rest is padding.
        m_input.SkipBits(m_input.GetBitsLeft());
        m_finished = true;
        return;
    }
    if (!EmitByte(uint8_t(m_input.ReadBits(8, BitOrder::MsbFirst))))
        return;
    m_phraseStart[size_t(m_slot)] = start;
    m_prefixLength[size_t(m_slot)] = prefixLength;
    if (++m_slot == m_blockSize) {
        // The table is full. Phrase starts are positions in m_output, so they are forgotten before
        // output may be handed out.
        ForgetPhrases();
        HandOutIfDue(0);
    }
}

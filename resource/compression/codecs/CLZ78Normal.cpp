/*
 * Follows known phrases byte by byte: m_current is the phrase matched so far, 0 for the empty one.
 * A byte that does not extend it makes Write send a token, number the new phrase and start again
 * from 0. The input ababa gives the tokens (0, a), (0, b) and (1, b) and leaves phrase 1 pending,
 * which Finish sends without a byte.
 */
#include "resource/compression/codecs/CLZ78Normal.h"

#include <cstddef>

#include "resource/compression/bits/BitCodes.h"

CLZ78Normal::CLZ78Normal()
{
    SetBlockSize(kDictionarySize);
}

void CLZ78Normal::SetBlockSize(int32_t n)
{
    // Prefixes reach n - 1 at most, so the upper limit keeps them within 32767, the largest 15-bit
    // number.
    n = n < 2 ? 2 : (n > kLargestDictionary ? kLargestDictionary : n);
    if (n == m_blockSize)
        return;
    // A new size drops the pending phrase and the numbering, so it belongs before the first byte
    // of a stream.
    CLQCompress::SetBlockSize(n);
    m_dictionary.assign(size_t(n) * 256, 0);
    m_used.clear();
    m_current = 0;
    m_phraseCount = 0;
}

void CLZ78Normal::Reset()
{
    CLQCompress::Reset();
    m_current = 0;
    m_phraseCount = 0;
    ClearDictionary();
}

void CLZ78Normal::ClearDictionary()
{
    for (int32_t entry : m_used)
        m_dictionary[size_t(entry)] = 0;
    m_used.clear();
}

void CLZ78Normal::WriteToken(uint32_t prefix, uint8_t byte)
{
    if (prefix == 0) {
        m_output.WriteBits(0, 1, BitOrder::MsbFirst);
    } else {
        m_output.WriteBits(1, 1, BitOrder::MsbFirst);
        WriteRiceOrFixed(m_output, prefix, kFixedBits, kRiceBits, BitOrder::MsbFirst);
    }
    m_output.WriteBits(byte, 8, BitOrder::MsbFirst);
}

void CLZ78Normal::Write(const void* data, int32_t n)
{
    if (data == nullptr || n <= 0)
        return;
    const auto* bytes = static_cast<const uint8_t*>(data);
    for (int32_t i = 0; i < n; ++i) {
        int32_t entry = int32_t(m_current) * 256 + bytes[i];
        if (m_dictionary[size_t(entry)] != 0) {
            m_current = m_dictionary[size_t(entry)];
            continue;
        }
        WriteToken(m_current, bytes[i]);
        m_dictionary[size_t(entry)] = uint16_t(++m_phraseCount);
        m_used.push_back(entry);
        m_current = 0;
        // m_current is already 0 here, so no reference to a cleared phrase survives. The phrase
        // numbered m_blockSize is therefore never sent as a prefix.
        if (m_phraseCount == m_blockSize) {
            m_phraseCount = 0;
            ClearDictionary();
            FlushIfDue();
        }
    }
}

void CLZ78Normal::Finish()
{
    if (m_current != 0) {
        m_output.WriteBits(1, 1, BitOrder::MsbFirst);
        WriteRiceOrFixed(m_output, m_current, kFixedBits, kRiceBits, BitOrder::MsbFirst);
        m_current = 0;
    }
    Flush(true);
}

/*
 * Decodes run-length data by passing the pending input, one token at a time, to a decoder object
 * chosen by variant number in the constructor. The decoder writes through EmitRepeated or
 * EmitBytes and answers how many bytes it used. DecodeTokens then removes those bytes and goes on
 * until the input runs out, a token is incomplete or the state is no longer kRunning.
 * CRLEBlockFrame remembers between tokens how far the block formats are in their block.
 */
#include "resource/compression/codecs/CRLEUncompress.h"

#include <cstddef>
#include <cstring>

#include "resource/compression/codecs/CRLECompress.h"
#include "resource/compression/codecs/CURLE1Base.h"
#include "resource/compression/codecs/CURLE2Base.h"

namespace {

std::unique_ptr<CRLEUncompress::CURLEBase> MakeRleDecoder(int variant)
{
    switch (variant) {
    case 10:
        return std::make_unique<CURLE10>();
    case 12:
        return std::make_unique<CURLE11>(true);
    case 13:
        return std::make_unique<CURLE13>();
    case 20:
        return std::make_unique<CURLE20>(false);
    case 21:
        return std::make_unique<CURLE20>(true);
    case 22:
        return std::make_unique<CURLE22>();
    default:
        return std::make_unique<CURLE11>(false);
    }
}

// Output handed out about every this many bytes when no block size is set.
constexpr int32_t kRleHandOutUnit = 16384;

} // namespace

CRLEUncompress::CRLEUncompress(int variant)
    : m_variant(MakeRleDecoder(CRLECompress::NormalizeVariant(variant)))
{
}

void CRLEUncompress::Reset(int skipBits)
{
    CLQUncompress::Reset(skipBits);
    m_variant->Reset();
}

int32_t CRLEUncompress::Write(const void* data, int32_t n)
{
    if (!AcceptInput(data, n))
        return m_input.GetBytesLeft();
    DecodeTokens();
    return m_input.GetBytesLeft();
}

void CRLEUncompress::Finish()
{
    DecodeTokens();
    // Whatever is left is a token cut by the end of the data.
    if (m_state == kRunning && m_input.GetBytesLeft() > 0)
        m_state = kError;
    m_finished = true;
    HandOut(true, 0);
}

void CRLEUncompress::DecodeTokens()
{
    int64_t unit = m_blockSize > 0 ? m_blockSize : kRleHandOutUnit;
    while (m_state == kRunning && m_input.GetBytesLeft() > 0) {
        int32_t taken =
            m_variant->DecodeOne(m_input.GetReadPtr(), m_input.GetBytesLeft(), *this, m_blockSize);
        // The incomplete token stays in m_input whole, so the next call decodes it again from its
        // first byte.
        if (taken <= 0)
            return;
        m_input.SkipBytes(taken);
        if (m_output.GetByteLength() >= (m_counter + 1) * unit)
            HandOutIfDue(0);
    }
}

bool CRLEUncompress::EmitRepeated(uint8_t byte, int32_t count)
{
    // A run count of 0, such as 0xC0 in rle11, writes nothing, but its token is still consumed.
    if (count <= 0)
        return true;
    if (!ClaimOutput(count))
        return false;
    uint8_t* room = m_output.PrepareAppend(count);
    if (room == nullptr) {
        m_state = kError;
        return false;
    }
    std::memset(room, byte, size_t(count));
    m_output.CommitAppend(count);
    return true;
}

bool CRLEUncompress::EmitBytes(const uint8_t* bytes, int32_t n)
{
    if (n <= 0)
        return true;
    if (!ClaimOutput(n))
        return false;
    if (!m_output.AppendBytes(bytes, n, BitOrder::MsbFirst)) {
        m_state = kError;
        return false;
    }
    return true;
}

bool CRLEBlockFrame::TakeEscape(const uint8_t* input, int32_t blockSize)
{
    if (progress != 0)
        return false;
    escape = input[0];
    progress = 1;
    // With block size 0 this ends the block at once, and each input byte would be taken as an
    // escape byte.
    Advance(0, blockSize);
    return true;
}

void CRLEBlockFrame::Advance(int64_t produced, int32_t blockSize)
{
    progress += produced;
    // Output beyond the block's end is not carried into the next block: with block size 16384, a
    // run of 10 at progress 16380 gives 16390, past 16385, and progress returns to 0.
    if (progress >= int64_t(blockSize) + 1)
        progress = 0;
}

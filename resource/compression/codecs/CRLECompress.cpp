/*
 * Hands the stream to one run-length variant, chosen at construction, and holds the run detection
 * the variants share. Bytes pass from Write through Encode to EncodeBytes, which opens the first
 * run with Begin and gives later bytes to Push; a run reaches EmitRun when it ends. Finish has the
 * variant write what is pending before the last flush. CRLEBlockInput buffers input for variants
 * that must see a whole block before coding it.
 */
#include "resource/compression/codecs/CRLECompress.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "resource/compression/codecs/CRLE1Base.h"
#include "resource/compression/codecs/CRLE2Base.h"

namespace {

std::unique_ptr<CRLECompress::CRLEBase> MakeRleVariant(int variant)
{
    switch (variant) {
    case 10:
        return std::make_unique<CRLE10>();
    case 12:
        return std::make_unique<CRLE12>();
    case 13:
        return std::make_unique<CRLE13>();
    case 20:
        return std::make_unique<CRLE20>();
    case 21:
        return std::make_unique<CRLE21>();
    case 22:
        return std::make_unique<CRLE22>();
    default:
        return std::make_unique<CRLE11>();
    }
}

} // namespace

int CRLECompress::NormalizeVariant(int variant)
{
    switch (variant) {
    case 10:
    case 11:
    case 12:
    case 13:
    case 20:
    case 21:
    case 22:
        return variant;
    default:
        return 11;
    }
}

CRLECompress::CRLECompress(int variant)
{
    // Normalizing first keeps the name in step with the variant made: an unknown number such as 14
    // gives "rle11" and a CRLE11.
    variant = NormalizeVariant(variant);
    std::snprintf(m_name, sizeof(m_name), "rle%d", variant);
    m_variant = MakeRleVariant(variant);
    SetBlockSize(kBlockSize);
}

void CRLECompress::Reset()
{
    CLQCompress::Reset();
    m_variant->Reset();
}

void CRLECompress::Write(const void* data, int32_t n)
{
    if (data == nullptr || n <= 0)
        return;
    m_variant->Encode(static_cast<const uint8_t*>(data), n, m_output, *this);
}

void CRLECompress::Finish()
{
    // The pending run has to reach m_output before the final flush, or the stream would lose its
    // end.
    m_variant->Finish(m_output, *this);
    Flush(true);
}

void CRLECompress::CRLEBase::Begin(uint8_t first)
{
    m_started = true;
    m_current = first;
    m_runCount = 1;
}

void CRLECompress::CRLEBase::Encode(const uint8_t* data, int32_t n, CLQBitBuffer& output,
                                    CLQCompress& compressor)
{
    EncodeBytes(data, n, output, &compressor);
}

// A null flushChecks turns the flush test off, as the block variants do while coding a block. The
// run state lives in members, so a run can continue from one call to the next.
void CRLECompress::CRLEBase::EncodeBytes(const uint8_t* data, int32_t n, CLQBitBuffer& output,
                                         CLQCompress* flushChecks)
{
    for (int32_t i = 0; i < n; ++i) {
        if (!m_started)
            Begin(data[i]);
        else
            Push(data[i], output);
        // A notifier gets the bytes about every flush interval blocks of output.
        if (flushChecks != nullptr && output.GetByteLength() >= flushChecks->GetBlockSize())
            flushChecks->FlushIfDue();
    }
}

void CRLECompress::CRLEBase::Finish(CLQBitBuffer& output, CLQCompress&)
{
    EmitPending(output);
}

// Without a started run there is nothing to write, so empty input gives no token. Clearing
// m_started sends the next byte through Begin again, which makes this usable between blocks as
// well as at the end.
void CRLECompress::CRLEBase::EmitPending(CLQBitBuffer& output)
{
    if (m_started)
        EmitRun(m_current, m_runCount, output);
    m_started = false;
}

// The run goes out only when a different byte arrives or the limit is reached. For aab in CRLE10,
// the b makes this emit 02 a, and EmitPending later adds 01 b.
void CRLECompress::CRLEBase::Push(uint8_t byte, CLQBitBuffer& output)
{
    if (byte == m_current && m_runCount < m_longestRun) {
        ++m_runCount;
        return;
    }
    EmitRun(m_current, m_runCount, output);
    m_current = byte;
    m_runCount = 1;
}

void CRLEBlockInput::Reset()
{
    m_input.Free();
    std::memset(counts, 0, sizeof(counts));
}

void CRLEBlockInput::Append(const uint8_t* data, int32_t n)
{
    // Dropping whole blocks already coded keeps the buffer near one block.
    int32_t consumed = m_input.GetReadPosition();
    if (consumed > 0) {
        m_input.DiscardFront(consumed);
        m_input.RewindRead(consumed);
    }
    (void)m_input.AppendBytes(data, n, BitOrder::MsbFirst);
}

// Gives the next full block, or with final set also a shorter last one. With 10 bytes left and a
// block size of 4, calls return 4, 4, then null, or 2 bytes if final. On null, length is left
// unset. The pointer leads into m_input, so the block must be used before the next Append or
// Reset.
const uint8_t* CRLEBlockInput::TakeBlock(int32_t blockSize, bool final, int32_t* length)
{
    int32_t left = m_input.GetBytesLeft();
    // A size of 0 would give empty blocks without moving forward.
    if (blockSize < 1)
        blockSize = 1;
    if (left <= 0 || (left < blockSize && !final))
        return nullptr;
    *length = left < blockSize ? left : blockSize;
    const uint8_t* block = m_input.GetReadPtr();
    m_input.SkipBytes(*length);
    return block;
}

void CRLEBlockInput::CountBytes(const uint8_t* block, int32_t length)
{
    // The counts describe one block only, and CRLE22 uses the same array for runs, so nothing may
    // carry over.
    std::memset(counts, 0, sizeof(counts));
    for (int32_t i = 0; i < length; ++i)
        ++counts[block[i]];
}

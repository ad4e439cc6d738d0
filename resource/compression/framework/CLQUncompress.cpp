/*
 * Keeps the state decompressors share: pending input, decoded output, the output limit and the
 * hand-out to a notifier. A codec takes input through AcceptInput, emits bytes that are charged
 * against the limit, and reports blocks or hands output out as it goes. An error state lasts until
 * Reset, and AcceptInput refuses data while it does.
 */
#include "resource/compression/framework/CLQUncompress.h"

#include <cstdint>

#include "resource/compression/framework/CLQUncompressNotifier.h"

void CLQUncompress::Reset(int skipBits)
{
    m_finished = false;
    m_state = kRunning;
    m_counter = 0;
    m_skipBits = skipBits;
    m_input.Free();
    m_output.Free();
    m_produced = 0;
    m_reported = 0;
}

int32_t CLQUncompress::Write(const void*, int32_t)
{
    return 0;
}

void CLQUncompress::Finish()
{
    HandOut(true, 0);
}

const uint8_t* CLQUncompress::GetOutput(int32_t* size)
{
    if (size != nullptr)
        *size = m_output.GetByteLength();
    return m_output.GetData();
}

int32_t CLQUncompress::GetHandOutSize(bool)
{
    return m_output.GetByteLength();
}

void CLQUncompress::HandOut(bool final, int32_t n)
{
    if (m_notifier == nullptr)
        return;
    // Zero means the codec decides, which lets it keep back bytes that later back-references need.
    if (n == 0)
        n = GetHandOutSize(final);
    if (n < 0)
        n = 0;
    // Never more than is held, whatever a codec asks for.
    auto held = int32_t(m_output.GetBitLength() / 8);
    if (n > held)
        n = held;
    // Called even with no bytes, so the final mark always reaches the notifier.
    m_notifier->OnOutput(m_output.GetData(), n, final);
    if (n > 0) {
        m_output.DiscardFront(n);
        m_output.RewindRead(n);
        // Both count from the buffer's front, so it moves with the discard: 100 reported and 60
        // handed out leaves 40.
        m_reported = m_reported > n ? m_reported - n : 0;
    }
}

bool CLQUncompress::HandOutIfDue(int32_t n)
{
    ++m_counter;
    if (m_counter < m_flushInterval)
        return false;
    if (m_notifier != nullptr)
        HandOut(false, n);
    m_counter = 0;
    return true;
}

bool CLQUncompress::ReportBlock(bool final, int32_t inputPosition, int inputBitOffset)
{
    if (m_notifier == nullptr)
        return false;
    int32_t length = m_output.GetByteLength();
    // Only bytes added since the previous report are passed on.
    int32_t start = m_reported < length ? m_reported : length;
    m_reported = length;
    const uint8_t* data = m_output.GetData();
    return m_notifier->OnBlock(data != nullptr ? data + start : nullptr, length - start, final, inputPosition,
                               inputBitOffset);
}

CLQBitBuffer& CLQUncompress::DecompressAll(const void* data, int32_t n, int64_t outputLimit)
{
    // The limit outlasts this call, since the Reset here leaves it alone; kKeepLimit reuses it.
    if (outputLimit != kKeepLimit)
        m_outputLimit = outputLimit < 0 ? kNoLimit : outputLimit;
    Reset(0);
    Write(data, n);
    Finish();
    // With a notifier, whatever was handed out is already gone from this buffer.
    return m_output;
}

bool CLQUncompress::ClaimOutput(int64_t n)
{
    // m_produced counts from Reset, handed-out bytes included. With limit 10 and 8 produced, a
    // claim of 3 fails whole and the count stays 8.
    if (m_outputLimit >= 0 && m_produced + n > m_outputLimit) {
        m_state = kError;
        return false;
    }
    m_produced += n;
    return true;
}

int64_t CLQUncompress::GetOutputRoom() const
{
    if (m_outputLimit < 0)
        return INT64_MAX;
    return m_outputLimit > m_produced ? m_outputLimit - m_produced : 0;
}

bool CLQUncompress::EmitByte(uint8_t byte)
{
    if (!ClaimOutput(1))
        return false;
    if (!m_output.AppendByte(byte, BitOrder::MsbFirst)) {
        m_state = kError;
        return false;
    }
    return true;
}

void CLQUncompress::DiscardConsumedInput()
{
    int32_t consumed = m_input.GetReadPosition();
    if (consumed <= 0)
        return;
    // The read position moves back by the bytes dropped, so it still points at the same input.
    m_input.DiscardFront(consumed);
    m_input.RewindRead(consumed);
}

bool CLQUncompress::AcceptInput(const void* data, int32_t n)
{
    if (m_state != kRunning || data == nullptr || n <= 0)
        return false;
    DiscardConsumedInput();
    if (!m_input.AppendBytes(data, n, BitOrder::MsbFirst)) {
        m_state = kError;
        return false;
    }
    // Done after the append, when there are bits to skip, and cleared so that only the first
    // accepted piece is affected.
    if (m_skipBits > 0) {
        m_input.SkipBits(m_skipBits);
        m_skipBits = 0;
    }
    return true;
}

/*
 * Holds a compressor's output bits and passes them to the notifier in whole bytes, either on Flush
 * or once enough units have been counted by FlushIfDue. Without a notifier the output stays in the
 * buffer for GetOutput.
 */
#include "resource/compression/framework/CLQCompress.h"

#include "resource/compression/framework/CLQCompressNotifier.h"

void CLQCompress::Reset()
{
    m_counter = 0;
    m_output.Free();
}

void CLQCompress::Write(const void*, int32_t) {}

void CLQCompress::Finish() {}

const uint8_t* CLQCompress::GetOutput(int32_t* size)
{
    if (size != nullptr)
        *size = m_output.GetByteLength();
    return m_output.GetData();
}

void CLQCompress::HandOverCompleteBytes(bool final)
{
    // A partial byte stays: its free bits are still to be written.
    int32_t complete = m_output.GetByteLength() - (m_output.GetBitLength() % 8 != 0 ? 1 : 0);
    // Must come before the discard, as the notifier reads straight from the buffer. With 19 bits
    // held, 2 bytes go out and 3 bits stay.
    m_notifier->OnOutput(m_output.GetData(), complete, final);
    if (complete > 0) {
        m_output.DiscardFront(complete);
        m_output.RewindRead(complete);
    }
}

void CLQCompress::Flush(bool final)
{
    if (final)
        m_output.PadToByte(0, m_bitOrder);
    if (m_notifier != nullptr)
        HandOverCompleteBytes(final);
}

bool CLQCompress::FlushIfDue()
{
    ++m_counter;
    if (m_counter < m_flushInterval)
        return false;
    if (m_notifier != nullptr)
        HandOverCompleteBytes(false);
    m_counter = 0;
    return true;
}

#include "platform_win32/win32/audio/CQXVAVDevicePlaybackWave.h"

#include <new>

#include "AV/AudioSource.h"
#include "common/runtime/ScopedLock.h"

namespace {

// WAVE_FORMAT_PCM is documented for 8 and 16 bits: a wider sample plays as its top 16 bits.
constexpr uint32_t kWidestPlayedBytes = 2;

// Each little-endian sample of width bytes becomes its top two bytes.
void NarrowSamples(const uint8_t* wide, uint8_t* played, uint32_t samples, uint32_t width)
{
    for (uint32_t i = 0; i < samples; ++i, wide += width, played += kWidestPlayedBytes) {
        played[0] = wide[width - 2];
        played[1] = wide[width - 1];
    }
}

} // namespace

CQXVAVDevicePlaybackWave::~CQXVAVDevicePlaybackWave()
{
    Close(); // while this class's output still exists
}

bool CQXVAVDevicePlaybackWave::OpenOutput()
{
    const uint32_t sampleBytes = GetBits() / 8;
    const bool narrowed = sampleBytes > kWidestPlayedBytes;
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = static_cast<WORD>(GetChannels());
    format.nSamplesPerSec = GetRate();
    format.wBitsPerSample = static_cast<WORD>(narrowed ? kWidestPlayedBytes * 8 : GetBits());
    format.nBlockAlign = static_cast<WORD>(format.wBitsPerSample / 8 * GetChannels());
    format.nAvgBytesPerSec = format.nBlockAlign * GetRate();
    DWORD flags = CALLBACK_FUNCTION | (m_deviceNumber != WAVE_MAPPER ? WAVE_MAPPED : 0);
    ScopedLock lock(GetLocker());
    if (m_waveOut != nullptr)
        return true;
    HWAVEOUT waveOut = nullptr;
    if (::waveOutOpen(&waveOut, m_deviceNumber, &format, reinterpret_cast<DWORD_PTR>(&OnWaveOut),
                      reinterpret_cast<DWORD_PTR>(this), flags) != MMSYSERR_NOERROR)
        return false;
    m_blockBytes = narrowed ? GetFrameSamples() * kWidestPlayedBytes : GetFrameBytes();
    m_sampleBytes = sampleBytes;
    m_wideBlock.reset(narrowed ? new (std::nothrow) uint8_t[GetFrameBytes()] : nullptr);
    if (narrowed && !m_wideBlock) {
        ::waveOutClose(waveOut);
        return false;
    }
    for (int i = 0; i < kBufferCount; ++i) {
        m_blocks[i].reset(new (std::nothrow) uint8_t[m_blockBytes]());
        if (!m_blocks[i]) {
            ::waveOutClose(waveOut);
            return false;
        }
        m_headers[i] = WAVEHDR{};
        m_headers[i].lpData = reinterpret_cast<LPSTR>(m_blocks[i].get());
        m_headers[i].dwBufferLength = m_blockBytes;
        m_headers[i].dwUser = static_cast<DWORD_PTR>(i);
    }
    m_waveOut = waveOut;
    m_prepared = 0;
    m_inFlight = 0;
    return true;
}

// At most eight buffers are queued; the one the rotation reaches next is the oldest, so
// with seven or fewer in flight it has been played.
CQXVAVDevicePlayback::Fed CQXVAVDevicePlaybackWave::Feed(AudioSource* source)
{
    if (m_inFlight > kBufferCount - 1)
        return Fed::Full;
    WAVEHDR& header = m_headers[m_prepared % kBufferCount];
    auto* played = reinterpret_cast<uint8_t*>(header.lpData);
    // A source of wider samples fills a frame of its own width, narrowed into the buffer.
    if (!source->Fill(m_wideBlock ? m_wideBlock.get() : played, m_wideBlock ? GetFrameBytes() : m_blockBytes,
                      this, 0, 0))
        return Fed::Empty;
    if (m_wideBlock)
        NarrowSamples(m_wideBlock.get(), played, GetFrameSamples(), m_sampleBytes);
    ScopedLock lock(GetLocker());
    if (m_waveOut == nullptr || IsStopped())
        return Fed::Queued;
    header.dwBufferLength = m_blockBytes;
    ++m_prepared;
    if (::waveOutPrepareHeader(m_waveOut, &header, sizeof header) != MMSYSERR_NOERROR)
        return Fed::Queued; // the rotation moves on without this buffer
    ++m_inFlight;           // before the write, whose callback may come at once
    if (::waveOutWrite(m_waveOut, &header, sizeof header) != MMSYSERR_NOERROR)
        --m_inFlight;
    return Fed::Queued;
}

void CQXVAVDevicePlaybackWave::CloseOutput()
{
    if (m_waveOut == nullptr)
        return;
    // Reset hands every queued buffer back as done.
    ::waveOutReset(m_waveOut);
    for (WAVEHDR& header : m_headers) {
        if (header.dwFlags & WHDR_PREPARED)
            ::waveOutUnprepareHeader(m_waveOut, &header, sizeof header);
        header.dwFlags = 0;
    }
    ::waveOutClose(m_waveOut);
    m_waveOut = nullptr;
    m_inFlight = 0;
}

void CALLBACK CQXVAVDevicePlaybackWave::OnWaveOut(HWAVEOUT, UINT message, DWORD_PTR instance, DWORD_PTR,
                                                  DWORD_PTR)
{
    if (message != WOM_DONE)
        return;
    auto* self = reinterpret_cast<CQXVAVDevicePlaybackWave*>(instance);
    --self->m_inFlight;
    self->Wake(); // SetEvent, which the callback may call
}

#include "platform_win32/win32/audio/CQXVAVDevicePlayback.h"

#include <windows.h>
#include <process.h>

#include <cstdlib>
#include <new>

#include "AV/AudioSource.h"
#include "common/object/MakeRef.h"
#include "common/runtime/CLQDebugChannel.h"
#include "common/runtime/ScopedLock.h"
#include "platform_win32/win32/CLQEventLockerCritical.h"

QXV_DEBUG_CHANNEL("platform")

// note [feeder]
// While the device plays, its feeder thread repeats one feeding step (Feed) and, when the
// step queued nothing, waits on the wake event instead of polling:
//
//   | step result | the feeder waits                                  |
//   | Queued      | not at all                                        |
//   | Full        | until woken: the output's callback frees a buffer |
//   | NoSource    | until woken: SetSource or Close                   |
//   | Empty       | until woken, or one frame (the source may fill)   |
//
// Close sets the stop flag, wakes the feeder and waits for its thread to end before the
// output's buffers are touched; then the source hears OnFinished on the feeder thread.
// Called from the feeder itself (inside Fill or OnFinished), Close does not wait for it.

CQXVAVDevicePlayback::CQXVAVDevicePlayback()
    : m_locker(MakeRef<CLQEventLockerCritical>()), m_wake(::CreateEventW(nullptr, FALSE, FALSE, nullptr))
{
}

CQXVAVDevicePlayback::~CQXVAVDevicePlayback()
{
    JoinFeeder();
}

int CQXVAVDevicePlayback::Release()
{
    int remaining = m_count.Decrement();
    if (remaining == 0)
        delete this;
    return remaining;
}

void CQXVAVDevicePlayback::SetSource(AudioSource* source)
{
    QXV_TRACE("device %p, source %p", static_cast<void*>(this), static_cast<void*>(source));
    {
        ScopedLock lock(*m_locker);
        m_source = source;
    }
    Wake();
}

void CQXVAVDevicePlayback::FreeBuffer(void* block)
{
    std::free(block);
}

void CQXVAVDevicePlayback::Wake()
{
    if (m_wake)
        ::SetEvent(m_wake.Get());
}

bool CQXVAVDevicePlayback::Open()
{
    QXV_TRACE("device %p: %u Hz, %u channels, %u bits", static_cast<void*>(this), GetRate(), GetChannels(),
              GetBits());
    if (GetFrameBytes() == 0 || !m_wake)
        return false;
    if (m_feeder && !m_stop)
        return true; // playing already
    JoinFeeder();    // a feeder told to stop ends first
    if (!OpenOutput())
        return false;
    m_stop = false;
    unsigned id = 0;
    uintptr_t thread = ::_beginthreadex(nullptr, 0, &CQXVAVDevicePlayback::FeederMain, this, 0, &id);
    if (thread == 0) {
        m_stop = true;
        ScopedLock lock(*m_locker);
        CloseOutput();
        return false;
    }
    m_feederId = id;
    m_feeder.Reset(reinterpret_cast<HANDLE>(thread));
    return true;
}

bool CQXVAVDevicePlayback::Close()
{
    QXV_TRACE("device %p", static_cast<void*>(this));
    m_stop = true;
    Wake();
    JoinFeeder();
    ScopedLock lock(*m_locker);
    CloseOutput();
    return true;
}

void CQXVAVDevicePlayback::JoinFeeder()
{
    if (!m_feeder || ::GetCurrentThreadId() == m_feederId)
        return;
    ::WaitForSingleObject(m_feeder.Get(), INFINITE);
    m_feeder.Reset();
    m_feederId = 0;
}

unsigned __stdcall CQXVAVDevicePlayback::FeederMain(void* argument)
{
    static_cast<CQXVAVDevicePlayback*>(argument)->RunFeeder();
    return 0;
}

void CQXVAVDevicePlayback::RunFeeder()
{
    // One frame in milliseconds, at least one.
    DWORD frameMs =
        GetRate() != 0 && GetChannels() != 0
            ? static_cast<DWORD>(GetFrameSamples() * 1000ull / (uint64_t{GetRate()} * GetChannels()))
            : 20;
    while (!m_stop) {
        AudioSource* source = nullptr;
        {
            ScopedLock lock(*m_locker);
            source = m_source;
        }
        Fed fed = source != nullptr ? Feed(source) : Fed::NoSource;
        if (fed == Fed::Empty)
            ::WaitForSingleObject(m_wake.Get(), frameMs > 0 ? frameMs : 1);
        else if (fed != Fed::Queued)
            ::WaitForSingleObject(m_wake.Get(), INFINITE);
    }
    AudioSource* source = nullptr;
    {
        ScopedLock lock(*m_locker);
        source = m_source;
    }
    // The last use of the device here: OnFinished may release it.
    if (source != nullptr)
        source->OnFinished(this);
}

#include "platform_win32/win32/audio/CQXVAVDevices.h"

#include <windows.h>
#include <mmsystem.h>
#include <objbase.h>

#include <new>

#include "common/object/MakeRef.h"
#include "common/runtime/CLQDebugChannel.h"
#include "common/text/LQText.h"
#include "common/text/LQUnicode.h"
#include "platform_win32/win32/audio/CQXVAVDeviceAIterator.h"
#include "platform_win32/win32/audio/CQXVAVDevicePlaybackWave.h"

QXV_DEBUG_CHANNEL("platform")

namespace {

// Every waveOut device that reports its capabilities, named after them, then the default
// device (WAVE_MAPPER, no name). False when memory runs out.
bool ListWaveDevices(CQXVAVDeviceAIterator& devices)
{
    UINT count = ::waveOutGetNumDevs();
    for (UINT number = 0; number < count; ++number) {
        WAVEOUTCAPSW caps{};
        if (::waveOutGetDevCapsW(number, &caps, sizeof caps) != MMSYSERR_NOERROR)
            continue;
        RefPtr<CQXVAVDevicePlaybackWave> device = MakeRef<CQXVAVDevicePlaybackWave>(number);
        if (!device)
            return false;
        char* name = Utf16TextToUtf8(reinterpret_cast<const char16_t*>(caps.szPname));
        device->SetProductName(name);
        FreeAndNull(name);
        devices.Append(std::move(device));
    }
    RefPtr<CQXVAVDevicePlaybackWave> mapper = MakeRef<CQXVAVDevicePlaybackWave>(WAVE_MAPPER);
    if (!mapper)
        return false;
    devices.SetDefault(std::move(mapper));
    return true;
}

} // namespace

CQXVAVDevices::CQXVAVDevices()
{
    if (SUCCEEDED(::CoInitialize(nullptr)))
        m_comThread = ::GetCurrentThreadId();
}

CQXVAVDevices::~CQXVAVDevices()
{
    m_default.Reset();
    // COM is uninitialised only on the thread that initialised it.
    if (m_comThread != 0 && m_comThread == ::GetCurrentThreadId())
        ::CoUninitialize();
}

IAVDeviceAIterator* CQXVAVDevices::Enumerate(const char* kind)
{
    QXV_TRACE("kind %s", kind != nullptr ? kind : "(null)");
    auto* devices = new (std::nothrow) CQXVAVDeviceAIterator;
    if (devices == nullptr)
        return nullptr;
    // "was" names a kind of device this platform does not offer: its listing is empty.
    if (!StrEqualNoCase(kind, "was") && !ListWaveDevices(*devices)) {
        devices->Release();
        return nullptr;
    }
    m_default = devices->GetDefault();
    return devices;
}

IAVDevicePlayback* CQXVAVDevices::GetDefaultDevice(const char* kind)
{
    m_default.Reset();
    IAVDeviceAIterator* devices = Enumerate(kind);
    if (devices != nullptr)
        devices->Release();
    return m_default.Get();
}

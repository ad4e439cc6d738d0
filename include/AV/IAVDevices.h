#pragma once

#include <cstdint>

class IAVDeviceAIterator;
class IAVDevicePlayback;

// The platform's audio devices (ICOPlatform::GetAVDevices): the waveOut playback devices
// and the default device. Owned by the platform, not counted; used from one thread.
class IAVDevices
{
public:
    // Reserved: answer 0.
    virtual int Reserved1() = 0;
    virtual int Reserved2(uintptr_t value) = 0;
    // A new iterator over the playback devices of the kind, owned by the caller: "was" (in
    // any case) lists none; any other text ("auto" included) lists the waveOut devices.
    // The registry keeps the listing's default device (null for "was").
    virtual IAVDeviceAIterator* Enumerate(const char* kind) = 0;
    // Reserved: answers 0.
    virtual int Reserved3() = 0;
    // The registry's count, which nothing sets: 0.
    virtual int GetCount(uintptr_t unused) = 0;
    // Lists the kind again and answers its default device (WAVE_MAPPER), borrowed: the
    // registry keeps it until the next Enumerate or GetDefaultDevice. Null for "was".
    virtual IAVDevicePlayback* GetDefaultDevice(const char* kind) = 0;

    virtual ~IAVDevices() = default;
};

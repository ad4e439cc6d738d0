#pragma once

#include <cstdint>

#include "AV/IAVDevices.h"
#include "common/object/RefPtr.h"

class IAVDevicePlayback;

// The platform's audio device registry over waveOut.
class CQXVAVDevices final : public IAVDevices
{
public:
    // Initialises COM for the creating thread, as the audio drivers expect.
    CQXVAVDevices();
    ~CQXVAVDevices() override;

    int Reserved1() override { return 0; }
    int Reserved2(uintptr_t) override { return 0; }
    IAVDeviceAIterator* Enumerate(const char* kind) override;
    int Reserved3() override { return 0; }
    int GetCount(uintptr_t) override { return 0; }
    IAVDevicePlayback* GetDefaultDevice(const char* kind) override;

private:
    RefPtr<IAVDevicePlayback> m_default; // the last listing's default device
    unsigned long m_comThread = 0;       // the thread whose COM this object initialised; 0 when none
};

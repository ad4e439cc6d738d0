#pragma once

#include <cstdint>

class IAVDevicePlayback;

// What a player hands a playback device (IAVDevicePlayback::SetSource): the device's feeder
// thread asks it for each 20 ms frame of PCM. Not counted: the player keeps it alive while
// it is set, and for OnFinished.
class AudioSource
{
public:
    // Fills length bytes of buffer (borrowed for the call) with the next samples in the
    // device's format; answers true when it did. False queues nothing, and the device asks
    // again about a frame later. Called on the device's feeder thread; reserved1 and
    // reserved2 are 0.
    virtual bool Fill(void* buffer, uint32_t length, IAVDevicePlayback* device, uintptr_t reserved1,
                      uintptr_t reserved2) = 0;
    // The feeder thread ends: called once after each Close (or Stop) of a playing device,
    // on that thread.
    virtual void OnFinished(IAVDevicePlayback* device) = 0;

protected:
    ~AudioSource() = default;
};

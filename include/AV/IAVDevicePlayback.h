#pragma once

#include <cstdint>

class AudioSource;

// A waveOut playback device. It plays PCM in frames (20 ms by default): a feeder thread
// fills eight rotating buffers from the source and queues each filled one. Counted with
// AddRef and Release, which any thread may call; the other operations belong to the
// owner's thread. Texts belong to the device and live as long as it does.
class IAVDevicePlayback
{
public:
    // A number for the owner; the device does not use it.
    virtual uint32_t GetId() = 0;
    virtual void SetId(uint32_t id) = 0;
    // The source (borrowed; null for none) the feeder asks from now on.
    virtual void SetSource(AudioSource* source) = 0;
    // The device's name, "unknown" when the system gave none.
    virtual const char* GetProductName() = 0;
    // "": nothing sets it.
    virtual const char* GetDescription() = 0;
    // A value for the owner.
    virtual uint64_t GetTag() = 0;
    virtual void SetTag(uint64_t tag) = 0;
    // Opens the device in the current format and starts the feeder; false when the device
    // or the thread cannot start.
    virtual bool Open() = 0;
    // The same as Close.
    virtual bool Stop() = 0;
    // Stops the feeder (waiting for it to end, unless called from it), drops what is
    // queued and closes the device; answers true.
    virtual bool Close() = 0;
    virtual void AddRef() = 0;
    // Answers the remaining count; the last release closes and deletes the device.
    virtual int Release() = 0;
    // "": nothing sets it.
    virtual const char* GetLabel() = 0;
    // Answers 0.
    virtual int GetStatus() = 0;
    // Frees a block the device allocated for the caller; null is ignored.
    virtual void FreeBuffer(void* block) = 0;
    // The samples per frame alone; the frame's byte size stays.
    virtual void SetFrameSamples(uint32_t samples) = 0;
    // PCM of rate samples per second, channels and bits per sample; frames of 20 ms.
    // Takes effect at the next Open.
    virtual void SetFormat(uint32_t rate, uint32_t channels, uint32_t bits) = 0;

protected:
    virtual ~IAVDevicePlayback() = default;
};

#pragma once

class IAVDevicePlayback;

// The playback devices of one listing, in the system's order. Not counted: whoever got
// it from IAVDevices::Enumerate frees it with Release.
class IAVDeviceAIterator
{
public:
    virtual void First() = 0;
    virtual void Next() = 0;
    // True past the last device.
    virtual bool IsDone() = 0;
    // The current device, borrowed (AddRef to keep it beyond Release); null when done.
    virtual IAVDevicePlayback* Current() = 0;
    // Releases the listed devices and deletes the iterator.
    virtual void Release() = 0;

protected:
    virtual ~IAVDeviceAIterator() = default;
};

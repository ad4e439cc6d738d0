#pragma once

#include <cstdint>

class IBDDataReceiver;

// Feeds a source to a receiver in chunks. Not counted: whoever made it destroys it with
// Destroy. One thread at a time. The order of the operations is part of the contract
// between separately built libraries.
class IBDDataProvider
{
public:
    // The receiver is borrowed and must outlive the provider's use of it; null detaches.
    virtual void SetReceiver(IBDDataReceiver* receiver) = 0;
    // Reads up to one chunk (chunkSize bytes, 0 meaning 16384) and hands it to the receiver
    // with the number of bytes read; nothing without a receiver.
    virtual void Provide(int32_t chunkSize) = 0;
    // The source's path, owned by the source; "" when it has none.
    virtual const char* GetPath() = 0;
    // Deletes the provider.
    virtual void Destroy() = 0;
    virtual ~IBDDataProvider() = default;
};

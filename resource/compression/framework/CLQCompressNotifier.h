#pragma once

#include <cstdint>

// Receives a compressor's output in chunks; implemented by the codec's user.
class CLQCompressNotifier
{
public:
    // data (borrowed for the call) holds size bytes; final marks the last chunk.
    virtual void OnOutput(const uint8_t* data, int32_t size, bool final) = 0;

protected:
    ~CLQCompressNotifier() = default;
};

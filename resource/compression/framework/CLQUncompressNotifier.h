#pragma once

#include <cstdint>

// Receives a decompressor's output in chunks and, on request, its blocks; implemented by
// the codec's user.
class CLQUncompressNotifier
{
public:
    // data (borrowed for the call) holds size bytes; final marks the last chunk.
    virtual void OnOutput(const uint8_t* data, int32_t size, bool final) = 0;
    // The output bytes of one block not reported before, with where the input stands.
    // Answers true to stop the decoder.
    virtual bool OnBlock(const uint8_t* data, int32_t size, bool final, int32_t inputPosition,
                         int inputBitOffset) = 0;

protected:
    ~CLQUncompressNotifier() = default;
};

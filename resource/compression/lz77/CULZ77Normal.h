#pragma once

#include <cstdint>

#include "resource/compression/framework/CLQUncompress.h"

// The "lz77" decompressor. Its block size must be set to the compressor's window first; a
// match from outside the output produced so far sets the error state.
class CULZ77Normal final : public CLQUncompress
{
public:
    // Input kept pending by Write so that no token is cut.
    static constexpr int32_t kWriteReserve = 2048;

    CULZ77Normal() = default;

    int32_t Write(const void* data, int32_t n) override;
    void Finish() override;

private:
    void DecodeToken();
    void SkipPendingBits();
};

#pragma once

#include <cstddef>
#include <cstdint>

#include "GP/IGPPieceData.h"

// The piece data of every pieces implementation: a block of pixels that the piece owns
// (a copy) or shares with a surface's buffer. One count word: bit 0 says whether the
// pixels are owned, bits 1-31 hold the reference count, so a reference is 2.
class CGPPieceData final : public IGPPieceData
{
public:
    // A piece owning an uninitialised buffer of width x height pixels, with one reference
    // for the caller; null when a side is not positive, the byte size does not fit in
    // memory or the allocation fails.
    [[nodiscard]] static CGPPieceData* Create(int width, int height);
    // A piece over pixels it does not own, with one reference for the caller; null when
    // the pixels are null, a side is not positive or memory runs out.
    [[nodiscard]] static CGPPieceData* Share(uint32_t* pixels, int width, int height);

    void AddRef() override { m_word += 2; }
    int Release() override;
    int GetWidth() override { return m_width; }
    int GetHeight() override { return m_height; }
    uint32_t* GetPixels() override { return m_pixels; }

private:
    CGPPieceData(uint32_t* pixels, int width, int height, bool owned);
    ~CGPPieceData() override;

    uint32_t m_word;
    int m_width;
    int m_height;
    uint32_t* m_pixels; // owned when bit 0 of m_word is set
};

// The number of bytes of width x height pixels; false when a side is not positive or the
// size reaches 2 GiB (pixel offsets are ints).
[[nodiscard]] bool GetPixelBytes(int width, int height, size_t* bytes);

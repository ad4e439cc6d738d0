#pragma once

#include <cstdint>

// A counted block of surface pixels lifted from or written to a surface: width x height
// pixels, blue in bits 0-7, red in bits 16-23, alpha in bits 24-31, rows top to bottom.
// The block may own its pixels or share a surface's buffer. Counts are not atomic.
class IGPPieceData
{
public:
    virtual void AddRef() = 0;
    // Answers the remaining count; the release that drops the last reference deletes the
    // piece and frees its pixels when it owns them.
    virtual int Release() = 0;
    virtual int GetWidth() = 0;
    virtual int GetHeight() = 0;
    // width x height pixels owned by the piece (or by the surface whose buffer it shares),
    // valid while the caller holds its reference; null for an empty piece.
    virtual uint32_t* GetPixels() = 0;

protected:
    virtual ~IGPPieceData() = default;
};

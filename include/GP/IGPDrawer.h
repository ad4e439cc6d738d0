#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "GP/IGPPixelHook.h"

// The control part of the software drawing surface: a bitmap that is also a surface,
// drawing into its own pixels without a window or platform back end. Counted: it is made
// with one reference for its maker and freed by the Release that drops the last. Used by
// one thread at a time. The order of the operations is part of the contract between
// separately built libraries.
class IGPDrawer
{
public:
    // The line modes of lines and ellipse outlines.
    static constexpr uint8_t kLinePlain = 0;
    static constexpr uint8_t kLineCoverage = 1;
    static constexpr uint8_t kLineDistance = 2;

    // The object as a bitmap, borrowed for the object's life: its pixels are what was drawn.
    virtual IGPBitmap* GetBitmap() = 0;
    // The object as a surface, borrowed for the object's life.
    virtual IGPSurface* GetSurface() = 0;
    // Replaces the hook every stored pixel passes (null for none); the hook is borrowed, not
    // counted, and must outlive its use.
    virtual void SetPixelHook(IGPPixelHook* hook) = 0;
    virtual uint8_t GetLineMode() = 0;
    // A value with the top bit set becomes kLinePlain, a value above kLineDistance becomes
    // kLineDistance; answers the mode stored.
    virtual uint8_t SetLineMode(uint8_t mode) = 0;
    // Drops one reference; answers the references left (0: the object is gone).
    virtual int Release() = 0;

protected:
    ~IGPDrawer() = default;
};

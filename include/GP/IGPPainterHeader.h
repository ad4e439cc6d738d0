#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "GP/IGPPainter.h"

// The header painter kind (1015): an optional dotted border around the content, inset by
// margins. Its Draw does nothing: the owner calls DrawBorder. Arguments are borrowed;
// used on the user-interface thread only.
class IGPPainterHeader : public IGPPainter
{
public:
    // 1015.
    virtual int32_t GetKind() = 0;
    virtual uint32_t GetBorderColor() = 0;
    virtual void SetBorderColor(uint32_t color) = 0;
    // Copies the margins into *margins (left, top, right, bottom); nothing for null.
    virtual void GetMargins(CGPRect* margins) = 0;
    // Copies the margins; null is ignored.
    virtual void SetMargins(const CGPRect* margins) = 0;
    virtual uint8_t GetShowBorder() = 0;
    virtual void SetShowBorder(uint8_t show) = 0;
    // Outlines the rectangle less the margins when the border is shown.
    virtual void DrawBorder(IGPSurface* surface, uintptr_t unused1, uintptr_t unused2,
                            const CGPRect* rect) = 0;
    // Kept for the order of the operations: it does nothing.
    virtual void Reserved() = 0;
    // Opens a clip of the rectangle and answers its token (null without surface or
    // rectangle); the caller ends it with IGPSurface::EndClip.
    virtual GPClipToken* BeginContentClip(IGPSurface* surface, uintptr_t unused, const CGPRect* rect) = 0;
    // Adds the margins to *width and *height when the border is shown.
    virtual void AddMargins(uintptr_t unused1, uintptr_t unused2, int32_t* width, int32_t* height,
                            uintptr_t unused3, uintptr_t unused4) = 0;

protected:
    ~IGPPainterHeader() = default;
};

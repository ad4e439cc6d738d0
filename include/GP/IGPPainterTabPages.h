#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "GP/IGPPainterBackground.h"

// The tab background painters (kind 1001 as every background): a tab shape filled with the
// brush style, outlined in the line colour, with a separator line toward the pages. The
// background operations read here: SetOpaque sets the draw byte (nothing is drawn while it
// is 0), GetNormalBrush makes the brush style when missing, and the gridding pair reads
// and writes a flag that drawing does not use. Arguments are borrowed; used on the
// user-interface thread only.
class IGPPainterTabPages : public IGPPainterBackground
{
public:
    virtual uint32_t GetLineColor() = 0;
    virtual void SetLineColor(uint32_t color) = 0;

protected:
    // The destructor takes its slots here, between the line colour and the operations below.
    virtual ~IGPPainterTabPages() = default;

public:
    // Kept for the order of the operations: it does nothing.
    virtual void Reserved() = 0;
    // Takes the separator line's pixel off the rectangle: its right edge for the vertical
    // positions (0 and 2, *vertical true), else its bottom (*vertical false).
    virtual void ShrinkForLine(uintptr_t unused1, CGPRect* rect, bool* vertical, uintptr_t unused2,
                               uintptr_t unused3) = 0;
    // The separator line along the pages' side of the rectangle for the tab position.
    virtual void DrawSeparatorLine(IGPSurface* surface, const CGPRect* rect, uint8_t position,
                                   uint32_t color) = 0;
};

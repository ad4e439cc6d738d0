#pragma once

#include <windows.h>

#include <cstdint>

class CGPRect;
class CQXVSurfaceGDI;
class IGPBitmap;

// The bitmap draw of the GDI back end (DrawBitmap3): the placement modes fitted to the
// surface, tiling, the cut preview, the grey effect and alpha; see note [bitmap placement]
// in the .cpp. It draws from the drawer's kept source section; without a drawer, every DIB
// section and memory device context it makes is released before it returns. Made for one
// draw; the back end must have a device context.
class CQXVGdiBitmap
{
public:
    explicit CQXVGdiBitmap(CQXVSurfaceGDI& surface);

    // source: within the bitmap, null for all of it. noLayer: no layer keeps the bitmap's
    // own alpha.
    void Draw(IGPBitmap* bitmap, const CGPRect& destination, uint8_t placement, const CGPRect* source,
              bool noLayer);

private:
    // Places the destination and source of placements 0-4 and cuts them to the surface;
    // false when either is empty.
    bool Fit(uint8_t placement, CGPRect& to, CGPRect& from) const;
    void Tile(IGPBitmap& bitmap, const CGPRect& destination, uint8_t placement, const CGPRect& from);
    void CutPreview(IGPBitmap& bitmap, const CGPRect& destination);
    // Copies, stretches or blends the source rectangle of the bitmap onto the destination.
    // cleared: the destination lies in a layer this draw opened, still all 0.
    void Blit(IGPBitmap& bitmap, const CGPRect& destination, const CGPRect& from, bool cleared);
    // Where the drawer's buffer takes an unstretched blend over its cleared pixels as a
    // copy: the part of the destination that GDI's clip, one rectangle in a one-to-one
    // mapping, lets through. False when GDI must blend.
    bool CopiesForBlend(const CGPRect& destination, CGPRect& reached) const;
    bool ClipBox(CGPRect& box) const;

    CQXVSurfaceGDI& m_surface;
    HDC m_dc;
};

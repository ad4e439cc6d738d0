#pragma once

#include <windows.h>

#include <cstdint>

#include "platform_win32/win32/Win32Handles.h"

class CGPBrush;
class CGPRect;
class CQXVSurfaceGDI;
class IGPBrushDrawing;
struct CGPBrushGrid;
struct CGPBrushInsetList;

// Fills one figure of the GDI back end with a brush of any kind; see note [brush fills].
// Made for one fill; the back end must have a device context.
class CQXVGdiFill
{
public:
    explicit CQXVGdiFill(CQXVSurfaceGDI& surface);

    // rect: the figure's rectangle; region: its area, borrowed, or null when the rectangle
    // is the figure; brush: null for the back end's current brush, or opaque black.
    void Fill(const CGPRect& rect, HRGN region, const CGPBrush* brush);

private:
    void FillColor(const CGPRect& rect, HRGN region, uint32_t color, uint32_t param, uint32_t background);
    void FillGradient(const CGPRect& rect, HRGN region, const CGPBrush& brush);
    void FillGrid(const CGPRect& rect, HRGN region, const CGPBrushGrid* grid);
    void FillInsets(const CGPRect& rect, HRGN region, const CGPBrushInsetList* list);
    void PaintAttached(const CGPRect& rect, HRGN region, IGPBrushDrawing* drawing);
    // A region of the rectangle within the figure's region; none when there is no figure
    // region, and none (made false) when GDI cannot make it.
    GdiRegion Within(const CGPRect& rect, HRGN region, bool& made);
    // A copy of the region, or of the rectangle when there is none.
    GdiRegion CopyOf(const CGPRect& rect, HRGN region);

    CQXVSurfaceGDI& m_surface;
    HDC m_dc;
};

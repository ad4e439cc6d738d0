#pragma once

#include <windows.h>

#include <cstdint>

#include "gui/painting/pieces/IGPSurfacePiecesImpl.h"
#include "platform_win32/win32/surface/CQXVSurfaceImpl.h"

// The back end of the "opengl" surface kind: an OpenGL context on the window's device
// context. It shows only what the owner draws while painting through DrawBitmap1 and
// DrawBitmap2 (raw pixels at the current raster position) and through the fills below;
// every other drawing operation draws nothing, and its pieces are empty. Used on the
// window's thread.
class CQXVSurfaceOpenGL final : public CQXVSurfaceImpl, public IGPSurfacePiecesImpl
{
public:
    // window: the window the back end belongs to, borrowed; may be null.
    explicit CQXVSurfaceOpenGL(IGPWindow* window) : CQXVSurfaceImpl(window) {}
    ~CQXVSurfaceOpenGL() override;

    // The bitmap's pixels at the current raster position; the position is not used.
    void DrawBitmap2(IGPBitmap* bitmap, int, int, int, int, bool) override;
    void DrawBitmap1(IGPBitmap* bitmap, int, int, bool) override;
    IGPSurfacePieces* GetPieces() override { return this; }
    void Flush(const CGPRect*, bool) override {}

    // A device context of the window and a rendering context on it.
    void AttachWindow(HWND window) override;
    void DetachWindow() override;
    // Draws the window through its owner (the back end itself as the paint value) and
    // swaps the buffers. Answers false: nothing is presented on the given device context.
    bool Paint(const CGPRect& rect, HDC, IGPWindowNotifier* notifier, const GPPaintRecord* record) override;

    // Fills in window pixels of the paint area; nothing while the paint area is empty.
    // Colours carry red in bits 0-7 and alpha in bits 24-31.
    void FillRectColor(const CGPRect& rect, uint32_t color);
    void FillRectListColor(const CGPRectList& rects, uint32_t color);
    // colour1 along the top edge, or along the left edge when horizontal.
    void FillRectGradient(const CGPRect& rect, uint32_t color1, uint32_t color2, bool horizontal);
    // The bitmap's pixels with their lower-left corner at the rectangle's left and bottom.
    void DrawPixelsAt(IGPBitmap* bitmap, const CGPRect& rect);

    // The pieces: none are kept.
    IGPPieceData* GetFullPiece() override { return nullptr; }
    void GetPiece(const CGPRect*, IGPPieceData**) override {}
    void SetPiece(const CGPRect*, IGPPieceData*) override {}
    void SetPiecePixel(int, int, uint32_t) override {}
    void UpdatePiece(const CGPRect*, const CGPRect*, IGPPieceData*) override {}
    void OverwritePiece(const CGPRect*, uint32_t) override {}
    void ZeroPiece(const CGPRect*) override {}

private:
    void DrawPixels(IGPBitmap* bitmap);
    void Vertex(int x, int y);

    HWND m_window = nullptr;
    HGLRC m_context = nullptr; // owned, null until attached
};

#pragma once

#include <cstdint>
#include <vector>

#include "GP/IGPDrawer.h"
#include "common/graphics/CGPBrush.h"
#include "common/graphics/CGPPen.h"
#include "gui/painting/pieces/IGPSurfacePiecesImpl.h"
#include "gui/painting/surface/IGPSurfaceShading.h"
#include "painter/surface/CGPDrawerCanvas.h"
#include "painter/surface/CGPInertSurface.h"
#include "resource/images/CLQImageData.h"

// The software drawing surface: a bitmap that owns its pixels and draws one-pixel lines,
// ellipse outlines, solid and two-colour rectangle and region fills and bitmap copies into
// them, with no window and no platform back end. Its parts, in order: the bitmap, the
// surface, the pieces (which hold nothing) and the drawer. Of the surface only the pen and
// brush stacks, pixels, the current point, lines, ellipse outlines, rectangle and region
// fills, the first two bitmap draws and the pieces part do anything; GetHandier answers null, so painters
// take their paths without conveniences. Colours are stored with red and blue exchanged,
// as pixels; bitmap copies store pixels unchanged. Shade runs (IGPSurfaceShading) are
// shaded in the buffer.
//
// Counted through the bitmap part, made with one reference. Used by one thread at a time.
class CGPSurfaceDrawer : public CLQImageData,
                         public CGPInertSurface,
                         public IGPSurfacePiecesImpl,
                         public IGPDrawer,
                         public IGPSurfaceShading
{
public:
    // A surface of width x height pixels, each the initial pixel value as given, line mode
    // 1, empty stacks and no hook, as its drawer part with one reference for the caller;
    // null when either size is below 1 or the pixels cannot be had (more than a picture
    // may hold, or out of memory).
    static IGPDrawer* Create(int width, int height, uint32_t initialPixel);

    IGPBitmap* GetBitmap() override { return this; }
    IGPSurface* GetSurface() override { return this; }
    void SetPixelHook(IGPPixelHook* hook) override { m_hook = hook; }
    uint8_t GetLineMode() override { return m_lineMode; }
    uint8_t SetLineMode(uint8_t mode) override;
    int Release() override { return CLQImageData::Release(); }

    void SelectPen(const CGPPen* pen) override;
    void RevertPen() override;
    void SelectBrush(const CGPBrush* brush) override;
    void RevertBrush() override;
    uint32_t GetSurfacePixel(int x, int y) override;
    void SetPixel(int x, int y, uint32_t color) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void DrawLine(int x1, int y1, int x2, int y2, const CGPPen* pen) override;
    void DrawEllipse(int left, int top, int right, int bottom, const CGPPen* pen) override;
    void FillRect(int left, int top, int right, int bottom, const CGPBrush* brush) override;
    // Nothing for a null region.
    void FillRegion(const CGPRectList* region, const CGPBrush* brush) override;
    void DrawBitmap2(IGPBitmap* bitmap, int x, int y, int width, int height, bool noLayer) override;
    void DrawBitmap1(IGPBitmap* bitmap, int x, int y, bool noLayer) override;
    IGPSurfacePieces* GetPieces() override { return this; }
    // In the buffer, to the bytes GetPixel and SetPixel would leave, each pixel passing the
    // hook as SetPixel's would; pixels outside the buffer are left alone. True.
    bool ShadePixels(const GPShadeRun* runs, int32_t count) override;

    // The pieces part keeps no pieces of its own: nothing to hand out, copy or write.
    IGPPieceData* GetFullPiece() override { return nullptr; }
    void GetPiece(const CGPRect* rect, IGPPieceData** out) override;
    void SetPiece(const CGPRect*, IGPPieceData*) override {}
    void SetPiecePixel(int, int, uint32_t) override {}
    void UpdatePiece(const CGPRect*, const CGPRect*, IGPPieceData*) override {}
    void OverwritePiece(const CGPRect*, uint32_t) override {}
    void ZeroPiece(const CGPRect*) override {}

private:
    CGPSurfaceDrawer(int width, int height, uint32_t initialPixel);
    ~CGPSurfaceDrawer() override = default;

    CGPDrawerCanvas Canvas();
    // The pen given, else the newest selected, else the default pen; the same for brushes.
    const CGPPen& ChoosePen(const CGPPen* pen) const;
    const CGPBrush& ChooseBrush(const CGPBrush* brush) const;

    uint8_t m_lineMode = kLineCoverage;
    int m_currentX = 0;
    int m_currentY = 0;
    CGPPen m_defaultPen;             // style 1, width 1, colour 0
    CGPBrush m_defaultBrush;         // opaque black
    std::vector<CGPPen> m_pens;      // selected copies, newest last
    std::vector<CGPBrush> m_brushes; // selected copies, newest last
    IGPPixelHook* m_hook = nullptr;  // not owned, not counted
};

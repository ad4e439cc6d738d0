#pragma once

#include <windows.h>

#include <cstdint>

#include "common/graphics/CGPBrush.h"
#include "common/graphics/CGPPen.h"
#include "gui/painting/surface/IGPSurfaceDirectPixels.h"
#include "platform_win32/win32/gdi/GdiSelectionStack.h"
#include "platform_win32/win32/surface/CQXVSurfaceGDIBase.h"

// The back end of the "gdi" surface kind: pens, brushes, figures, fills of every brush
// kind, shapes, paths, clips, text, bitmaps and vector pictures drawn with GDI on the
// device context set last (while painting, the DC drawer's buffer, whose layers give
// alpha). Used on the window's thread.
//
// Every outline follows the figure protocol (see note [figure protocol] in the .cpp);
// every fill goes through CQXVGdiFill, text through CQXVGdiText, bitmaps through
// CQXVGdiBitmap and vector pictures through the metafile player. GDI objects that cannot
// be made leave the figure undrawn; everything made is released before an operation
// returns.
class CQXVSurfaceGDI final : public CQXVSurfaceGDIBase, public IGPSurfaceDirectPixels
{
public:
    // window: the window the back end belongs to, borrowed; may be null.
    explicit CQXVSurfaceGDI(IGPWindow* window) : CQXVSurfaceGDIBase(window) {}
    ~CQXVSurfaceGDI() override;

    // A copy of the pen is current and its GDI pen selected until RevertPen.
    void SelectPen(const CGPPen* pen) override;
    void RevertPen() override;
    // A copy of the brush is current until RevertBrush; no GDI brush is selected.
    void SelectBrush(const CGPBrush* brush) override;
    void RevertBrush() override;
    uint32_t GetPixel(int x, int y) override;
    void SetPixel(int x, int y, uint32_t color) override;
    // The pixels GetPixel and SetPixel reach without a GDI call.
    bool ReachPixels(GPDirectPixels* out) override;
    void MoveTo(int x, int y) override { m_current.Set(x, y); }
    void LineTo(int x, int y) override;
    void BezierTo(const CGPPoint* points, int count) override;
    void ArcTo(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) override;
    void PolylineTo(const CGPPoint* points, int count) override;

    void DrawLine(int x1, int y1, int x2, int y2, const CGPPen* pen) override;
    void DrawBezier(const CGPPoint* points, int count, const CGPPen* pen) override;
    void DrawArc(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2,
                 const CGPPen* pen) override;
    void DrawPolyline(const CGPPoint* points, int count, const CGPPen* pen) override;
    void DrawPie(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2,
                 const CGPPen* pen) override;
    void DrawChord(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2,
                   const CGPPen* pen) override;
    void DrawRect(int left, int top, int right, int bottom, const CGPPen* pen) override;
    void DrawRoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight,
                       const CGPPen* pen) override;
    void DrawEllipse(int left, int top, int right, int bottom, const CGPPen* pen) override;
    void DrawPolygon(const CGPPoint* points, int count, const CGPPen* pen) override;
    // The outline clipped to the shape's own area, so only the inner half of a wide pen
    // shows.
    void DrawShape(const CGPShape* shape, const CGPPen* pen) override;
    void DrawPath(const CGPPath* path, const CGPPen* pen) override;

    void FillPie(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2,
                 const CGPBrush* brush) override;
    void FillChord(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2,
                   const CGPBrush* brush) override;
    void FillRect(int left, int top, int right, int bottom, const CGPBrush* brush) override;
    void FillRoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight,
                       const CGPBrush* brush) override;
    void FillEllipse(int left, int top, int right, int bottom, const CGPBrush* brush) override;
    void FillPolygon(const CGPPoint* points, int count, const CGPBrush* brush) override;
    void FillRegion(const CGPRectList* region, const CGPBrush* brush) override;
    // A shape that gives no area fills nothing.
    void FillShape(const CGPShape* shape, const CGPBrush* brush) override;
    void FillPath(const CGPPath* path, const CGPBrush* brush) override;

    void DrawAndFillPie(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2,
                        const CGPPen* pen, const CGPBrush* brush) override;
    void DrawAndFillChord(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2,
                          const CGPPen* pen, const CGPBrush* brush) override;
    void DrawAndFillRect(int left, int top, int right, int bottom, const CGPPen* pen,
                         const CGPBrush* brush) override;
    void DrawAndFillRoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight,
                              const CGPPen* pen, const CGPBrush* brush) override;
    void DrawAndFillEllipse(int left, int top, int right, int bottom, const CGPPen* pen,
                            const CGPBrush* brush) override;
    void DrawAndFillPolygon(const CGPPoint* points, int count, const CGPPen* pen,
                            const CGPBrush* brush) override;
    void DrawAndFillShape(const CGPShape* shape, const CGPPen* pen, const CGPBrush* brush) override;
    void DrawAndFillPath(const CGPPath* path, const CGPPen* pen, const CGPBrush* brush) override;

    void GetFontMetrics(CGPFont* font, int* averageWidth, int* cellHeight, int* descent) override;
    // On the device context, or on the screen without one.
    void MeasureText(const char* text, const CGPFont* font, int* size) override;
    void MeasureChar(char character, const CGPFont* font, int* size) override;
    void MeasureTextRun(const char* text, const CGPFont* font, int* size, int* advances, int count) override;
    void OutputText(int x, int y, const char* text, const CGPFont* font) override;
    void OutputHiChar(int x, int y, char character, const CGPFont* font) override;
    void OutputTextRun(int x, int y, const char* text, const int* advances, int count,
                       const CGPFont* font) override;
    void DrawText(const CGPRect* rect, const char* text, const CGPTextFormat* format) override;

    GPClipToken* BeginClipShape(const CGPShape* shape, bool intersect) override;
    GPClipToken* BeginClipPath(const CGPPath* path, bool intersect) override;
    void DrawBitmap3(IGPBitmap* bitmap, const CGPRect* destination, uint8_t placement, const CGPRect* source,
                     bool noLayer) override;
    void DrawBitmap2(IGPBitmap* bitmap, int x, int y, int width, int height, bool noLayer) override;
    // At natural size, the destination cut at the drawer's width and height.
    void DrawBitmap1(IGPBitmap* bitmap, int x, int y, bool noLayer) override;
    // The picture's records replayed with their top-left at (x, y); the other two vector
    // draws are the base's, which draw nothing.
    void DrawVector1(IGPVector* picture, int x, int y) override;

    // Mode 1 draws with not-exclusive-or and answers the mode it replaced; that mode given
    // back restores it. Any other mode changes nothing and answers 0.
    int SetDrawMode(int mode) override;

    // The copies made current by SelectPen and SelectBrush, borrowed; null when none.
    const CGPPen* GetCurrentPen() const { return m_pens.Top(); }
    const CGPBrush* GetCurrentBrush() const { return m_brushes.Top(); }

private:
    // Arc, Pie or Chord.
    using SweepCall = BOOL(WINAPI*)(HDC, int, int, int, int, int, int, int, int);

    template <typename Draw> void Figure(const CGPPen* pen, const CGPRect& layerRect, Draw&& draw);
    void DrawSweep(SweepCall call, const CGPRect& box, int x1, int y1, int x2, int y2, const CGPPen* pen);
    void DrawLines(const CGPPoint* points, int count, const CGPPen* pen, int closing);
    void StrokeShape(const CGPShape& shape, int half, int overhang);
    // GetPixel and SetPixel where the direct pixels' quick answer does not reach: after a
    // Forget, under a clip of several rectangles, or through GDI.
    uint32_t GetPixelChecked(int x, int y);
    void SetPixelChecked(int x, int y, uint32_t color);
    // Sets the pixel to the pen's colour, or the current pen's, or opaque black.
    void SinglePixel(const CGPPoint& point, const CGPPen* pen);
    void FillFigure(const CGPRect& rect, HRGN region, const CGPBrush* brush);
    // The GDI path of a pie or chord filled with the winding rule, as a region.
    GdiRegion SweepRegion(SweepCall call, int left, int top, int right, int bottom, int x1, int y1, int x2,
                          int y2);
    GdiRegion WindingPathRegion();

    GdiSelectionStack<CGPPen> m_pens;
    GdiSelectionStack<CGPBrush> m_brushes;
    int m_replacedDrawMode = 0; // what SetDrawMode(1) replaced, until given back
};

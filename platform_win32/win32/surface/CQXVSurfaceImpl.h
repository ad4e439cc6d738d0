#pragma once

#include <windows.h>

#include <cstdint>

#include "GP/IGPSurface.h"
#include "common/containers/CCallbackStack.h"
#include "common/graphics/CGPPoint.h"
#include "common/graphics/CGPRect.h"

class IGPWindowNotifier;
struct GPPaintRecord;

// The base of every surface back end: what all of them share (the device context drawn
// on, the paint rectangle, the current point, the window, the colour-inversion and grey
// stacks) and a default for every drawing operation and every operation of the back-end
// interface. A back end that overrides nothing draws nothing and answers 0, false or
// null. The surface front sees a back end only as an IGPSurface; the window also calls
// the back-end interface. Used on the window's thread.
class CQXVSurfaceImpl : public IGPSurface
{
public:
    void SelectPen(const CGPPen*) override {}
    void RevertPen() override {}
    void SelectBrush(const CGPBrush*) override {}
    void RevertBrush() override {}
    uint32_t GetPixel(int, int) override { return 0; }
    void SetPixel(int, int, uint32_t) override {}
    void MoveTo(int, int) override {}
    void LineTo(int, int) override {}
    void BezierTo(const CGPPoint*, int) override {}
    void ArcTo(int, int, int, int, int, int, int, int) override {}
    void PolylineTo(const CGPPoint*, int) override {}
    void DrawLine(int, int, int, int, const CGPPen*) override {}
    void DrawBezier(const CGPPoint*, int, const CGPPen*) override {}
    void DrawArc(int, int, int, int, int, int, int, int, const CGPPen*) override {}
    void DrawPolyline(const CGPPoint*, int, const CGPPen*) override {}
    void DrawPie(int, int, int, int, int, int, int, int, const CGPPen*) override {}
    void DrawChord(int, int, int, int, int, int, int, int, const CGPPen*) override {}
    void DrawRect(int, int, int, int, const CGPPen*) override {}
    void DrawRoundRect(int, int, int, int, int, int, const CGPPen*) override {}
    void DrawEllipse(int, int, int, int, const CGPPen*) override {}
    void DrawPolygon(const CGPPoint*, int, const CGPPen*) override {}
    void DrawShape(const CGPShape*, const CGPPen*) override {}
    void DrawPath(const CGPPath*, const CGPPen*) override {}
    void FillPie(int, int, int, int, int, int, int, int, const CGPBrush*) override {}
    void FillChord(int, int, int, int, int, int, int, int, const CGPBrush*) override {}
    void FillRect(int, int, int, int, const CGPBrush*) override {}
    void FillRoundRect(int, int, int, int, int, int, const CGPBrush*) override {}
    void FillEllipse(int, int, int, int, const CGPBrush*) override {}
    void FillPolygon(const CGPPoint*, int, const CGPBrush*) override {}
    void FillRegion(const CGPRectList*, const CGPBrush*) override {}
    void FillShape(const CGPShape*, const CGPBrush*) override {}
    void FillPath(const CGPPath*, const CGPBrush*) override {}
    void DrawAndFillPie(int, int, int, int, int, int, int, int, const CGPPen*, const CGPBrush*) override {}
    void DrawAndFillChord(int, int, int, int, int, int, int, int, const CGPPen*, const CGPBrush*) override {}
    void DrawAndFillRect(int, int, int, int, const CGPPen*, const CGPBrush*) override {}
    void DrawAndFillRoundRect(int, int, int, int, int, int, const CGPPen*, const CGPBrush*) override {}
    void DrawAndFillEllipse(int, int, int, int, const CGPPen*, const CGPBrush*) override {}
    void DrawAndFillPolygon(const CGPPoint*, int, const CGPPen*, const CGPBrush*) override {}
    void DrawAndFillShape(const CGPShape*, const CGPPen*, const CGPBrush*) override {}
    void DrawAndFillPath(const CGPPath*, const CGPPen*, const CGPBrush*) override {}
    void GetFontMetrics(CGPFont*, int*, int*, int*) override {}
    void BeginMeasure() override {}
    void MeasureText(const char*, const CGPFont*, int*) override {}
    void MeasureChar(char, const CGPFont*, int*) override {}
    void EndMeasure() override {}
    void BeginTextOut() override {}
    void OutputText(int, int, const char*, const CGPFont*) override {}
    void OutputHiChar(int, int, char, const CGPFont*) override {}
    void OutputTextRun(int, int, const char*, const int*, int, const CGPFont*) override {}
    void MeasureTextRun(const char*, const CGPFont*, int*, int*, int) override {}
    void EndTextOut() override {}
    void DrawText(const CGPRect*, const char*, const CGPTextFormat*) override {}
    bool HasClip() override { return false; }
    GPClipToken* BeginClipShape(const CGPShape*, bool) override { return nullptr; }
    GPClipToken* BeginClipPath(const CGPPath*, bool) override { return nullptr; }
    GPClipToken* BeginClipRegion(const CGPRectList*, bool) override { return nullptr; }
    void EndClip(GPClipToken*) override {}
    void DrawBitmap3(IGPBitmap*, const CGPRect*, uint8_t, const CGPRect*, bool) override {}
    void DrawBitmap2(IGPBitmap*, int, int, int, int, bool) override {}
    void DrawBitmap1(IGPBitmap*, int, int, bool) override {}
    void DrawVector3(IGPVector*, const CGPRect*, int) override {}
    void DrawVector2(IGPVector*, int, int, int, int) override {}
    void DrawVector1(IGPVector*, int, int) override {}
    bool BeginAlpha4(const CGPRect*, const uint8_t*) override { return false; }
    bool BeginAlpha3(const CGPRect*, IGPBitmap*, uint8_t, bool) override { return false; }
    bool BeginAlpha2(const CGPRect*, uint32_t) override { return false; }
    bool BeginAlpha1(const CGPRect*, uint8_t) override { return false; }
    void EndAlpha() override {}
    void SetAlphaFull() override {}
    void SetAlphaRegion(const CGPRectList*) override {}
    void SetForbidAlpha(const CGPRectList*) override {}
    void BeginForbidColorAlpha(int) override {}
    void EndForbidColorAlpha() override {}
    void BeginHole(int) override {}
    void EndHole() override {}
    void BeginEnvelopHole(int) override {}
    void EndEnvelopHole() override {}
    IGPSurfaceHandier* GetHandier() override { return nullptr; }
    IGPSurfaceTransformer* GetTransformer() override { return nullptr; }
    IGPSurfaceSitterIns* GetSitterIns() override { return nullptr; }
    int SetDrawMode(int) override { return 0; }
    int Reserved1(int, int) override { return 0; }
    int Reserved2(int) override { return 0; }
    int Reserved3(int) override { return 0; }
    // Stacks read by the text and bitmap drawing: the innermost mask and the innermost
    // (percent << 8) | effect are the ones in force.
    void BeginInvertColor(int mask) override;
    void EndInvertColor() override;
    void BeginGray(uint8_t percent, uint8_t effect) override;
    void EndGray() override;
    // The rectangles of the figure's area through the device context's GDI regions.
    void PathToRegion(const CGPPath* path, CGPRectList* out) override;
    void ShapeToRegion(const CGPShape* shape, CGPRectList* out) override;
    IGPWindow* GetWindow() override { return m_window; }
    int GetDpi(bool horizontal) override;
    // Every back end has its own pieces and presents its own pixels.
    IGPSurfacePieces* GetPieces() override = 0;
    void Flush(const CGPRect* rect, bool force) override = 0;
    void Destroy() override { delete this; }

    ~CQXVSurfaceImpl() override = default;

    // The back-end interface, called by the window.

    // The window's Win32 window was made.
    virtual void AttachWindow(HWND) {}
    // The device context drawn on from now on; borrowed.
    virtual void SetDC(HDC dc) { m_dc = dc; }
    virtual void SetLayoutPause(bool) {}
    // The window's private pieces message; see CQXVSurfaceGDIBase.
    virtual void RunPieceJob(int, void*, CGPRect*, bool) {}
    // Draws the window through its owner and presents it on the paint device context;
    // true when it painted.
    virtual bool Paint(const CGPRect&, HDC, IGPWindowNotifier*, const GPPaintRecord*) { return false; }
    // The window's Win32 window is going.
    virtual void DetachWindow() {}

    HDC GetDC() const { return m_dc; }
    // The innermost inversion mask and grey value; false, value untouched, when none.
    bool GetInvertMask(uint32_t* mask) const;
    bool GetGray(uint32_t* value) const;

protected:
    // window: the window the back end belongs to, borrowed; may be null.
    explicit CQXVSurfaceImpl(IGPWindow* window) : m_window(window) {}

    HDC m_dc = nullptr; // not owned
    CGPRect m_paintRect;
    CGPPoint m_current;

private:
    static bool ReadTop(const CCallbackStack& stack, uint32_t* value);

    IGPWindow* m_window; // not owned
    CCallbackStack m_inversions{nullptr};
    CCallbackStack m_grays{nullptr};
};

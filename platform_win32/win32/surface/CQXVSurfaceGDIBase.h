#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>

#include "platform_win32/win32/Win32Handles.h"
#include "platform_win32/win32/surface/CQXVDirectPixels.h"
#include "platform_win32/win32/surface/CQXVDrawerDC.h"
#include "platform_win32/win32/surface/CQXVSurfaceImpl.h"

struct GPPixelSaveRecord;

// The part shared by the back ends that keep the window image in a DC drawer: binding the
// surface to the drawer, the clip stack, the alpha-layer and effect brackets, painting
// the window, presenting rectangles and the pixel-save jobs. It draws no figures, text or
// bitmaps itself. Used on the window's thread.
class CQXVSurfaceGDIBase : public CQXVSurfaceImpl
{
public:
    ~CQXVSurfaceGDIBase() override;

    // True while a clip pushed by this back end is in force.
    bool HasClip() override { return m_clipTop != &m_clipBase; }
    GPClipToken* BeginClipRegion(const CGPRectList* region, bool intersect) override;
    // Accepts only a live token of this back end; one below the top first ends the clips
    // pushed after it. Null, stale and foreign tokens do nothing.
    void EndClip(GPClipToken* token) override;
    // A null alpha pointer opens a pass-through layer, so that EndAlpha stays balanced.
    bool BeginAlpha4(const CGPRect* rect, const uint8_t* alpha) override;
    bool BeginAlpha3(const CGPRect* rect, IGPBitmap* mask, uint8_t placement, bool maskOnly) override;
    bool BeginAlpha2(const CGPRect* rect, uint32_t keyPixel) override;
    bool BeginAlpha1(const CGPRect* rect, uint8_t alpha) override;
    void EndAlpha() override;
    void SetAlphaFull() override;
    void SetAlphaRegion(const CGPRectList* region) override;
    void SetForbidAlpha(const CGPRectList* region) override;
    void BeginForbidColorAlpha(int forbid) override;
    void EndForbidColorAlpha() override;
    void BeginHole(int hole) override;
    void EndHole() override;
    void BeginEnvelopHole(int hole) override;
    void EndEnvelopHole() override;
    IGPSurfacePieces* GetPieces() override { return m_drawer.get(); }
    // Presents the rectangle on the window at once; a per-pixel layered window only when
    // forced.
    void Flush(const CGPRect* rect, bool force) override;

    // The pixel calls check the new device context afresh.
    void SetDC(HDC dc) override;
    // Nothing queues layout jobs, so a pause has nothing to cancel.
    void SetLayoutPause(bool) override {}
    // kind: a GPPieceJob; record: its record; area: where restores add their areas
    // instead of presenting them, or null; flag: a present job frees its rectangle.
    void RunPieceJob(int kind, void* record, CGPRect* area, bool flag) override;
    // Draws the whole window into the drawer's buffer through its owner, then presents it
    // on the paint device context, which is left as it was found. Always true.
    bool Paint(const CGPRect& client, HDC dc, IGPWindowNotifier* notifier,
               const GPPaintRecord* record) override;

    // Owned by the back end; null when it could not be made.
    CQXVDrawerDC* GetDrawer() const { return m_drawer.get(); }
    // Pushes the region as a clip (see note [clip stack]) and answers its token for
    // EndClip; null when nothing was pushed. The region is taken either way.
    GPClipToken* PushClip(GdiRegion region, bool intersect);

protected:
    // window: the window the back end belongs to, borrowed; may be null.
    explicit CQXVSurfaceGDIBase(IGPWindow* window);

    // Single pixels of the drawer's buffer; forgotten by every operation that may draw
    // through GDI or change the device context, its clip or its draw mode.
    CQXVDirectPixels m_directPixels;

private:
    struct ClipEntry
    {
        HDC dc;         // the device context the clip was selected into
        int savedState; // what SaveDC answered
        bool selected;
        GdiRegion region;    // the base entry: the part a paint shows while it is drawn, else none
        ClipEntry* previous; // null for the base entry
    };

    void PopClipTop();
    // The part of the buffer a paint shows, as the bottom of the clip stack while the
    // owner draws.
    void BeginPaintClip(const CGPRect& part);
    void EndPaintClip();
    // The record's saved pixels match its clamped area.
    static bool HasSavedPixels(const GPPixelSaveRecord& record);
    void SavePixels(GPPixelSaveRecord& record);
    void RestorePixels(GPPixelSaveRecord* record, CGPRect* area);
    void HandOverOverlap(const GPPixelSaveRecord& record, GPPixelSaveRecord& linked);
    void RunBatch(void* record);
    HWND GetWindowHandle();

    std::unique_ptr<CQXVDrawerDC> m_drawer;
    ClipEntry m_clipBase{nullptr, 0, false, GdiRegion(), nullptr};
    ClipEntry* m_clipTop = &m_clipBase;
};

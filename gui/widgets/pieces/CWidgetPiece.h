#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "GP/IGPAnimator.h"
#include "GP/IGPPieceData.h"
#include "GP/IGPPieceDatas.h"
#include "common/graphics/CGPRect.h"
#include "common/object/RefPtr.h"

class CWidgetPieceManager;

// One small rectangle of a window that a widget repaints frame after frame without a full
// redraw: the pixels under it are saved before the widget draws and written back before
// the next frame. While linked it sits in its window's piece list (CWidgetPieceManager),
// which keeps the pieces in the order they were last drawn.
//
// Owned by the widget that uses it (a slot it keeps), deleted through the virtual
// destructor, which takes the piece out of the list first: a widget destroyed while its
// piece is shown leaves nothing behind in the list. User-interface thread only.
class CWidgetPiece
{
public:
    CWidgetPiece() = default;
    CWidgetPiece(const CWidgetPiece&) = delete;
    CWidgetPiece& operator=(const CWidgetPiece&) = delete;
    virtual ~CWidgetPiece();

    CWidgetPiece* GetNext() const { return m_next; }
    CWidgetPiece* GetPrevious() const { return m_previous; }
    bool IsLinked() const { return m_next != nullptr || m_previous != nullptr; }
    // Takes the piece out of its list; answers the piece that followed it, null when the
    // piece was not linked.
    CWidgetPiece* Unlink();

    const CGPRect& GetPieceRect() const { return m_pieceRect; }
    const CGPRect& GetDrawRect() const { return m_drawRect; }
    const CGPRect& GetClipRect() const { return m_clipRect; }
    const CGPRect& GetPendingRect() const { return m_pendingRect; }
    const uint8_t* GetAlpha() const { return m_alpha; }
    IGPWidgetImpl* GetDrawer() const { return m_drawer; }
    IGPPieceData* GetSavedPixels() const { return m_saved.Get(); }
    IGPPieceDatas* GetSavedPieces() const { return m_savedPieces.Get(); }
    IGPAnimator* GetFrameHook() const { return m_frameHook.Get(); }
    // The hook told before and after the piece is drawn again over a change; the piece
    // holds one reference. Null removes it.
    void SetFrameHook(IGPAnimator* hook) { m_frameHook = hook; }

private:
    friend class CWidgetPieceManager;

    RefPtr<IGPAnimator> m_frameHook;
    CWidgetPiece* m_next = nullptr; // links of the window's list, null when unlinked
    CWidgetPiece* m_previous = nullptr;
    // Window coordinates. The saved pixels lie under the piece rectangle; the widget draws
    // in the draw rectangle, clipped to the clip rectangle; a non-empty pending rectangle
    // replaces all three in the next draw.
    CGPRect m_pieceRect;
    CGPRect m_drawRect;
    CGPRect m_clipRect;
    CGPRect m_pendingRect;
    uint8_t m_alpha[2] = {255, 255};
    RefPtr<IGPPieceData> m_saved;
    IGPWidgetImpl* m_drawer = nullptr; // not counted: the widget owning the piece keeps it
    RefPtr<IGPPieceDatas> m_savedPieces;
};

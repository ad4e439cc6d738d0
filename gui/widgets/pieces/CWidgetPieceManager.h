#pragma once

#include <cstdint>
#include <memory>

#include "GP/ForwardGP.h"
#include "gui/widgets/pieces/CWidgetPiece.h"

struct WidgetPieceRecord;

// Whether a piece that disappears puts its saved pixels back.
enum class PieceRestore : uint8_t
{
    KeepFrame, // the last frame stays on the screen until the widget is drawn again
    Background,
};

// The drawing pieces of one window (see note [drawing pieces] in CWidgetPieceManager.cpp),
// kept between two sentinel pieces, oldest first. Pieces draw straight onto the window's
// surface and present their rectangle at once. The window context owns the manager; live
// pieces belong to their widgets, and the destructor unlinks those still linked before it
// frees the sentinels. Surfaces and records are borrowed for the call; a null surface does
// nothing. User-interface thread only.
class CWidgetPieceManager
{
public:
    CWidgetPieceManager();
    CWidgetPieceManager(const CWidgetPieceManager&) = delete;
    CWidgetPieceManager& operator=(const CWidgetPieceManager&) = delete;
    ~CWidgetPieceManager();

    CWidgetPiece* GetHead() { return &m_head; }
    CWidgetPiece* GetTail() { return &m_tail; }

    // Called before a widget draws a new frame into its piece: makes the piece in an empty
    // slot, restores the last background, saves the new one, links the piece as the newest
    // and opens the alpha layer over the record's piece rectangle; answers the layer's
    // result. The record's clip rectangle becomes its draw rectangle united with what was
    // restored. The widget then draws and calls Present.
    bool PreparePiece(IGPSurface* surface, std::unique_ptr<CWidgetPiece>& slot, WidgetPieceRecord& record);
    // Closes the alpha layer and presents the rectangle with force.
    void Present(IGPSurface* surface, const CGPRect* rect);
    // The piece disappears: unlinked, its saved pixels dropped (written back first with
    // Background), the newer pieces over its rectangle drawn again, its rectangle presented
    // (forced with Background). A null piece does nothing.
    void UpdatePiece(IGPSurface* surface, CWidgetPiece* piece, PieceRestore restore);
    // Draws the piece's drawer again at once with the value, the piece taking the record's
    // rectangles (its first rectangle as the pending one): restored, the newer pieces drawn again over it,
    // captured anew as the newest, drawn between the record's frame hook's calls, presented with force.
    void RedrawInPlace(IGPSurface* surface, CWidgetPiece* piece, WidgetPieceRecord& record, uint8_t value);
    // Takes the piece out of the list: the piece, or null when it was not linked.
    CWidgetPiece* Unlink(CWidgetPiece* piece);
    // Every live piece meeting the rectangle, oldest first, is drawn again over it (the
    // window has just been drawn there); then the rectangle is presented without force.
    void RedrawPieces(IGPSurface* surface, const CGPRect* rect);

private:
    void LinkNewest(CWidgetPiece* piece);
    // Writes the piece's saved pixels back (when pieces is given) and drops them; each
    // restored rectangle is united into kept (may be null).
    static void RestoreSaved(IGPSurfacePieces* pieces, CWidgetPiece* piece, CGPRect* kept);
    static void Capture(CWidgetPiece* piece, const WidgetPieceRecord& record);
    void SaveBackground(IGPSurface* surface, CWidgetPiece* piece, const WidgetPieceRecord& record);
    void RedrawFollowing(IGPSurface* surface, CWidgetPiece* from, const CGPRect& rect);
    void RedrawOver(IGPSurface* surface, CWidgetPiece* piece, const CGPRect& rect);
    void DrawPiece(IGPSurface* surface, CWidgetPiece* piece, uint8_t value, IGPWidgetImpl* drawer);

    // The sentinels: the live pieces lie between them.
    CWidgetPiece m_head;
    CWidgetPiece m_tail;
};

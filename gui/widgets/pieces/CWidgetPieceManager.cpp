#include "gui/widgets/pieces/CWidgetPieceManager.h"

#include <algorithm>
#include <new>

#include "GP/IGPSurface.h"
#include "GP/IGPSurfacePieces.h"
#include "common/graphics/CGPRectList.h"
#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/pieces/PieceDrawContext.h"
#include "gui/widgets/pieces/WidgetPieceRecord.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// note [drawing pieces]
// A piece lets a widget repaint one small rectangle many times without a full redraw.
// The window keeps its pieces in the order they were last drawn, so that where pieces
// overlap, a newer one lies on top of an older one and its saved pixels hold the older
// one's frame.
//
// Preparing a frame: the piece's last background is written back (the pixels saved under
// its old rectangle, then those of its region list), the piece leaves the list, and the
// newer pieces over the restored area are drawn again on top, their saved pixels first
// refreshed with what now lies under them. Only then are the pixels under the new
// rectangle saved, so they hold the newer pieces but never this piece's own old frame.
// With a pending rectangle the piece is drawn there at once; its background is saved
// before that draw, or the next restore would leave the frame behind as a trail. The
// piece is linked as the newest and the widget draws its frame in an alpha layer.
//
// The pieces' pixels are lifted with the surface's GetPiece, which clamps the rectangle to
// the surface: a rectangle reaching beyond the top or left edge gives pixels that start at
// the edge, so they are written back and refreshed from there.

namespace {

// Where the pixels saved under the rectangle start: the surface begins at (0, 0).
CGPRect SavedAt(const CGPRect& rect)
{
    return CGPRect(std::max(rect.left, 0), std::max(rect.top, 0), rect.right, rect.bottom);
}

// Tells a piece's frame hook before and after the piece is drawn again.
class FrameHookScope
{
public:
    FrameHookScope(IGPAnimator* hook, IGPSurface* surface, const CGPRect& rect)
        : m_hook(hook), m_surface(surface)
    {
        if (m_hook != nullptr)
            m_hook->Reapply(m_surface, &rect, &m_token);
    }
    FrameHookScope(const FrameHookScope&) = delete;
    FrameHookScope& operator=(const FrameHookScope&) = delete;
    ~FrameHookScope()
    {
        if (m_hook != nullptr)
            m_hook->Unapply(m_surface, m_token);
    }

private:
    IGPAnimator* m_hook;
    IGPSurface* m_surface;
    GPClipToken* m_token = nullptr;
};

} // namespace

CWidgetPieceManager::CWidgetPieceManager()
{
    m_head.m_next = &m_tail;
    m_head.m_previous = &m_tail;
    m_tail.m_next = &m_head;
    m_tail.m_previous = &m_head;
}

CWidgetPieceManager::~CWidgetPieceManager()
{
    CWidgetPiece* piece = m_head.m_next;
    while (piece != nullptr && piece != &m_tail) {
        CWidgetPiece* next = piece->m_next;
        piece->m_next = nullptr;
        piece->m_previous = nullptr;
        piece = next;
    }
    m_head.m_next = nullptr;
    m_head.m_previous = nullptr;
    m_tail.m_next = nullptr;
    m_tail.m_previous = nullptr;
}

void CWidgetPieceManager::LinkNewest(CWidgetPiece* piece)
{
    CWidgetPiece* newest = m_tail.m_previous;
    piece->m_previous = newest;
    piece->m_next = &m_tail;
    newest->m_next = piece;
    m_tail.m_previous = piece;
}

CWidgetPiece* CWidgetPieceManager::Unlink(CWidgetPiece* piece)
{
    if (piece == nullptr || !piece->IsLinked())
        return nullptr;
    piece->Unlink();
    return piece;
}

bool CWidgetPieceManager::PreparePiece(IGPSurface* surface, std::unique_ptr<CWidgetPiece>& slot,
                                       WidgetPieceRecord& record)
{
    if (surface == nullptr)
        return false;
    CGPRect kept = record.drawRect;
    if (!slot) {
        slot.reset(new (std::nothrow) CWidgetPiece());
        if (!slot)
            return false;
    }
    CWidgetPiece* piece = slot.get();
    RestoreSaved(surface->GetPieces(), piece, &kept);
    CWidgetPiece* following = piece->Unlink();
    piece->m_pendingRect = record.firstRect;
    // See note [drawing pieces]: the background is saved before any frame of this piece
    // is drawn.
    if (!piece->m_pendingRect.IsEmpty()) {
        SaveBackground(surface, piece, record);
        DrawPiece(surface, piece, 0, record.drawer);
        surface->Flush(&record.firstRect, true);
    } else {
        RedrawFollowing(surface, following, piece->m_pieceRect);
        surface->Flush(&piece->m_pieceRect, false);
        SaveBackground(surface, piece, record);
    }
    record.clipRect = kept;
    Capture(piece, record);
    LinkNewest(piece);
    return surface->BeginAlpha4(&record.pieceRect, record.alpha);
}

void CWidgetPieceManager::Present(IGPSurface* surface, const CGPRect* rect)
{
    if (surface == nullptr)
        return;
    surface->EndAlpha();
    surface->Flush(rect, true);
}

void CWidgetPieceManager::UpdatePiece(IGPSurface* surface, CWidgetPiece* piece, PieceRestore restore)
{
    if (surface == nullptr || piece == nullptr)
        return;
    CWidgetPiece* following = piece->Unlink();
    const bool background = restore == PieceRestore::Background;
    RestoreSaved(background ? surface->GetPieces() : nullptr, piece, nullptr);
    RedrawFollowing(surface, following, piece->m_pieceRect);
    surface->Flush(&piece->m_pieceRect, background);
}

void CWidgetPieceManager::RedrawInPlace(IGPSurface* surface, CWidgetPiece* piece, WidgetPieceRecord& record,
                                        uint8_t value)
{
    if (surface == nullptr || piece == nullptr)
        return;
    CGPRect kept = record.drawRect;
    RestoreSaved(surface->GetPieces(), piece, &kept);
    CWidgetPiece* following = piece->Unlink();
    RedrawFollowing(surface, following, piece->m_pieceRect);
    surface->Flush(&piece->m_pieceRect, false);
    SaveBackground(surface, piece, record);
    piece->m_pendingRect = record.firstRect;
    Capture(piece, record);
    LinkNewest(piece);
    // A pending rectangle may reach beyond the draw rectangle: what is drawn is presented.
    if (!piece->m_pendingRect.IsEmpty())
        kept.Union(piece->m_pendingRect);
    {
        FrameHookScope hook(record.frameHook.Get(), surface, piece->m_drawRect);
        DrawPiece(surface, piece, value, nullptr);
    }
    surface->Flush(&kept, true);
}

void CWidgetPieceManager::RedrawPieces(IGPSurface* surface, const CGPRect* rect)
{
    if (surface == nullptr || rect == nullptr)
        return;
    for (CWidgetPiece* piece = m_head.m_next; piece != &m_tail; piece = piece->m_next)
        RedrawOver(surface, piece, *rect);
    surface->Flush(rect, false);
}

void CWidgetPieceManager::Capture(CWidgetPiece* piece, const WidgetPieceRecord& record)
{
    piece->m_pieceRect = record.pieceRect;
    piece->m_drawRect = record.drawRect;
    piece->m_clipRect = record.clipRect;
    piece->m_alpha[0] = record.alpha[0];
    piece->m_alpha[1] = record.alpha[1];
    piece->m_drawer = record.drawer;
}

void CWidgetPieceManager::RestoreSaved(IGPSurfacePieces* pieces, CWidgetPiece* piece, CGPRect* kept)
{
    RefPtr<IGPPieceData>& saved = piece->m_saved;
    RefPtr<IGPPieceDatas>& savedPieces = piece->m_savedPieces;
    if (saved) {
        const CGPRect at = SavedAt(piece->m_pieceRect);
        if (pieces != nullptr)
            pieces->SetPiece(&at, saved.Get());
        if (kept != nullptr)
            kept->Union(piece->m_pieceRect);
    }
    if (savedPieces) {
        if (pieces != nullptr)
            pieces->SetPieces(savedPieces.Get());
        if (kept != nullptr) {
            CGPRectList rects;
            savedPieces->GetRects(&rects);
            for (const CGPRectList::Node* node = rects.GetHead(); node != nullptr; node = node->next)
                kept->Union(node->rect);
        }
    }
    saved.Reset();
    savedPieces.Reset();
}

void CWidgetPieceManager::SaveBackground(IGPSurface* surface, CWidgetPiece* piece,
                                         const WidgetPieceRecord& record)
{
    IGPSurfacePieces* pieces = surface->GetPieces();
    if (pieces == nullptr)
        return;
    IGPPieceData* saved = nullptr;
    pieces->GetPiece(&record.pieceRect, &saved);
    piece->m_saved = RefPtr<IGPPieceData>::Adopt(saved);
    if (record.region.IsEmpty())
        return;
    CGPRectList region;
    for (const CGPRectList::Node* node = record.region.GetHead(); node != nullptr; node = node->next)
        region.AddUnique(SavedAt(node->rect));
    IGPPieceDatas* savedPieces = nullptr;
    pieces->GetPieces(&region, &savedPieces);
    piece->m_savedPieces = RefPtr<IGPPieceDatas>::Adopt(savedPieces);
}

void CWidgetPieceManager::RedrawFollowing(IGPSurface* surface, CWidgetPiece* from, const CGPRect& rect)
{
    for (CWidgetPiece* piece = from; piece != nullptr && piece != &m_tail; piece = piece->m_next)
        RedrawOver(surface, piece, rect);
}

void CWidgetPieceManager::RedrawOver(IGPSurface* surface, CWidgetPiece* piece, const CGPRect& rect)
{
    if (piece->m_drawer == nullptr)
        return;
    CGPRect overlap = piece->m_pieceRect;
    overlap.Intersect(rect);
    if (overlap.IsEmpty())
        return;
    IGPSurfacePieces* pieces = surface->GetPieces();
    if (pieces != nullptr && piece->m_saved) {
        const CGPRect at = SavedAt(piece->m_pieceRect);
        pieces->UpdatePiece(&at, &overlap, piece->m_saved.Get());
    }
    FrameHookScope hook(piece->m_frameHook.Get(), surface, piece->m_drawRect);
    DrawPiece(surface, piece, 0, nullptr);
}

void CWidgetPieceManager::DrawPiece(IGPSurface* surface, CWidgetPiece* piece, uint8_t value,
                                    IGPWidgetImpl* drawer)
{
    if (drawer == nullptr)
        drawer = piece->m_drawer;
    if (drawer == nullptr)
        return;
    RefPtr<IGPWidgetImpl> protector(drawer);
    const bool pending = !piece->m_pendingRect.IsEmpty();
    const CGPRect layer = pending ? piece->m_pendingRect : piece->m_pieceRect;
    const CGPRect clip = pending ? piece->m_pendingRect : piece->m_clipRect;
    const CGPRect draw = pending ? piece->m_pendingRect : piece->m_drawRect;
    // An empty clip would push no clip at all: the drawer would draw unclipped.
    if (clip.IsEmpty() || clip.IsInverted())
        return;

    CGPRectList clipRegion(clip);
    GPClipToken* token = surface->BeginClipRegion(&clipRegion, true);
    PieceDrawContext own(surface, drawer, clip, value);
    surface->BeginAlpha4(&layer, piece->m_alpha);
    drawer->DrawInRect(surface, &draw, &own.context);
    surface->EndAlpha();
    surface->EndClip(token);
}

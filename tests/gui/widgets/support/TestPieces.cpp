/*
 * Turns surface, piece and widget drawing calls into text in one shared log, so a test can compare
 * their order. Piece calls are logged and then forwarded to the memory surface's own pieces, so
 * pixels really change, whereas the layer, clip and flush calls here are only logged. The log is
 * held by reference and must outlive the objects writing to it.
 */
#include "gui/widgets/support/TestPieces.h"

#include "GP/IGPPieceDatas.h"
#include "common/graphics/CGPRectList.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"

std::string RectText(const CGPRect& rect)
{
    return "(" + std::to_string(rect.left) + "," + std::to_string(rect.top) + "," +
           std::to_string(rect.right) + "," + std::to_string(rect.bottom) + ")";
}

void LoggingPieces::GetPiece(const CGPRect* rect, IGPPieceData** out)
{
    m_log.push_back("Pieces.GetPiece " + RectText(*rect));
    m_inner->GetPiece(rect, out);
}

void LoggingPieces::SetPiece(const CGPRect* rect, IGPPieceData* piece)
{
    m_log.push_back("Pieces.SetPiece " + RectText(*rect));
    m_inner->SetPiece(rect, piece);
}

void LoggingPieces::UpdatePiece(const CGPRect* target, const CGPRect* source, IGPPieceData* piece)
{
    m_log.push_back("Pieces.UpdatePiece " + RectText(*target) + " " + RectText(*source));
    m_inner->UpdatePiece(target, source, piece);
}

void LoggingPieces::GetPieces(const CGPRectList* rects, IGPPieceDatas** out)
{
    m_log.push_back("Pieces.GetPieces " + std::to_string(rects->GetCount()));
    m_inner->GetPieces(rects, out);
}

void LoggingPieces::SetPieces(IGPPieceDatas* pieces)
{
    // A null set is logged as 0, the same as an empty one, and is still forwarded.
    m_log.push_back("Pieces.SetPieces " + std::to_string(pieces != nullptr ? pieces->GetCount() : 0));
    m_inner->SetPieces(pieces);
}

// The qualified GetPieces call fetches the base's pieces. An unqualified call would reach the
// override and make m_logging wrap itself, recursing without end on the first forwarded call.
PieceSurface::PieceSurface(int width, int height, uint32_t fill, PieceLog& log)
    : MemorySurface(width, height, fill), log(log), m_logging(MemorySurface::GetPieces(), log)
{
}

bool PieceSurface::BeginAlpha4(const CGPRect* rect, const uint8_t* alpha)
{
    log.push_back("BeginAlpha4 " + RectText(*rect) + " " + std::to_string(*alpha));
    return true;
}

void PieceSurface::Flush(const CGPRect* rect, bool force)
{
    log.push_back("Flush " + RectText(*rect) + " " + std::to_string(force ? 1 : 0));
}

GPClipToken* PieceSurface::BeginClipRegion(const CGPRectList* region, bool intersect)
{
    CGPRect bounds;
    region->GetBounds(bounds);
    // Only the enclosing rectangle is logged: a region of (0,0,2,2) and (8,8,10,10) reads as
    // (0,0,10,10).
    log.push_back("BeginClip " + RectText(bounds) + (intersect ? " and" : " or"));
    return nullptr;
}

bool PaintingWidget::DrawInRect(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext* context)
{
    m_log.push_back("Draw " + m_name + " " + RectText(*rect) + " " + std::to_string(context->flag));
    // The cast is unchecked, so this widget may only be drawn on a MemorySurface. The ink is set
    // just before the fill and is not restored here.
    auto* memory = static_cast<MemorySurface*>(surface);
    memory->ink = m_pixel;
    memory->FillRect(rect->left, rect->top, rect->right, rect->bottom, nullptr);
    return true;
}

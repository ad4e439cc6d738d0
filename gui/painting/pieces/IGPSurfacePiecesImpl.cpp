/*
 * Builds the list operations on the derived class's GetPiece and SetPiece: GetPieces collects one
 * piece per rectangle, and SetPieces puts each listed piece back at its stored rectangle.
 */
#include "gui/painting/pieces/IGPSurfacePiecesImpl.h"

#include "GP/IGPPieceData.h"
#include "common/graphics/CGPRectList.h"
#include "common/object/RefPtr.h"
#include "gui/painting/pieces/IGPPieceDatasImpl.h"

void IGPSurfacePiecesImpl::GetPieces(const CGPRectList* rects, IGPPieceDatas** out)
{
    if (out == nullptr)
        return;
    *out = nullptr;
    if (rects == nullptr || rects->IsEmpty())
        return;
    IGPPieceDatasImpl* list = IGPPieceDatasImpl::Create();
    if (list == nullptr)
        return;
    for (const CGPRectList::Node* node = rects->GetHead(); node != nullptr; node = node->next) {
        IGPPieceData* piece = nullptr;
        GetPiece(&node->rect, &piece);
        // Adopts the reference GetPiece handed over and drops it after Add has taken its own. Add
        // ignores a null piece, so the list can be shorter than the rectangles.
        RefPtr<IGPPieceData> held = RefPtr<IGPPieceData>::Adopt(piece);
        list->Add(&node->rect, held.Get());
    }
    *out = list;
}

void IGPSurfacePiecesImpl::SetPieces(IGPPieceDatas* pieces)
{
    if (pieces == nullptr)
        return;
    int count = pieces->GetCount();
    for (int i = 0; i < count; ++i) {
        CGPRect rect;
        if (IGPPieceData* piece = pieces->GetAt(i, &rect))
            SetPiece(&rect, piece);
    }
}

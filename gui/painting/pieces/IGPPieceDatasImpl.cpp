/*
 * Keeps rectangles with their pieces in a singly linked list that grows at its tail, so indexes
 * follow the order of adding. GetAt walks from the head, so its cost grows with the index.
 */
#include "gui/painting/pieces/IGPPieceDatasImpl.h"

#include <new>

#include "GP/IGPPieceData.h"
#include "common/graphics/CGPRectList.h"

IGPPieceDatasImpl* IGPPieceDatasImpl::Create()
{
    return new (std::nothrow) IGPPieceDatasImpl;
}

IGPPieceDatasImpl::~IGPPieceDatasImpl()
{
    Entry* entry = m_first;
    while (entry != nullptr) {
        // The link is read before the delete, which frees the entry and gives up its reference on
        // the piece.
        Entry* next = entry->next;
        delete entry;
        entry = next;
    }
}

void IGPPieceDatasImpl::Add(const CGPRect* rect, IGPPieceData* piece)
{
    if (rect == nullptr || piece == nullptr)
        return;
    auto* entry = new (std::nothrow) Entry{*rect, piece, nullptr};
    if (entry == nullptr)
        return;
    (m_last != nullptr ? m_last->next : m_first) = entry;
    m_last = entry;
    ++m_entries;
}

void IGPPieceDatasImpl::GetRects(CGPRectList* out)
{
    if (out == nullptr)
        return;
    for (const Entry* entry = m_first; entry != nullptr; entry = entry->next) {
        if (out->IsEmpty())
            out->SetIfEmpty(entry->rect);
        else
            out->AddRect(entry->rect);
    }
}

IGPPieceData* IGPPieceDatasImpl::GetAt(int index, CGPRect* rect)
{
    if (index < 0)
        return nullptr;
    Entry* entry = m_first;
    for (; entry != nullptr && index > 0; --index)
        entry = entry->next;
    if (entry == nullptr)
        return nullptr;
    if (rect != nullptr)
        *rect = entry->rect;
    // Borrowed: no reference is added, so the pointer relies on the one the entry holds.
    return entry->piece.Get();
}

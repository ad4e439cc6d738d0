/*
 * Joins a piece's neighbours to each other when it leaves; clearing both links makes a second
 * Unlink do nothing.
 */
#include "gui/widgets/pieces/CWidgetPiece.h"

CWidgetPiece::~CWidgetPiece()
{
    Unlink();
}

CWidgetPiece* CWidgetPiece::Unlink()
{
    if (!IsLinked())
        return nullptr;
    CWidgetPiece* following = m_next;
    if (m_previous != nullptr)
        m_previous->m_next = m_next;
    if (m_next != nullptr)
        m_next->m_previous = m_previous;
    m_next = nullptr;
    m_previous = nullptr;
    return following;
}

/*
 * Keeps heap copies of cursors in an array sorted by the three key parts. Finding and adding
 * search with the same CompareNodes, so the order it gives must match the order of insertion; a
 * hit is copied out to the caller. The count starts at the constructor's value, and Release
 * deletes the object when it falls to zero.
 */
#include "form_builder/surface/CGPCursorSupplier.h"

#include <new>

#include "common/graphics/CGPCursor.h"

CGPCursorSupplier::CGPCursorSupplier(int count) : m_count(count < 0 ? 0 : count) {}

CGPCursorSupplier::~CGPCursorSupplier()
{
    for (int32_t index = 0; index < m_nodes.GetCount(); ++index)
        delete m_nodes.GetAt(index).cursor;
}

int CGPCursorSupplier::CompareNodes(const CursorNode* key, const CursorNode* element)
{
    if (key->a != element->a)
        return key->a < element->a ? -1 : 1;
    if (key->b != element->b)
        return key->b < element->b ? -1 : 1;
    if (key->c != element->c)
        return key->c < element->c ? -1 : 1;
    return 0;
}

bool CGPCursorSupplier::FindCursor(int8_t a, int8_t b, CGPCursor* cursor)
{
    return FindCursorEx(a, b, 0, cursor);
}

bool CGPCursorSupplier::FindCursorEx(int8_t a, int8_t b, uint32_t c, CGPCursor* cursor)
{
    const CursorNode key{a, b, c, nullptr};
    int32_t index = -1;
    if (cursor == nullptr || !m_nodes.FindSorted(&key, &index))
        return false;
    cursor->Assign(*m_nodes.GetAt(index).cursor);
    return true;
}

void CGPCursorSupplier::AddRef()
{
    ++m_count;
}

int CGPCursorSupplier::Release()
{
    // An object made with count 0 needs an AddRef first: here it would return 0 without being
    // deleted.
    if (m_count <= 0)
        return 0;
    if (--m_count > 0)
        return m_count;
    delete this;
    return 0;
}

void CGPCursorSupplier::AddCursor(int8_t a, int8_t b, const CGPCursor& cursor, uint32_t c)
{
    const CursorNode key{a, b, c, nullptr};
    int32_t index = -1;
    if (m_nodes.FindSorted(&key, &index)) {
        m_nodes.GetAt(index).cursor->Assign(cursor);
        return;
    }
    CursorNode node = key;
    node.cursor = new (std::nothrow) CGPCursor(cursor);
    if (node.cursor == nullptr)
        return;
    // A negative result means no slot took the node, so the copy is still owned here.
    if (m_nodes.InsertSorted(&node) < 0)
        delete node.cursor;
}

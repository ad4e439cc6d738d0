/*
 * Keeps a drawing's items in a circular doubly linked list whose anchor is a member of the drawing
 * and carries no item. AddItem appends before the anchor and takes a reference to the values;
 * RemoveItem unlinks, releases and deletes, and the destructor relies on it to empty the ring.
 */
#include "resource/vector/CLQVectorData.h"

#include <cstdlib>
#include <new>

#include "BD/IBDValueList.h"
#include "common/text/LQText.h"

CLQVectorData::CLQVectorData(int left, int top, int right, int bottom)
    : CLQDataObjectImpl<IGPVector>(1), m_bounds(left, top, right, bottom)
{
}

CLQVectorData::~CLQVectorData()
{
    while (m_anchor.next != &m_anchor)
        RemoveItem(m_anchor.next);
    FreeAndNull(m_name);
}

int CLQVectorData::GetWidth()
{
    return std::abs(m_bounds.right - m_bounds.left);
}

int CLQVectorData::GetHeight()
{
    return std::abs(m_bounds.bottom - m_bounds.top);
}

void CLQVectorData::SetName(const char* name)
{
    // The copy is made before the old name is freed, so passing in the pointer from GetName works.
    char* copy = nullptr;
    if (name != nullptr)
        StrDup(name, &copy);
    FreeAndNull(m_name);
    m_name = copy;
}

void CLQVectorData::SetBounds(const CGPRect* bounds)
{
    if (bounds != nullptr)
        m_bounds = *bounds;
}

GPVectorItem* CLQVectorData::AddItem(uint16_t kind, IBDValueList* values)
{
    auto* item = new (std::nothrow) GPVectorItem{kind, values, m_anchor.previous, &m_anchor};
    if (item == nullptr)
        return nullptr;
    if (values != nullptr)
        values->AddRef();
    // In an empty ring the anchor is its own previous, so these two writes also set its next.
    m_anchor.previous->next = item;
    m_anchor.previous = item;
    ++m_itemCount;
    return item;
}

void CLQVectorData::RemoveItem(GPVectorItem* item)
{
    if (item == nullptr || item == &m_anchor)
        return;
    item->previous->next = item->next;
    item->next->previous = item->previous;
    if (item->values != nullptr)
        item->values->Release();
    delete item;
    --m_itemCount;
}

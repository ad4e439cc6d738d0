/*
 * Keeps the elements in a ring of heap nodes closed by a sentinel that is part of the object
 * itself. An empty list is the sentinel linked to itself, so linking and unlinking need no null
 * checks. Append takes over the values that OwnsValue names; Remove, Clear and the destructor give
 * them back through FreeNode.
 */
#include "resource/documents/CLQDocument.h"

#include <cstdlib>
#include <new>

#include "GP/IGPBitmap.h"
#include "common/object/RefPtr.h"
#include "common/runtime/CLQDebugChannel.h"

QXV_DEBUG_CHANNEL("resource")

CLQDocument::CLQDocument() = default;

CLQDocument::~CLQDocument()
{
    Clear();
}

bool CLQDocument::OwnsValue(int32_t type)
{
    // Font faces and runs of high characters are fresh copies like text runs, and a
    // picture's bitmap comes with one reference: nobody else would free them.
    return type == kGPDocText || type == kGPDocFontFace || type == kGPDocHighText || type == kGPDocPicture;
}

void CLQDocument::FreeValue(const tagGPDocElement& element)
{
    if (!OwnsValue(element.m_type) || element.m_value == 0)
        return;
    // The temporary takes over the bitmap's one reference and drops it at the end of the
    // statement; the other owned values must come from malloc.
    if (element.m_type == kGPDocPicture)
        (void)RefPtr<IGPBitmap>::Adopt(reinterpret_cast<IGPBitmap*>(element.m_value));
    else
        std::free(reinterpret_cast<void*>(element.m_value));
}

void CLQDocument::FreeNode(Node* node)
{
    FreeValue(node->m_element);
    delete node;
}

void CLQDocument::Append(const tagGPDocElement* element)
{
    if (element == nullptr)
        return;
    // The value is copied as it stands, so an owned one must not be freed by the caller
    // afterwards.
    Node* node = new (std::nothrow) Node{*element, m_last, &m_sentinel};
    if (node == nullptr) {
        // The element is lost, but its text must not be.
        QXV_WARN("out of memory: element of type %d dropped", element->m_type);
        FreeValue(*element);
        return;
    }
    m_last->m_next = node;
    m_sentinel.m_previous = node;
    m_last = node;
}

void CLQDocument::Remove(tagGPDocElement* element)
{
    // At the end of the list GetCurrent answers the sentinel's element, which is no heap node and
    // must not be deleted.
    if (element == nullptr || element == &m_sentinel.m_element)
        return;
    Node* node = reinterpret_cast<Node*>(element);
    node->m_previous->m_next = node->m_next;
    node->m_next->m_previous = node->m_previous;
    if (m_last == node)
        m_last = node->m_previous;
    FreeNode(node);
}

void CLQDocument::Clear()
{
    Node* node = m_sentinel.m_next;
    while (node != &m_sentinel) {
        // Read before FreeNode deletes the node that holds the link.
        Node* next = node->m_next;
        FreeNode(node);
        node = next;
    }
    m_sentinel.m_previous = &m_sentinel;
    m_sentinel.m_next = &m_sentinel;
    m_last = &m_sentinel;
    m_cursor = &m_sentinel;
}

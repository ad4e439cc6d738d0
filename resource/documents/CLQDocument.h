#pragma once

#include <cstdint>

#include "GP/IGPDocument.h"
#include "resource/documents/IGPDocumentImpl.h"

// The document the readers fill: a circular doubly linked list of nodes with one sentinel
// (the end marker), a pointer to the last node and a cursor. Appending is constant time.
class CLQDocument final : public IGPDocumentImpl
{
public:
    CLQDocument();
    ~CLQDocument() override;

    void Append(const tagGPDocElement* element) override;
    void Remove(tagGPDocElement* element) override;
    void Clear() override;
    void MoveFirst() override { m_cursor = m_sentinel.m_next; }
    void MoveNext() override { m_cursor = m_cursor->m_next; }
    bool IsEnd() override { return m_cursor == &m_sentinel; }
    tagGPDocElement* GetCurrent() override { return &m_cursor->m_element; }

    // Whether the document frees the value of an element of the type.
    static bool OwnsValue(int32_t type);

private:
    // The element comes first, so that the element pointer GetCurrent answers is the node's.
    struct Node
    {
        tagGPDocElement m_element;
        Node* m_previous;
        Node* m_next;
    };

    static void FreeValue(const tagGPDocElement& element);
    static void FreeNode(Node* node);

    Node m_sentinel{{-1, 0}, &m_sentinel, &m_sentinel};
    Node* m_last = &m_sentinel;
    Node* m_cursor = &m_sentinel;
};

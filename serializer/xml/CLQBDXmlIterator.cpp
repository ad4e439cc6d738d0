/*
 * Follows the sibling links from a node's first child; First reads that child anew, so it also
 * restarts a walk.
 */
#include "serializer/xml/CLQBDXmlIterator.h"

#include "serializer/xml/CLQBDXml.h"

CLQBDXmlIterator::CLQBDXmlIterator(CLQBDXmlNode* node) : m_node(node)
{
    First(0);
}

void CLQBDXmlIterator::First(uint32_t)
{
    m_current = m_node != nullptr ? m_node->m_firstChild : nullptr;
}

void CLQBDXmlIterator::Next()
{
    if (m_current != nullptr)
        m_current = m_current->m_next;
}

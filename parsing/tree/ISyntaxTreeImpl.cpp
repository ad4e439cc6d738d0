/*
 * Gives null-tolerant access to the fields of syntax tree nodes and makes iterators over them. A
 * getter given null returns what a fresh node would give, such as -1 for the token value and 0 for
 * the column, so the result alone doesn't tell the two apart; a setter given null does nothing.
 * The accessors work on the node passed in, whether or not it hangs below the root.
 */
#include "parsing/tree/ISyntaxTreeImpl.h"

#include <new>

#include "parsing/tree/CSyntaxTreeIterator.h"
#include "parsing/tree/CSyntaxTreeNode.h"

ISyntaxTreeImpl::~ISyntaxTreeImpl()
{
    // A null root returns at once; with no store, the nodes go back to the heap.
    FreeTree(m_root, nullptr, nullptr);
}

CSyntaxTreeNode* ISyntaxTreeImpl::GetParent(CSyntaxTreeNode* node)
{
    return node != nullptr ? node->m_parent : nullptr;
}

int32_t ISyntaxTreeImpl::IsMarked(CSyntaxTreeNode* node)
{
    // Shifts out kDiscard, the lowest bit: flags 0x01 give 0, 0x03 give 1.
    return node != nullptr ? node->m_flags >> 1 : 0;
}

int32_t ISyntaxTreeImpl::GetColumn(CSyntaxTreeNode* node)
{
    return node != nullptr ? node->m_column : 0;
}

void ISyntaxTreeImpl::SetColumn(CSyntaxTreeNode* node, int32_t column)
{
    if (node != nullptr)
        node->m_column = static_cast<int16_t>(column);
}

int32_t ISyntaxTreeImpl::GetProductionId(CSyntaxTreeNode* node)
{
    return node != nullptr ? node->m_productionId : -1;
}

int64_t ISyntaxTreeImpl::GetTokenValue(CSyntaxTreeNode* node)
{
    return node != nullptr ? node->m_tokenValue : -1;
}

void ISyntaxTreeImpl::SetTokenValue(CSyntaxTreeNode* node, int64_t value)
{
    if (node != nullptr)
        node->m_tokenValue = value;
}

int32_t ISyntaxTreeImpl::GetOccurrenceValue(CSyntaxTreeNode* node)
{
    return node != nullptr ? node->m_occurrence : -1;
}

int64_t ISyntaxTreeImpl::GetAuxValue(CSyntaxTreeNode* node)
{
    return node != nullptr ? node->m_auxValue : -1;
}

void ISyntaxTreeImpl::SetAuxValue(CSyntaxTreeNode* node, int64_t value)
{
    if (node != nullptr)
        node->m_auxValue = value;
}

int64_t ISyntaxTreeImpl::GetUserValue(CSyntaxTreeNode* node)
{
    return node != nullptr ? node->m_userValue : 0;
}

void ISyntaxTreeImpl::SetUserValue(CSyntaxTreeNode* node, int64_t value)
{
    if (node != nullptr)
        node->m_userValue = value;
}

int32_t ISyntaxTreeImpl::GetChildCount(CSyntaxTreeNode* node)
{
    // Walks the whole ring on each call.
    return node != nullptr ? node->CountChildren() : 0;
}

void ISyntaxTreeImpl::SetKeep(CSyntaxTreeNode* node)
{
    if (node != nullptr)
        node->m_keep = 1;
}

void ISyntaxTreeImpl::SetDiscard(CSyntaxTreeNode* node)
{
    if (node != nullptr)
        node->m_flags |= CSyntaxTreeNode::kDiscard;
}

ISyntaxTreeIterator* ISyntaxTreeImpl::CreateIterator(CSyntaxTreeNode* node, SyntaxOrder order)
{
    if (node == nullptr)
        return nullptr;
    // Null also when memory runs out, since this new doesn't throw.
    return new (std::nothrow) CSyntaxTreeIterator(node, nullptr, order);
}

ISyntaxTreeIterator* ISyntaxTreeImpl::CreateSiblingIterator(CSyntaxTreeNode* node, SyntaxOrder order)
{
    // A root or detached node has no parent, hence no siblings to walk.
    if (node == nullptr || node->m_parent == nullptr)
        return nullptr;
    return new (std::nothrow) CSyntaxTreeIterator(node->m_parent, node, order);
}

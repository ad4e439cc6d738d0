/*
 * Walks a node's children, linked in a ring, and reads or frees the texts they hold. First sets
 * the start and the current child; until it runs there is no current child and the other calls
 * find nothing to work on. Freeing a value zeroes it in the node, so later walks see it as empty.
 */
#include "parsing/tree/CSyntaxTreeIterator.h"

#include <cstdlib>

#include "common/text/LQText.h"
#include "parsing/tree/CSyntaxTreeNode.h"

namespace {

// Token values of reader robots are texts allocated with malloc.
char* TextOf(int64_t value)
{
    return reinterpret_cast<char*>(static_cast<uintptr_t>(value));
}

} // namespace

CSyntaxTreeNode* CSyntaxTreeIterator::First()
{
    m_start = nullptr;
    if (m_node != nullptr && m_node->m_firstChild != nullptr) {
        if (m_fixedStart != nullptr)
            m_start = m_fixedStart;
        else
            m_start = m_order == SyntaxOrder::Grammar ? m_node->GetOldestChild() : m_node->m_firstChild;
    }
    m_current = m_start;
    return m_current;
}

CSyntaxTreeNode* CSyntaxTreeIterator::Next()
{
    if (m_current == nullptr)
        return nullptr;
    CSyntaxTreeNode* next = m_order == SyntaxOrder::Grammar ? m_current->m_previous : m_current->m_next;
    m_current = next == m_start ? nullptr : next;
    return m_current;
}

bool CSyntaxTreeIterator::HasValue() const
{
    return m_current != nullptr && m_current->m_tokenValue != 0 && m_current->m_tokenValue != -1;
}

void CSyntaxTreeIterator::FreeValue()
{
    if (!HasValue())
        return;
    std::free(TextOf(m_current->m_tokenValue));
    m_current->m_tokenValue = 0;
}

void CSyntaxTreeIterator::SkipEmpty()
{
    while (m_current != nullptr && !HasValue())
        (void)Next();
}

void CSyntaxTreeIterator::DropValues(ISyntaxTree*, int32_t count, SyntaxSkip skip)
{
    if (skip == SyntaxSkip::Empty)
        SkipEmpty();
    // The count is of children, not values. With SyntaxSkip::Empty, count 2 and values 0, a, 0, b:
    // the first 0 is skipped, a is freed, the second 0 uses up the count, and the walk rests on b.
    for (int32_t k = 0; k < count && m_current != nullptr; ++k) {
        FreeValue();
        (void)Next();
    }
    if (skip == SyntaxSkip::Empty)
        SkipEmpty();
}

int64_t CSyntaxTreeIterator::TakeNumber(ISyntaxTree*)
{
    if (!HasValue())
        return 0;
    // Must be read before FreeValue releases the text; the walk stays on this child.
    const int64_t number = StrToInt64(TextOf(m_current->m_tokenValue));
    FreeValue();
    return number;
}

void CSyntaxTreeIterator::DropValue(ISyntaxTree*, SyntaxAdvance advance)
{
    FreeValue();
    if (advance == SyntaxAdvance::Next)
        (void)Next();
}

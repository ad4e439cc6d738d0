/*
 * Tracks nesting without a stack of its own: entering links the new element to the current entry
 * through its parent mark, and leaving follows that link back.
 */
#include "gui/richtext/states/OpenParents.h"

#include "gui/richtext/elements/CExTextElement.h"

CExTextElement* OpenParents::Get(int index) const
{
    return IsEntry(index) ? m_entries[index] : nullptr;
}

void OpenParents::Put(int index, CExTextElement* element)
{
    if (IsEntry(index))
        m_entries[index] = element;
}

void OpenParents::Leave(int index)
{
    if (!IsEntry(index) || m_entries[index] == nullptr)
        return;
    m_entries[index] = m_entries[index]->GetParentMark();
}

void OpenParents::Enter(int index, CExTextElement* parent, bool keepOuter)
{
    if (!IsEntry(index) || parent == nullptr)
        return;
    // This must come before the entry is overwritten: with A open, entering B marks B with A, and
    // Leave then restores A.
    if (!keepOuter)
        parent->SetParentMark(m_entries[index]);
    m_entries[index] = parent;
}

bool OpenParents::ForwardAction(uint32_t event, const CGPPoint* point, uintptr_t value, CExFlowInfo* pass,
                                CExTextElement* element)
{
    bool answered = false;
    for (CExTextElement* entry : m_entries) {
        // OnAction stands left of the ||, so a true from the hyperlink does not skip the tooltip.
        if (entry != nullptr && entry != element)
            answered = entry->OnAction(event, point, value, pass) || answered;
    }
    return answered;
}

/*
 * Delete removes the selection if there is one, otherwise the run after the home stop through the
 * next stable stop; the caret stays at home.
 */
#include "gui/richtext/commands/CExEditCommandDelete.h"

#include "gui/richtext/document/CExTexter.h"
#include "gui/richtext/editor/CExEditState.h"
#include "gui/richtext/editor/CaretStops.h"
#include "gui/richtext/elements/CExTextElement.h"

void CExEditCommandDelete::Do()
{
    if (RemoveSelection() || m_state == nullptr || m_home == nullptr)
        return;
    if (CutAgain()) {
        m_texter->MarkModified(1);
        return;
    }
    CExTextElement* last = NextStableCaretStop(m_texter, m_home);
    if (last == nullptr)
        return;
    // A layout's own elements stay: the next layout makes or drops them.
    CSGPEntity* first = m_home->GetNext();
    // The walk halts at last, so the run holds at least that element even when everything before
    // it is volatile.
    while (first != last && IsVolatileElement(first))
        first = first->GetNext();
    m_state->GetCaret().SetElement(m_home);
    CutRun(m_home, static_cast<CExTextElement*>(first), last);
    m_state->GetSelection().Clear();
    m_texter->MarkModified(1);
}

void CExEditCommandDelete::Undo()
{
    UndoCutOrSelection();
}

#include "gui/richtext/commands/CExEditCommandRemove.h"

#include "gui/richtext/document/CExTexter.h"
#include "gui/richtext/editor/CExEditState.h"
#include "gui/richtext/editor/CaretStops.h"
#include "gui/richtext/elements/CExTextElement.h"

namespace {

// Whether the run from first on reaches last before the end of the list: a selection whose
// ends resolve the other way round would otherwise be cut as a range that wraps the list.
bool RunReaches(CExTexter* texter, CSGPEntity* first, CSGPEntity* last)
{
    for (CSGPEntity* at = first; !texter->IsTerminator(at); at = at->GetNext())
        if (at == last)
            return true;
    return false;
}

// The run of the selection without volatile ends: from the first stable element after
// before to the last stable element at or before last; false when none is left.
bool StableSelectedRun(CExTexter* texter, CExTextElement* before, CExTextElement* last,
                       CExTextElement** first, CExTextElement** end)
{
    CExTextElement* runEnd = StableAnchorAt(texter, last);
    for (CSGPEntity* at = before->GetNext(); !texter->IsTerminator(at); at = at->GetNext()) {
        if (!IsVolatileElement(at)) {
            *first = dynamic_cast<CExTextElement*>(at);
            *end = runEnd;
            return *first != nullptr && runEnd != nullptr && runEnd != before &&
                   RunReaches(texter, at, runEnd);
        }
        if (at == last)
            break;
    }
    return false;
}

} // namespace

void DeleteDetachedRun(CSGPEntity* first, CSGPEntity* last)
{
    for (CSGPEntity* at = first; at != nullptr;) {
        CSGPEntity* next = at == last ? nullptr : at->GetNext();
        delete at;
        at = next;
    }
}

CExEditCommandRemove::CExEditCommandRemove(CExTexter* texter) : CExEditCommand(texter) {}

CExEditCommandRemove::~CExEditCommandRemove()
{
    if (m_heldOut != 0)
        DeleteDetachedRun(m_firstRemoved, m_lastRemoved);
}

void CExEditCommandRemove::Do()
{
    RemoveSelection();
}

void CExEditCommandRemove::Undo()
{
    RestoreSelection();
}

bool CExEditCommandRemove::RemoveSelection()
{
    if (!CutSelection())
        return false;
    m_texter->MarkModified(1);
    return true;
}

bool CExEditCommandRemove::CutSelection()
{
    // A redo cuts what the first run cut, whatever is selected now: the undos and redos of
    // other commands in between may have changed the selection.
    if (m_ran != 0)
        return m_removed != 0 && CutAgain();
    m_ran = 1;
    if (m_state == nullptr || m_state->GetSelection().IsEmpty())
        return false;
    CExTextSelection& selection = m_state->GetSelection();
    CExTextElement* before = StableAnchorAt(m_texter, selection.GetFirst());
    CExTextElement* first = nullptr;
    CExTextElement* last = nullptr;
    if (before == nullptr ||
        !StableSelectedRun(m_texter, before, selection.ResolveLast(m_texter), &first, &last))
        return false;
    m_removed = 1;
    m_state->GetCaret().SetElement(CaretStopAt(m_texter, before, false, nullptr));
    CutRun(before, first, last);
    selection.Clear();
    return true;
}

bool CExEditCommandRemove::CutAgain()
{
    if (m_ran == 0 || m_firstRemoved == nullptr || m_heldOut != 0 || m_state == nullptr)
        return false;
    m_state->GetCaret().SetElement(CaretStopAt(m_texter, m_before, false, nullptr));
    CutRun(m_before, m_firstRemoved, m_lastRemoved);
    m_state->GetSelection().Clear();
    return true;
}

void CExEditCommandRemove::RestoreSelection()
{
    if (m_removed == 0 || m_state == nullptr)
        return;
    PutRunBack();
    m_state->GetSelection().Set(m_before, m_lastRemoved);
    m_state->GetCaret().SetElement(m_home);
}

void CExEditCommandRemove::UndoCutOrSelection()
{
    if (WasSelectionRemoved()) {
        RestoreSelection();
        return;
    }
    PutRunBack();
    if (m_state != nullptr) {
        m_state->GetCaret().SetElement(m_home);
        m_state->GetSelection().Clear();
    }
}

void CExEditCommandRemove::CutRun(CExTextElement* before, CExTextElement* first, CExTextElement* last)
{
    m_before = before;
    m_firstRemoved = first;
    m_lastRemoved = last;
    m_texter->DetachRange(first, last);
    m_heldOut = 1;
}

void CExEditCommandRemove::PutRunBack()
{
    if (m_heldOut == 0)
        return;
    m_texter->InsertRangeAfter(m_before, m_firstRemoved, m_lastRemoved);
    m_heldOut = 0;
}

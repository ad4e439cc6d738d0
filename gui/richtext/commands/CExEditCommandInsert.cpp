#include "gui/richtext/commands/CExEditCommandInsert.h"

#include <new>

#include "gui/richtext/document/CExTexter.h"
#include "gui/richtext/editor/CExEditState.h"
#include "gui/richtext/editor/CaretStops.h"
#include "gui/richtext/elements/CExTextElement.h"

CExEditCommandInsert::CExEditCommandInsert(CExTexter* texter, const char* text, CExTextElement* rowElement)
    : CExEditCommandRemove(texter), m_elements(new (std::nothrow) CSGPEntityList())
{
    if (texter == nullptr || text == nullptr || m_elements == nullptr)
        return;
    texter->AppendTextElements(nullptr, text, m_elements.get(), rowElement, 0);
    if (m_elements->GetTerminator()->GetNext() == m_elements->GetTerminator())
        return;
    m_insertFirst = dynamic_cast<CExTextElement*>(m_elements->GetTerminator()->GetNext());
    m_insertLast = dynamic_cast<CExTextElement*>(m_elements->GetTail());
}

bool CExEditCommandInsert::HasElements() const
{
    return m_insertFirst != nullptr && m_insertLast != nullptr;
}

void CExEditCommandInsert::Do()
{
    // One report, once the text holds what was typed: a host that reads the text when it
    // hears of the change must find the new characters in it.
    const bool cut = CutSelection();
    if (m_state != nullptr && HasElements() && m_linked == 0) {
        // A redo puts the run where the first Do put it, wherever the caret stands now.
        CExTextCaret& caret = m_state->GetCaret();
        if (m_insertBefore == nullptr)
            m_insertBefore = StableAnchorAt(m_texter, caret.GetElement());
        if (m_insertBefore != nullptr) {
            m_texter->MoveAllAfter(m_insertBefore, m_elements.get());
            m_linked = 1;
            caret.SetElement(CaretStopAt(m_texter, m_insertLast, false, nullptr));
            m_state->GetSelection().Clear();
        }
    }
    if (cut || m_linked != 0)
        m_texter->MarkModified(1);
}

void CExEditCommandInsert::Undo()
{
    if (m_linked != 0) {
        m_texter->DetachRange(m_insertFirst, m_insertLast);
        m_elements->InsertRangeAfter(m_elements->GetTerminator(), m_insertFirst, m_insertLast);
        m_linked = 0;
    }
    if (WasSelectionRemoved()) {
        RestoreSelection();
        return;
    }
    // Nothing stays selected on the run that went out.
    if (m_state != nullptr) {
        m_state->GetCaret().SetElement(m_home);
        m_state->GetSelection().Clear();
    }
}

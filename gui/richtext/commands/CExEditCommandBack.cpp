/*
 * Backspace removes the selection if there is one, otherwise the run ending at the caret's home
 * stop, and reports the change after the cut.
 */
#include "gui/richtext/commands/CExEditCommandBack.h"

#include "gui/richtext/document/CExTexter.h"
#include "gui/richtext/editor/CExEditState.h"
#include "gui/richtext/editor/CaretStops.h"
#include "gui/richtext/elements/CExTextElement.h"

namespace {

// Only a carriage return joins the line feed after it: two line feeds in a row are two
// steps.
bool IsReturnBeforeLineFeed(CSGPEntity* lineFeed)
{
    auto* element = dynamic_cast<CExTextElement*>(lineFeed);
    return element != nullptr && element->HasTrait(kExTraitLineFeed) && lineFeed->GetPrevious() != nullptr &&
           lineFeed->GetPrevious()->GetCharCode() == '\r';
}

} // namespace

void CExEditCommandBack::Do()
{
    if (RemoveSelection() || m_state == nullptr || m_home == nullptr)
        return;
    if (CutAgain()) {
        m_texter->MarkModified(1);
        return;
    }
    // Reaching the first row header means there is nothing before the caret to cut.
    CExTextElement* first = CaretStopAt(m_texter, m_home, false, nullptr);
    if (first == nullptr || first == m_texter->GetFirstRowHeader())
        return;
    // In "a\r\n" the run starts at the carriage return, so one step leaves "a"; "a\n\n" loses just
    // one line feed.
    if (IsReturnBeforeLineFeed(first))
        first = static_cast<CExTextElement*>(first->GetPrevious());
    CExTextElement* before = StableAnchorAt(m_texter, first->GetPrevious());
    if (before == nullptr || m_texter->IsTerminator(first->GetPrevious()))
        return;
    // The caret moves ahead of the run before the element it stood on is cut.
    m_state->GetCaret().SetElement(CaretStopAt(m_texter, before, false, nullptr));
    CutRun(before, first, m_home);
    m_state->GetSelection().Clear();
    m_texter->MarkModified(1);
}

void CExEditCommandBack::Undo()
{
    UndoCutOrSelection();
}

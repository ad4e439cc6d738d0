/*
 * Keeps the selection's two ends as plain pointers: nothing here orders them or checks that their
 * elements still exist, so an end must be replaced before its element is deleted.
 */
#include "gui/richtext/editor/CExTextSelection.h"

#include <utility>

#include "gui/richtext/document/CExTexter.h"
#include "gui/richtext/editor/CaretStops.h"
#include "gui/richtext/elements/CExTextElement.h"

bool CExTextSelection::HasEnd(const CExTextElement* element) const
{
    return element != nullptr && (element == m_first || element == m_last);
}

void CExTextSelection::Set(CExTextElement* first, CExTextElement* last)
{
    m_first = first;
    m_last = last;
}

void CExTextSelection::SwapEnds()
{
    std::swap(m_first, m_last);
}

void CExTextSelection::SelectFromStart(CExTexter* texter)
{
    m_first = texter != nullptr ? dynamic_cast<CExTextElement*>(texter->GetFirstRowHeader()) : nullptr;
    m_last = nullptr;
}

CExTextElement* CExTextSelection::ResolveLast(CExTexter* texter) const
{
    // A null last beside a null first means no selection and stays null. An open end is looked up
    // anew on each call, so it follows a growing text until CloseOpenEnd stores it.
    if (m_last != nullptr || m_first == nullptr || texter == nullptr)
        return m_last;
    return StableAnchorAt(texter, texter->GetTail());
}

void CExTextSelection::CloseOpenEnd(CExTexter* texter)
{
    m_last = ResolveLast(texter);
}

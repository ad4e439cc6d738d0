#include "gui/richtext/commands/CExEditCommandFont.h"

#include <initializer_list>
#include <new>

#include "gui/richtext/document/CExTexter.h"
#include "gui/richtext/editor/CExEditState.h"
#include "gui/richtext/editor/CaretStops.h"
#include "gui/richtext/elements/FontElements.h"
#include "gui/richtext/registry/CExTextDynamicObjs.h"

namespace {

uint32_t LowWordOf(int64_t value)
{
    return static_cast<uint32_t>(static_cast<uint64_t>(value) & 0xffffffffU);
}

uint32_t HighWordOf(int64_t value)
{
    return static_cast<uint32_t>(static_cast<uint64_t>(value) >> 32);
}

} // namespace

CExEditCommandFont::CExEditCommandFont(CExTexter* texter, int32_t kind, int64_t value1, int64_t value2)
    : CExEditCommand(texter)
{
    CExTextDynamicObjs* registry = GetElementRegistry();
    if (registry == nullptr)
        return;
    m_attribute = registry->CreateElement(kind, LowWordOf(value1), HighWordOf(value1), LowWordOf(value2),
                                          HighWordOf(value2));
    if (m_attribute != nullptr)
        m_end = new (std::nothrow) CExFontEnd(kind);
}

CExEditCommandFont::~CExEditCommandFont()
{
    if (m_linked != 0)
        return;
    delete m_attribute;
    delete m_end;
}

void CExEditCommandFont::Do()
{
    if (!HasMarks() || m_state == nullptr || m_linked != 0)
        return;
    CExTextSelection& selection = m_state->GetSelection();
    // The first Do decides where the marks go; a redo puts them there again, wherever the
    // caret and the selection stand by then.
    if (m_insertion == nullptr) {
        const bool atCaret = selection.IsEmpty();
        m_insertion =
            StableAnchorAt(m_texter, atCaret ? m_state->GetCaret().GetElement() : selection.GetFirst());
        m_selectionEnd = atCaret ? nullptr : StableAnchorAt(m_texter, selection.ResolveLast(m_texter));
    }
    m_texter->Insert(m_attribute, m_insertion);
    m_texter->Insert(m_end, m_selectionEnd != nullptr ? m_selectionEnd : m_attribute);
    if (m_selectionEnd == nullptr)
        m_state->GetCaret().SetElement(m_attribute);
    m_linked = 1;
}

void CExEditCommandFont::Undo()
{
    if (m_linked == 0 || m_state == nullptr)
        return;
    // Each mark leaves as a ring of its own: linking in takes an element for the head of the
    // ring it starts, and a detached one still points at its old neighbours.
    for (CExTextElement* mark : {m_attribute, m_end}) {
        m_texter->Detach(mark);
        mark->Unlink();
    }
    m_linked = 0;
    if (m_selectionEnd != nullptr)
        m_state->GetSelection().Set(m_insertion, m_selectionEnd);
    else
        m_state->GetCaret().SetElement(m_home);
}

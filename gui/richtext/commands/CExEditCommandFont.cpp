#include "gui/richtext/commands/CExEditCommandFont.h"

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
    CExTextCaret& caret = m_state->GetCaret();
    if (selection.IsEmpty()) {
        m_insertion = StableAnchorAt(m_texter, caret.GetElement());
        m_selectionEnd = nullptr;
        m_texter->Insert(m_attribute, m_insertion);
        m_texter->Insert(m_end, m_attribute);
        caret.SetElement(m_attribute);
    } else {
        m_insertion = StableAnchorAt(m_texter, selection.GetFirst());
        m_selectionEnd = StableAnchorAt(m_texter, selection.ResolveLast(m_texter));
        m_texter->Insert(m_attribute, m_insertion);
        m_texter->Insert(m_end, m_selectionEnd);
    }
    m_linked = 1;
}

void CExEditCommandFont::Undo()
{
    if (m_linked == 0 || m_state == nullptr)
        return;
    m_texter->Detach(m_attribute);
    m_texter->Detach(m_end);
    m_linked = 0;
    if (m_selectionEnd != nullptr)
        m_state->GetSelection().Set(m_insertion, m_selectionEnd);
    else
        m_state->GetCaret().SetElement(m_home);
}

#include "gui/richtext/editor/CExEditState.h"

#include <new>

#include "PAT/IPATCommand.h"
#include "common/patterns/CPATCommandHistory.h"
#include "gui/richtext/commands/CExEditCommandBack.h"
#include "gui/richtext/commands/CExEditCommandDelete.h"
#include "gui/richtext/commands/CExEditCommandFont.h"
#include "gui/richtext/commands/CExEditCommandInsert.h"
#include "gui/richtext/document/CExTexter.h"
#include "gui/richtext/editor/CaretStops.h"
#include "gui/richtext/editor/IExFocusHost.h"
#include "gui/richtext/elements/CExTextElement.h"
#include "gui/richtext/passes/CEtDrawInfo.h"

// note [edit keys]
// HandleKey tries, in order:
// | step         | keys                           | when                                     |
// |--------------|--------------------------------|------------------------------------------|
// | navigation   | arrows, Home, End (CExTextCaret)| always                                  |
// | Backspace    | 0x7f000008                     | not read-only, a selection or a stop back |
// | Delete       | 0x7f00002e                     | not read-only, a selection or a stop on  |
// | undo, redo   | Z or z, Y or y with Ctrl       | a history exists; key-down or typed code |
// Backspace and Delete give result 2 (the text changed), undo and redo too when they acted.

namespace {

constexpr uint32_t kKeyBackspace = 0x7f000008;
constexpr uint32_t kKeyDelete = 0x7f00002e;
constexpr uint32_t kLowKeyBits = 0x00ffffff;

CExTextElement* StateHeaderOf(CExTexter* texter)
{
    return texter != nullptr ? dynamic_cast<CExTextElement*>(texter->GetFirstRowHeader()) : nullptr;
}

void WriteStateResult(int32_t* result, int32_t value)
{
    if (result != nullptr)
        *result = value;
}

} // namespace

CExEditState::CExEditState(CExTexter* texter) : m_caret(StateHeaderOf(texter)) {}

CExEditState::~CExEditState()
{
    m_caret.SetElement(nullptr);
    m_selection.Clear();
}

std::unique_ptr<CExEditState> CExEditState::Clone(CExTexter* texter) const
{
    std::unique_ptr<CExEditState> copy(new (std::nothrow) CExEditState(texter));
    if (copy != nullptr) {
        copy->m_focused = m_focused;
        copy->m_options = m_options;
    }
    return copy;
}

CPATCommandHistory* CExEditState::GetHistory()
{
    if (m_history.Get() == nullptr)
        m_history = RefPtr<CPATCommandHistory>::Adopt(new (std::nothrow) CPATCommandHistory());
    return m_history.Get();
}

void CExEditState::DropHistory()
{
    m_history.Reset();
}

void CExEditState::AddCommand(IPATCommand* command)
{
    CPATCommandHistory* history = GetHistory();
    if (history == nullptr) {
        const RefPtr<IPATCommand> dropped(command);
        return;
    }
    history->Add(command, PATExecute::Yes, PATRefused::Release);
}

void CExEditState::PushCommand(IPATCommand* command)
{
    if (command != nullptr)
        AddCommand(command);
}

bool CExEditState::HandleKey(CExTexter* texter, const ExTextKeyInput& key, int32_t* result)
{
    if (texter == nullptr)
        return false;
    if (m_caret.Navigate(texter, &m_selection, key, result, m_options))
        return true;
    // No command may cut or hold a token mark: see note [colouring a text].
    const bool edits = key.code == kKeyBackspace || key.code == kKeyDelete || key.control;
    const bool coloured = edits && texter->IsColoured();
    const bool local = coloured && !key.control && m_selection.IsEmpty();
    if (local)
        texter->BeginCaretEdit(m_caret.GetElement());
    else if (coloured)
        texter->StripTokenMarks();
    bool acted = HandleRemovalKey(texter, key, result);
    bool stepped = false;
    if (!acted) {
        stepped = HandleHistoryKey(texter, key, result);
        acted = stepped;
    }
    if (local)
        texter->EndCaretEdit();
    else if (coloured)
        texter->Recolour(nullptr);
    // Undo leaves the texter unmarked and a redo may not mark it, yet a host that keeps its
    // own copy of the text in step with the reports must hear of the step: one report for
    // each, once the text is what the step left.
    if (stepped)
        texter->OnContentChanged();
    return acted;
}

bool CExEditState::HandleRemovalKey(CExTexter* texter, const ExTextKeyInput& key, int32_t* result)
{
    if (key.readOnly || (key.code != kKeyBackspace && key.code != kKeyDelete))
        return false;
    IPATCommand* command = nullptr;
    if (key.code == kKeyBackspace) {
        CExTextElement* at =
            CaretStopAt(texter, StableAnchorAt(texter, m_caret.GetElement()), false, nullptr);
        if (m_selection.IsEmpty() && (at == nullptr || at == StateHeaderOf(texter)))
            return false;
        command = new (std::nothrow) CExEditCommandBack(texter);
    } else {
        CExTextElement* at =
            CaretStopAt(texter, StableAnchorAt(texter, m_caret.GetElement()), false, nullptr);
        if (m_selection.IsEmpty() && NextStableCaretStop(texter, at) == nullptr)
            return false;
        command = new (std::nothrow) CExEditCommandDelete(texter);
    }
    if (command == nullptr)
        return false;
    AddCommand(command);
    WriteStateResult(result, 2);
    return true;
}

bool CExEditState::HandleHistoryKey(CExTexter* texter, const ExTextKeyInput& key, int32_t* result)
{
    if (!key.control || m_history.Get() == nullptr)
        return false;
    const uint32_t low = key.code & kLowKeyBits;
    bool acted = false;
    // The step's own reports are held: the caller reports the whole step once.
    texter->HoldChangeReports(true);
    if (low == 'Z' || low == 'z')
        acted = m_history->Undo();
    else if (low == 'Y' || low == 'y')
        acted = m_history->Redo();
    texter->HoldChangeReports(false);
    if (acted)
        WriteStateResult(result, 2);
    return acted;
}

bool CExEditState::InsertText(CExTexter* texter, const char* text, CExTextElement* rowElement)
{
    if (texter == nullptr || text == nullptr)
        return false;
    const bool coloured = texter->IsColoured();
    const bool local = coloured && m_selection.IsEmpty();
    if (local)
        texter->BeginCaretEdit(m_caret.GetElement());
    else if (coloured)
        texter->StripTokenMarks();
    auto* command = new (std::nothrow) CExEditCommandInsert(texter, text, rowElement);
    const bool made = command != nullptr && command->HasElements();
    if (made) {
        AddCommand(command);
    } else if (command != nullptr) {
        const RefPtr<IPATCommand> dropped(command);
    }
    if (local)
        texter->EndCaretEdit();
    else if (coloured)
        texter->Recolour(nullptr);
    return made;
}

bool CExEditState::SetFontOfSelection(CExTexter* texter, int32_t kind, int64_t value1, int64_t value2)
{
    // The lexer owns the token fonts of a coloured text: it would delete such marks.
    if (texter == nullptr || (kind == kExKindFontParsing && texter->IsColoured()))
        return false;
    auto* command = new (std::nothrow) CExEditCommandFont(texter, kind, value1, value2);
    if (command == nullptr)
        return false;
    if (!command->HasMarks()) {
        const RefPtr<IPATCommand> dropped(command);
        return false;
    }
    AddCommand(command);
    return true;
}

void CExEditState::SetFocus(IExFocusHost* host, bool gained)
{
    if (host == nullptr)
        return;
    if (gained) {
        if (m_focused == 0)
            m_focused = host->OnFocusGained() ? 1 : 0;
        return;
    }
    if (m_focused != 0) {
        m_focused = 0;
        host->OnFocusLost();
    }
}

void CExEditState::ResetCaret(CExTexter* texter)
{
    m_caret.Set(0, StateHeaderOf(texter));
    m_selection.Clear();
    DropHistory();
}

bool CExEditState::UpdateCaretX(CExTexter* texter, CExTextElement* element, int32_t x)
{
    if (element == nullptr || element != m_caret.GetElement())
        return false;
    m_caret.SetX(texter, x, false);
    return true;
}

void CExEditState::TrackSelection(CExTexter* texter, CExTextElement* element, CEtDrawInfo* record)
{
    if (record == nullptr || element == nullptr || m_selection.IsEmpty())
        return;
    if (element == m_selection.GetFirst())
        record->m_inSelection = 1;
    else if (element == m_selection.ResolveLast(texter))
        record->m_inSelection = 0;
}

void CExEditState::ForgetElement(CExTexter* texter, CExTextElement* element, CExTextElement* replacement)
{
    if (element == nullptr)
        return;
    CExTextElement* stop = replacement != nullptr ? replacement : StateHeaderOf(texter);
    if (m_caret.GetElement() == element)
        m_caret.SetElement(stop);
    if (m_selection.GetFirst() == element)
        m_selection.SetFirst(stop);
    if (m_selection.GetLast() == element)
        m_selection.SetLast(stop);
}

/*
 * Fixes a command's home stop at construction, before Do can move the caret.
 */
#include "gui/richtext/commands/CExEditCommand.h"

#include "gui/richtext/document/CExTexter.h"
#include "gui/richtext/editor/CExEditState.h"
#include "gui/richtext/editor/CaretStops.h"
#include "gui/richtext/elements/CExTextElement.h"

CExEditCommand::CExEditCommand(CExTexter* texter)
    : m_texter(texter), m_state(texter != nullptr ? texter->GetEditState() : nullptr), m_home(nullptr)
{
    if (m_state != nullptr)
        m_home =
            CaretStopAt(texter, StableAnchorAt(texter, m_state->GetCaret().GetElement()), false, nullptr);
    // The first row header stands in when the caret yields no stop; m_home can still be null, so
    // commands test it.
    if (m_home == nullptr && texter != nullptr)
        m_home = dynamic_cast<CExTextElement*>(texter->GetFirstRowHeader());
}

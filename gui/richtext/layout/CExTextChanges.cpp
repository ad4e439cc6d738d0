#include "gui/richtext/layout/CExTextChanges.h"

void CExTextChanges::NoteRun(CSGPEntity* before, CSGPEntity* after)
{
    if (m_state != State::kNone || before == nullptr || after == nullptr) {
        NoteWhole();
        return;
    }
    m_state = State::kOneRun;
    m_before = before;
    m_after = after;
}

void CExTextChanges::NoteWhole()
{
    m_state = State::kWhole;
    m_before = nullptr;
    m_after = nullptr;
}

void CExTextChanges::Clear()
{
    ++m_layouts;
    m_state = State::kNone;
    m_before = nullptr;
    m_after = nullptr;
}

#include "gui/richtext/states/CExBlockState.h"

void CExBlockState::EnterBlock(CExTextElement* block)
{
    m_open.push_back(block);
    m_row.push_back(block);
    ++m_blocksEntered;
}

void CExBlockState::LeaveBlock(CExTextElement* end)
{
    ++m_endsEntered;
    if (m_open.empty())
        return;
    m_open.pop_back();
    m_row.push_back(end);
}

void CExBlockState::FinishRow()
{
    m_waiting.insert(m_waiting.end(), m_row.begin(), m_row.end());
    m_row.clear();
}

#pragma once

#include <cstdint>
#include <vector>

class CExTextElement;

// The blocks of a pass: those open, the blocks and ends met in the current row, those
// waiting to be drawn, and how many blocks and ends were entered. The elements are the
// list's; the state only borrows them.
class CExBlockState
{
public:
    void EnterBlock(CExTextElement* block);
    // The end of the innermost open block; an end with nothing open is only counted.
    void LeaveBlock(CExTextElement* end);
    // The blocks and ends met in the row wait to be drawn; the row starts empty again.
    void FinishRow();

    CExTextElement* GetInnermost() const { return m_open.empty() ? nullptr : m_open.back(); }
    const std::vector<CExTextElement*>& GetRowMarks() const { return m_row; }
    const std::vector<CExTextElement*>& GetWaiting() const { return m_waiting; }
    int32_t GetBlocksEntered() const { return m_blocksEntered; }
    int32_t GetEndsEntered() const { return m_endsEntered; }

private:
    std::vector<CExTextElement*> m_open;    // not owned
    std::vector<CExTextElement*> m_row;     // not owned
    std::vector<CExTextElement*> m_waiting; // not owned
    int32_t m_blocksEntered = 0;
    int32_t m_endsEntered = 0;
};

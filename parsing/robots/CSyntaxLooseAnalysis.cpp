/*
 * Keeps the table that drives the loose robot: a flat array of packed 32-bit cells, and a sorted
 * side array of extra reductions keyed by cell index. SetLooseCell returns the index that
 * SetLooseCellExtra takes; the robot turns its state and column into the same index to read both
 * back.
 */
#include "parsing/robots/CSyntaxLooseAnalysis.h"

#include <algorithm>
#include <new>

#include "common/runtime/CLQDebugChannel.h"
#include "parsing/grammar/SyntaxFactories.h"
#include "parsing/robots/CSyntaxLooseRobot.h"

QXV_DEBUG_CHANNEL("parsing")

namespace {

int CompareExtras(const CSyntaxLooseAnalysis::Extra* key, const CSyntaxLooseAnalysis::Extra* element)
{
    // Only the cell index counts, so a key with zeros elsewhere finds its record; the two
    // comparisons give -1, 0 or 1 without a subtraction that could overflow.
    return (key->m_cell > element->m_cell) - (key->m_cell < element->m_cell);
}

} // namespace

CSyntaxLooseAnalysis::CSyntaxLooseAnalysis(int32_t columnsPerRow, int32_t rows)
    : m_columns(std::clamp(columnsPerRow, 1, 255)), m_rows(std::clamp(rows, 1, kMaxRows)),
      m_cells(static_cast<size_t>(m_columns) * static_cast<size_t>(m_rows) + 1, 0), m_extras(&CompareExtras)
{
}

int32_t CSyntaxLooseAnalysis::GetCellIndex(int32_t state, int32_t column) const
{
    if (state < 0 || state >= m_rows || column < 0 || column > m_columns)
        return -1;
    // With 3 columns, state 0 column 3 and state 1 column 0 are both index 3, so setting one
    // overwrites the other.
    const int32_t index = state * m_columns + column;
    return index < static_cast<int32_t>(m_cells.size()) ? index : -1;
}

int32_t CSyntaxLooseAnalysis::SetLooseCell(int32_t state, int32_t column, int32_t nextState, int32_t kind,
                                           int32_t production)
{
    const int32_t index = GetCellIndex(state, column);
    if (index < 0) {
        QXV_WARN("cell %d,%d outside %d rows of %d columns", state, column, m_rows, m_columns);
        return -1;
    }
    // Each field is masked so that it cannot spill into its neighbour. Fourteen signed bits reach
    // state 8191, the last row at kMaxRows; -1 is stored as 0x3FFF.
    m_cells[static_cast<size_t>(index)] = (static_cast<uint32_t>(nextState & 0x3FFF) << 18) |
                                          (static_cast<uint32_t>(kind & 0xF) << 14) |
                                          static_cast<uint32_t>(production & 0x3FFF);
    return index;
}

void CSyntaxLooseAnalysis::SetLooseCellExtra(int32_t cellIndex, int16_t state1, int16_t production1,
                                             int16_t state2, int16_t production2)
{
    if (cellIndex < 0 || cellIndex >= static_cast<int32_t>(m_cells.size()))
        return;
    // The old record is removed first, so that setting a cell's extras again replaces them.
    const Extra extra{cellIndex, state1, production1, state2, production2};
    (void)m_extras.RemoveSorted(&extra);
    if (m_extras.InsertSorted(&extra) < 0)
        QXV_WARN("out of memory for the extras of cell %d", cellIndex);
}

CSyntaxLooseAnalysis::Cell CSyntaxLooseAnalysis::GetCell(int32_t index) const
{
    // A -1 from GetCellIndex ends here too: the robot sees kind 0, reports the token as unexpected
    // and moves to state 0.
    if (index < 0 || index >= static_cast<int32_t>(m_cells.size()))
        return Cell{0, 0, 0};
    const uint32_t packed = m_cells[static_cast<size_t>(index)];
    // The shift is done on the signed value to extend the sign: a stored 0x3FFF comes back as -1,
    // not 16383.
    return Cell{static_cast<int32_t>(packed) >> 18, static_cast<int32_t>((packed >> 14) & 0xF),
                static_cast<int32_t>(packed & 0x3FFF)};
}

bool CSyntaxLooseAnalysis::FindExtra(int32_t index, Extra& extra) const
{
    const Extra key{index, 0, 0, 0, 0};
    int32_t position = -1;
    if (!m_extras.FindSorted(&key, &position))
        return false;
    extra = m_extras.GetAt(position);
    return true;
}

ISyntaxRobot* CSyntaxLooseAnalysis::CreateRobot(ISyntaxAnalysisNotifier* notifier, uintptr_t value1,
                                                uintptr_t value2)
{
    if (notifier == nullptr)
        return nullptr;
    try {
        return new CSyntaxLooseRobot(*this, notifier, value1, value2);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

ISyntaxAnalysis* CreateSyntaxLooseAnalysis(int32_t columnsPerRow, int32_t rows)
{
    try {
        return new CSyntaxLooseAnalysis(columnsPerRow, rows);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

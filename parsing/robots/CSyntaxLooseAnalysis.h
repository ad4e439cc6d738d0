#pragma once

#include <cstdint>
#include <vector>

#include "common/containers/CLQBinaryArrayT.h"
#include "parsing/grammar/CSyntaxAnalysisDefaults.h"

// The loose (error-tolerant) analysis: a hand-filled table of rows (states) by columns, with
// one spare cell after the last row, and extra reductions per cell. There is no grammar:
// every grammar operation keeps its neutral answer. See note [loose robot] in
// CSyntaxLooseRobot.cpp for what the cells mean.
class CSyntaxLooseAnalysis final : public CSyntaxAnalysisDefaults
{
public:
    static constexpr int32_t kMaxRows = 8192;

    // A cell unpacked: next state (bits 18-31, signed), kind (14-17), production (0-13).
    struct Cell
    {
        int32_t m_next;
        int32_t m_kind;
        int32_t m_production;
    };
    // The extra reductions of a cell, applied after its own while their production is 1 or more.
    struct Extra
    {
        int32_t m_cell;
        int16_t m_state1;
        int16_t m_production1;
        int16_t m_state2;
        int16_t m_production2;
    };

    // columnsPerRow clamped to 1..255, rows to 1..kMaxRows. Throws std::bad_alloc.
    CSyntaxLooseAnalysis(int32_t columnsPerRow, int32_t rows);

    int32_t GetColumnCount() override { return m_columns; }
    int32_t GetStateCount() override { return m_rows; }
    // Columns 0..columnsPerRow: the last one of a row is the next row's column 0, or the spare
    // cell after the last row. -1 for a state or column outside.
    int32_t SetLooseCell(int32_t state, int32_t column, int32_t nextState, int32_t kind,
                         int32_t production) override;
    void SetLooseCellExtra(int32_t cellIndex, int16_t state1, int16_t production1, int16_t state2,
                           int16_t production2) override;
    bool Build() override { return true; }
    // A CSyntaxLooseRobot; null without a notifier.
    ISyntaxRobot* CreateRobot(ISyntaxAnalysisNotifier* notifier, uintptr_t value1, uintptr_t value2) override;

    // The cell index of a state and column; -1 outside the table.
    int32_t GetCellIndex(int32_t state, int32_t column) const;
    // The cell of an index; an index outside the table reads as a cell never set (all 0).
    Cell GetCell(int32_t index) const;
    // The extra record of the cell index, or null.
    bool FindExtra(int32_t index, Extra& extra) const;

private:
    ~CSyntaxLooseAnalysis() override = default;

    int32_t m_columns;
    int32_t m_rows;
    std::vector<uint32_t> m_cells; // rows x columns + 1, packed
    CLQBinaryArrayT<Extra> m_extras;
};

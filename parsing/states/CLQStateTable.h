#pragma once

#include <cstdint>
#include <memory>

#include "EV/EVActionData.h"
#include "EV/IEVStateTable.h"
#include "EV/IEVTransAction.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCount.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/object/RefPtr.h"

class CLQStateTableDriver;

// The state table: rows by columns of cells. A row that could not be allocated stays
// absent and holds no transition.
class CLQStateTable final : public CLQRefCountImpl<CLQStateTable, CLQObjectImpl<IEVStateTable>>
{
public:
    // Count 1, owned by the creator. Negative sizes count as 0.
    CLQStateTable(int16_t rows, int16_t columns);

    void SetCell(int32_t row, int32_t column, int16_t next, const EVActionData* actionData,
                 IEVTransAction* action, uint32_t valueLow, uint32_t valueHigh) override;
    void FillRow(int32_t row, int16_t next, IEVTransAction* action, uint32_t valueLow,
                 uint32_t valueHigh) override;
    IEVStateDriver* CreateDriver(IEVTransAction* defaultAction) override;
    int16_t GetCell(int32_t row, int32_t column, EVActionData* outActionData, IEVTransAction** outAction,
                    uint64_t* outValue) override;
    void ClearActions() override;

    // CreateDriver with the driver's concrete type, for callers that step it directly; null
    // when memory runs out.
    CLQStateTableDriver* CreateTableDriver(IEVTransAction* defaultAction);

    int16_t GetRowCount() const { return m_rows; }
    // Changes whenever a cell does (SetCell, FillRow, ClearActions).
    uint32_t GetGeneration() const { return m_generation; }
    int16_t GetColumnCount() const { return m_columns; }

private:
    friend CLQRefCountImpl;
    friend class CLQStateTableDriver; // reads cells in place on every step

    struct Cell
    {
        int16_t m_next = -1; // negative: no transition
        EVActionData m_actionData;
        RefPtr<IEVTransAction> m_action; // one reference per cell
        uint64_t m_value = 0;
    };

    ~CLQStateTable() override = default;

    // The row's cells, or null outside the table or for an absent row. Inline for the drivers.
    const Cell* FindRow(int32_t row) const { return row >= 0 && row < m_rows ? m_cells[row].get() : nullptr; }
    // The cell, or null outside the table or in an absent row. Inline for the drivers.
    Cell* FindCell(int32_t row, int32_t column) const
    {
        if (row < 0 || row >= m_rows || column < 0 || column >= m_columns || !m_cells[row])
            return nullptr;
        return &m_cells[row][column];
    }

    CLQRefCount m_count{1};
    int16_t m_rows;
    int16_t m_columns;
    std::unique_ptr<std::unique_ptr<Cell[]>[]> m_cells; // by row; a null row is absent
    uint32_t m_generation = 0;
};

#pragma once

#include "gui/richtext/grid/CExTableAxis.h"
#include "gui/richtext/grid/CExTableElems.h"

class CExTableCell;

// A row: an axis that also keeps its cells, deleted with it.
class CExTableRow final : public CExTableAxis, public CExTableElems
{
public:
    // cellsChanged (the grid's, may be null) is set whenever a cell is made here or the
    // cells move.
    explicit CExTableRow(bool* cellsChanged) : m_cellsChanged(cellsChanged) {}

    CExTableCell* GetCell(int32_t column, bool create);

protected:
    CExTableElem* MakeElement() override;
    void OnInserted(int32_t index, const CExTableElem* element) override;

private:
    bool* m_cellsChanged; // not owned
};

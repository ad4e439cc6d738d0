#pragma once

#include "gui/richtext/grid/CExTableAxis.h"
#include "gui/richtext/grid/CExTableElems.h"

class CExTableCell;

// A row: an axis that also keeps its cells, deleted with it.
class CExTableRow final : public CExTableAxis, public CExTableElems
{
public:
    CExTableCell* GetCell(int32_t column, bool create);

protected:
    CExTableElem* MakeElement() override;
};

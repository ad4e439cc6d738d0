#pragma once

#include <cstdint>

#include "GP/IGPGridding.h"

// The gridding base of the layouts: one row and one column, no header and no cell widget
// unless the layout says otherwise. The row and column queries, the cell extra and the
// owner query are the layout's own.
class IGPGriddingImpl : public IGPGridding
{
public:
    int32_t GetHeaderExtent() override { return 0; }
    int32_t GetRowCount() override { return 1; }
    int32_t GetColumnCount() override { return 1; }
    IGPWidget2* GetCellWidget(int32_t, int32_t) override { return nullptr; }
};

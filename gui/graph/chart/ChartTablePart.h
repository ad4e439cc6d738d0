#pragma once

#include <cstdint>

#include "BD/ForwardBD.h"
#include "GP/ForwardGP.h"
#include "common/graphics/CGPFont.h"

struct ChartLayout;

// The data table below the plot: a header row of category names and one row per series
// with its label and its values as stored.
class ChartTablePart
{
public:
    ChartTablePart();

    // A header row (the pie, bar and ring charts) and a row per series off the plot's
    // bottom when shown.
    void ApplyMargins(ChartLayout& layout) const;
    void Draw(IGPSurface& surface, IBDTableData& table, const ChartLayout& layout);

    uint8_t shown = 0;
    uint32_t color = 0xFF000000;
    CGPFont font; // size 9

private:
    void DrawGrid(IGPSurfaceHandier& handier, const ChartLayout& layout, int top, int bottom) const;
    void DrawCells(IGPSurface& surface, IBDTableData& table, const ChartLayout& layout, int top);
};

#pragma once

#include <cstdint>

#include "BD/ForwardBD.h"
#include "GP/ForwardGP.h"
#include "common/graphics/CGPFont.h"

struct ChartLayout;

// The value axis: its margins around the plot and its lines, labels and category names.
class ChartAxisPart
{
public:
    ChartAxisPart();

    // 6 pixels on every side, and room for the labels below and left when shown.
    void ApplyMargins(ChartLayout& layout) const;
    // The pie and ring charts have no axis.
    void Draw(IGPSurface& surface, IBDTableData& table, const ChartLayout& layout);

    uint8_t shown = 1;
    uint32_t color = 0xFF000000;
    CGPFont font; // size 9

private:
    void DrawVertical(IGPSurface& surface, IBDTableData& table, const ChartLayout& layout);
    void DrawHorizontal(IGPSurface& surface, IBDTableData& table, const ChartLayout& layout);
};

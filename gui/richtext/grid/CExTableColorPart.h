#pragma once

#include "GP/IGPExTableColors.h"

class CExTable;

// The colour part of a grid: the table object the grid widget hands to its painter. Each
// operation goes to the shared colour holder (CExTableColors) with the grid. The getters
// keep the brush untouched when the element has no colour.
class CExTableColorPart final : public IGPExTableColors
{
public:
    // The grid is borrowed and must outlive the part.
    explicit CExTableColorPart(CExTable* grid) : m_grid(grid) {}
    virtual ~CExTableColorPart() = default;

    bool GetRowColor(int row, CGPBrush* brush) override;
    bool GetColumnColor(int column, CGPBrush* brush) override;
    bool GetCellFill(int row, int column, CGPBrush* brush) override;
    void SetRowColor(int row, uint32_t color) override;
    void SetColumnColor(int column, uint32_t color) override;
    void SetCellColor(int row, int column, uint32_t color) override;
    void SetCellBorder(int row, int column, const GPCellBorderDesc* border) override;
    void SetCellFill(int row, int column, int kind, const GPCellFillDesc* fill) override;
    bool GetRangeFill(const CExTableRanges* ranges, CGPBrush* brush) override;
    void SetRangeColor(const CExTableRanges* ranges, uint32_t color) override;
    void SetRangeBorder(const CExTableRanges* ranges, const GPCellBorderDesc* border, bool copy) override;
    void SetRangeFill(const CExTableRanges* ranges, int kind, const GPCellFillDesc* fill, bool copy) override;

private:
    CExTable* m_grid; // borrowed
};

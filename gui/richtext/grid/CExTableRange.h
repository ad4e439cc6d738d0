#pragma once

#include <cstdint>

#include "common/containers/CLQObjectNode3.h"
#include "common/graphics/CGPRect.h"
#include "common/object/CLQRefCount.h"

// A rectangle of cells, whole rows or whole columns of a grid, counted and linked into one
// range list. Cells are inclusive cell indexes, always normalised: left = first column, top =
// first row, right = last column, bottom = last row. Whole rows span columns 0 .. kSpanEnd,
// whole columns rows 0 .. kSpanEnd.
//
// A styled range also carries a border word and a fill (see CExTableColors); its colours
// are stored under the range as owner and go with it.
class CExTableRange : public CLQObjectNode3
{
public:
    enum Kind : uint8_t
    {
        kCells = 0,
        kRows = 1,
        kColumns = 2,
    };
    static constexpr int32_t kSpanEnd = 0x7FFFFFFF;
    static constexpr uint8_t kFillCopied = 0x01;
    static constexpr uint8_t kBorderCopied = 0x02;

    // A cell range over the two corners, swapped into order.
    CExTableRange(int32_t top, int32_t left, int32_t bottom, int32_t right, uint32_t initialCount);
    // Whole rows (rows) or whole columns first .. last, swapped into order.
    CExTableRange(int32_t first, int32_t last, bool rows, uint32_t initialCount);
    // The same kind and cells; no fill, no border.
    CExTableRange(const CExTableRange& other, uint32_t initialCount);
    // Releases the fill and drops the range's entries from the shared colour table.
    ~CExTableRange() override;

    void AddRef() override { m_count.AddRef(); }
    int Release() override;

    uint8_t GetKind() const { return m_kind; }
    int32_t GetFirstColumn() const { return m_cells.left; }
    int32_t GetFirstRow() const { return m_cells.top; }
    int32_t GetLastColumn() const { return m_cells.right; }
    int32_t GetLastRow() const { return m_cells.bottom; }
    const CGPRect& GetCells() const { return m_cells; }
    // Same kind and cells; the class, fill and border take no part.
    bool IsSameAs(const CExTableRange& other) const;
    bool Contains(int32_t row, int32_t column) const;
    // Edges inclusive.
    bool Overlaps(const CGPRect& cells) const;

    // Grows or shrinks one edge toward the cell: a column left of the range moves its left
    // edge, any other its right edge; likewise rows with top and bottom.
    void MoveEdgeTo(int32_t row, int32_t column);
    // Cells as inclusive cell indexes; normalised here.
    void SetCells(const CGPRect& cells);
    // A count that moves whenever any range's cells change after it was made, so that a
    // list filing its ranges by their cells knows to file them again.
    static uint64_t CellsEpoch();

    uint8_t GetStyleFlags() const { return m_styleFlags; }
    void SetStyleFlag(uint8_t flag, bool on);
    uint8_t GetFillKind() const { return m_fillKind; }
    void SetFillKind(uint8_t kind) { m_fillKind = kind; }
    uintptr_t& Fill() { return m_fill; }
    uint32_t GetBorder() const { return m_border; }
    void SetBorder(uint32_t border) { m_border = border; }

    // The range's rectangle on the surface as the last draw pass left it.
    const CGPRect& GetPixels() const { return m_pixels; }
    void SetPixels(const CGPRect& pixels) { m_pixels = pixels; }

    // The cells a draw pass met, as an inclusive cell rectangle; valid with HasDrawn.
    void RecordDrawn(int32_t row, int32_t column);
    bool HasDrawn() const { return m_hasDrawn; }
    const CGPRect& GetDrawn() const { return m_drawn; }
    void ClearDrawn() { m_hasDrawn = false; }

private:
    CLQRefCount m_count;
    uint8_t m_kind;
    uint8_t m_fillKind = 0;
    uint8_t m_styleFlags = 0;
    uint32_t m_border = 0;
    uintptr_t m_fill = 0; // see CExTableColors: colour bytes, an owned brush or a referenced object
    CGPRect m_cells;
    CGPRect m_pixels;
    CGPRect m_drawn;
    bool m_hasDrawn = false;
};

// A merged range: drawn as one cell showing its top-left cell.
class CExTableRangeMerge final : public CExTableRange
{
public:
    using CExTableRange::CExTableRange;

    bool IsTypeOf(int type) override { return type == 1; }
};

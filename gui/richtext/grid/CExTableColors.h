#pragma once

#include <cstdint>

#include "common/graphics/CGPRect.h"
#include "gui/painting/lookup/CExTableIndexedColor.h"

class CExTable;
class CExTableRange;
class CExTableRanges;
class CGPBrush;
class IGPPainterExTable;
class IGPSurface;
struct GPCellBorderDesc;
struct GPCellFillDesc;

// What the cell pass knows about one cell when it draws the cell's lines.
struct CExTableLineInfo
{
    bool borderCopied = false; // the styled range's border was copied into its cells
    int32_t row = 0;
    int32_t column = 0;
    int32_t rowIndent = 0;    // the row's group indentation, pixels
    int32_t columnIndent = 0; // the column's group indentation, pixels
    uint32_t rangeBorder = 0;
    const CExTableRange* range = nullptr; // the first styled range holding the cell; null: none
    CGPRect rangeCells;
};

// The holder of the shared colour table and the grid's colour, fill and border operations.
// One per process (GetSharedColorTable); user-interface thread only.
//
// Colours are one-byte indexes into the shared table, stored under the storing object (cell,
// range, row or column) as owner, each colour in its own slot: a fill's colours in slots 0
// and 1, a border colour in slot 2, a row's or column's colour in slot 0. So every colour
// reads back as it was stored, also once the table's direct part is full, and an owner that
// goes drops all of its entries.
//
// Border word: bits 0-7 colour index; 8-11 kept; 12-13 outer thickness; 14-15 inner
// thickness; 16-17 width - 1 (wide when not 0); 18-21 left, top, right, bottom edges; 22 the
// range decides the vertical inner lines, 23 they are hidden; 24 the horizontal ones, 25
// hidden; 26-31 the extra lines (see GPCellBorderDesc).
//
// Fill by kind: 0 byte 0 first colour index, byte 1 second colour index, bits 16-20 the
// parameter, bit 21 gradient; 1 an owned CGPBrush; 2 a referenced object.
class CExTableColors
{
public:
    static constexpr uint32_t kNoColor = 0x01010001;
    enum Slot : uint8_t
    {
        kSlotFirst = 0,
        kSlotSecond = 1,
        kSlotBorder = 2,
    };
    enum Border : uint32_t
    {
        kBorderThicknessShift = 12,
        kBorderInnerShift = 14,
        kBorderWidthShift = 16,
        kBorderLeft = 1u << 18,
        kBorderTop = 1u << 19,
        kBorderRight = 1u << 20,
        kBorderBottom = 1u << 21,
        kOwnVertical = 1u << 22,
        kHideVertical = 1u << 23,
        kOwnHorizontal = 1u << 24,
        kHideHorizontal = 1u << 25,
        kExtraLinesShift = 26,
    };
    static constexpr uint32_t kGradient = 1u << 21;

    // The shared table; never null once made (the painters' provider keeps it).
    CExTableIndexedColor* GetTable();
    void ReleaseIndex(uint16_t index, uintptr_t owner, uint8_t slot);

    bool GetCellFill(CExTable* grid, int32_t row, int32_t column, CGPBrush* brush);
    // See the fill kinds above; kind 0 answers whether the first colour is set.
    static bool ReadFill(uintptr_t fill, uint8_t kind, CLQIndexedData32* table, uintptr_t owner,
                         CGPBrush* brush);
    // Kind 2 releases the object, kind 1 frees the brush, both zero the fill; kind 0 releases
    // both colour entries and leaves the bytes.
    static void ReleaseFill(uintptr_t& fill, uint8_t kind, CLQIndexedData32* table, uintptr_t owner);

    uint32_t GetColumnColor(CExTable* grid, int32_t column);
    uint32_t GetRowColor(CExTable* grid, int32_t row);
    void SetColumnColor(CExTable* grid, int32_t column, uint32_t color);
    void SetRowColor(CExTable* grid, int32_t row, uint32_t color);

    // Kind 0 with the colour in byte 0; the second index, parameter and gradient bit of an
    // earlier colour fill stay, and the fill-set flag is not changed.
    void SetCellColor(CExTable* grid, int32_t row, int32_t column, uint32_t color);
    void SetCellBorder(CExTable* grid, int32_t row, int32_t column, const GPCellBorderDesc* border);
    void SetCellFill(CExTable* grid, int32_t row, int32_t column, int kind, const GPCellFillDesc* fill);

    // The fill of the first range of the list that has an equal styled range in the grid.
    bool GetRangeFill(CExTable* grid, const CExTableRanges* ranges, CGPBrush* brush);
    void SetRangeColor(CExTable* grid, const CExTableRanges* ranges, uint32_t color);
    // With copy every existing cell inside each range gets the border too.
    void SetRangeBorder(CExTable* grid, const CExTableRanges* ranges, const GPCellBorderDesc* border,
                        bool copy);
    // With copy every existing cell inside each range gets the fill as by SetCellFill.
    void SetRangeFill(CExTable* grid, const CExTableRanges* ranges, int kind, const GPCellFillDesc* fill,
                      bool copy);

    // The colour of a border word stored under the owner; kNoColor when none.
    uint32_t ReadBorderColor(uint32_t border, uintptr_t owner);
    // Draws the border word around the rectangle; the extra lines unless withExtras is off.
    // False, with nothing drawn, when the border has no colour.
    bool DrawBorder(IGPPainterExTable* painter, IGPSurface* surface, const CGPRect& rect, uint32_t border,
                    uintptr_t owner, bool withExtras);
    // The lines of one cell of the cell pass: its own border, or the lines of the styled range
    // that holds it, and the default grid lines that neither leaves out.
    void DrawCellLines(CExTable* grid, IGPPainterExTable* painter, IGPSurface* surface, const CGPRect& cell,
                       const CExTableLineInfo& info);

private:
    // The border word of the description with its colour stored under the owner.
    uint32_t PackBorder(const GPCellBorderDesc& border, uintptr_t owner);
    // Releases the old fill and stores the new one under the owner.
    void StoreFill(uintptr_t& fill, uint8_t oldKind, int kind, const GPCellFillDesc& description,
                   uintptr_t owner);
    uint8_t StoreColor(uint32_t color, uintptr_t owner, uint8_t slot);
    // Step 3 of the cell lines: the lines of the cell's styled range; clears drawBottom and
    // drawRight for the default lines the range leaves out.
    void DrawStyledRangeLines(IGPPainterExTable& painter, IGPSurface* surface, const CGPRect& r,
                              const CExTableLineInfo& info, bool& drawBottom, bool& drawRight);
    // The styled twin of the range, added when missing; null when memory runs out.
    CExTableRange* StyledTwin(CExTable* grid, const CExTableRange* range);
};

// The holder, made on first use.
CExTableColors* GetSharedColorTable();
// Frees the holder; the table itself stays with the painters' provider.
void FreeSharedColorTable();

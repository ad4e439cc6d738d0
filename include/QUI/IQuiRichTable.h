#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QUI/IQuiControlX.h"
#include "QXV/IQXVObjectCaller.h"

class CExTableRange;
class IGPPainter;
class IGPPainterExTable;
class IGPPainterManager;

// A counted list of grid ranges: rectangles of cells, whole rows or whole columns. Rows and
// columns are 0-based; 0x7fffffff stands for the end of the grid. No two ranges of a list
// are equal (same kind and cells). Calls by name do nothing. The order of the operations is
// part of the contract between separately built libraries.
class IQuiRichTableRange : public IQXVObjectCaller
{
public:
    // A cell range over the rectangle, normalised so that left <= right and top <= bottom.
    // Null, with nothing added, when the list holds an equal range; otherwise the list is
    // emptied first when asked and the range appended. Borrowed.
    virtual CExTableRange* AddCells(int32_t top, int32_t left, int32_t bottom, int32_t right, bool clear) = 0;
    // The same for whole rows (rows) or whole columns first .. last.
    virtual CExTableRange* AddLines(int32_t first, int32_t last, bool rows, bool clear) = 0;
    // Unlinks one range of this list; a range of another list or null changes nothing.
    virtual void RemoveRange(CExTableRange* range) = 0;
    // Removes every range touching the rectangle, edges inclusive.
    virtual void RemoveTouching(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;
    // Removes every range touching the rows (rows) or columns first .. last.
    virtual void RemoveLines(int32_t first, int32_t last, bool rows) = 0;

protected:
    virtual ~IQuiRichTableRange() = default;
};

// What IQXVGui::CreateRichTableRange and IQuiRichTable::GetSelection make (count 1, the
// caller's). One made by the toolkit owns its list; one over a table's selection borrows
// the selection and keeps the table's widget alive as long as it lives.
class CQuiRichTableRange : public IQuiRichTableRange
{
protected:
    ~CQuiRichTableRange() override = default;
};

// The "rich_table" control: a spreadsheet-like grid whose cells hold rich text. Rows and
// columns are 0-based 32-bit indexes; an index outside the grid reads as missing (0, null,
// nothing written) and makes nothing. A cell position is a grid range whose top-left cell
// is meant. Controls put into headers, cells and groups become children of the table's
// widget. The control only stores and reports what the grid draws with. The order of the
// operations is part of the contract between separately built libraries.
class IQuiRichTable : public IQuiControlX
{
public:
    // The widget's grid painter; null when its painter is of another kind. Borrowed.
    virtual IGPPainterExTable* GetTablePainter() = 0;
    virtual IGPPainterManager* GetPainterManager() = 0;
    // Flag bit 11. Turning it on also sets the editing flag of the process's grid edit state
    // (made when missing) unless another grid holds the current cell.
    virtual bool GetSharedOption() = 0;
    virtual void SetSharedOption(bool on) = 0;
    // Flag bits 0-3 and 4-7; the low four bits of the value are kept.
    virtual uint8_t GetHorzAlign() = 0;
    virtual void SetHorzAlign(uint8_t value) = 0;
    virtual uint8_t GetVertAlign() = 0;
    virtual void SetVertAlign(uint8_t value) = 0;

    // -1 measures the row header at every draw (flag bit 8 set); any other size clears it.
    virtual int8_t GetRowHeaderSize() = 0;
    virtual void SetRowHeaderSize(int8_t size) = 0;
    // The size of every row without one of its own; the rows' total follows it.
    virtual uint16_t GetDefaultRowHeight() = 0;
    virtual void SetDefaultRowHeight(uint16_t height) = 0;
    // The row's own size or the default; 0 for a negative row, as for any row outside.
    virtual int32_t GetRowHeight(int32_t row) = 0;
    virtual void SetRowHeight(int32_t row, uint16_t height) = 0;
    // The row record's 4-bit style value; 0 without a record.
    virtual uint8_t GetRowStyle(int32_t row) = 0;
    virtual void SetRowStyle(int32_t row, uint8_t value) = 0;
    // An expand/collapse group whose head is first and whose end mark goes to last; the
    // button's widget becomes a child of the table. The flag is the group's indent.
    virtual void SetRowOpenshut(int32_t first, int32_t last, IQuiControl* button, uint8_t flag) = 0;
    virtual void RemoveRowHeaderControl(int32_t row) = 0;
    // The control of the row's header widget (none is made) and, when second is given, the
    // painter kept beside it; null without a header widget. Borrowed.
    virtual IQuiControl* GetRowHeaderControl(int32_t row, IGPPainter** second) = 0;
    virtual void SetRowHeaderControl(int32_t row, IQuiControl* control, IGPPainter* second) = 0;
    // A merge over whole rows; clear empties the merges first.
    virtual void MergeRows(int32_t first, int32_t last, bool clear) = 0;
    // Removes every merge touching the rows.
    virtual void UnmergeRows(int32_t first, int32_t last) = 0;

    // The column operations, as for rows.
    virtual int8_t GetColumnHeaderSize() = 0;
    virtual void SetColumnHeaderSize(int8_t size) = 0;
    virtual uint16_t GetDefaultColumnWidth() = 0;
    virtual void SetDefaultColumnWidth(uint16_t width) = 0;
    virtual int32_t GetColumnWidth(int32_t column) = 0;
    virtual void SetColumnWidth(int32_t column, uint16_t width) = 0;
    virtual uint8_t GetColumnStyle(int32_t column) = 0;
    virtual void SetColumnStyle(int32_t column, uint8_t value) = 0;
    virtual void SetColumnOpenshut(int32_t first, int32_t last, IQuiControl* button, uint8_t flag) = 0;
    virtual void RemoveColumnHeaderControl(int32_t column) = 0;
    virtual IQuiControl* GetColumnHeaderControl(int32_t column, IGPPainter** second) = 0;
    virtual void SetColumnHeaderControl(int32_t column, IQuiControl* control, IGPPainter* second) = 0;
    virtual void MergeColumns(int32_t first, int32_t last, bool clear) = 0;
    virtual void UnmergeColumns(int32_t first, int32_t last) = 0;

    // Flag bit 12 (rows) or 13 (columns).
    virtual bool IsHeaderShown(bool rows) = 0;
    virtual void SetHeaderShown(bool rows, bool shown) = 0;

    // Replaces the cell's text (the cell is made); the texter it had is released.
    virtual void SetCellTextAt(const CExTableRange* cell, const char* text) = 0;
    virtual void SetCellText(int32_t row, int32_t column, const char* text) = 0;
    // The control's widget is seated in the cell as a child of the table.
    virtual void SetCellControlAt(const CExTableRange* cell, IQuiControl* control) = 0;
    virtual void SetCellControl(int32_t row, int32_t column, IQuiControl* control) = 0;
    // The four format nibbles of the cell word (bits 0-3, 4-7, 8-11, 12-15); nothing is
    // written without the cell.
    virtual void GetCellFormatAt(const CExTableRange* cell, uint8_t format[4]) = 0;
    virtual void GetCellFormat(int32_t row, int32_t column, uint8_t format[4]) = 0;
    virtual void SetCellFormatAt(const CExTableRange* cell, uint8_t first, uint8_t second, uint8_t third,
                                 uint8_t fourth) = 0;
    virtual void SetCellFormat(int32_t row, int32_t column, uint8_t first, uint8_t second, uint8_t third,
                               uint8_t fourth) = 0;
    // Cell bits 16-19; 0 without the cell.
    virtual uint8_t GetCellValue16At(const CExTableRange* cell) = 0;
    virtual uint8_t GetCellValue16(int32_t row, int32_t column) = 0;
    virtual void SetCellValue16At(const CExTableRange* cell, uint8_t value) = 0;
    virtual void SetCellValue16(int32_t row, int32_t column, uint8_t value) = 0;
    // Reads (bits 28-31) x 256 + bits 20-23, 0 without the cell; the setter writes bits
    // 20-23 only. Stored cells rely on this layout, so the pair is kept asymmetric.
    virtual int32_t GetCellValue20At(const CExTableRange* cell) = 0;
    virtual int32_t GetCellValue20(int32_t row, int32_t column) = 0;
    virtual void SetCellValue20At(const CExTableRange* cell, int32_t value) = 0;
    virtual void SetCellValue20(int32_t row, int32_t column, int32_t value) = 0;

    // A merge over the cell rectangle, borrowed; null when an equal merge is held.
    virtual CExTableRange* AddMerge(int32_t top, int32_t left, int32_t bottom, int32_t right, bool clear) = 0;
    virtual void RemoveMerge(CExTableRange* merge) = 0;
    // Removes every merge touching the rectangle.
    virtual void RemoveMergesIn(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;
    // A new range object over the grid's selection (count 1, the caller's); null when
    // memory runs out.
    virtual IQuiRichTableRange* GetSelection() = 0;
    // A merge for every range of the list, rows, columns or cells as each range is; replace
    // empties the merges before the first. A merge equal to one held is not added. A list
    // of another library changes nothing.
    virtual void MergeRanges(IQuiRichTableRange* ranges, bool replace) = 0;
    virtual void UnmergeRanges(IQuiRichTableRange* ranges) = 0;

    // The controls over the grid caret's blinking widget ("flash" named "cursor") and its
    // colour block ("background" named "cursor.bk"), made on first request; borrowed.
    virtual IQuiControl* GetCursorControl() = 0;
    virtual IQuiControl* GetCursorBackControl() = 0;
    virtual IQuiControl* GetCursorContent() = 0;
    virtual void SetCursorContent(IQuiControl* control) = 0;
    // The caret seat's vertical size rule.
    virtual void SetCursorHeight(uint8_t mode, int32_t size) = 0;

protected:
    ~IQuiRichTable() = default;
};

/*
 * Translates the control's calls into calls on a grid that sits two levels down: the attached
 * widget is the mouser, its inner widget is the table, and the table holds the grid. Table(),
 * Grid() and Caret() walk that path afresh on each call and give null when a step fails; the
 * forwarding calls then do nothing or answer 0, false or null. Calls that place a widget go
 * through the table, which can act as its parent, while plain values go straight to the grid. Row
 * and column calls come in mirrored pairs, so a change to one side usually has to be made on the
 * other too.
 */
#include "gui/controls/table/CQuiRichTable.h"

#include <cstdint>
#include <new>

#include "GP/IGPPainterExTable.h"
#include "gui/controls/ControlCreation.h"
#include "gui/controls/table/CQuiRichTableRange.h"
#include "gui/controls/text/EditControlParts.h"
#include "gui/richtext/grid/CExTableCell.h"
#include "gui/richtext/grid/CExTableRange.h"
#include "gui/richtext/grid/input/CExTableEditState.h"
#include "gui/toolkit/controls/ControlLinks.h"

namespace {

// The table with count 0 inside a new behaviour, which takes the only reference.
CLQRichTableGridMouser* MakeRichTableMouser()
{
    auto* table = new (std::nothrow) CLQRichTableGrid(0);
    if (table == nullptr)
        return nullptr;
    auto* mouser = new (std::nothrow) CLQRichTableGridMouser(table, 1);
    if (mouser == nullptr) {
        // The table still has count 0 here, so a lone Release would have no reference to drop.
        // Taking one and giving it back moves the count from 0 to 1 to 0, which frees the table;
        // its destructor is private, so delete is not available.
        table->AddRef();
        table->Release();
    }
    return mouser;
}

// The top-left cell of a cell position, or false without one.
bool RichTableCellOf(const CExTableWithCursor& grid, const CExTableRange* cell, int32_t* row, int32_t* column)
{
    if (cell == nullptr)
        return false;
    // For a range over rows 2 to 4 and columns 1 to 3 this gives row 2, column 1. The outputs are
    // written only on this path, so callers must test the result before using them.
    grid.GetRangeStart(cell, row, column);
    return true;
}

// Header sizes travel as signed bytes; -1 is the grid's measured header.
int8_t HeaderSizeOf(uint8_t stored)
{
    // A stored 255 reads as -1 and a stored 20 as 20; stored values from 128 up come out negative.
    return static_cast<int8_t>(stored);
}

uint8_t StoredHeaderSize(int8_t size)
{
    // The inverse of HeaderSizeOf: -1 is stored as 255, and a size of 0 or more keeps its value.
    return static_cast<uint8_t>(size);
}

// The flag bit of the header switch of rows (12) or columns (13), and the grid's setter
// of that bit.
constexpr uint16_t kRowHeaderSwitch = 0x1000;
constexpr uint16_t kColumnHeaderSwitch = 0x2000;
// The row switch is the bit the grid names after columns, and the other way round. The check stops
// the build if the grid's bits move, since IsHeaderShown tests these constants while
// SetHeaderShown leaves the choice of bit to the grid.
static_assert(kRowHeaderSwitch == CExTable::kResizableColumns &&
              kColumnHeaderSwitch == CExTable::kResizableRows);

// Gets a button ready for a row or column group. Its widget is made a child of the table before
// the grid sees it, and a control without a widget yields null, with which the group call still
// goes ahead.
IGPWidgetImpl* ButtonWidgetFor(IQuiControl* button, IGPWidgetImpl* table)
{
    IGPWidgetImpl* widget = WidgetFromControl(button);
    if (widget != nullptr)
        (void)widget->SetParent(table);
    return widget;
}

// Header objects are stored under a general object type, so one that is not a widget, or no object
// at all, gives a null control.
IQuiControl* HeaderControlOf(IQXVObject* object)
{
    auto* widget = dynamic_cast<IGPWidgetImpl*>(object);
    return widget != nullptr ? ControlFromWidget(widget, false) : nullptr;
}

} // namespace

IQuiControl* CQuiRichTable::Create(IBDValueList*)
{
    // If either allocation fails, MakeRichTableMouser returns null and that null is passed on to
    // AttachNewControl.
    return AttachNewControl<CQuiRichTable>(MakeRichTableMouser());
}

CQuiRichTable::CQuiRichTable(CLQRichTableGridMouser* mouser)
{
    // The mouser is attached, not the table, so GetWidget() never gives the table directly;
    // Table() has to take the inner step.
    AttachWidget(mouser);
}

CLQRichTableGrid* CQuiRichTable::Table() const
{
    auto* mouser = dynamic_cast<CLQRichTableGridMouser*>(GetWidget());
    // Two casts must succeed: the attached widget has to be the mouser, and its inner widget has
    // to be this table type. Replacing either one makes the whole control act as if it had no
    // table.
    return mouser != nullptr ? dynamic_cast<CLQRichTableGrid*>(mouser->GetInnerWidget()) : nullptr;
}

CExTableWithCursor* CQuiRichTable::CQuiRichTableImpl::Grid() const
{
    CLQRichTableGrid* table = m_owner->Table();
    // The pointer leads into the table widget, so it is valid only while the table lives and
    // should not be kept past the call.
    return table != nullptr ? &table->GetGrid() : nullptr;
}

EditorCaret* CQuiRichTable::CQuiRichTableImpl::Caret() const
{
    CExTableWithCursor* grid = Grid();
    // The caret is part of the grid's cursor, so it is null only when there is no grid.
    return grid != nullptr ? &grid->GetCursor().GetCaret() : nullptr;
}

IGPPainterExTable* CQuiRichTable::CQuiRichTableImpl::GetTablePainter()
{
    CLQRichTableGrid* table = m_owner->Table();
    // A painter of another kind fails the cast and is reported as null, the same as no painter.
    return table != nullptr ? dynamic_cast<IGPPainterExTable*>(CGPPainterManager::GetWidgetPainter(table, 0))
                            : nullptr;
}

IGPPainterManager* CQuiRichTable::CQuiRichTableImpl::GetPainterManager()
{
    CLQRichTableGrid* table = m_owner->Table();
    return table != nullptr ? table->GetPainterManager() : nullptr;
}

bool CQuiRichTable::CQuiRichTableImpl::GetSharedOption()
{
    CExTableWithCursor* grid = Grid();
    // The shared option is the grid's editable flag; the edit state that SetSharedOption may touch
    // is not consulted.
    return grid != nullptr && grid->IsEditable();
}

// Turning the option on also sets the editing flag of the process's grid edit state, made
// here when missing. A state whose current cell belongs to another grid keeps its flag:
// setting it would start editing that grid's cell.
void CQuiRichTable::CQuiRichTableImpl::SetSharedOption(bool on)
{
    CExTableWithCursor* grid = Grid();
    if (grid == nullptr)
        return;
    grid->SetEditable(on);
    // Turning the option off changes this grid only. The edit state is shared by the process, so
    // its flag is left alone and other grids keep it.
    CExTableEditState* state = on ? GetEditState() : nullptr;
    // Only a state that has no grid yet gets the flag, so a state already on this grid is left as
    // it is too.
    if (state != nullptr && state->GetGrid() == nullptr)
        state->SetEditing(true);
}

uint8_t CQuiRichTable::CQuiRichTableImpl::GetHorzAlign()
{
    CExTableWithCursor* grid = Grid();
    // The horizontal bits are returned in place, without a shift, in contrast to the vertical ones
    // in GetVertAlign.
    return grid != nullptr ? static_cast<uint8_t>(grid->GetFlags() & CExTable::kHAlignMask) : 0;
}

void CQuiRichTable::CQuiRichTableImpl::SetHorzAlign(uint8_t value)
{
    if (CExTableWithCursor* grid = Grid())
        grid->SetDefaultHAlign(value);
}

uint8_t CQuiRichTable::CQuiRichTableImpl::GetVertAlign()
{
    CExTableWithCursor* grid = Grid();
    // The vertical bits sit four places up in the flags, so a masked value of 0x20 is returned as
    // 2.
    return grid != nullptr ? static_cast<uint8_t>((grid->GetFlags() & CExTable::kVAlignMask) >> 4) : 0;
}

void CQuiRichTable::CQuiRichTableImpl::SetVertAlign(uint8_t value)
{
    if (CExTableWithCursor* grid = Grid())
        grid->SetDefaultVAlign(value);
}

int8_t CQuiRichTable::CQuiRichTableImpl::GetRowHeaderSize()
{
    CExTableWithCursor* grid = Grid();
    // The 0 given without a grid looks the same as a header size of 0.
    return grid != nullptr ? HeaderSizeOf(grid->GetRowHeaderWidth()) : 0;
}

void CQuiRichTable::CQuiRichTableImpl::SetRowHeaderSize(int8_t size)
{
    if (CExTableWithCursor* grid = Grid())
        grid->SetRowHeaderWidth(StoredHeaderSize(size));
}

uint16_t CQuiRichTable::CQuiRichTableImpl::GetDefaultRowHeight()
{
    CExTableWithCursor* grid = Grid();
    // This is the size kept by the row axis as a whole; GetRowHeight asks for the height of one
    // row.
    return grid != nullptr ? grid->GetRows()->GetDefaultSize() : 0;
}

// The grid sums its sizes in 64 bits from the default when asked, so the rows without a size
// of their own move with the default and no stored total can overflow.
void CQuiRichTable::CQuiRichTableImpl::SetDefaultRowHeight(uint16_t height)
{
    if (CExTableWithCursor* grid = Grid())
        grid->SetDefaultRowHeight(height);
}

int32_t CQuiRichTable::CQuiRichTableImpl::GetRowHeight(int32_t row)
{
    CExTableWithCursor* grid = Grid();
    return grid != nullptr ? grid->GetRowHeight(row) : 0;
}

void CQuiRichTable::CQuiRichTableImpl::SetRowHeight(int32_t row, uint16_t height)
{
    if (CExTableWithCursor* grid = Grid())
        grid->SetRowHeight(row, height);
}

uint8_t CQuiRichTable::CQuiRichTableImpl::GetRowStyle(int32_t row)
{
    CExTableWithCursor* grid = Grid();
    // The style of a row is its alignment value in the grid, passed through undecoded.
    return grid != nullptr ? grid->GetRowAlign(row) : 0;
}

void CQuiRichTable::CQuiRichTableImpl::SetRowStyle(int32_t row, uint8_t value)
{
    if (CExTableWithCursor* grid = Grid())
        grid->SetRowAlign(row, value);
}

void CQuiRichTable::CQuiRichTableImpl::SetRowOpenshut(int32_t first, int32_t last, IQuiControl* button,
                                                      uint8_t flag)
{
    // The table is fetched instead of the grid because the group needs the widget itself, both as
    // the parent of the button and as an argument of its own. The button is reparented before the
    // grid is called, so it stays a child of the table whatever the grid answers, and that answer
    // is dropped.
    CLQRichTableGrid* table = m_owner->Table();
    if (table == nullptr)
        return;
    (void)table->GetGrid().CreateRowGroup(first, last, table, ButtonWidgetFor(button, table), flag);
}

void CQuiRichTable::CQuiRichTableImpl::RemoveRowHeaderControl(int32_t row)
{
    CExTableWithCursor* grid = Grid();
    // The header is cleared only when it holds an object. Clearing passes null for both parts, so
    // the painter goes together with the object.
    if (grid != nullptr && grid->GetRowCellObjects(row, nullptr) != nullptr)
        grid->SetRowCellObjects(row, nullptr, nullptr);
}

IQuiControl* CQuiRichTable::CQuiRichTableImpl::GetRowHeaderControl(int32_t row, IGPPainter** second)
{
    CExTableWithCursor* grid = Grid();
    // Starts as null so that a defined value is handed out even if the grid does not write one.
    IGPPainter* painter = nullptr;
    IQXVObject* widget = grid != nullptr ? grid->GetRowCellObjects(row, &painter) : nullptr;
    // The output is written whenever the caller supplies one, and the painter is reported only
    // along with an object. An object that is not a widget still reports its painter, although the
    // returned control is then null.
    if (second != nullptr)
        *second = widget != nullptr ? painter : nullptr;
    return HeaderControlOf(widget);
}

void CQuiRichTable::CQuiRichTableImpl::SetRowHeaderControl(int32_t row, IQuiControl* control,
                                                           IGPPainter* second)
{
    // Setting goes through the table widget, while GetRowHeaderControl and RemoveRowHeaderControl
    // work on the objects stored in the grid.
    if (CLQRichTableGrid* table = m_owner->Table())
        table->SetRowDemander(row, WidgetFromControl(control), second);
}

void CQuiRichTable::CQuiRichTableImpl::MergeRows(int32_t first, int32_t last, bool clear)
{
    // The grid's result is dropped, so a caller that needs to know whether rows were merged has to
    // look at the grid afterwards.
    if (CExTableWithCursor* grid = Grid())
        (void)grid->MergeRows(first, last, clear);
}

void CQuiRichTable::CQuiRichTableImpl::UnmergeRows(int32_t first, int32_t last)
{
    if (CExTableWithCursor* grid = Grid())
        grid->UnmergeRows(first, last);
}

int8_t CQuiRichTable::CQuiRichTableImpl::GetColumnHeaderSize()
{
    CExTableWithCursor* grid = Grid();
    // Uses the same signed reading as the row header: a stored 255 is returned as -1.
    return grid != nullptr ? HeaderSizeOf(grid->GetColumnHeaderHeight()) : 0;
}

void CQuiRichTable::CQuiRichTableImpl::SetColumnHeaderSize(int8_t size)
{
    if (CExTableWithCursor* grid = Grid())
        grid->SetColumnHeaderHeight(StoredHeaderSize(size));
}

uint16_t CQuiRichTable::CQuiRichTableImpl::GetDefaultColumnWidth()
{
    CExTableWithCursor* grid = Grid();
    return grid != nullptr ? grid->GetColumns()->GetDefaultSize() : 0;
}

void CQuiRichTable::CQuiRichTableImpl::SetDefaultColumnWidth(uint16_t width)
{
    if (CExTableWithCursor* grid = Grid())
        grid->SetDefaultColumnWidth(width);
}

int32_t CQuiRichTable::CQuiRichTableImpl::GetColumnWidth(int32_t column)
{
    CExTableWithCursor* grid = Grid();
    return grid != nullptr ? grid->GetColumnWidth(column) : 0;
}

void CQuiRichTable::CQuiRichTableImpl::SetColumnWidth(int32_t column, uint16_t width)
{
    if (CExTableWithCursor* grid = Grid())
        grid->SetColumnWidth(column, width);
}

uint8_t CQuiRichTable::CQuiRichTableImpl::GetColumnStyle(int32_t column)
{
    CExTableWithCursor* grid = Grid();
    return grid != nullptr ? grid->GetColumnAlign(column) : 0;
}

void CQuiRichTable::CQuiRichTableImpl::SetColumnStyle(int32_t column, uint8_t value)
{
    if (CExTableWithCursor* grid = Grid())
        grid->SetColumnAlign(column, value);
}

void CQuiRichTable::CQuiRichTableImpl::SetColumnOpenshut(int32_t first, int32_t last, IQuiControl* button,
                                                         uint8_t flag)
{
    // The column twin of SetRowOpenshut: the same parent for the button, the same order of steps
    // and the same dropped result.
    CLQRichTableGrid* table = m_owner->Table();
    if (table == nullptr)
        return;
    (void)table->GetGrid().CreateColumnGroup(first, last, table, ButtonWidgetFor(button, table), flag);
}

void CQuiRichTable::CQuiRichTableImpl::RemoveColumnHeaderControl(int32_t column)
{
    CExTableWithCursor* grid = Grid();
    // As for rows, a column without a header object is not written to at all.
    if (grid != nullptr && grid->GetColumnCellObjects(column, nullptr) != nullptr)
        grid->SetColumnCellObjects(column, nullptr, nullptr);
}

IQuiControl* CQuiRichTable::CQuiRichTableImpl::GetColumnHeaderControl(int32_t column, IGPPainter** second)
{
    CExTableWithCursor* grid = Grid();
    IGPPainter* painter = nullptr;
    IQXVObject* widget = grid != nullptr ? grid->GetColumnCellObjects(column, &painter) : nullptr;
    // Follows the rule of GetRowHeaderControl: the painter is handed out only when the column has
    // an object, and null is written otherwise.
    if (second != nullptr)
        *second = widget != nullptr ? painter : nullptr;
    return HeaderControlOf(widget);
}

void CQuiRichTable::CQuiRichTableImpl::SetColumnHeaderControl(int32_t column, IQuiControl* control,
                                                              IGPPainter* second)
{
    if (CLQRichTableGrid* table = m_owner->Table())
        table->SetColumnDemander(column, WidgetFromControl(control), second);
}

void CQuiRichTable::CQuiRichTableImpl::MergeColumns(int32_t first, int32_t last, bool clear)
{
    if (CExTableWithCursor* grid = Grid())
        (void)grid->MergeColumns(first, last, clear);
}

void CQuiRichTable::CQuiRichTableImpl::UnmergeColumns(int32_t first, int32_t last)
{
    if (CExTableWithCursor* grid = Grid())
        grid->UnmergeColumns(first, last);
}

bool CQuiRichTable::CQuiRichTableImpl::IsHeaderShown(bool rows)
{
    CExTableWithCursor* grid = Grid();
    // With flags 0x2000 the answer is false for rows and true for columns; with 0x3000 it is true
    // for both.
    return grid != nullptr && (grid->GetFlags() & (rows ? kRowHeaderSwitch : kColumnHeaderSwitch)) != 0;
}

// The grid names bit 12 after its columns and bit 13 after its rows.
void CQuiRichTable::CQuiRichTableImpl::SetHeaderShown(bool rows, bool shown)
{
    if (CExTableWithCursor* grid = Grid())
        grid->SetResizable(rows, shown);
}

// The grid appends to a cell's text; the control replaces it, so a texter the cell had goes
// first, and the edit state stops editing a cell whose texter goes.
void CQuiRichTable::CQuiRichTableImpl::SetCellText(int32_t row, int32_t column, const char* text)
{
    CExTableWithCursor* grid = Grid();
    // The cell can be null even with a grid, and the call then ends before anything is changed.
    CExTableCell* cell = grid != nullptr ? grid->GetCell(row, column, true) : nullptr;
    if (cell == nullptr)
        return;
    if (cell->GetTexter() != nullptr) {
        // The order matters: the edit state lets go of the cell while its texter is still there.
        // Dropping the texter first would leave the state editing text that is gone. A cell
        // without a texter skips both steps.
        ForgetEditedItem(cell);
        cell->SetObject(nullptr);
    }
    cell->SetText(text);
}

void CQuiRichTable::CQuiRichTableImpl::SetCellTextAt(const CExTableRange* cell, const char* text)
{
    int32_t row = 0;
    int32_t column = 0;
    CExTableWithCursor* grid = Grid();
    // The range is reduced to its top-left cell, so for a merged area the text goes into the cell
    // that starts it. SetCellText then looks the grid up again by itself.
    if (grid != nullptr && RichTableCellOf(*grid, cell, &row, &column))
        SetCellText(row, column, text);
}

void CQuiRichTable::CQuiRichTableImpl::SetCellControl(int32_t row, int32_t column, IQuiControl* control)
{
    // A widget needs a place in the widget tree, so this goes to the table and not to the grid.
    if (CLQRichTableGrid* table = m_owner->Table())
        table->SetCellWidget(row, column, WidgetFromControl(control));
}

void CQuiRichTable::CQuiRichTableImpl::SetCellControlAt(const CExTableRange* cell, IQuiControl* control)
{
    int32_t row = 0;
    int32_t column = 0;
    CExTableWithCursor* grid = Grid();
    // Only the top-left cell of the range gets the control, as with SetCellTextAt.
    if (grid != nullptr && RichTableCellOf(*grid, cell, &row, &column))
        SetCellControl(row, column, control);
}

void CQuiRichTable::CQuiRichTableImpl::GetCellFormat(int32_t row, int32_t column, uint8_t format[4])
{
    CExTableWithCursor* grid = Grid();
    // The caller's four bytes are not touched when there is no grid, so they should be set to
    // something before the call.
    if (grid != nullptr && format != nullptr)
        grid->GetCellEdges(row, column, format);
}

void CQuiRichTable::CQuiRichTableImpl::GetCellFormatAt(const CExTableRange* cell, uint8_t format[4])
{
    CExTableWithCursor* grid = Grid();
    // Unlike the text and control calls, this hands the range itself to the grid and does not
    // reduce it to one cell.
    if (grid != nullptr && cell != nullptr && format != nullptr)
        grid->GetCellEdges(cell, format);
}

void CQuiRichTable::CQuiRichTableImpl::SetCellFormat(int32_t row, int32_t column, uint8_t first,
                                                     uint8_t second, uint8_t third, uint8_t fourth)
{
    // The four values keep their order in the array, which is the same layout GetCellFormat fills.
    const uint8_t format[4] = {first, second, third, fourth};
    if (CExTableWithCursor* grid = Grid())
        grid->SetCellEdges(row, column, format);
}

void CQuiRichTable::CQuiRichTableImpl::SetCellFormatAt(const CExTableRange* cell, uint8_t first,
                                                       uint8_t second, uint8_t third, uint8_t fourth)
{
    const uint8_t format[4] = {first, second, third, fourth};
    CExTableWithCursor* grid = Grid();
    // Without a range nothing is set; there is no fallback to a current or first cell.
    if (grid != nullptr && cell != nullptr)
        grid->SetCellEdges(cell, format);
}

// The cell's own bits: the grid's getters would fall back to the row and column values.
uint8_t CQuiRichTable::CQuiRichTableImpl::GetCellValue16(int32_t row, int32_t column)
{
    CExTableWithCursor* grid = Grid();
    // A position without a cell answers 0, which is also what a cell with no alignment bits of its
    // own gives.
    const CExTableCell* cell = grid != nullptr ? grid->GetCell(row, column, false) : nullptr;
    return cell != nullptr ? cell->GetHAlign() : 0;
}

uint8_t CQuiRichTable::CQuiRichTableImpl::GetCellValue16At(const CExTableRange* cell)
{
    int32_t row = 0;
    int32_t column = 0;
    CExTableWithCursor* grid = Grid();
    // The && is evaluated before the choice, so row and column are used only after RichTableCellOf
    // has filled them.
    return grid != nullptr && RichTableCellOf(*grid, cell, &row, &column) ? GetCellValue16(row, column) : 0;
}

void CQuiRichTable::CQuiRichTableImpl::SetCellValue16(int32_t row, int32_t column, uint8_t value)
{
    if (CExTableWithCursor* grid = Grid())
        grid->SetCellHAlign(row, column, value);
}

void CQuiRichTable::CQuiRichTableImpl::SetCellValue16At(const CExTableRange* cell, uint8_t value)
{
    CExTableWithCursor* grid = Grid();
    // The setter passes the whole range to the grid, while GetCellValue16At reads only the
    // top-left cell.
    if (grid != nullptr && cell != nullptr)
        grid->SetCellHAlign(cell, value);
}

int32_t CQuiRichTable::CQuiRichTableImpl::GetCellValue20(int32_t row, int32_t column)
{
    CExTableWithCursor* grid = Grid();
    const CExTableCell* cell = grid != nullptr ? grid->GetCell(row, column, false) : nullptr;
    if (cell == nullptr)
        return 0;
    const uint32_t flags = cell->GetFlags();
    // Joins two four-bit fields, bits 28 to 31 as the high part and bits 20 to 23 as the low part.
    // Flags of 0x30200000 give 3 * 256 + 2 = 770.
    return static_cast<int32_t>(((flags >> 28) & 0x0F) * 256 + ((flags >> 20) & 0x0F));
}

int32_t CQuiRichTable::CQuiRichTableImpl::GetCellValue20At(const CExTableRange* cell)
{
    int32_t row = 0;
    int32_t column = 0;
    CExTableWithCursor* grid = Grid();
    return grid != nullptr && RichTableCellOf(*grid, cell, &row, &column) ? GetCellValue20(row, column) : 0;
}

void CQuiRichTable::CQuiRichTableImpl::SetCellValue20(int32_t row, int32_t column, int32_t value)
{
    // Only the low four bits are passed on, so 770 sets 2. The high part that GetCellValue20
    // reports is not changed through this argument.
    if (CExTableWithCursor* grid = Grid())
        grid->SetCellVAlign(row, column, static_cast<uint8_t>(value & 0x0F));
}

void CQuiRichTable::CQuiRichTableImpl::SetCellValue20At(const CExTableRange* cell, int32_t value)
{
    CExTableWithCursor* grid = Grid();
    // The value is cut to its low four bits exactly as for a single cell, but the range goes to
    // the grid whole.
    if (grid != nullptr && cell != nullptr)
        grid->SetCellVAlign(cell, static_cast<uint8_t>(value & 0x0F));
}

CExTableRange* CQuiRichTable::CQuiRichTableImpl::AddMerge(int32_t top, int32_t left, int32_t bottom,
                                                          int32_t right, bool clear)
{
    CExTableWithCursor* grid = Grid();
    // The returned range is what RemoveMerge takes to undo this merge; it is null without a grid.
    return grid != nullptr ? grid->MergeCells(top, left, bottom, right, clear) : nullptr;
}

void CQuiRichTable::CQuiRichTableImpl::RemoveMerge(CExTableRange* merge)
{
    if (CExTableWithCursor* grid = Grid())
        grid->RemoveMerge(merge);
}

void CQuiRichTable::CQuiRichTableImpl::RemoveMergesIn(int32_t left, int32_t top, int32_t right,
                                                      int32_t bottom)
{
    // The arguments arrive column first, and the grid wants the row first. A call with 1, 2, 3, 4
    // becomes 2, 1, 4, 3; passing them straight through would clear the mirrored area.
    if (CExTableWithCursor* grid = Grid())
        grid->UnmergeOverlapping(top, left, bottom, right);
}

// The range holds the table widget: the selection list is the grid's, which lives in it.
IQuiRichTableRange* CQuiRichTable::CQuiRichTableImpl::GetSelection()
{
    CLQRichTableGrid* table = m_owner->Table();
    // Callers must be ready for null here, since no empty range object is made when the table is
    // missing.
    if (table == nullptr)
        return nullptr;
    return CQuiRichTableRangeImpl::NewBorrowing(table->GetGrid().GetSelection(), table);
}

// A merge equal to one held, or to an earlier range of the list, is not added.
void CQuiRichTable::CQuiRichTableImpl::MergeRanges(IQuiRichTableRange* ranges, bool replace)
{
    if (CExTableWithCursor* grid = Grid())
        grid->MergeRanges(CQuiRichTableRangeImpl::RangesOf(ranges), replace);
}

void CQuiRichTable::CQuiRichTableImpl::UnmergeRanges(IQuiRichTableRange* ranges)
{
    CExTableWithCursor* grid = Grid();
    CExTableRanges* list = CQuiRichTableRangeImpl::RangesOf(ranges);
    // The grid's own merge list is refused, because it would be both the list being read and the
    // list merges are taken out of. The test compares pointers, so a separate list with equal
    // ranges is accepted.
    if (grid != nullptr && list != nullptr && list != grid->GetMerges())
        grid->UnmergeRanges(list);
}

IQuiControl* CQuiRichTable::CQuiRichTableImpl::GetCursorControl()
{
    // The cursor calls pass the caret on without a test, so CaretControlParts receives null when
    // there is no grid.
    return CaretControlParts::GetCursorControl(Caret());
}

IQuiControl* CQuiRichTable::CQuiRichTableImpl::GetCursorBackControl()
{
    return CaretControlParts::GetCursorBackControl(Caret());
}

IQuiControl* CQuiRichTable::CQuiRichTableImpl::GetCursorContent()
{
    return CaretControlParts::GetCursorContent(Caret());
}

void CQuiRichTable::CQuiRichTableImpl::SetCursorContent(IQuiControl* control)
{
    // The control is handed over as it is; no parent is set here, unlike the buttons of row and
    // column groups.
    CaretControlParts::SetCursorContent(Caret(), control);
}

void CQuiRichTable::CQuiRichTableImpl::SetCursorHeight(uint8_t mode, int32_t size)
{
    // Mode and size are passed on unchanged, so no range is enforced at this level.
    CaretControlParts::SetCursorHeight(Caret(), mode, size);
}

// Operations on a grid chosen by the bytes: cell texts and objects, sizes, alignments,
// header sizes, group end marks inserted, merges and unmerges, selections, styled ranges
// with borders and fills of every kind, cell lines drawn, and colours enough to fill the
// shared table's direct part; collapsible groups opened and closed, whole draw passes into
// a recording surface at clips from the bytes, and presses, drags, drops, double clicks,
// hovers and typed text at points from the bytes. Indexes come from the edges of the pages and of the table.
// Afterwards every element table's used indexes are sorted, each holds an element and they
// match the elements in the pages; destroying the grid frees everything (LeakSanitizer).
#include <climits>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "BD/IBDPropBag.h"
#include "BD/IBDValue.h"
#include "GP/GPCellStyle.h"
#include "GP/PainterContext.h"
#include "common/graphics/CGPBrush.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/MakeRef.h"
#include "common/values/CLQBDPropBag.h"
#include "gui/painting/lookup/CLQDefaultPainterProvider.h"
#include "gui/painting/painters/CLQExTablePainterDefault.h"
#include "gui/painting/surface/IGPSurfaceBuffer.h"
#include "gui/richtext/grid/CExTable.h"
#include "gui/richtext/grid/CExTableCell.h"
#include "gui/richtext/grid/CExTableColors.h"
#include "gui/richtext/grid/CExTableRange.h"
#include "gui/richtext/grid/CExTableRow.h"
#include "gui/richtext/grid/CExTableUnopenshut.h"
#include "gui/richtext/grid/drawing/CExTableDrawInfo.h"
#include "gui/richtext/grid/groups/CExTableOpenshut.h"
#include "gui/richtext/grid/input/CExTableEditState.h"
#include "support/FuzzCheck.h"

namespace {

constexpr char kTarget[] = "grid_ops";
constexpr int32_t kIndexes[] = {-1, 0, 1, 1023, 1024, 1048575, 1048576, 0x7FFFFFFF};

// Turns the input into arguments, one byte at a time. Past the end Byte answers 0, so an operation
// begun on the last byte still gets all its arguments.
class GridOpsReader
{
public:
    GridOpsReader(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    bool AtEnd() const { return m_position >= m_size; }
    uint8_t Byte() { return m_position < m_size ? m_data[m_position++] : 0; }
    // A set high bit gives a small index from 0 to 15, so that operations often meet in the same
    // cells: 0x85 gives 5. Other bytes pick an edge: 0x0C is 12, 12 % 8 is 4, and that gives 1024.
    int32_t Index()
    {
        const uint8_t b = Byte();
        return (b & 0x80) != 0 ? static_cast<int32_t>(b & 0x0F) : kIndexes[b % std::size(kIndexes)];
    }
    // The top byte is fixed at 0xFF and two input bytes fill the low half, which allows 65536
    // different colours.
    uint32_t Color() { return 0xFF000000u | static_cast<uint32_t>(Byte()) << 8 | Byte(); }
    // A coordinate: near the grid's cells and borders, or one of the extremes.
    int32_t Coordinate()
    {
        // Bytes with the high bit set give multiples of 3 up to 381, so 0x8A gives 30. The others
        // pick an extreme, so 0x05 gives 37.
        static constexpr int32_t kExtremes[] = {INT32_MIN, INT32_MAX, -1, 0, 20, 37, 54, 17 * 1048576};
        const uint8_t b = Byte();
        return (b & 0x80) != 0 ? static_cast<int32_t>((b & 0x7F) * 3) : kExtremes[b % std::size(kExtremes)];
    }
    CGPPoint Point() { return CGPPoint(Coordinate(), Coordinate()); }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_position = 0;
};

// A counted object that frees itself at its last release.
class GridOpsObject final : public CLQObjectImpl<IQXVObject>
{
public:
    void AddRef() override { ++m_count; }
    // The new count is kept in a local because the object may be gone by the time it is returned.
    int Release() override
    {
        const int count = --m_count;
        if (count == 0)
            delete this;
        return count;
    }

private:
    // The creator holds the first reference. The functions below release it after handing the
    // object on, so the object lives on only if someone else took a reference.
    int m_count = 1;
};

// Reads one byte for the colour choice, two more if a colour is wanted, one for the sizes and two
// for the lines.
GPCellBorderDesc ReadBorder(GridOpsReader& in)
{
    GPCellBorderDesc border{};
    border.color = (in.Byte() & 1) != 0 ? CExTableColors::kNoColor : in.Color();
    const uint8_t sizes = in.Byte();
    // The style takes the whole byte, and the three sizes are two-bit parts of that same byte.
    // 0x1B gives thickness 3, innerThickness 2 and widthLessOne 1.
    border.style = sizes;
    border.thickness = sizes & 3;
    border.innerThickness = (sizes >> 2) & 3;
    border.widthLessOne = (sizes >> 4) & 3;
    const uint16_t lines = static_cast<uint16_t>(in.Byte() | in.Byte() << 8);
    // Bit n of the two bytes switches line n on.
    for (int line = 0; line < GPCellBorderDesc::kLineCount; ++line)
        border.lines[line] = (lines >> line) & 1;
    return border;
}

// Fills in every part of the description whatever the kind, so each kind meets a brush and an
// object as well as colours. Null ranges mean a single cell, whose row and column are then read
// from the input.
void ApplyFill(GridOpsReader& in, CExTable& grid, CExTableRanges* ranges)
{
    const int kind = in.Byte() % 3;
    GPCellFillDesc fill{};
    fill.gradient = in.Byte() & 1;
    fill.color = in.Color();
    fill.color2 = in.Color();
    fill.param = in.Byte();
    CGPBrush brush(in.Color());
    // The brush is a local, so this pointer is good only until the function returns.
    fill.brush = &brush;
    auto* object = new GridOpsObject;
    fill.object = object;
    if (ranges != nullptr)
        GetSharedColorTable()->SetRangeFill(&grid, ranges, kind, &fill, (in.Byte() & 1) != 0);
    else
        GetSharedColorTable()->SetCellFill(&grid, in.Index(), in.Index(), kind, &fill);
    object->Release();
}

// Draws the lines of one cell outside a full draw pass, with the line information put together
// here by hand.
void DrawLines(GridOpsReader& in, CExTable& grid)
{
    CLQExTablePainterDefault painter(nullptr);
    CExTableLineInfo info;
    info.row = in.Index();
    info.column = in.Index();
    info.rowIndent = in.Byte() % 20;
    bool topLeft = false;
    // The cell may lie in no styled range; the range members of the information then keep their
    // defaults.
    const CExTableRange* range = grid.GetStyledRanges()->FindAt(info.row, info.column, &topLeft);
    if (range != nullptr) {
        info.range = range;
        info.rangeBorder = range->GetBorder();
        info.rangeCells = range->GetCells();
        info.borderCopied = (range->GetStyleFlags() & CExTableRange::kBorderCopied) != 0;
    }
    GetSharedColorTable()->DrawCellLines(&grid, &painter, nullptr, CGPRect(0, 0, 30, 20), info);
}

// The indexes are passed on unordered and unchecked, so the end may lie before the first and
// either may be -1 or beyond the table.
void MakeGroup(GridOpsReader& in, CExTable& grid)
{
    const bool rows = (in.Byte() & 1) != 0;
    const int32_t first = in.Index();
    const int32_t end = in.Index();
    auto* widget = (in.Byte() & 1) != 0 ? new GridOpsObject : nullptr;
    CExTableOpenshut* button = rows ? grid.CreateRowGroup(first, end, nullptr, widget, in.Byte())
                                    : grid.CreateColumnGroup(first, end, nullptr, widget, in.Byte());
    // The widget is released whether or not a group was made, so a refused group must not leave it
    // behind.
    if (widget != nullptr)
        widget->Release();
    // No button comes back when the group was not made. The input byte is read only when there is
    // one.
    if (button != nullptr && (in.Byte() & 1) != 0)
        button->Toggle();
}

// A row's and a column's cell painter: it reads the text its context carries, which must be
// a string value or nothing.
class GridOpsCellPainter final : public CLQPainterImpl<IGPPainter>
{
public:
    GridOpsCellPainter() : CLQPainterImpl("cell", "cell") {}
    // Draws nothing; it only checks what the grid hands to a cell painter.
    void Draw(IGPSurface*, const CGPRect* rect, PainterContext* context) override
    {
        FuzzCheck(rect != nullptr && context != nullptr, kTarget,
                  "a cell painter without rectangle or context");
        // A null item is accepted and means the cell has no text.
        if (auto* value = static_cast<IBDValue*>(context->item)) {
            FuzzCheck(value->GetType() == 12 && value->GetString() != nullptr, kTarget,
                      "a cell text that is no string value");
        }
    }
};

void DrawPass(GridOpsReader& in, CExTable& grid)
{
    CLQExTablePainterDefault painter(nullptr);
    // Column 2 and row 3 draw their cells through cell painters for the pass (no input read).
    GridOpsCellPainter cellPainter;
    auto* cellObject = new GridOpsObject;
    grid.SetColumnCellObjects(2, cellObject, &cellPainter);
    grid.SetRowCellObjects(3, nullptr, &cellPainter);
    cellObject->Release();
    IGPSurfaceBuffer surface;
    // The top lies between 0 and -4335 (255 * 17), so the grid is drawn as if scrolled down. The
    // remainder keeps the sign, so the left edge can be negative too: INT32_MIN % 50 is -48.
    const CGPRect rect(in.Coordinate() % 50, -static_cast<int32_t>(in.Byte()) * 17, 400, 300);
    CExTableDrawInfo info;
    info.hasClip = (in.Byte() & 1) != 0;
    // The four edges are independent, so the clip may be empty, turned round or reach the extremes
    // of the integer range.
    info.clip = CGPRect(in.Coordinate(), in.Coordinate(), in.Coordinate(), in.Coordinate());
    grid.Draw(&surface, rect, &painter, &info);
    // Both painters are locals of this function, so the grid has to let go of the cell painter
    // before the return. Otherwise a later draw would use a destroyed object.
    grid.SetColumnCellObjects(2, nullptr, nullptr);
    grid.SetRowCellObjects(3, nullptr, nullptr);
}

// Runs one fixed sequence of press, drag, drop, double click, hover and typing on the same grid,
// so state left by the press is met by the calls after it.
void Interact(GridOpsReader& in, CExTable& grid)
{
    RefPtr<IBDPropBag> bag = MakeRef<CLQBDPropBag>(CaseFold::Off);
    const CGPPoint press = in.Point();
    (void)grid.OnMouseDown(press, (in.Byte() & 1) != 0 ? bag.Get() : nullptr);
    // Puts a drag type from 0 to 9 into the bag whatever the press left there, so the drag and
    // drop code also meets types that do not fit the pressed point. If the press got no bag, this
    // is the bag's only entry.
    if ((in.Byte() & 1) != 0) {
        const int32_t type = in.Byte() % 10;
        bag->SetInt("type", &type);
    }
    const CGPPoint to = in.Point();
    // The drag rectangle runs from the press to the second point and is not put in order, so its
    // right edge may be left of its left edge.
    CGPRect drag(press.x, press.y, to.x, to.y);
    CExTable::DragRedraw redraw = CExTable::DragRedraw::None;
    (void)grid.TrackDrag(bag.Get(), &drag, to, &redraw);
    (void)grid.OnDrop(nullptr, 0, to, press, bag.Get());
    (void)grid.OnDoubleClick(in.Point());
    (void)grid.HoverCode(in.Point());
    (void)grid.WidgetAt(in.Point());
    (void)grid.HandleChar("7");
    int32_t result = 0;
    (void)grid.HandleKey(0x7f00005a, 0x40, &result);
}

// One byte picks the operation and the bytes after it are its arguments. The ranges in asked
// outlive the step: some operations add to them and others use what has gathered.
void ApplyOne(GridOpsReader& in, CExTable& grid, CExTableRanges& asked)
{
    CExTableColors& colors = *GetSharedColorTable();
    // The case numbers and the 24 are the format of saved inputs. Another count changes which
    // operation a byte picks.
    switch (in.Byte() % 24) {
    case 20:
        MakeGroup(in, grid);
        break;
    case 21:
        grid.RemoveRowGroupButton(in.Index());
        grid.RemoveColumnGroupButton(in.Index());
        break;
    case 22:
        DrawPass(in, grid);
        break;
    case 23:
        // Editing is switched before the interaction, so the same presses and keys are tried with
        // it on and off.
        grid.SetEditable((in.Byte() & 1) != 0);
        Interact(in, grid);
        break;
    case 0:
        grid.SetCellText(in.Index(), in.Index(), "x");
        break;
    case 1: {
        auto* object = new GridOpsObject;
        grid.SetCellObject(in.Index(), in.Index(), object);
        object->Release();
        break;
    }
    case 2:
        // At most 255 * 3 = 765, which fits in 16 bits.
        grid.SetRowHeight(in.Index(), static_cast<uint16_t>(in.Byte() * 3));
        break;
    case 3:
        // The product can exceed 16 bits and the cast keeps the low ones: 255 * 300 = 76500
        // becomes 10964. Both narrow and very wide columns arise.
        grid.SetColumnWidth(in.Index(), static_cast<uint16_t>(in.Byte() * 300));
        break;
    case 4:
        grid.SetCellHAlign(in.Index(), in.Index(), in.Byte());
        break;
    case 5:
        grid.SetRowHeaderWidth(in.Byte());
        break;
    case 6: {
        CExTableElems& axis = (in.Byte() & 1) != 0 ? static_cast<CExTableElems&>(*grid.GetRows())
                                                   : static_cast<CExTableElems&>(*grid.GetColumns());
        auto* mark = new CExTableUnopenshut;
        // An accepted mark belongs to the table; a refused one still belongs to this function and
        // has to be deleted here.
        if (!axis.InsertAt(in.Index(), mark))
            delete mark;
        break;
    }
    case 7:
        (void)grid.GetRows()->InsertAt(in.Index(), nullptr);
        break;
    case 8:
        (void)grid.MergeCells(in.Index(), in.Index(), in.Index(), in.Index(), (in.Byte() & 1) != 0);
        break;
    case 9:
        grid.UnmergeRows(in.Index(), in.Index());
        break;
    case 10:
        grid.UnmergeOverlapping(in.Index(), in.Index(), in.Index(), in.Index());
        break;
    case 11:
        (void)grid.GetSelection()->AddSpan(in.Index(), in.Index(), (in.Byte() & 1) != 0, false);
        break;
    // This case and the next only collect ranges. The border, fill, colour and merge operations of
    // later steps work on them.
    case 12:
        (void)asked.AddRange(in.Index(), in.Index(), in.Index(), in.Index(), (in.Byte() & 1) != 0);
        break;
    case 13:
        (void)asked.AddSpan(in.Index(), in.Index(), (in.Byte() & 1) != 0, false);
        break;
    case 14: {
        const GPCellBorderDesc border = ReadBorder(in);
        colors.SetRangeBorder(&grid, &asked, &border, (in.Byte() & 1) != 0);
        break;
    }
    case 15:
        // The first byte read here chooses between the collected ranges and a single cell.
        ApplyFill(in, grid, (in.Byte() & 1) != 0 ? &asked : nullptr);
        break;
    case 16: {
        const GPCellBorderDesc border = ReadBorder(in);
        colors.SetCellBorder(&grid, in.Index(), in.Index(), &border);
        break;
    }
    case 17:
        colors.SetCellColor(&grid, in.Index(), in.Index(), in.Color());
        colors.SetRowColor(&grid, in.Index(), in.Color());
        colors.SetColumnColor(&grid, in.Index(), in.Color());
        colors.SetRangeColor(&grid, &asked, in.Color());
        break;
    case 18:
        DrawLines(in, grid);
        break;
    // Only the remainder 19 comes here. It asks for positions, pixels, header state and fill with
    // unchecked indexes, and merges the collected ranges in between.
    default: {
        int32_t end = 0;
        (void)grid.GetRows()->IndexAt(in.Index(), &end, in.Index(), in.Index());
        CGPRect pixels;
        grid.GetRangePixels(CGPRect(in.Index(), in.Index(), in.Index(), in.Index()), &pixels);
        (void)grid.GetHeaderState(in.Index(), (in.Byte() & 1) != 0);
        grid.MergeRanges(&asked, false);
        CGPBrush brush;
        (void)colors.GetRangeFill(&grid, &asked, &brush);
        break;
    }
    }
}

void CheckElementTable(const CExTableElems& table)
{
    const CLQBinaryArray32& used = table.GetUsed();
    for (int32_t i = 0; i < used.GetCount(); ++i) {
        // Strictly rising, so an index listed twice fails as well as one out of order.
        FuzzCheck(i == 0 || used.GetAt(i - 1) < used.GetAt(i), kTarget, "used indexes out of order");
        FuzzCheck(table.Find(used.GetAt(i)) != nullptr, kTarget, "a used index without an element");
    }
    // Each used index was just shown to have an element and to be listed once. Equal counts
    // therefore mean that no element sits in the pages without being listed.
    FuzzCheck(table.CountPlaced() == used.GetCount(), kTarget, "elements outside the used indexes");
}

// Every cell in the rows' tables is what a read through the grid finds, and the places
// beside it hold what the tables hold there: the grid's cell index follows every change.
void CheckCellReads(CExTable& grid)
{
    const CExTableRows& rows = *grid.GetRows();
    const CLQBinaryArray32& used = rows.GetUsed();
    for (int32_t i = 0; i < used.GetCount(); ++i) {
        const int32_t row = used.GetAt(i);
        const auto* owner = static_cast<const CExTableRow*>(rows.FindAxis(row));
        // An index without an axis element has no cells to compare.
        if (owner == nullptr)
            continue;
        const CLQBinaryArray32& cells = owner->GetUsed();
        for (int32_t j = 0; j < cells.GetCount(); ++j) {
            // For a cell in column 5 this reads columns 4, 5 and 6. The neighbours catch a cell
            // the index still answers after the table dropped it. Beside column 0 the loop asks
            // for -1, which is not addressable, so null is expected there.
            for (int32_t column = cells.GetAt(j) - 1; column <= cells.GetAt(j) + 1; ++column) {
                const CExTableCell* expected = grid.GetColumns()->IsAddressable(column)
                                                   ? static_cast<const CExTableCell*>(owner->Find(column))
                                                   : nullptr;
                FuzzCheck(grid.GetCell(row, column, false) == expected, kTarget,
                          "a cell read misses the row's table");
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // This table outlives a run, so it is emptied before and after each input; otherwise a result
    // would depend on the inputs run earlier.
    GetPainterColorTable()->Clear();
    GridOpsReader in(data, size);
    {
        // The block ends the grid's life before the last check below. The ranges are declared
        // after the grid and so are destroyed before it.
        CExTable grid(-1, -1);
        CExTableRanges asked;
        // Each step uses up at least one byte, and 200 steps bound the time a long input can take.
        for (int step = 0; step < 200 && !in.AtEnd(); ++step) {
            ApplyOne(in, grid, asked);
            // Checked after every step, so a failure points to the operation that caused it. The
            // element tables are checked once, after the last step.
            CheckCellReads(grid);
        }
        // The edit state is shared by the whole process. With one grid alive it may name that grid
        // or none.
        FuzzCheck(GetEditState()->GetGrid() == nullptr || GetEditState()->GetGrid() == &grid, kTarget,
                  "the edit state names another grid");
        CheckElementTable(*grid.GetRows());
        CheckElementTable(*grid.GetColumns());
        const CLQBinaryArray32& rows = grid.GetRows()->GetUsed();
        // Each row is an element table of its own, holding its cells, and has to keep the same
        // rules as the two axes.
        for (int32_t i = 0; i < rows.GetCount(); ++i) {
            if (const CExTableRow* row = grid.GetRow(rows.GetAt(i), false))
                CheckElementTable(*row);
        }
    }
    // By now the grid is destroyed, and its destruction must have cleared the shared edit state,
    // or the next input would meet a dangling pointer.
    FuzzCheck(GetEditState()->GetGrid() == nullptr && GetEditState()->GetItem() == nullptr, kTarget,
              "the edit state outlived its grid");
    GetPainterColorTable()->Clear();
    return 0;
}

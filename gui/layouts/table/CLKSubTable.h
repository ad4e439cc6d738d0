#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "common/object/RefPtr.h"
#include "gui/layouts/table/CTableCell.h"
#include "gui/layouts/table/CTableRow.h"
#include "gui/widgets/core/CLQWidgetRect.h"
#include "gui/widgets/layouters/IGPGriddingImpl.h"

class CLKLayoutTable;
class CSeatsArrangeSetting;
class CTableColumn;
class CWidgetSeatList;
class CWidgetSeatRangeNode;
class IGPLayouterTable;
class IGPSeatRecorder;

// The kinds NewSeatIteratorFor answers besides the cells: the row seats and the column
// seats (the table layouter's two seat lists).
inline constexpr uint32_t kTableRowSeats = 1;
inline constexpr uint32_t kTableColumnSeats = 2;

// The rows and cells of a table (see note [table storage] in CLKSubTable.cpp). The column
// table (CLKLayoutTable) is a sub-table itself; a row of it may hold a nested sub-table
// whose rows share the columns above, which builds trees of rows. Every seat belongs to
// the column table, which owns the columns, the options and the layouter; a nested table
// asks it for them.
//
// Owns its row seats, its cells and its range list (one reference each), and the rows'
// arrange setting. Indexes outside the grid are ignored or answered with null. Counted as
// every widget; user-interface thread only.
class CLKSubTable : public CLQWidgetRect, public IGPGriddingImpl
{
public:
    explicit CLKSubTable(uint32_t initialCount);

    // IGPWidget2
    IGPGridding* GetGridding(uint8_t*) override { return this; }
    // The cells made.
    int32_t GetSeatCount() override { return static_cast<int32_t>(m_cells.size()); }
    // Over the cells' widgets, row by row; flag 0 walks backward.
    IQXVObjectIterator* NewChildIterator(uint32_t flag) override;
    // kTableRowSeats: every row seat, made first; kTableColumnSeats: null here; any other
    // kind NewSeatIterator's.
    IQXVObjectIterator* NewSeatIteratorFor(uint32_t kind) override;
    void RemoveAllChildren(bool) override { RemoveAll(); }
    // The rows' setting for a row seat, the columns' for a column seat, the ranges' for a
    // range seat; null for a cell and a foreign seat.
    CSeatsArrangeSetting* GetArrangeSetting(IGPWidgetSeatImpl* seat) override;

    // IGPWidgetImpl
    // Over the cells, row by row, whatever the flag.
    IQXVObjectIterator* NewSeatIterator(uint32_t flag) override;
    // What the object-tree writer stores as the table's children: the cells that hold a
    // widget, row by row, then the span seats that hold one, in their order; each seat is
    // held until the iterator goes.
    IQXVObjectIterator* CreateChildIterator() override;
    bool IsContainer() override { return true; }
    bool IsSeatListEmpty() override { return m_rowCount == 0; }
    // Passed to every row seat, cell and range seat, in that order.
    void OnStateChanged(uint32_t code, uint32_t a, uint32_t b) override;
    // The rows' height (the layouter's row measure) and their largest width.
    bool GetContentSize(ArrangeContext* context, int32_t* width, int32_t* height) override;
    // See note [table drawing] in CLKSubTableArrange.cpp.
    bool OnDrawChildren(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext* context) override;
    // See note [table search] in CLKSubTable.cpp: the cells, then the row seats.
    IGPWidgetImpl* FindChild(uint32_t id, const char* name, const char* path, uint32_t flags) override;
    void RegisterChildNames(CWidgetNameTable* table, uint8_t mode, bool remove) override;
    // FillRow into the last row.
    void AddChildCopy(uintptr_t ignored, IGPWidgetImpl* source) override;
    // The line seats around the cells; see note [table input] in CLKLayoutTableInput.cpp.
    bool OnMouse(const CGPPoint* point, IGPWidgetImpl** captureSlot, CWidgetInputEvent* event) override;

    // CLQWidgetRect; see note [table passes] in CLKSubTableArrange.cpp.
    int32_t OnHorzArrange(const CGPRect* content, ArrangeContext* context, ArrangeContext* parent) override;
    int32_t OnVertArrange(const CGPRect* content, ArrangeContext* context, ArrangeContext* parent) override;

    // IGPGridding
    int32_t GetRowCount() override { return m_rowCount; }
    IGPWidgetImpl* GetRowWidget(int32_t row) override;
    int32_t GetRowHeight(int32_t row) override;
    IGPWidgetImpl* GetColumnWidget(int32_t column) override;
    int32_t GetColumnWidth(int32_t column) override;
    IGPWidgetImpl* GetCellWidget(int32_t row, int32_t column) override;
    int32_t GetCellExtra(int32_t, int32_t) override { return 0; }
    void AskOwner(uintptr_t a, uintptr_t b, uintptr_t c) override { AskParent(a, b, c); }

    // Operations added by the sub-table, in slot order. A nested table answers the first
    // group through its column table.
    int32_t GetColumnCount() override;
    // The holding row's indent byte (255 asking the holder's table).
    virtual uint8_t GetIndent();
    virtual uint8_t GetRowLead();
    virtual uint8_t GetRowSpacing() { return 0; }
    virtual bool HasUserPointers();
    // Orders the pair and clamps it to the columns; true when first <= last then.
    virtual bool ClampColumnRange(int32_t* first, int32_t* last);
    // The start of the first column and the end of the last, from the recorder when one is
    // given, else from the stored rectangles; false when the range holds no column.
    virtual bool GetColumnExtent(IGPSeatRecorder* recorder, int32_t first, int32_t last, int32_t* start,
                                 int32_t* end);
    // Made on demand; null outside 0..count - 1.
    virtual CTableColumn* GetColumnSeat(int32_t index);
    virtual CSeatsArrangeSetting* GetRowSetting(bool create);
    virtual CSeatsArrangeSetting* GetColumnSetting(bool create);
    virtual CSeatsArrangeSetting* GetRangeSetting(bool create);
    // Whether a cell of the column takes part (of this table or a nested one, open or not),
    // else whether a row seat holds a widget.
    virtual bool ColumnTakesPartInFlow(int32_t column, uint8_t axis, ArrangeContext* context);
    virtual bool ColumnTakesPartInDraw(int32_t column, WidgetDrawContext* context);
    // Derived widgets draw a cell themselves and answer true; false here.
    virtual bool DrawCellHook(CTableCell*, const CGPRect*, const CGPRect*, WidgetDrawContext*)
    {
        return false;
    }
    // Derived widgets see the requests 1 to 4 that passed a cell; nothing here.
    virtual void OnCellRequest(CTableCell*, uint8_t, CWidgetRequest*) {}
    virtual IGPLayouterTable* GetLayouter();
    // The holding row's owner; null for a table no row holds.
    virtual CLKLayoutTable* GetColumnTable();
    // The table above, through the holding row; null at the top.
    virtual CLKSubTable* GetParentTable();

    // Rows and cells.
    // One more row; arrangement is asked. Answers the new index.
    int32_t AddRow();
    // A row added and moved to the position (clamped to 0..count - 1) with its cells, the
    // rows between moving down; answers the position.
    int32_t InsertRow(int32_t position);
    // The row seat and its cells let their widgets go and are released; later rows move up.
    void RemoveRow(int32_t row, bool rearrange);
    // A last row that is negative or past the end becomes count - 1, first is raised to 0;
    // nothing when last < first, else the rows from last down to first go and arrangement
    // is asked once.
    void RemoveRows(int32_t first, int32_t last);
    // Every row seat and cell is released, the counts become 0 and arrangement is asked.
    virtual void RemoveAll();
    // The row seat, the rows grown first; null outside the rows.
    CTableRow* GetRow(int32_t index);
    // The cell, the cell array grown first; a slot still empty gets a cell with create.
    CTableCell* GetCell(int32_t row, int32_t column, bool create);
    // The row seat of a cell index in the current cell array.
    CTableRow* GetRowOfCell(int32_t cellIndex);
    void SetCellWidget(int32_t row, int32_t column, IGPWidgetImpl* widget);
    void SetRowWidget(int32_t row, IGPWidgetImpl* widget);
    // Takes over the caller's reference to the object, which becomes the row's attached
    // widget (flag 8 follows whether it is a sub-table).
    void SetRowObject(int32_t row, IGPWidgetImpl* object);
    // Nothing while the row holds a nested table; else the widget is attached and flag 8
    // cleared.
    void AttachToRow(CTableRow* row, IGPWidgetImpl* widget);
    // See note [nested tables] in CLKSubTable.cpp.
    CLKSubTable* GetNestedTable(CTableRow* row);
    CTableRow* AddNestedRow(CTableRow* before, CTableRow* parent);
    CTableRow* AddChildRow(CTableRow* parent) { return AddNestedRow(nullptr, parent); }
    // Orders the pair and clamps it to the rows; true when first <= last then.
    bool ClampRowRange(int32_t* first, int32_t* last) const;
    // Range seats (CTableSpan from AddRange), appended to the range list (made on demand).
    // userPointer asks for a seat with a user word, which the span seat does not have: it
    // is ignored.
    CWidgetSeatRangeNode* AddRange(int32_t firstRow, int32_t firstColumn, int32_t lastRow, int32_t lastColumn,
                                   bool userPointer);
    bool AddRangeSeat(CWidgetSeatRangeNode* seat);
    // See note [filling a row] in CLKSubTable.cpp. False when nothing was seated.
    bool FillRow(int32_t row, IGPWidgetImpl* widget);
    void SetRowMargins(CTableRow* row, uint8_t top, uint8_t bottom);

    // Makes the missing row seats; false when memory runs out.
    bool EnsureRows();
    // Rebuilds the cell array when it falls short of the counts (see note [table storage]).
    bool EnsureCells();
    int32_t GetCellArrayColumns() const { return m_cellColumns; }
    int32_t GetCellArrayRows() const { return m_cellRows; }
    int32_t GetRowSeatCount() const { return static_cast<int32_t>(m_rows.size()); }
    // What the row seats' and the cells' kept indexes are counted from (see note [table
    // storage]); the seats read them for their positions.
    uint32_t GetRowOrigin() const { return m_rowOrigin; }
    uint32_t GetCellOrigin() const { return m_cellOrigin; }
    // The seat at the index of the arrays as they stand, without growing them.
    CTableRow* RowSeatAt(int32_t index) const;
    CTableCell* CellAt(int32_t row, int32_t column) const;
    CWidgetSeatList* GetRangeList() const { return m_ranges.get(); }
    CTableRow* GetHolder() const { return m_holder; }
    // Where a nested table stands in the column table's coordinates, through every holder
    // row up; (0, 0) for the column table. Its seats are the column table's, so their
    // requests climb past it and are moved by this.
    CGPPoint GetNestedOrigin() const;
    // Moves a rectangle or point request coming up from a seat of this table by its origin.
    void PlaceNestedRequest(uint8_t code, CWidgetRequest* request) const;
    void SetHolder(CTableRow* row) { m_holder = row; }
    // The table's left edge in its column table's coordinates.
    int32_t GetLeftInColumnTable();
    // The seats' maker: the user-pointer variant when the column table asks for it.
    CTableRow* NewRowSeat();
    CTableCell* NewCellSeat();
    // The column table's column steps on this table's cell array: the last column of every
    // row moves to the column (the array rebuilt for the new count first), or the column's
    // cells go and the array closes up. Nothing while the table has no cells.
    void MoveLastColumnTo(int32_t column);
    void RemoveCellColumn(int32_t column);

protected:
    ~CLKSubTable() override;

    void SetRowCountRaw(int32_t count) { m_rowCount = count; }

    // The owner of the table's seats: the column table, else this table.
    IGPWidget2* SeatOwner();
    void ReleaseAll();
    // Whether any of the cells of the column in this table and the nested ones passes the
    // test.
    template <typename Test> bool AnyCellOfColumn(int32_t column, const Test& test);

    // Drawing steps (CLKSubTableArrange.cpp). DrawInContent runs the steps with the clip and
    // rectangle limited to the content, unless the context skips the children this time.
    bool DrawInContent(const CGPRect* rect, WidgetDrawContext* context, const std::function<void()>& steps);
    void DrawRanges(IGPSurface* surface, WidgetDrawContext* context);
    void DrawCells(IGPSurface* surface, int32_t rows, int32_t columns, WidgetDrawContext* context);
    int32_t ArrangeRanges(ArrangeContext* context, bool vertical);

    // Releases a seat after telling it to let its widget go.
    static void ReleaseSeat(IGPWidgetSeatImpl* seat);
    // The widgets of the line seats in search order, held: each row's widget and attached
    // widget here; the column table adds its columns' widgets.
    virtual void CollectLineWidgets(std::vector<RefPtr<IGPWidgetImpl>>* widgets);
    // Draws the seats in order until the context asks to stop (see note [table drawing]);
    // answers how many were drawn.
    static int32_t DrawLinesUntilBeyond(const std::vector<RefPtr<IGPWidgetSeatImpl>>& seats,
                                        IGPSurface* surface, WidgetDrawContext* context, bool rows,
                                        bool throughTie);

private:
    void Renumber(int32_t fromRow);
    // The pre-pass or post-pass of the mouse over the line seats; see note [table input].
    bool OfferToLines(const CGPPoint* point, IGPWidgetImpl** captureSlot, CWidgetInputEvent* event);

    int32_t m_rowCount = 0;
    std::deque<RefPtr<CTableRow>> m_rows;
    // Row-major, m_cellRows x m_cellColumns slots.
    std::deque<RefPtr<CTableCell>> m_cells;
    uint32_t m_rowOrigin = 0;
    uint32_t m_cellOrigin = 0;
    std::unique_ptr<CWidgetSeatList> m_ranges;
    int32_t m_cellRows = 0;
    int32_t m_cellColumns = 0;
    std::unique_ptr<CSeatsArrangeSetting> m_rowSetting;
    CTableRow* m_holder = nullptr; // the row holding this nested table, not counted
};

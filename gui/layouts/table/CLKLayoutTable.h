#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "common/object/RefPtr.h"
#include "gui/layouts/table/CLKSubTable.h"
#include "gui/layouts/table/CTableColumn.h"

class IGPWidget2Chooser;

// Bits of the table's option word: the drawing and mouse order (rows first when set) and the
// user-pointer seats.
inline constexpr uint16_t kTableRowsFirst = 0x0040;
inline constexpr uint16_t kTableUserPointers = 0x0080;
// Bits of the count word's class byte.
inline constexpr uint8_t kTableFillWidth = 0x01;
inline constexpr uint8_t kTableFillHeight = 0x02;

// The table layout: a grid of cells in rows and columns, with range seats over rectangles
// of cells and nested sub-tables under rows. Besides its own rows and cells it owns the
// column seats, the spacing and indent bytes, the columns' arrange setting and, with option
// bit 3, its layouter (CLQTableLayouterDefault, made on first use); it borrows the chooser
// (which outlives it) and a layouter set from outside. See note [table passes] in
// CLKSubTableArrange.cpp for the passes, note [table input] in CLKLayoutTableInput.cpp for
// the mouse and the selection. User-interface thread only.
class CLKLayoutTable : public CLKSubTable
{
public:
    // Negative counts are raised to 0; no seat is made before its first use.
    CLKLayoutTable(int32_t rows, int32_t columns, bool rowsFirst, bool userPointers, uint32_t initialCount);

    // IGPWidget2
    // kTableColumnSeats: every column seat, made first; else the sub-table's answer.
    IQXVObjectIterator* NewSeatIteratorFor(uint32_t kind) override;
    IGPWidget2Chooser* GetChildChooser(uintptr_t a, uintptr_t b) override;
    // For a seat of this table: the difference of the two points' y for a row seat, of
    // their x for any other (the seat's ChildMoveRecord answer).
    bool GetChildMove(uintptr_t seat, uintptr_t from, uintptr_t to, uintptr_t record, uintptr_t) override;

    // See note [table moves] in CLKLayoutTableInput.cpp.
    bool MoveChildSeat(SeatStackRecord* seatRecord, const CGPRect* rect, IGPWidgetImpl* mover, bool relative,
                       bool final) override;
    bool AdjustChildMove(uintptr_t widget, uintptr_t rect, uintptr_t frame, uintptr_t value) override;

    // IGPWidgetImpl
    // See note [row open bindings] in CLKLayoutTable.cpp.
    void SetBoundValue(IGPWidgetImpl* button, uint32_t argument, int32_t value, bool flag) override;
    void GetBoundValue(IGPWidgetImpl* button, uint32_t argument, int32_t* value) override;
    void IsBoundHidden(IGPWidgetImpl* button, uint32_t argument, int32_t value, bool* hidden) override;
    // Passed to every column seat first, then as the sub-table does.
    void OnStateChanged(uint32_t code, uint32_t a, uint32_t b) override;
    // Seats the widget in the last cell (row count - 1, column count - 1) and answers it;
    // null (the widget not held) for a table without rows or columns.
    IGPWidgetSeatImpl* InsertChild(IGPWidgetImpl* widget, bool userPointer) override;
    bool SelectInRect(const CGPRect* rect, CWidgetInputEvent* event, bool final) override;
    // The chooser (IGPWidget2Chooser*, borrowed).
    void* GetItemData() override { return m_chooser; }
    void SetItemData(void* chooser) override;
    bool OnDrawChildren(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext* context) override;
    int32_t OnHorzArrange(const CGPRect* content, ArrangeContext* context, ArrangeContext* parent) override;
    int32_t OnVertArrange(const CGPRect* content, ArrangeContext* context, ArrangeContext* parent) override;

    // IGPGridding
    IGPWidgetImpl* GetColumnWidget(int32_t column) override;
    int32_t GetColumnWidth(int32_t column) override;

    // CLKSubTable
    int32_t GetColumnCount() override { return m_columnCount; }
    uint8_t GetIndent() override { return m_indent; }
    uint8_t GetRowLead() override { return m_rowLead; }
    uint8_t GetRowSpacing() override { return m_rowSpacing; }
    bool HasUserPointers() override { return (GetOptions() & kTableUserPointers) != 0; }
    bool ClampColumnRange(int32_t* first, int32_t* last) override;
    bool GetColumnExtent(IGPSeatRecorder* recorder, int32_t first, int32_t last, int32_t* start,
                         int32_t* end) override;
    CTableColumn* GetColumnSeat(int32_t index) override;
    CSeatsArrangeSetting* GetColumnSetting(bool create) override;
    bool ColumnTakesPartInFlow(int32_t column, uint8_t axis, ArrangeContext* context) override;
    IGPLayouterTable* GetLayouter() override;
    CLKLayoutTable* GetColumnTable() override { return this; }
    CLKSubTable* GetParentTable() override { return nullptr; }
    // The column seats are released and the column count becomes 0 first.
    void RemoveAll() override;
    // The columns' width (the layouter's column measure) and the rows' height, each raised
    // to what the other measure found across.
    bool GetContentSize(ArrangeContext* context, int32_t* width, int32_t* height) override;

    // Columns.
    // One more column; no arrangement is asked and no array grows. Answers the new index.
    int32_t AddColumn();
    // A column added and moved to the position (clamped to 0..count - 1) with the cells of
    // every row, nested tables' included; answers the position.
    int32_t InsertColumn(int32_t position);
    // The column seat and its cell in every row (nested tables' included) let their
    // widgets go and are released; later columns move left and the cell arrays close up.
    void RemoveColumn(int32_t column);
    // See note [table size] in CLKLayoutTable.cpp: 1 rows changed, 2 columns, 3 both, 0 none.
    uint8_t SetSize(int32_t rows, int32_t columns);
    CTableColumn* GetColumn(int32_t index) { return GetColumnSeat(index); }
    void SetColumnWidget(int32_t column, IGPWidgetImpl* widget);
    void SetColumnMargins(CTableColumn* column, uint8_t left, uint8_t right);
    // The cell's widget; null (and *found false) when the cell was never made.
    IGPWidgetImpl* GetCellWidgetFound(int32_t row, int32_t column, bool* found);
    void SetIndent(uint8_t indent) { m_indent = indent; }
    void SetRowLead(uint8_t lead) { m_rowLead = lead; }
    void SetRowSpacing(uint8_t spacing) { m_rowSpacing = spacing; }
    void SetColumnSpacing(uint8_t spacing) { m_columnSpacing = spacing; }
    uint8_t GetColumnSpacing() const { return m_columnSpacing; }
    void SetFillWidth(bool fill) { SetClassFlag(kTableFillWidth, fill); }
    void SetFillHeight(bool fill) { SetClassFlag(kTableFillHeight, fill); }
    bool FillsWidth() const { return (GetCountByte() & kTableFillWidth) != 0; }
    bool FillsHeight() const { return (GetCountByte() & kTableFillHeight) != 0; }
    // The same layouter again does nothing; otherwise one the table made is deleted, the new
    // one stored (borrowed) and option bit 3 cleared.
    void SetLayouter(IGPLayouterTable* layouter);
    IGPWidget2Chooser* GetChooser() const { return m_chooser; }
    void SetColumnExtra(int32_t value) { m_columnExtra = value; }
    int32_t GetColumnExtra() const { return m_columnExtra; }
    // Two bytes and two option bits (bit 0 rows, bit 1 columns) the table control keeps for
    // its rows and columns; the table's passes do not read them.
    uint8_t GetLineByte(bool rows) const { return m_lineBytes[rows ? 0 : 1]; }
    void SetLineByte(bool rows, uint8_t value) { m_lineBytes[rows ? 0 : 1] = value; }
    bool GetLineOption(bool rows) const { return (m_lineOptions & (rows ? 1 : 2)) != 0; }
    void SetLineOption(bool rows, bool on);
    bool RowsFirst() const { return (GetOptions() & kTableRowsFirst) != 0; }
    void SetRowsFirst(bool on) { SetOption(kTableRowsFirst, on); }
    // The row that holds the widget, directly or through a cell, in this table or a nested
    // one; null for a widget that stands in no row of the tree.
    CTableRow* RowHolding(IGPWidgetImpl* widget);
    // Makes the missing column seats; false when memory runs out.
    bool EnsureColumns();
    CTableColumn* ColumnSeatAt(int32_t index) const;
    int32_t GetColumnSeatCount() const { return static_cast<int32_t>(m_columns.size()); }
    // Every table of the tree: this one and every nested table, depth first.
    void ForEachTable(const std::function<void(CLKSubTable*)>& visit);
    // Told, before the rows are drawn, of the rows first .. end - 1 that meet the clip;
    // answers true when it gave them widgets. See note [rows offered as drawn].
    using RowsInView = std::function<bool(int32_t first, int32_t end)>;
    void SetRowsInView(RowsInView rowsInView) { m_rowsInView = std::move(rowsInView); }

protected:
    ~CLKLayoutTable() override;

protected:
    // The rows' widgets, then the column seats' widgets.
    void CollectLineWidgets(std::vector<RefPtr<IGPWidgetImpl>>* widgets) override;

private:
    // See note [table input] in CLKLayoutTableInput.cpp.
    void SelectRowsInRect(CLKSubTable* table, CGPPoint origin, const CGPRect& rect, CWidgetInputEvent* event,
                          RefPtr<CTableRow>* holding);
    void SetClassFlag(uint8_t flag, bool on);
    void ReleaseColumns();
    // RemoveColumn without the arrangement request; false for a column outside the table.
    bool RemoveColumnSeats(int32_t column);
    // The row and column seats of one drawing sweep in the option's order, each list until
    // the context asks to stop; drawn holds the rows and columns drawn, which the sweep
    // through the ties is limited to.
    void DrawLines(IGPSurface* surface, WidgetDrawContext* context, bool throughTie, int32_t drawn[2]);
    // See note [rows offered as drawn]: the rows first .. end - 1 meeting the context's clip.
    std::pair<int32_t, int32_t> RowsMeetingClip(const WidgetDrawContext* context);
    void OfferRowsInView(const WidgetDrawContext* context);
    // The row or column seat a moved widget stands for (a cell stands for its column); null
    // for a widget seated elsewhere.
    IGPWidgetSeatImpl* LineOfMove(IGPWidgetImpl* mover);

    uint8_t m_rowLead = 0;
    uint8_t m_rowSpacing = 0;
    uint8_t m_columnSpacing = 0;
    uint8_t m_indent = 13;
    int32_t m_columnCount = 0;
    std::vector<RefPtr<CTableColumn>> m_columns;
    std::unique_ptr<CSeatsArrangeSetting> m_columnSetting;
    // Owned with option bit 3, else borrowed (outlives the table).
    IGPLayouterTable* m_layouter = nullptr;
    IGPWidget2Chooser* m_chooser = nullptr; // borrowed
    int32_t m_columnExtra = 0;
    uint8_t m_lineBytes[2] = {0, 0}; // rows, columns
    uint8_t m_lineOptions = 0;
    RowsInView m_rowsInView;
};

#pragma once

#include <cstdint>

#include "common/object/RefPtr.h"
#include "gui/layouts/box/CLKLayoutBox.h"

class CLKLayoutGroup;
class CLKLayoutTable;
class CTableColumn;

// The layout of the list and tree-list controls: a vertical box of a header group (one
// header widget per column, each following its column's width) over a body table of the
// items, rows first and with the user-pointer seats when asked. Column operations, grid
// queries, bound values and the chooser go to the body table. See note [list headers] in
// CLKLayoutList.cpp for the arrangement of the headers and the column moves.
//
// The box holds both children; the list reaches the header as its first child and the body
// as the content widget of its last. User-interface thread only.
class CLKLayoutList : public CLKLayoutBox
{
public:
    // drag: the body table stands inside a rubber-band dragger (see note [list headers]).
    CLKLayoutList(bool drag, bool userPointers, uint32_t initialCount);

    // IGPWidget2
    IGPWidget2Chooser* GetChildChooser(uintptr_t a, uintptr_t b) override;
    bool GetChildMove(uintptr_t seat, uintptr_t from, uintptr_t to, uintptr_t record, uintptr_t e) override;
    bool MoveChildSeat(SeatStackRecord* seatRecord, const CGPRect* rect, IGPWidgetImpl* mover, bool relative,
                       bool final) override;
    bool AdjustChildMove(uintptr_t widget, uintptr_t rect, uintptr_t frame, uintptr_t value) override;

    // IGPWidgetImpl
    void SetBoundValue(IGPWidgetImpl* button, uint32_t argument, int32_t value, bool flag) override;
    void GetBoundValue(IGPWidgetImpl* button, uint32_t argument, int32_t* value) override;
    void IsBoundHidden(IGPWidgetImpl* button, uint32_t argument, int32_t value, bool* hidden) override;
    bool IsSeatListEmpty() override;
    void* GetItemData() override;
    void SetItemData(void* chooser) override;

    // CLQWidgetRect
    int32_t OnHorzArrange(const CGPRect* content, ArrangeContext* context, ArrangeContext* parent) override;

    // IGPGridding: the body's, but the header extent is the height of the header's seat.
    int32_t GetHeaderExtent() override;
    int32_t GetRowCount() override;
    IGPWidgetImpl* GetRowWidget(int32_t row) override;
    int32_t GetRowHeight(int32_t row) override;
    int32_t GetColumnCount() override;
    IGPWidgetImpl* GetColumnWidget(int32_t column) override;
    int32_t GetColumnWidth(int32_t column) override;
    IGPWidgetImpl* GetCellWidget(int32_t row, int32_t column) override;

    // The header widget goes to the header group as a selectable item, a column to the body,
    // and the header's seat is tied to the column seat and follows its width. Answers the
    // column seat; null for a null widget.
    CTableColumn* AddColumn(IGPWidgetImpl* header);
    // In front of the header at the index and at that column when there is one, else
    // appended.
    CTableColumn* InsertColumn(int32_t index, IGPWidgetImpl* header);
    // The body's column and then the header seat at the index go; the header seat is answered
    // with a reference for the caller, null (nothing done) without one at the index.
    RefPtr<IGPWidgetSeatImpl> RemoveColumn(int32_t index);
    // The header seat of a column: the header group's seat after its leading empty one.
    IGPWidgetSeatImpl* GetHeaderSeat(int32_t index);
    // The widget of the header seat tied to the body's column at the index; null when no
    // header heads that column.
    IGPWidgetImpl* GetColumnHeader(int32_t index);
    CLKLayoutGroup* GetHeader();
    CLKLayoutTable* GetBody();
    bool IsDraggable() const { return m_drag; }

private:
    // The column seat a dragged seat stands for: a column seat of the body, else the seat a
    // header seat is tied to; null for a row seat and anything else.
    CTableColumn* ColumnOfMove(IGPWidgetSeatImpl* seat);
    // Ties the header seat to the column seat.
    static void TieHeader(IGPWidgetSeatImpl* header, CTableColumn* column);
    // Step 2 and 3 of note [list headers].
    void PlaceHeaders(ArrangeContext* context, ArrangeContext* parent);

    bool m_drag;
};

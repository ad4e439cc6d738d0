#include <algorithm>
#include <cstdint>

#include "common/graphics/CGPPoint.h"
#include "common/graphics/CGPRect.h"
#include "common/graphics/GPCoord.h"
#include "common/object/RefPtr.h"
#include "gui/layouts/form/CFormRow.h"
#include "gui/layouts/form/CLKLayoutForm.h"
#include "gui/widgets/core/WidgetTree.h"
#include "gui/widgets/dragging/ChildMoveRecord.h"
#include "gui/widgets/lists/CWidgetSeatList.h"

// note [form drags]
// A widget that drags its own seat (a dragger moving it, style 4) asks the form about it
// when that seat is a row of the form or a cell of one of its rows; any other seat is the
// parent's matter. Rows move along y among the rows, cells along x among their row's cells
// (the records are ChildMoveRecord's). The interface's three drag questions are answered by
// the form's drag operations:
//   GetChildMove -> GetChildDragAxis(seat, from, to, record): a row answers kind 0 with
//     dy = to.y - from.y, a cell kind 1 with dx = to.x - from.x.
//   AdjustChildMove -> OnChildDragMove(widget, rect, frame): the feedback rectangle is
//     shifted back inside the form's height (a row; only while the form has a seat) or its
//     row's width (a cell).
//   MoveChildSeat -> OnChildDragged(record, rect, mover, relative, final): a live step is
//     accepted and changes nothing; the final step puts the seat in front of the first
//     sibling whose middle lies past the middle of the moved rectangle along the axis, or
//     last when none does, and asks for arrangement when the order changed.

namespace {

// The middle of the rectangle along y (rows) or x (cells), doubled to stay whole.
int64_t DoubledMiddle(const CGPRect& rect, bool vertical)
{
    return vertical ? static_cast<int64_t>(rect.top) + rect.bottom
                    : static_cast<int64_t>(rect.left) + rect.right;
}

// Shifts the rectangle along the axis so that it lies within [low, high], its start at low
// when it is longer than the range.
void KeepWithin(CGPRect* rect, bool vertical, int32_t low, int32_t high)
{
    const int32_t start = vertical ? rect->top : rect->left;
    const int32_t end = vertical ? rect->bottom : rect->right;
    int64_t shift = 0;
    if (end > high)
        shift = static_cast<int64_t>(high) - end;
    if (static_cast<int64_t>(start) + shift < low)
        shift = static_cast<int64_t>(low) - start;
    const int32_t step = ClampToCoord(shift);
    rect->Offset(vertical ? 0 : step, vertical ? step : 0);
}

} // namespace

CFormRow* CLKLayoutForm::RowOfCell(IGPWidgetSeatImpl* seat)
{
    auto* cell = dynamic_cast<CWidgetSeatListNode*>(seat);
    if (cell == nullptr)
        return nullptr;
    for (CWidgetSeatListNode* node = FirstChildNode(); node != nullptr; node = NextChildNode(node)) {
        auto* row = dynamic_cast<CFormRow*>(node);
        if (row != nullptr && row->Cells().Contains(cell))
            return row;
    }
    return nullptr;
}

bool CLKLayoutForm::GetChildMove(uintptr_t seat, uintptr_t from, uintptr_t to, uintptr_t record, uintptr_t e)
{
    return GetChildDragAxis(seat, from, to, record, e);
}

bool CLKLayoutForm::AdjustChildMove(uintptr_t widget, uintptr_t rect, uintptr_t frame, uintptr_t value)
{
    return OnChildDragMove(widget, rect, frame, value);
}

bool CLKLayoutForm::MoveChildSeat(SeatStackRecord* seatRecord, const CGPRect* rect, IGPWidgetImpl* mover,
                                  bool relative, bool final)
{
    return OnChildDragged(seatRecord, rect, mover, relative, final);
}

// See note [form drags].
bool CLKLayoutForm::GetChildDragAxis(uintptr_t seat, uintptr_t from, uintptr_t to, uintptr_t record,
                                     uintptr_t e)
{
    RefPtr<IGPWidgetImpl> protector(this);
    auto* dragged = reinterpret_cast<IGPWidgetSeatImpl*>(seat);
    const auto* start = reinterpret_cast<const CGPPoint*>(from);
    const auto* end = reinterpret_cast<const CGPPoint*>(to);
    auto* move = reinterpret_cast<ChildMoveRecord*>(record);
    const bool row = RowOf(dragged) != nullptr;
    if ((row || RowOfCell(dragged) != nullptr) && start != nullptr && end != nullptr && move != nullptr) {
        move->handled = 1;
        move->kind = row ? kChildMoveVertical : kChildMoveHorizontal;
        move->dx = row ? 0 : ClampToCoord(static_cast<int64_t>(end->x) - start->x);
        move->dy = row ? ClampToCoord(static_cast<int64_t>(end->y) - start->y) : 0;
        return true;
    }
    IGPWidget2* parent = GetParent();
    return parent != nullptr && parent->GetChildMove(seat, from, to, record, e);
}

// See note [form drags].
bool CLKLayoutForm::OnChildDragMove(uintptr_t widget, uintptr_t rect, uintptr_t frame, uintptr_t value)
{
    RefPtr<IGPWidgetImpl> protector(this);
    auto* mover = reinterpret_cast<IGPWidgetImpl*>(widget);
    auto* moved = reinterpret_cast<CGPRect*>(rect);
    IGPWidgetSeatImpl* seat = mover != nullptr ? mover->GetSeat(false) : nullptr;
    CFormRow* holder = RowOfCell(seat);
    if (moved == nullptr || (RowOf(seat) == nullptr && holder == nullptr)) {
        IGPWidget2* parent = GetParent();
        return parent != nullptr && parent->AdjustChildMove(widget, rect, frame, value);
    }
    if (holder != nullptr) {
        CGPRect span;
        holder->GetOwnRect(&span);
        KeepWithin(moved, false, span.left, span.right);
    } else if (GetSeat(false) != nullptr) {
        CGPRect own;
        GetWidgetSeatRect(this, &own);
        KeepWithin(moved, true, 0, own.Height());
    }
    return true;
}

// See note [form drags].
bool CLKLayoutForm::OnChildDragged(SeatStackRecord* seatRecord, const CGPRect* rect, IGPWidgetImpl* mover,
                                   bool relative, bool final)
{
    RefPtr<IGPWidgetImpl> protector(this);
    IGPWidgetSeatImpl* seat = mover != nullptr ? mover->GetSeat(false) : nullptr;
    CFormRow* row = RowOf(seat);
    CFormRow* holder = row == nullptr ? RowOfCell(seat) : nullptr;
    if (row == nullptr && holder == nullptr) {
        IGPWidget2* parent = GetParent();
        return parent != nullptr && parent->MoveChildSeat(seatRecord, rect, mover, relative, final);
    }
    if (rect == nullptr)
        return false;
    if (final)
        ReorderDragged(row != nullptr ? row : dynamic_cast<CWidgetSeatListNode*>(seat), holder, *rect);
    return true;
}

// See note [form drags]. holder: the row of a dragged cell, null for a dragged row.
void CLKLayoutForm::ReorderDragged(CWidgetSeatListNode* seat, CFormRow* holder, const CGPRect& moved)
{
    const bool vertical = holder == nullptr;
    CWidgetSeatList& siblings = vertical ? SeatList() : holder->Cells();
    const int64_t middle = DoubledMiddle(moved, vertical);
    CWidgetSeatListNode* target = siblings.GetSentinel();
    for (CWidgetSeatListNode* node = siblings.GetFirstSeat(); node != nullptr;
         node = siblings.GetNext(node)) {
        if (node == seat)
            continue;
        CGPRect place;
        node->GetOwnRect(&place);
        if (DoubledMiddle(place, vertical) > middle) {
            target = node;
            break;
        }
    }
    if (siblings.MoveBefore(seat, target))
        (void)RequestArrange();
}

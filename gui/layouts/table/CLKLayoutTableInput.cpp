#include <vector>

#include "GP/IGPWidget2Chooser.h"
#include "common/graphics/CGPPoint.h"
#include "common/graphics/GPCoord.h"
#include "common/object/IteratorGuard.h"
#include "gui/layouts/table/CLKLayoutTable.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/core/WidgetTree.h"
#include "gui/widgets/dragging/ChildMoveRecord.h"

// note [table input]
// Mouse input: the column and the row seats are offered it first (the pre-pass, with the
// event's first-pass byte set), columns first with option bit 6 and rows first otherwise,
// the widget under the point in each taking it when it accepts it; when none takes it the
// cells get it through the ordinary child routing; then the row and column seats get it
// again (the post-pass), in the same order.
//
// SelectInRect(rect, event, final): false without a chooser; true, doing nothing, while the
// final flag is clear. Otherwise the row seats are walked from the top until a row's top
// lies below the rectangle's bottom, each row's attached widget being handed the rectangle.
// A chooser of several choices gets, in one batch closed with the table, the choice cleared
// and every row meeting the rectangle selected without notification; a single-choice
// chooser selects, with notification, the last row holding the whole rectangle.

namespace {

// The kinds of line seats in the order the table offers the mouse to them.
std::vector<uint32_t> MouseLineOrder(bool rowsFirst)
{
    return rowsFirst ? std::vector<uint32_t>{kTableColumnSeats, kTableRowSeats}
                     : std::vector<uint32_t>{kTableRowSeats, kTableColumnSeats};
}

} // namespace

bool CLKLayoutTable::OfferToLines(const CGPPoint* point, IGPWidgetImpl** captureSlot,
                                  CWidgetInputEvent* event)
{
    for (uint32_t kind : MouseLineOrder(RowsFirst())) {
        IteratorGuard seats(NewSeatIteratorFor(kind));
        if (!seats)
            continue;
        const CGPPoint origin = event->origin;
        const CGPRect rect = event->rect;
        IGPWidgetImpl* current = event->currentWidget;
        event->currentWidget = this;
        RefPtr<IGPWidgetImpl> child(HitTestChildSeats(seats.Get(), point, false, event));
        const bool taken =
            child && child.Get() != this && GiveMouseTo(child.Get(), point, captureSlot, event);
        event->currentWidget = current;
        event->origin = origin;
        event->rect = rect;
        if (taken)
            return true;
    }
    return false;
}

// See note [table input].
bool CLKLayoutTable::OnMouse(const CGPPoint* point, IGPWidgetImpl** captureSlot, CWidgetInputEvent* event)
{
    if (point == nullptr || event == nullptr)
        return false;
    RefPtr<IGPWidgetImpl> protector(this);
    event->firstPass = 1;
    const bool before = OfferToLines(point, captureSlot, event);
    event->firstPass = 0;
    if (before || CLKSubTable::OnMouse(point, captureSlot, event))
        return true;
    return OfferToLines(point, captureSlot, event);
}

// See note [table input].
bool CLKLayoutTable::SelectInRect(const CGPRect* rect, CWidgetInputEvent* event, bool final)
{
    if (m_chooser == nullptr || rect == nullptr)
        return false;
    if (!final)
        return true;
    RefPtr<IGPWidgetImpl> protector(this);
    EnsureRows();
    const bool multiple = m_chooser->IsMultiple();
    if (multiple) {
        m_chooser->BeginBatch();
        m_chooser->Clear(false);
    }
    RefPtr<CTableRow> holding;
    for (int32_t index = 0; index < GetRowSeatCount(); ++index) {
        RefPtr<CTableRow> row(RowSeatAt(index));
        CGPRect area;
        row->GetOwnRect(&area);
        if (area.top > rect->bottom)
            break;
        if (IGPWidgetImpl* attached = row->GetAttached())
            attached->SelectInRect(rect, event, final);
        if (multiple && area.Overlaps(*rect))
            m_chooser->Select(row.Get(), false);
        else if (!multiple && area.Contains(*rect))
            holding = row;
    }
    if (multiple)
        m_chooser->EndBatch(this);
    else if (holding)
        m_chooser->Select(holding.Get(), true);
    return true;
}

bool CLKLayoutTable::GetChildMove(uintptr_t seat, uintptr_t from, uintptr_t to, uintptr_t record, uintptr_t e)
{
    RefPtr<IGPWidgetImpl> protector(this);
    auto* moved = reinterpret_cast<IGPWidgetSeatImpl*>(seat);
    const auto* start = reinterpret_cast<const CGPPoint*>(from);
    const auto* end = reinterpret_cast<const CGPPoint*>(to);
    auto* move = reinterpret_cast<ChildMoveRecord*>(record);
    if (moved != nullptr && moved->GetOwner() == static_cast<IGPWidget2*>(this) && start != nullptr &&
        end != nullptr && move != nullptr) {
        const bool row = moved->IsTypeOf(kKindTableRow);
        move->handled = 1;
        move->kind = row ? kChildMoveVertical : kChildMoveHorizontal;
        move->dx = row ? 0 : ClampToCoord(static_cast<int64_t>(end->x) - start->x);
        move->dy = row ? ClampToCoord(static_cast<int64_t>(end->y) - start->y) : 0;
        return true;
    }
    IGPWidget2* parent = GetParent();
    return parent != nullptr && parent->GetChildMove(seat, from, to, record, e);
}

void CLKLayoutTable::DrawLines(IGPSurface* surface, WidgetDrawContext* context, bool throughTie)
{
    const std::vector<uint32_t> order = RowsFirst()
                                            ? std::vector<uint32_t>{kTableRowSeats, kTableColumnSeats}
                                            : std::vector<uint32_t>{kTableColumnSeats, kTableRowSeats};
    for (uint32_t kind : order) {
        std::vector<RefPtr<IGPWidgetSeatImpl>> seats;
        const int32_t count = kind == kTableRowSeats ? GetRowSeatCount() : GetColumnSeatCount();
        for (int32_t index = 0; index < count; ++index)
            seats.emplace_back(kind == kTableRowSeats ? static_cast<IGPWidgetSeatImpl*>(RowSeatAt(index))
                                                      : ColumnSeatAt(index));
        for (const RefPtr<IGPWidgetSeatImpl>& seat : seats)
            seat->Draw(surface, &context->clip, context, throughTie);
    }
}

// See note [table drawing] in CLKSubTableArrange.cpp.
bool CLKLayoutTable::OnDrawChildren(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext* context)
{
    return DrawInContent(rect, context, [&] {
        DrawLines(surface, context, false);
        DrawRanges(surface, context);
        DrawCells(surface, GetCellArrayRows(), GetCellArrayColumns(), context);
        DrawLines(surface, context, true);
    });
}

#include <algorithm>
#include <utility>
#include <vector>

#include "GP/IGPWidget2Chooser.h"
#include "common/graphics/CGPPoint.h"
#include "common/graphics/GPCoord.h"
#include "common/object/IteratorGuard.h"
#include "gui/layouts/table/CLKLayoutTable.h"
#include "gui/widgets/arrange/ArrangeWidget.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/choosers/SelectionKeys.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/core/WidgetTree.h"
#include "gui/widgets/dragging/ChildMoveRecord.h"

// note [table input]
// Mouse input: the column and the row seats are offered it first (the pre-pass, with the
// event's first-pass byte set), columns first with option bit 6 and rows first otherwise,
// the widget under the point in each taking it when it accepts it; when none takes it the
// cells get it through the ordinary child routing; then the row and column seats get it
// again (the post-pass), in the same order. A row seat tries its shown attached widget
// before its own, and the attached widget it hits takes the input in its place. The
// pre-pass belongs to the walk's first pass and the post-pass to its second: a table
// reached in one of them runs that half only, so each line and cell sees an input at most
// once per pass. A nested table, reached so through its row, offers the input to its own
// rows and cells the same way (it has no column seats): its rows' widgets see presses as
// the top rows' do. A row drawn shifted under an indenting parent row is hit where it is
// drawn, with what it holds.
//
// SelectInRect(rect, event, final): false without a chooser; true, doing nothing, while the
// final flag is clear. Otherwise the row seats are walked from the top until a row's top
// lies below the rectangle's bottom, each row's attached widget being handed the rectangle;
// the rows of a nested table a shown row holds are walked in its place, each where it is
// drawn (shifted under an indenting parent row).
// A chooser of several choices gets, in one batch closed with the table, the choice cleared
// (kept when the event adds to the selection, note [adding to a selection]) and every row
// meeting the rectangle selected without notification; a single-choice chooser selects,
// with notification, the last row holding the whole rectangle.

// note [table moves]
// MoveChildSeat(record, rect, mover, relative, final) and AdjustChildMove(widget, rect,
// frame) offer the request to the parent first. Otherwise they act for a mover seated in a
// seat of this table (a row, a column or a cell, which stands for its column; nested rows
// and cells included): a row moves along y, any other seat along x, as GetChildMove tells.
//   AdjustChildMove keeps the rectangle across the table (a row's left and right, a column's
//     top and bottom, become the table's when it has a seat) and its length along the move
//     within the seat's minimum and maximum.
//   MoveChildSeat accepts an intermediate step without change; the final step gives the row
//     its new height, or the column its new width, as a fixed size and asks for
//     arrangement.
// Both refuse (false) a mover seated elsewhere.

namespace {

// The kinds of line seats in the order the table offers the mouse to them.
std::vector<uint32_t> MouseLineOrder(bool rowsFirst)
{
    return rowsFirst ? std::vector<uint32_t>{kTableColumnSeats, kTableRowSeats}
                     : std::vector<uint32_t>{kTableRowSeats, kTableColumnSeats};
}

} // namespace

bool CLKSubTable::OfferToLines(const CGPPoint* point, IGPWidgetImpl** captureSlot, CWidgetInputEvent* event)
{
    CLKLayoutTable* top = GetColumnTable();
    for (uint32_t kind : MouseLineOrder(top != nullptr && top->RowsFirst())) {
        IteratorGuard seats(NewSeatIteratorFor(kind));
        if (!seats)
            continue;
        const CGPPoint origin = event->origin;
        const CGPRect rect = event->rect;
        IGPWidgetImpl* current = event->currentWidget;
        event->currentWidget = this;
        RefPtr<IGPWidgetImpl> child(HitTestChildSeats(seats.Get(), point, false, event));
        // A row that hit its attached widget hands the input to that widget.
        if (auto* row = dynamic_cast<CTableRow*>(event->hitSeat); row != nullptr && row->HitAttachedLast())
            child = row->GetAttached();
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
bool CLKSubTable::OnMouse(const CGPPoint* point, IGPWidgetImpl** captureSlot, CWidgetInputEvent* event)
{
    if (point == nullptr || event == nullptr)
        return false;
    RefPtr<IGPWidgetImpl> protector(this);
    return event->RunPasses([&] {
        const bool first = event->firstPass != 0;
        if (first && OfferToLines(point, captureSlot, event))
            return true;
        if (CLQWidgetRect::OnMouse(point, captureSlot, event))
            return true;
        return !first && OfferToLines(point, captureSlot, event);
    });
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
        if (!AddsToSelection(event))
            m_chooser->Clear(false);
    }
    RefPtr<CTableRow> holding;
    SelectRowsInRect(this, CGPPoint(0, 0), *rect, event, &holding);
    if (multiple)
        m_chooser->EndBatch(this);
    else if (holding)
        m_chooser->Select(holding.Get(), true);
    return true;
}

// The rows of the table whose content stands at origin, and those of the tables they hold,
// each where it is drawn (shifted under an indenting parent row).
void CLKLayoutTable::SelectRowsInRect(CLKSubTable* table, CGPPoint origin, const CGPRect& rect,
                                      CWidgetInputEvent* event, RefPtr<CTableRow>* holding)
{
    const bool multiple = m_chooser->IsMultiple();
    for (int32_t index = 0; index < table->GetRowSeatCount(); ++index) {
        RefPtr<CTableRow> row(table->RowSeatAt(index));
        const int32_t shift = row->ShiftUnderParent();
        CGPRect area;
        row->GetOwnRect(&area);
        area.Offset(AddCoord(origin.x, shift), origin.y);
        if (area.top > rect.bottom)
            break;
        if (CLKSubTable* nested = row->GetNestedTable()) {
            const CGPRect placed = row->GetAttachedRect();
            const CGPPoint inner(AddCoord(AddCoord(origin.x, shift), placed.left),
                                 AddCoord(origin.y, placed.top));
            if (row->ShowsAttached())
                SelectRowsInRect(nested, inner, rect, event, holding);
        } else if (IGPWidgetImpl* attached = row->GetAttached()) {
            attached->SelectInRect(&rect, event, true);
        }
        if (multiple && area.Overlaps(rect))
            m_chooser->Select(row.Get(), false);
        else if (!multiple && area.Contains(rect))
            *holding = row;
    }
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

IGPWidgetSeatImpl* CLKLayoutTable::LineOfMove(IGPWidgetImpl* mover)
{
    IGPWidgetSeatImpl* seat = mover != nullptr ? mover->GetSeat(false) : nullptr;
    if (seat == nullptr || seat->GetOwner() != static_cast<IGPWidget2*>(this))
        return nullptr;
    if (seat->IsTypeOf(kKindTableRow) || seat->IsTypeOf(kKindTableColumn))
        return seat;
    auto* cell = dynamic_cast<CTableCell*>(seat);
    return cell != nullptr ? cell->GetColumnSeat() : nullptr;
}

// See note [table moves].
bool CLKLayoutTable::MoveChildSeat(SeatStackRecord* seatRecord, const CGPRect* rect, IGPWidgetImpl* mover,
                                   bool relative, bool final)
{
    RefPtr<IGPWidgetImpl> protector(this);
    IGPWidget2* parent = GetParent();
    if (parent != nullptr && parent->MoveChildSeat(seatRecord, rect, mover, relative, final))
        return true;
    IGPWidgetSeatImpl* line = LineOfMove(mover);
    if (line == nullptr || rect == nullptr)
        return false;
    if (!final)
        return true;
    if (line->IsTypeOf(kKindTableRow))
        line->SetVertMode(1, std::max(rect->Height(), 0));
    else
        line->SetHorzMode(1, std::max(rect->Width(), 0));
    RequestArrange();
    return true;
}

// See note [table moves].
bool CLKLayoutTable::AdjustChildMove(uintptr_t widget, uintptr_t rect, uintptr_t frame, uintptr_t value)
{
    RefPtr<IGPWidgetImpl> protector(this);
    IGPWidget2* parent = GetParent();
    if (parent != nullptr && parent->AdjustChildMove(widget, rect, frame, value))
        return true;
    auto* moved = reinterpret_cast<CGPRect*>(rect);
    IGPWidgetSeatImpl* line = LineOfMove(reinterpret_cast<IGPWidgetImpl*>(widget));
    if (line == nullptr || moved == nullptr)
        return false;
    const bool row = line->IsTypeOf(kKindTableRow);
    const uint8_t axis = row ? 1 : 0;
    const int32_t least = std::max(line->GetMinSize(axis), 0);
    const int32_t most = std::max(line->GetMaxSize(axis), least);
    int32_t* start = row ? &moved->top : &moved->left;
    int32_t* end = row ? &moved->bottom : &moved->right;
    const int64_t length = std::clamp<int64_t>(static_cast<int64_t>(*end) - *start, least, most);
    *end = ClampToCoord(*start + length);
    if (GetSeat(false) != nullptr) {
        CGPRect own;
        GetWidgetSeatRect(this, &own);
        own.MoveTo(0, 0);
        if (row) {
            moved->left = own.left;
            moved->right = own.right;
        } else {
            moved->top = own.top;
            moved->bottom = own.bottom;
        }
    }
    return true;
}

void CLKLayoutTable::DrawLines(IGPSurface* surface, WidgetDrawContext* context, bool throughTie,
                               int32_t drawn[2])
{
    const bool rowsFirst = RowsFirst();
    for (const bool rows : {rowsFirst, !rowsFirst}) {
        std::vector<RefPtr<IGPWidgetSeatImpl>> seats;
        const int32_t count = rows ? GetRowSeatCount() : GetColumnSeatCount();
        const int32_t limit = throughTie ? std::min(count, drawn[rows ? 0 : 1]) : count;
        for (int32_t index = 0; index < limit; ++index)
            seats.emplace_back(rows ? static_cast<IGPWidgetSeatImpl*>(RowSeatAt(index))
                                    : ColumnSeatAt(index));
        const int32_t done = DrawLinesUntilBeyond(seats, surface, context, rows, throughTie);
        if (!throughTie)
            drawn[rows ? 0 : 1] = done;
    }
}

// note [rows offered as drawn]
// A table told of the rows in view (a list whose rows get their controls when first seen)
// finds, before it draws its rows, the rows that meet the clip: its own rows stand stacked
// from the top, so the first is found by halving and the rest follow until a row starts at
// or below the clip's bottom. When the hook gave any of them widgets the table arranges
// itself at once in its seat's rectangle, so that the paint under way draws them in their
// places. Rows of a fixed height keep their place whether or not their cells hold widgets,
// so the rows offered normally stay where they stood; should the arrangement move them, the
// rows then meeting the clip are offered again, a few times at most.

std::pair<int32_t, int32_t> CLKLayoutTable::RowsMeetingClip(const WidgetDrawContext* context)
{
    const int32_t count = GetRowSeatCount();
    auto rectOf = [&](int32_t index) {
        CGPRect area;
        RowSeatAt(index)->GetOwnRect(&area);
        area.Offset(context->origin.x, context->origin.y);
        return area;
    };
    int32_t first = 0;
    int32_t end = count;
    while (first < end) {
        const int32_t middle = first + (end - first) / 2;
        if (rectOf(middle).bottom <= context->clip.top)
            first = middle + 1;
        else
            end = middle;
    }
    end = first;
    while (end < count && rectOf(end).top < context->clip.bottom)
        ++end;
    return {first, end};
}

void CLKLayoutTable::OfferRowsInView(const WidgetDrawContext* context)
{
    if (!m_rowsInView || GetRowSeatCount() == 0 || context->clip.IsEmpty())
        return;
    RefPtr<IGPWidgetImpl> protector(this);
    const RowsInView hook = m_rowsInView;
    constexpr int kOfferRounds = 3;
    std::pair<int32_t, int32_t> offered(-1, -1);
    for (int round = 0; round < kOfferRounds; ++round) {
        const std::pair<int32_t, int32_t> rows = RowsMeetingClip(context);
        if (rows == offered || rows.first == rows.second || !hook(rows.first, rows.second))
            return;
        offered = rows;
        IGPWidgetSeatImpl* seat = GetSeat(true);
        if (seat == nullptr)
            return;
        CGPRect place;
        seat->GetRect(&place, nullptr, nullptr, 0);
        ArrangeWidget(this, &place, 0, nullptr);
    }
}

// See note [table drawing] in CLKSubTableArrange.cpp and note [rows offered as drawn].
bool CLKLayoutTable::OnDrawChildren(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext* context)
{
    return DrawInContent(rect, context, [&] {
        OfferRowsInView(context);
        int32_t drawn[2] = {0, 0};
        DrawLines(surface, context, false, drawn);
        DrawRanges(surface, context);
        DrawCells(surface, drawn[0], drawn[1], context);
        DrawLines(surface, context, true, drawn);
    });
}

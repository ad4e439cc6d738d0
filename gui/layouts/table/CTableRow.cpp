/*
 * Sizes, places, draws and hit-tests one table row: its cells on top and, below them, an optional
 * attached widget or nested table. A measure with a context leaves the cells' height, from which
 * the arrange passes work out the attached widget's rectangle; drawing, hit tests and rectangle
 * questions then read that rectangle, so they depend on a measure and a pass having run. A row
 * nested under an indenting parent keeps unshifted coordinates in its layout and adds the shift
 * when it draws, tests points or answers placed requests.
 */
#include "gui/layouts/table/CTableRow.h"

#include <algorithm>
#include <new>

#include "GP/IGPLayouterTable.h"
#include "GP/IGPSeatRecorder.h"
#include "common/graphics/GPCoord.h"
#include "gui/layouts/table/CLKLayoutTable.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/requests/CWidgetRequest.h"

CTableRow::CTableRow(IGPWidget2* owner, CLKSubTable* table, uint32_t count) : CTableSeat(owner, table, count)
{
}

// A copy keeps the row's bytes; the attached widget and the parent row belong to the
// source's tree.
CTableRow::CTableRow(CTableRow& source, IGPWidget2* owner)
    : CTableSeat(source, owner), m_lead(source.m_lead),
      m_indent(source.m_indent), m_margins{source.m_margins[0], source.m_margins[1]}
{
}

// Letting go through SetAttached also clears a nested table's holder link, which would otherwise
// point at a destroyed row.
CTableRow::~CTableRow()
{
    SetAttached(nullptr);
}

IGPWidgetSeatImpl* CTableRow::CloneFor(IGPWidget2* owner)
{
    return new (std::nothrow) CTableRow(*this, owner);
}

// GetPosition takes this origin off the kept index and SetPosition adds it: kept index 7 with
// origin 5 is row 2.
uint32_t CTableRow::GetOrigin(const CLKSubTable& table) const
{
    return table.GetRowOrigin();
}

void CTableRow::SetMargins(uint8_t top, uint8_t bottom)
{
    m_margins[0] = top;
    m_margins[1] = bottom;
}

void CTableRow::SetNodeFlag(uint16_t flag, bool on)
{
    SetNodeBits(static_cast<uint16_t>(on ? (GetNodeBits() | flag) : (GetNodeBits() & ~flag)));
}

void CTableRow::SetAttached(IGPWidgetImpl* widget)
{
    if (widget == m_attached.Get())
        return;
    // This reference keeps the old widget alive while its links are undone below.
    RefPtr<IGPWidgetImpl> old = m_attached;
    m_attached = widget;
    // The links are cleared only while they still lead here: a table already given to another row
    // keeps its new holder, and a widget under another owner keeps its parent.
    if (auto* nested = dynamic_cast<CLKSubTable*>(old.Get());
        nested != nullptr && nested->GetHolder() == this)
        nested->SetHolder(nullptr);
    if (old && old->GetOwner() == static_cast<IQXVObject*>(GetOwner()))
        old->SetParent(nullptr);
    if (auto* nested = dynamic_cast<CLKSubTable*>(widget))
        nested->SetHolder(this);
    // The attached widget's requests climb to the column table.
    if (widget != nullptr && widget->GetOwner() == nullptr)
        widget->SetParent(GetOwner());
}

CLKSubTable* CTableRow::GetNestedTable() const
{
    // Both the flag and the type must agree, so a table attached without flag 8 is handled as a
    // plain widget.
    return HasNodeBit(kRowHoldsTable) ? dynamic_cast<CLKSubTable*>(m_attached.Get()) : nullptr;
}

bool CTableRow::HasNodeBit(uint16_t flag) const
{
    return (GetNodeBits() & flag) != 0;
}

bool CTableRow::ShowsAttached()
{
    if (!m_attached || !IsFoldOpen())
        return false;
    // An open nested table without rows counts as not shown, so it adds no height and gets no
    // pass.
    CLKSubTable* nested = GetNestedTable();
    return nested == nullptr || nested->GetRowCount() > 0;
}

uint8_t CTableRow::GetEffectiveIndent()
{
    // Bytes 0 to 254 are the row's own indent; 255 takes the column table's, or 0 when there is
    // none.
    if (m_indent != kRowTableIndent)
        return m_indent;
    CLKLayoutTable* top = GetTable() != nullptr ? GetTable()->GetColumnTable() : nullptr;
    return top != nullptr ? top->GetIndent() : 0;
}

bool CTableRow::TakesPartInFlow(uint8_t axis, const CGPRect* rect, ArrangeContext* context, bool count)
{
    if (!CTableSeat::TakesPartInFlow(axis, rect, context, count))
        return false;
    if (GetTable() != nullptr) {
        for (int32_t column = 0; column < GetTable()->GetCellArrayColumns(); ++column) {
            CTableCell* cell = GetTable()->CellAt(GetPosition(), column);
            if (cell != nullptr && cell->TakesPartInFlow(axis, nullptr, context, false))
                return true;
        }
    }
    return GetWidget() != nullptr || ShowsAttached();
}

// With margins 2 and 3, a tallest cell of 20 and row spacing 1 the cells need 26; a seat height of
// 18 is raised to that, and a shown attached widget 40 high makes the row 66.
void CTableRow::MeasureSeat(ArrangeContext* context, int32_t* width, int32_t* height)
{
    int32_t size[2] = {0, 0};
    CTableSeat::MeasureSeat(context, &size[0], &size[1]);
    // Without a context the seat is asked alone (a consulting seat's question): its cells
    // and the table's spacing stay out.
    if (context != nullptr) {
        int32_t tallest = 0;
        for (int32_t column = 0; GetTable() != nullptr && column < GetTable()->GetCellArrayColumns();
             ++column) {
            if (CTableCell* cell = GetTable()->CellAt(GetPosition(), column))
                tallest = std::max(tallest, cell->GetMeasuredSize(context, true));
        }
        const int64_t cells = static_cast<int64_t>(m_margins[0]) + tallest +
                              (GetTable() != nullptr ? GetTable()->GetRowSpacing() : 0) + m_margins[1];
        size[1] = std::max(size[1], ClampToCoord(cells));
        // Kept before the attached height is added, since it marks where the attached widget
        // starts. A measure without a context leaves the former value.
        m_cellsHeight = size[1];
    }
    if (ShowsAttached()) {
        int32_t attached[2] = {0, 0};
        m_attached->MeasureSize(context, &attached[0], &attached[1]);
        size[1] = AddCoord(size[1], attached[1]);
        size[0] = std::max(size[0], AddCoord(attached[0], AttachedIndent()));
    }
    if (width != nullptr)
        *width = size[0];
    if (height != nullptr)
        *height = size[1];
}

// A nested table without flag 4 starts at the row's left because its rows may shift themselves in
// ShiftUnderParent; indenting the table too would count the indent twice. With flag 4 the rows do
// not shift, so the table itself is moved.
int32_t CTableRow::AttachedIndent()
{
    const bool plainTable = GetNestedTable() != nullptr && !HasNodeBit(kRowNoIndent);
    return plainTable ? 0 : GetEffectiveIndent();
}

// For a row from (0, 100) to (200, 166), indent 16 and cells' height 26, the result starts at (16,
// 126) and keeps the right and bottom. Both starts are clamped, so a row too small gives an empty
// rectangle, not an inverted one.
CGPRect CTableRow::AttachedRect(const CGPRect& row)
{
    CGPRect rect = row;
    rect.left = std::min(AddCoord(row.left, AttachedIndent()), row.right);
    rect.top = std::min(AddCoord(row.top, m_cellsHeight), row.bottom);
    return rect;
}

void CTableRow::ArrangeAttached(ArrangeContext* context, ArrangeContext* parent, bool vertical)
{
    if (context == nullptr || !ShowsAttached())
        return;
    CGPRect span;
    GetRectThrough(&span, &context->recorders);
    m_attachedRect = AttachedRect(span);
    // Holds the widget through its own pass, even if the row's attachment changes meanwhile.
    RefPtr<IGPWidgetImpl> widget = m_attached;
    const CGPRect saved = context->rect;
    // The context's rectangle is lent to the attached widget and must be put back, as the caller
    // goes on using the same context.
    context->rect = m_attachedRect;
    if (vertical)
        widget->DoVertArrange(context, parent);
    else
        widget->DoHorzArrange(context, parent);
    context->rect = saved;
}

void CTableRow::DoHorzArrange(ArrangeContext* context, ArrangeContext* parent)
{
    // A row drawn shifted under its parent row gives the shift up at its right end, so that
    // it and what it holds stay inside the table.
    const int32_t shift = ShiftUnderParent();
    IGPSeatRecorder* recorder = context != nullptr ? context->recorders.horizontal : nullptr;
    if (shift > 0 && recorder != nullptr) {
        int32_t start = 0;
        int32_t end = 0;
        recorder->GetSpan(this, &start, &end);
        // A span of 0 to 200 with shift 16 is placed again at 0 with length 184, not below 0. This
        // comes before the seat's step and the attached pass so that both work with the narrowed
        // span.
        recorder->Place(this, start,
                        static_cast<int32_t>(std::max<int64_t>(int64_t{end} - start - shift, 0)));
    }
    CTableSeat::DoHorzArrange(context, parent);
    ArrangeAttached(context, parent, false);
}

// A row from 100 to 166 with cells' height 26 and margins 2 and 3 gives its cells 102 to 123. The
// cut above the attached widget comes first, so that the bottom margin is taken from the cells'
// part; the clamps keep top at or above bottom.
CGPRect CTableRow::GetCellsRect(const SeatRecorderPair* recorders)
{
    CGPRect cells;
    GetRectThrough(&cells, recorders);
    if (ShowsAttached())
        cells.bottom = std::min(AddCoord(cells.top, m_cellsHeight), cells.bottom);
    cells.top = std::min(AddCoord(cells.top, m_margins[0]), cells.bottom);
    cells.bottom = std::max(cells.bottom - m_margins[1], cells.top);
    return cells;
}

void CTableRow::DoVertArrange(ArrangeContext* context, ArrangeContext* parent)
{
    CTableSeat::DoVertArrange(context, parent);
    if (context == nullptr || GetTable() == nullptr)
        return;
    IGPLayouterTable* layouter = GetTable()->GetLayouter();
    const CGPRect cells = GetCellsRect(&context->recorders);
    for (int32_t column = 0; layouter != nullptr && column < GetTable()->GetCellArrayColumns(); ++column) {
        if (CTableCell* cell = GetTable()->CellAt(GetPosition(), column))
            layouter->ArrangeCellVert(cell, &cells, context);
    }
    ArrangeAttached(context, parent, true);
}

// The parent row is not counted: it is read only while it still holds this row's table.
int32_t CTableRow::ShiftUnderParent() const
{
    if (m_parentRow == nullptr || GetTable() == nullptr || GetTable()->GetHolder() != m_parentRow)
        return 0;
    // Flag 4 overrides flag 2. Just the direct parent's indent is returned; deeper levels add up
    // through the origin passed down in Draw and HitTest.
    const bool shifted = m_parentRow->HasNodeBit(kRowIndentsNested) && !m_parentRow->HasNodeBit(kRowNoIndent);
    return shifted ? m_parentRow->GetEffectiveIndent() : 0;
}

bool CTableRow::Draw(IGPSurface* surface, const CGPRect* clip, WidgetDrawContext* context, bool throughTie)
{
    if (context == nullptr)
        return CTableSeat::Draw(surface, clip, context, throughTie);
    const CGPPoint origin = context->origin;
    const CGPRect seatRect = context->seatRect;
    context->origin.x = AddCoord(origin.x, ShiftUnderParent());
    bool drawn = CTableSeat::Draw(surface, clip, context, throughTie);
    if (!throughTie && ShowsAttached()) {
        RefPtr<IGPWidgetImpl> widget = m_attached;
        // The origin already holds this row's shift: from 100, shift 16 and a rectangle left of 20
        // put the attached widget at 136.
        context->origin.Offset(m_attachedRect.left, m_attachedRect.top);
        context->seatRect = CGPRect(0, 0, m_attachedRect.Width(), m_attachedRect.Height());
        drawn = widget->Draw(surface, context) || drawn;
    }
    context->origin = origin;
    context->seatRect = seatRect;
    return drawn;
}

bool CTableRow::HitTest(const CGPPoint* point, CWidgetInputEvent* event, CGPRect* out)
{
    // Cleared first, so a hit on the row itself or a miss does not keep an earlier answer.
    m_hitAttached = false;
    if (event == nullptr)
        return CTableSeat::HitTest(point, event, out);
    // The row and what it holds are drawn shifted under an indenting parent row: they are
    // tested there.
    const CGPPoint origin = event->origin;
    event->origin.x = AddCoord(origin.x, ShiftUnderParent());
    if (ShowsAttached()) {
        event->testedSeat = this;
        RefPtr<IGPWidgetImpl> widget = m_attached;
        if (HitTestWidget(widget.Get(), point, event, out)) {
            m_hitAttached = true;
            return true;
        }
    }
    if (CTableSeat::HitTest(point, event, out))
        return true;
    // Only a miss restores the origin; after a hit the event keeps the shifted one.
    event->origin = origin;
    return false;
}

void CTableRow::GetRect(CGPRect* out, ArrangeContext* context, IGPWidgetImpl* widget, uint32_t flag)
{
    // Answered from the last pass, without the drawing shift, which BubbleRequest adds for placed
    // requests.
    if (out != nullptr && widget != nullptr && widget == m_attached.Get()) {
        *out = m_attachedRect;
        return;
    }
    CTableSeat::GetRect(out, context, widget, flag);
}

void CTableRow::BubbleRequest(uint8_t code, CWidgetRequest* request)
{
    // Only placed requests read the table: others (a chooser letting go of its rows) may come
    // after the table went.
    const bool placed =
        code == kRequestRectInWindow || code == kRequestRectInRoot || code == kRequestFindRect;
    if (placed && GetTable() != nullptr) {
        // The coordinates are moved before the seat's own step below, which therefore receives
        // them already adjusted. A find request carries a point, the other two a rectangle.
        GetTable()->PlaceNestedRequest(code, request);
        // The row draws shifted under an indenting parent row, and answers where it draws.
        if (const int32_t shift = ShiftUnderParent(); shift != 0 && request != nullptr) {
            if (code == kRequestFindRect)
                request->point.Offset(shift, 0);
            else
                request->rect.Offset(shift, 0);
        }
    }
    CTableSeat::BubbleRequest(code, request);
}

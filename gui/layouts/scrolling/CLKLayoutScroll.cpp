/*
 * Builds a scrolled area out of table cells: the constructor creates the scroller, bars and
 * diagonal, links them and sets which rows and columns stretch. No pointer to a part is kept
 * afterwards; the accessors look in the part's cell again and answer null when it holds no such
 * part, which the calls built on them test for. Wrapping changes what stands between a cell and
 * its part, and the search then looks through it.
 */
#include "gui/layouts/scrolling/CLKLayoutScroll.h"

#include "common/object/MakeRef.h"
#include "gui/layouts/scrolling/CLMMoveScrollBar.h"
#include "gui/layouts/scrolling/CLMMoveScrollDiagonal.h"
#include "gui/layouts/scrolling/CLMMoveScroller.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/arrange/SeatAxisRecord.h"
#include "gui/widgets/core/WidgetTree.h"

namespace {

constexpr int32_t kScrollArea = 0;
constexpr int32_t kScrollSecond = 1;

// The bar cell of the row flag: (1, 0) for the horizontal bar, (0, 1) for the vertical.
int32_t BarRow(bool row)
{
    return row ? kScrollSecond : kScrollArea;
}

int32_t BarColumn(bool row)
{
    return row ? kScrollArea : kScrollSecond;
}

uint32_t BarRole(bool row)
{
    return row ? kRoleHorzBar : kRoleVertBar;
}

// The widget of the role at or under the widget, through behaviour layers and wrappers.
// Another scroller, bar or scroll layout ends the search on its branch: what lies inside
// belongs to it (a scrolled content may hold scroll frames of its own).
IGPWidgetImpl* FindScrollPart(IGPWidgetImpl* widget, uint32_t role)
{
    // Two ways lead down: the loop follows inner widgets, and at each level the recursion tries
    // the children. With a wrapper in the cell and the bar as its child, the wrapper is no match,
    // the call for the child returns the bar, and found ends the search.
    for (IGPWidgetImpl* at = widget; at != nullptr; at = at->GetInnerWidget()) {
        const bool scroller = dynamic_cast<CLMMoveScroller*>(at) != nullptr;
        const bool bar = dynamic_cast<CLMMoveScrollBar*>(at) != nullptr;
        // Only the scroller is checked for its role; for a bar the class is enough, so the
        // caller's choice of cell decides which bar is meant. The match comes before the stop
        // below because the wanted part is itself a scroller or bar.
        if (role == kRoleScroller ? scroller && at->HasRole(role) : bar)
            return at;
        if (scroller || bar || dynamic_cast<CLKLayoutScroll*>(at) != nullptr)
            return nullptr;
        IGPWidgetImpl* found = nullptr;
        (void)FindChildWhere(at, [&found, role](IGPWidgetImpl* child) {
            found = FindScrollPart(child, role);
            return found != nullptr;
        });
        if (found != nullptr)
            return found;
    }
    return nullptr;
}

} // namespace

CLKLayoutScroll::CLKLayoutScroll(bool stepArrows, uint8_t barMode) : CLKLayoutTable(2, 2, false, false, 1u)
{
    RefPtr<CLMMoveScroller> scroller = MakeRef<CLMMoveScroller>(uint8_t{1}, 1u);
    // Without a scroller the bars would have nothing to drive, so no cell is filled and the
    // accessors answer null.
    if (!scroller)
        return;
    scroller->SetRole(kRoleScroller);
    RefPtr<CLMMoveScrollBar> across;
    RefPtr<CLMMoveScrollBar> down;
    RefPtr<CLMMoveScrollDiagonal> diagonal;
    if (barMode != kScrollVertBarOnly)
        across = MakeRef<CLMMoveScrollBar>(uint8_t{0}, stepArrows);
    if (barMode != kScrollHorzBarOnly)
        down = MakeRef<CLMMoveScrollBar>(uint8_t{1}, stepArrows);
    if (barMode != kScrollHorzBarOnly && barMode != kScrollVertBarOnly)
        diagonal = MakeRef<CLMMoveScrollDiagonal>();
    for (CLMMoveScrollBar* bar : {across.Get(), down.Get()}) {
        if (bar == nullptr)
            continue;
        bar->AddScroller(bar == across.Get(), scroller.Get());
        // 0 and 3 are the start and end caps in the bar's arrow order; the arrows at 1 and 2 keep
        // their display.
        for (int32_t cap : {0, 3}) {
            if (IGPWidgetSeatImpl* seat = bar->GetArrowSeat(cap))
                seat->SetDisplay(2);
        }
        bar->SetSliderOption(1);
    }
    if (diagonal) {
        // One call serves both axes because an arrow keeps a single list of scrollers.
        diagonal->AddScroller(true, scroller.Get());
        diagonal->SetAutoDisable(true);
    }
    SetCellWidget(kScrollArea, kScrollArea, scroller.Get());
    SetCellWidget(kScrollArea, kScrollSecond, down.Get());
    SetCellWidget(kScrollSecond, kScrollArea, across.Get());
    SetCellWidget(kScrollSecond, kScrollSecond, diagonal.Get());
    if (CTableRow* row = GetRow(kScrollArea)) {
        row->SetVertMode(kModeFill, 0);
        row->SetArrangeType(0, 0);
    }
    if (CTableRow* row = GetRow(kScrollSecond))
        row->SetVertMode(kModeSize, 0);
    if (CTableColumn* column = GetColumn(kScrollArea)) {
        column->SetHorzMode(kModeFill, 0);
        column->SetArrangeType(1, 0);
    }
    if (CTableColumn* column = GetColumn(kScrollSecond))
        column->SetHorzMode(kModeSize, 0);
    if (CTableCell* cell = GetCell(kScrollArea, kScrollArea, false))
        cell->SetBothModes(kModeFill, 0);
    // A bar is stretched only along its length. Filling its thickness too would work against row 1
    // and column 1, which are sized from the bars in them.
    if (CTableCell* cell = GetCell(kScrollArea, kScrollSecond, false))
        cell->SetVertMode(kModeFill, 0);
    if (CTableCell* cell = GetCell(kScrollSecond, kScrollArea, false))
        cell->SetHorzMode(kModeFill, 0);
    SetFillWidth(true);
    SetFillHeight(true);
}

IGPWidgetImpl* CLKLayoutScroll::PartIn(int32_t row, int32_t column, uint32_t role)
{
    return FindScrollPart(GetCellWidget(row, column), role);
}

CLMMoveScroller* CLKLayoutScroll::GetScrollerWidget()
{
    return dynamic_cast<CLMMoveScroller*>(PartIn(kScrollArea, kScrollArea, kRoleScroller));
}

CLMMoveScrollBar* CLKLayoutScroll::GetHorzBar()
{
    return dynamic_cast<CLMMoveScrollBar*>(PartIn(kScrollSecond, kScrollArea, kRoleHorzBar));
}

CLMMoveScrollBar* CLKLayoutScroll::GetVertBar()
{
    return dynamic_cast<CLMMoveScrollBar*>(PartIn(kScrollArea, kScrollSecond, kRoleVertBar));
}

CLMMoveScrollArrow* CLKLayoutScroll::GetDiagonal()
{
    // Read straight from the cell, since the wrap calls reach only the scroller and bar cells.
    // Null in the one-bar modes.
    return dynamic_cast<CLMMoveScrollArrow*>(GetCellWidget(kScrollSecond, kScrollSecond));
}

void CLKLayoutScroll::AddScroller(IGPScroller* scroller)
{
    if (CLMMoveScrollBar* bar = GetHorzBar())
        bar->AddScroller(true, scroller);
    if (CLMMoveScrollBar* bar = GetVertBar())
        bar->AddScroller(false, scroller);
    if (CLMMoveScrollArrow* diagonal = GetDiagonal())
        diagonal->AddScroller(true, scroller);
}

void CLKLayoutScroll::RemoveScroller(IGPScroller* scroller)
{
    if (CLMMoveScrollBar* bar = GetHorzBar())
        bar->RemoveScroller(true, scroller);
    if (CLMMoveScrollBar* bar = GetVertBar())
        bar->RemoveScroller(false, scroller);
    if (CLMMoveScrollArrow* diagonal = GetDiagonal())
        diagonal->RemoveScroller(true, scroller);
}

bool CLKLayoutScroll::IsDiagonalSplit()
{
    CLMMoveScrollArrow* diagonal = GetDiagonal();
    return diagonal != nullptr && diagonal->IsSplitStep();
}

void CLKLayoutScroll::SetDiagonalSplit(bool split)
{
    // The value is not remembered here: without a diagonal the call has no effect and
    // IsDiagonalSplit stays false.
    if (CLMMoveScrollArrow* diagonal = GetDiagonal())
        (void)diagonal->SetSplitStep(split);
}

void CLKLayoutScroll::SetProportional(bool proportional)
{
    // Stored apart from the parts, so IsProportional answers the last value given even if no bar
    // or diagonal was there to take it.
    m_proportional = proportional;
    for (CLMMoveScrollBar* bar : {GetHorzBar(), GetVertBar()}) {
        if (bar != nullptr)
            bar->SetProportional(proportional);
    }
    if (CLMMoveScrollArrow* diagonal = GetDiagonal())
        diagonal->SetProportional(true, proportional ? 1 : 0);
}

bool CLKLayoutScroll::WrapScroller(IGPWidgetImpl* wrapper)
{
    return WrapPart(kScrollArea, kScrollArea, kRoleScroller, wrapper);
}

bool CLKLayoutScroll::WrapBar(bool row, IGPWidgetImpl* wrapper)
{
    return WrapPart(BarRow(row), BarColumn(row), BarRole(row), wrapper);
}

bool CLKLayoutScroll::ReplaceWrapper(IGPWidgetImpl* newWrapper, IGPWidgetImpl* oldWrapper)
{
    return ReplacePartWrapper(kScrollArea, kScrollArea, kRoleScroller, newWrapper, oldWrapper);
}

bool CLKLayoutScroll::ReplaceBarWrapper(IGPWidgetImpl* newWrapper, IGPWidgetImpl* oldWrapper, bool row)
{
    return ReplacePartWrapper(BarRow(row), BarColumn(row), BarRole(row), newWrapper, oldWrapper);
}

// The seat refuses a container inside the part; a wrapper that has a place elsewhere
// would be held twice, and one above this layout would hold itself.
bool CLKLayoutScroll::CanWrap(IGPWidgetImpl* wrapper, IGPWidgetImpl* part)
{
    // The null test comes first because the later ones call into the wrapper. The ancestor test is
    // needed beside the parent test: a widget at the root of the tree that holds this layout has
    // no parent either.
    return wrapper != nullptr && wrapper != part && wrapper->IsContainer() &&
           wrapper->GetParent() == nullptr && !IsAncestorWidget(this, wrapper);
}

bool CLKLayoutScroll::WrapPart(int32_t row, int32_t column, uint32_t role, IGPWidgetImpl* wrapper)
{
    CTableCell* cell = GetCell(row, column, false);
    IGPWidgetImpl* part = PartIn(row, column, role);
    if (cell == nullptr || part == nullptr)
        return false;
    // Null means unwrap. If the cell's own widget is already the part, there is no wrapper to take
    // out; otherwise the part moves up into the cell.
    if (wrapper == nullptr)
        return cell->GetWidget() != part && cell->MoveWidgetInto(nullptr, part);
    return CanWrap(wrapper, part) && cell->WrapWidget(wrapper, nullptr, part);
}

bool CLKLayoutScroll::ReplacePartWrapper(int32_t row, int32_t column, uint32_t role,
                                         IGPWidgetImpl* newWrapper, IGPWidgetImpl* oldWrapper)
{
    CTableCell* cell = GetCell(row, column, false);
    IGPWidgetImpl* part = PartIn(row, column, role);
    // The old wrapper has to be the cell's direct widget: with cell, outer, inner, part, only
    // outer is accepted. These tests run before the first move, so a refusal here leaves the tree
    // as it was.
    if (cell == nullptr || part == nullptr || oldWrapper == nullptr || oldWrapper == part ||
        cell->GetWidget() != oldWrapper || !CanWrap(newWrapper, part))
        return false;
    // Between the two moves the old wrapper is out of the cell. Without these references it could
    // be destroyed before it is needed again, and the part could be lost while changing places.
    RefPtr<IGPWidgetImpl> heldOld(oldWrapper);
    RefPtr<IGPWidgetImpl> heldPart(part);
    // The exchange passes through an unwrapped state: cell, old, part becomes cell, part and then
    // cell, new, part.
    if (!cell->MoveWidgetInto(nullptr, part))
        return false;
    if (cell->WrapWidget(newWrapper, nullptr, part))
        return true;
    // The new wrapper refused the part: the old one takes it back.
    (void)cell->WrapWidget(oldWrapper, nullptr, part);
    return false;
}

IGPGridding* CLKLayoutScroll::GetGridding(uint8_t* overScroller)
{
    IGPWidgetImpl* scroller = GetScrollerWidget();
    return scroller != nullptr ? scroller->GetGridding(overScroller) : nullptr;
}

void CLKLayoutScroll::DoVertArrange(ArrangeContext* context, ArrangeContext* parent)
{
    // The table's children leave nothing in the nested-scroll word for the parent.
    if (context != nullptr)
        context->pair[0] = context->pair[1] = 0;
    CLKLayoutTable::DoVertArrange(context, parent);
    // The table's arrangement may have written the word again, so clearing it beforehand is not
    // enough.
    if (context != nullptr)
        context->pair[0] = context->pair[1] = 0;
}

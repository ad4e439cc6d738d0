#include "gui/layouts/scrolling/CLKLayoutScroll.h"

#include "common/object/MakeRef.h"
#include "gui/layouts/scrolling/CLMMoveScrollBar.h"
#include "gui/layouts/scrolling/CLMMoveScrollDiagonal.h"
#include "gui/layouts/scrolling/CLMMoveScroller.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/arrange/SeatAxisRecord.h"

namespace {

constexpr int32_t kScrollArea = 0;
constexpr int32_t kScrollSecond = 1;

// The widget of the role at or under the widget (through behaviour and wrapper layers).
IGPWidgetImpl* FindScrollPart(IGPWidgetImpl* widget, uint32_t role)
{
    for (IGPWidgetImpl* at = widget; at != nullptr; at = at->GetInnerWidget()) {
        if (role == kRoleScroller ? dynamic_cast<CLMMoveScroller*>(at) != nullptr && at->HasRole(role)
                                  : dynamic_cast<CLMMoveScrollBar*>(at) != nullptr)
            return at;
    }
    return nullptr;
}

} // namespace

CLKLayoutScroll::CLKLayoutScroll(bool stepArrows, uint8_t barMode) : CLKLayoutTable(2, 2, false, false, 1u)
{
    RefPtr<CLMMoveScroller> scroller = MakeRef<CLMMoveScroller>(uint8_t{1}, 1u);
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
        for (int32_t cap : {0, 3}) {
            if (IGPWidgetSeatImpl* seat = bar->GetArrowSeat(cap))
                seat->SetDisplay(2);
        }
        bar->SetSliderOption(1);
    }
    if (diagonal) {
        diagonal->AddScroller(true, scroller.Get());
        diagonal->SetAutoDisable(true);
    }
    SetCellWidget(kScrollArea, kScrollArea, scroller.Get());
    SetCellWidget(kScrollArea, kScrollSecond, down.Get());
    SetCellWidget(kScrollSecond, kScrollArea, across.Get());
    SetCellWidget(kScrollSecond, kScrollSecond, diagonal.Get());
    if (CTableRow* row = GetRow(kScrollArea))
        row->SetVertMode(kModeFill, 0);
    if (CTableRow* row = GetRow(kScrollSecond))
        row->SetVertMode(kModeSize, 0);
    if (CTableColumn* column = GetColumn(kScrollArea))
        column->SetHorzMode(kModeFill, 0);
    if (CTableColumn* column = GetColumn(kScrollSecond))
        column->SetHorzMode(kModeSize, 0);
    if (CTableCell* cell = GetCell(kScrollArea, kScrollArea, false))
        cell->SetBothModes(kModeFill, 0);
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
    if (CLMMoveScrollArrow* diagonal = GetDiagonal())
        (void)diagonal->SetSplitStep(split);
}

void CLKLayoutScroll::SetProportional(bool proportional)
{
    m_proportional = proportional;
    for (CLMMoveScrollBar* bar : {GetHorzBar(), GetVertBar()}) {
        if (bar != nullptr)
            bar->SetProportional(proportional);
    }
    if (CLMMoveScrollArrow* diagonal = GetDiagonal())
        diagonal->SetProportional(true, proportional ? 1 : 0);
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
    if (context != nullptr)
        context->pair[0] = context->pair[1] = 0;
}

#include "gui/layouts/listing/CLKLayoutList.h"

#include <algorithm>
#include <new>
#include <vector>

#include "GP/IGPSeatRecorder.h"
#include "common/graphics/GPCoord.h"
#include "common/object/MakeRef.h"
#include "gui/layouts/behaviours/CLQDragger.h"
#include "gui/layouts/group/CLKLayoutGroup.h"
#include "gui/layouts/group/CWidgetSeatGroupNode.h"
#include "gui/layouts/table/CLKLayoutTable.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/dragging/ChildMoveRecord.h"

// note [list headers]
// The list's horizontal pass arranges its two seats as the box does (the body table's pass
// runs in its seat's step), then walks the header group's seats in order: a seat tied to a
// column takes the column's horizontal extent; an untied seat between two tied ones is a
// separator, centred on their boundary at its own width (its left edge at the previous
// header's right plus the next header's left less its width, halved and truncated); any
// other untied seat (the header's leading empty seat) starts where the previous one ended,
// at most at the list's right edge, and ends at that edge. Each seat placed runs its
// horizontal step again.
//
// Dragging: a row seat is never dragged in a list, and the list's first seat moves as in
// the box. Any other dragged seat stands for a column (the column seat itself, or the seat a
// header seat is tied to): its rectangle keeps the list's top and bottom (a column seat's
// bottom less the header's height), an intermediate step is accepted and changes nothing,
// and the final step gives the column the moved width as a fixed size and asks the body for
// arrangement.
//
// With the drag flag the body table stands inside a rubber-band dragger (style 2), which
// selects the rows a band drawn over them meets through the table's SelectInRect; the list
// reaches the table as the dragger's inner widget.

CLKLayoutList::CLKLayoutList(bool drag, bool userPointers, uint32_t initialCount)
    : CLKLayoutBox(1, initialCount), m_drag(drag)
{
    auto header = RefPtr<CLKLayoutGroup>::Adopt(new (std::nothrow) CLKLayoutGroup(false, 1));
    if (header) {
        if (IGPWidgetSeatImpl* empty = header->InsertSelectable(nullptr, false, 0)) {
            empty->SetHorzMode(7, 0);
            empty->SetVertMode(7, 0);
        }
        if (IGPWidgetSeatImpl* seat = InsertChild(header.Get(), false)) {
            seat->SetHorzMode(7, 0);
            seat->SetKeepsOrigin(false, true);
            SetSeatDrawLevel(seat, 1);
        }
    }
    auto body = RefPtr<CLKLayoutTable>::Adopt(new (std::nothrow) CLKLayoutTable(0, 0, true, userPointers, 1));
    RefPtr<IGPWidgetImpl> seated = body;
    if (body && drag)
        seated = RefPtr<IGPWidgetImpl>::Adopt(new (std::nothrow) CLQDragger(body.Get(), kDragRubberBand, 1));
    if (seated) {
        // The body fills the list but is never shorter than its rows, so a list in a
        // scroller reports the rows below its view as its overflow.
        if (IGPWidgetSeatImpl* seat = InsertChild(seated.Get(), false)) {
            seat->SetHorzMode(7, 0);
            seat->SetVertMode(12, 0);
        }
    }
}

CLKLayoutGroup* CLKLayoutList::GetHeader()
{
    return dynamic_cast<CLKLayoutGroup*>(GetFirstWidget());
}

CLKLayoutTable* CLKLayoutList::GetBody()
{
    return dynamic_cast<CLKLayoutTable*>(GetLastContentWidget());
}

IGPWidgetSeatImpl* CLKLayoutList::GetHeaderSeat(int32_t index)
{
    CLKLayoutGroup* header = GetHeader();
    if (header == nullptr || index < 0 || index == INT32_MAX)
        return nullptr;
    return header->GetSeatAt(index + 1);
}

void CLKLayoutList::TieHeader(IGPWidgetSeatImpl* header, CTableColumn* column)
{
    auto* node = dynamic_cast<CWidgetSeatGroupNode*>(header);
    if (node == nullptr || column == nullptr)
        return;
    column->AddRef();
    node->SetTie(column);
    node->SetFollowTie(true, true);
}

CTableColumn* CLKLayoutList::AddColumn(IGPWidgetImpl* headerWidget)
{
    CLKLayoutGroup* header = GetHeader();
    CLKLayoutTable* body = GetBody();
    if (headerWidget == nullptr || header == nullptr || body == nullptr)
        return nullptr;
    IGPWidgetSeatImpl* seat = header->InsertSelectable(headerWidget, true, INT32_MAX);
    if (seat == nullptr)
        return nullptr;
    CTableColumn* column = body->GetColumn(body->AddColumn());
    TieHeader(seat, column);
    return column;
}

CTableColumn* CLKLayoutList::InsertColumn(int32_t index, IGPWidgetImpl* headerWidget)
{
    CLKLayoutGroup* header = GetHeader();
    CLKLayoutTable* body = GetBody();
    IGPWidgetSeatImpl* before = GetHeaderSeat(index);
    if (before == nullptr || headerWidget == nullptr || header == nullptr || body == nullptr)
        return AddColumn(headerWidget);
    IGPWidgetSeatImpl* seat = header->InsertSelectableBefore(before, headerWidget, true, false);
    if (seat == nullptr)
        return nullptr;
    CTableColumn* column = body->GetColumn(body->InsertColumn(index));
    TieHeader(seat, column);
    return column;
}

// Separators may stand between the headers, so the header is found by its tie, not by its
// place in the group.
IGPWidgetImpl* CLKLayoutList::GetColumnHeader(int32_t index)
{
    CLKLayoutGroup* header = GetHeader();
    CLKLayoutTable* body = GetBody();
    CTableColumn* column = body != nullptr ? body->ColumnSeatAt(index) : nullptr;
    if (header == nullptr || column == nullptr)
        return nullptr;
    for (IGPWidgetSeatImpl* seat = header->GetFirstSeat(); seat != nullptr;
         seat = header->GetNextSeat(seat)) {
        auto* node = dynamic_cast<CWidgetSeatGroupNode*>(seat);
        if (node != nullptr && node->GetTiedObject() == static_cast<IQXVObject*>(column))
            return node->GetWidget();
    }
    return nullptr;
}

RefPtr<IGPWidgetSeatImpl> CLKLayoutList::RemoveColumn(int32_t index)
{
    RefPtr<IGPWidgetSeatImpl> seat(GetHeaderSeat(index));
    CLKLayoutGroup* header = GetHeader();
    if (!seat || header == nullptr)
        return nullptr;
    RefPtr<IGPWidgetImpl> protector(this);
    if (CLKLayoutTable* body = GetBody())
        body->RemoveColumn(index);
    if (auto* node = dynamic_cast<CWidgetSeatGroupNode*>(seat.Get()))
        node->SetTie(nullptr);
    header->RemoveSeat(seat.Get());
    return seat;
}

// See note [list headers].
int32_t CLKLayoutList::OnHorzArrange(const CGPRect* content, ArrangeContext* context, ArrangeContext* parent)
{
    const int32_t used = CLKLayoutBox::OnHorzArrange(content, context, parent);
    if (content != nullptr && context != nullptr)
        PlaceHeaders(context, parent);
    return used;
}

void CLKLayoutList::PlaceHeaders(ArrangeContext* context, ArrangeContext* parent)
{
    CLKLayoutGroup* header = GetHeader();
    IGPWidgetSeatImpl* headerSeat = GetFirstSeat();
    IGPWidgetSeatImpl* bodySeat = GetLastSeat();
    IGPSeatRecorder* recorder = context->recorders.horizontal;
    if (header == nullptr || headerSeat == nullptr || bodySeat == nullptr || recorder == nullptr)
        return;
    CGPRect headerRect;
    CGPRect bodyRect;
    headerSeat->GetRectThrough(&headerRect, &context->recorders);
    bodySeat->GetRectThrough(&bodyRect, &context->recorders);
    // Columns stand in the body's coordinates, headers in the header group's.
    const int32_t shift = bodyRect.left - headerRect.left;
    const int32_t right = headerRect.Width();
    std::vector<RefPtr<CWidgetSeatGroupNode>> seats;
    for (IGPWidgetSeatImpl* seat = header->GetFirstSeat(); seat != nullptr;
         seat = header->GetNextSeat(seat)) {
        if (auto* node = dynamic_cast<CWidgetSeatGroupNode*>(seat))
            seats.emplace_back(node);
    }
    const auto tiedColumn = [](CWidgetSeatGroupNode* seat) {
        return dynamic_cast<CTableColumn*>(seat->GetTiedObject());
    };
    int32_t previousEnd = 0;
    for (size_t index = 0; index < seats.size(); ++index) {
        CWidgetSeatGroupNode* seat = seats[index].Get();
        int32_t start = 0;
        int32_t end = 0;
        if (CTableColumn* column = tiedColumn(seat)) {
            recorder->GetSpan(column, &start, &end);
            start = AddCoord(start, shift);
            end = AddCoord(end, shift);
        } else if (index > 0 && index + 1 < seats.size() && tiedColumn(seats[index - 1].Get()) != nullptr &&
                   tiedColumn(seats[index + 1].Get()) != nullptr) {
            CTableColumn* next = tiedColumn(seats[index + 1].Get());
            int32_t nextStart = 0;
            int32_t nextEnd = 0;
            recorder->GetSpan(next, &nextStart, &nextEnd);
            int32_t ownStart = 0;
            int32_t ownEnd = 0;
            recorder->GetSpan(seat, &ownStart, &ownEnd);
            const int32_t width = ownEnd - ownStart;
            start =
                ClampToCoord((static_cast<int64_t>(previousEnd) + AddCoord(nextStart, shift) - width) / 2);
            end = AddCoord(start, width);
        } else {
            start = std::min(previousEnd, right);
            end = right;
        }
        recorder->Place(seat, start, end - start);
        seat->DoHorzArrange(context, parent);
        previousEnd = end;
    }
}

CTableColumn* CLKLayoutList::ColumnOfMove(IGPWidgetSeatImpl* seat)
{
    if (seat == nullptr || seat->IsTypeOf(kKindTableRow))
        return nullptr;
    CLKLayoutTable* body = GetBody();
    if (auto* column = dynamic_cast<CTableColumn*>(seat))
        return column->GetTable() == body ? column : nullptr;
    auto* node = dynamic_cast<CWidgetSeatGroupNode*>(seat);
    if (node == nullptr || node->GetOwner() != static_cast<IGPWidget2*>(GetHeader()))
        return nullptr;
    auto* column = dynamic_cast<CTableColumn*>(node->GetTiedObject());
    return column != nullptr && column->GetTable() == body ? column : nullptr;
}

bool CLKLayoutList::GetChildMove(uintptr_t seat, uintptr_t from, uintptr_t to, uintptr_t record, uintptr_t e)
{
    auto* moved = reinterpret_cast<IGPWidgetSeatImpl*>(seat);
    if (moved != nullptr && moved->IsTypeOf(kKindTableRow))
        return false;
    return CLKLayoutBox::GetChildMove(seat, from, to, record, e);
}

// See note [list headers].
bool CLKLayoutList::MoveChildSeat(SeatStackRecord* seatRecord, const CGPRect* rect, IGPWidgetImpl* mover,
                                  bool relative, bool final)
{
    IGPWidgetSeatImpl* seat = mover != nullptr ? mover->GetSeat(false) : nullptr;
    if (seat != nullptr && seat->IsTypeOf(kKindTableRow))
        return false;
    CTableColumn* column = ColumnOfMove(seat);
    if (column == nullptr || rect == nullptr)
        return CLKLayoutBox::MoveChildSeat(seatRecord, rect, mover, relative, final);
    if (!final)
        return true;
    RefPtr<IGPWidgetImpl> protector(this);
    column->SetHorzMode(1, std::max(rect->Width(), 0));
    if (CLKLayoutTable* body = GetBody())
        body->RequestArrange();
    return true;
}

bool CLKLayoutList::AdjustChildMove(uintptr_t widget, uintptr_t rect, uintptr_t frame, uintptr_t value)
{
    auto* mover = reinterpret_cast<IGPWidgetImpl*>(widget);
    auto* moved = reinterpret_cast<CGPRect*>(rect);
    IGPWidgetSeatImpl* seat = mover != nullptr ? mover->GetSeat(false) : nullptr;
    if (seat != nullptr && seat->IsTypeOf(kKindTableRow))
        return false;
    if (moved == nullptr || ColumnOfMove(seat) == nullptr)
        return CLKLayoutBox::AdjustChildMove(widget, rect, frame, value);
    CGPRect own;
    if (IGPWidgetSeatImpl* listSeat = GetSeat(false)) {
        listSeat->GetOwnRect(&own);
        own.MoveTo(0, 0);
    }
    moved->top = own.top;
    moved->bottom = own.bottom;
    if (seat->IsTypeOf(kKindTableColumn))
        moved->bottom -= GetHeaderExtent();
    return true;
}

int32_t CLKLayoutList::GetHeaderExtent()
{
    IGPWidgetSeatImpl* seat = GetFirstSeat();
    if (seat == nullptr)
        return 0;
    CGPRect rect;
    seat->GetOwnRect(&rect);
    return rect.Height();
}

IGPWidget2Chooser* CLKLayoutList::GetChildChooser(uintptr_t a, uintptr_t b)
{
    CLKLayoutTable* body = GetBody();
    return body != nullptr ? body->GetChildChooser(a, b) : nullptr;
}

void* CLKLayoutList::GetItemData()
{
    CLKLayoutTable* body = GetBody();
    return body != nullptr ? body->GetItemData() : nullptr;
}

void CLKLayoutList::SetItemData(void* chooser)
{
    if (CLKLayoutTable* body = GetBody())
        body->SetItemData(chooser);
}

bool CLKLayoutList::IsSeatListEmpty()
{
    CLKLayoutTable* body = GetBody();
    return body == nullptr || body->IsSeatListEmpty();
}

void CLKLayoutList::SetBoundValue(IGPWidgetImpl* button, uint32_t argument, int32_t value, bool flag)
{
    if (CLKLayoutTable* body = GetBody())
        body->SetBoundValue(button, argument, value, flag);
}

void CLKLayoutList::GetBoundValue(IGPWidgetImpl* button, uint32_t argument, int32_t* value)
{
    if (CLKLayoutTable* body = GetBody())
        body->GetBoundValue(button, argument, value);
}

void CLKLayoutList::IsBoundHidden(IGPWidgetImpl* button, uint32_t argument, int32_t value, bool* hidden)
{
    if (CLKLayoutTable* body = GetBody())
        body->IsBoundHidden(button, argument, value, hidden);
}

int32_t CLKLayoutList::GetRowCount()
{
    CLKLayoutTable* body = GetBody();
    return body != nullptr ? body->GetRowCount() : 0;
}

IGPWidgetImpl* CLKLayoutList::GetRowWidget(int32_t row)
{
    CLKLayoutTable* body = GetBody();
    return body != nullptr ? body->GetRowWidget(row) : nullptr;
}

int32_t CLKLayoutList::GetRowHeight(int32_t row)
{
    CLKLayoutTable* body = GetBody();
    return body != nullptr ? body->GetRowHeight(row) : 0;
}

int32_t CLKLayoutList::GetColumnCount()
{
    CLKLayoutTable* body = GetBody();
    return body != nullptr ? body->GetColumnCount() : 0;
}

IGPWidgetImpl* CLKLayoutList::GetColumnWidget(int32_t column)
{
    CLKLayoutTable* body = GetBody();
    return body != nullptr ? body->GetColumnWidget(column) : nullptr;
}

int32_t CLKLayoutList::GetColumnWidth(int32_t column)
{
    CLKLayoutTable* body = GetBody();
    return body != nullptr ? body->GetColumnWidth(column) : 0;
}

IGPWidgetImpl* CLKLayoutList::GetCellWidget(int32_t row, int32_t column)
{
    CLKLayoutTable* body = GetBody();
    return body != nullptr ? body->GetCellWidget(row, column) : nullptr;
}

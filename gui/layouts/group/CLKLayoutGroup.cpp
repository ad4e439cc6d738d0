#include "gui/layouts/group/CLKLayoutGroup.h"

#include <new>

#include "gui/layouts/group/CWidgetSeatGroupNodeUserPtr.h"
#include "gui/widgets/choosers/CWidgetSelectionChooser.h"
#include "gui/widgets/core/WidgetEventSender.h"

// note [group keys]
// Home chooses the first selectable seat from the first seat on, End the first from the last
// seat backwards. Left and Right work only in a horizontal group, Up and Down only in a
// vertical one, and answer false in the other direction. Right (Down) starts after the
// chooser's current seat: without a current seat it chooses as End does; past the last seat
// it wraps to Home's choice. Left (Up) mirrors it, choosing as Home does without a current
// seat and wrapping to End's choice. A walk that reaches the end without meeting a
// selectable seat changes nothing. A choice is made with notification, inside a redraw
// lock, followed by a deferred redraw.
//
// The current choice is the chooser's current seat: the selection chooser answers no
// current widget, so a walk that asked for one would always jump to an end.

CLKLayoutGroup::CLKLayoutGroup(bool multiple, uint32_t initialCount) : CLKLayoutBox(0, initialCount)
{
    AdoptChooser(multiple);
    SetKeepMarkedRect(true);
}

CLKLayoutGroup::CLKLayoutGroup(CLKLayoutGroup& source, uint32_t initialCount)
    : CLKLayoutBox(source, initialCount)
{
    AdoptChooser(source.m_ownChooser != nullptr && source.m_ownChooser->IsMultiple());
}

CLKLayoutGroup::~CLKLayoutGroup()
{
    // The chooser holds the group's seats: it lets them go while the group still stands.
    if (m_ownChooser)
        m_ownChooser->Clear(false);
    SetItemData(nullptr);
}

void CLKLayoutGroup::AdoptChooser(bool multiple)
{
    m_ownChooser.reset(new (std::nothrow) CWidgetSelectionChooser(multiple));
    SetItemData(m_ownChooser.get());
    SetChooserEnabled(0);
}

IQXVObject* CLKLayoutGroup::Clone(uint32_t)
{
    return new (std::nothrow) CLKLayoutGroup(*this, 1);
}

IGPWidgetSeatImpl* CLKLayoutGroup::NewSeat(bool userPointer)
{
    if (userPointer)
        return new (std::nothrow) CWidgetSeatGroupNodeUserPtr(this, 1);
    return new (std::nothrow) CWidgetSeatGroupNode(this, 1);
}

CWidgetSeatGroupNode* CLKLayoutGroup::GroupSeat(IGPWidgetSeatImpl* seat)
{
    return OwnNode(seat) != nullptr ? dynamic_cast<CWidgetSeatGroupNode*>(seat) : nullptr;
}

bool CLKLayoutGroup::IsSelectableSeat(IGPWidgetSeatImpl* seat)
{
    CWidgetSeatGroupNode* node = GroupSeat(seat);
    return node != nullptr && node->IsSelectable();
}

IGPWidgetSeatImpl* CLKLayoutGroup::InsertSelectable(IGPWidgetImpl* widget, bool selectable, int32_t position)
{
    IGPWidgetSeatImpl* seat = nullptr;
    if (widget != nullptr) {
        seat = InsertChildAt(position, widget, false);
    } else {
        IGPWidgetSeatImpl* before = position <= 0 ? nullptr : GetSeatAt(position - 1);
        if (before == nullptr && position > 0)
            before = GetLastSeat();
        seat = NewSeat(false);
        if (seat != nullptr)
            InsertSeatAfter(before, seat);
        if (seat != nullptr && OwnNode(seat) == nullptr) {
            seat->Release();
            seat = nullptr;
        }
    }
    if (CWidgetSeatGroupNode* node = GroupSeat(seat))
        node->SetSelectable(selectable);
    return seat;
}

IGPWidgetSeatImpl* CLKLayoutGroup::InsertSelectableBefore(IGPWidgetSeatImpl* seat, IGPWidgetImpl* widget,
                                                          bool selectable, bool userPointer)
{
    IGPWidgetSeatImpl* made = nullptr;
    if (seat == nullptr)
        made = InsertChild(widget, userPointer);
    else if (OwnNode(seat) != nullptr)
        made = InsertAfterSeat(GetPrevSeat(seat), widget, userPointer);
    if (CWidgetSeatGroupNode* node = GroupSeat(made))
        node->SetSelectable(selectable);
    return made;
}

void CLKLayoutGroup::AppendSelectable(IGPWidgetImpl* widget, bool selectable, uint32_t userPointer)
{
    if (CWidgetSeatGroupNode* node = GroupSeat(InsertChild(widget, userPointer != 0)))
        node->SetSelectable(selectable);
}

IGPWidgetSeatImpl* CLKLayoutGroup::GetChosenSeat()
{
    IGPWidget2Chooser* chooser = GetChooser();
    return chooser != nullptr ? chooser->GetCurrentSeat() : nullptr;
}

void CLKLayoutGroup::ChooseSeat(IGPWidgetSeatImpl* seat)
{
    if (IGPWidget2Chooser* chooser = GetChooser())
        chooser->Select(seat, true);
}

IGPWidget2Chooser* CLKLayoutGroup::GetChildChooser(uintptr_t widget, uintptr_t out)
{
    auto* child = reinterpret_cast<IGPWidgetImpl*>(widget);
    if (child != nullptr && !IsSelectableSeat(child->GetSeat(false)))
        return nullptr;
    if (auto* slot = reinterpret_cast<IGPWidgetImpl**>(out); slot != nullptr && child != nullptr) {
        *slot = child;
        RedrawLater();
    }
    return GetChooser();
}

bool CLKLayoutGroup::RaiseEvent(WidgetEventSender* record, uint32_t code, IBDPropBag* params,
                                IQXVObject** result)
{
    if (code == 2 && record != nullptr && record->cameThrough != nullptr &&
        record->raiser == record->cameThrough) {
        auto* child = static_cast<IGPWidgetImpl*>(record->cameThrough);
        if (IsSelectableSeat(child->GetSeat(false)))
            return true;
    }
    return CLKLayoutBox::RaiseEvent(record, code, params, result);
}

int8_t CLKLayoutGroup::GetSeatDrawLevel(IGPWidgetSeatImpl* seat)
{
    const int8_t level = CLKLayoutBox::GetSeatDrawLevel(seat);
    if (level == 0 && seat != nullptr && OwnNode(seat) != nullptr && seat->GetLayer() == kLayerSelected)
        return 1;
    return level;
}

// See note [group keys].
bool CLKLayoutGroup::SelectFrom(IGPWidgetSeatImpl* start, bool forward)
{
    IGPWidget2Chooser* chooser = GetChooser();
    if (chooser == nullptr)
        return false;
    IGPWidgetSeatImpl* seat = start;
    while (seat != nullptr && !IsSelectableSeat(seat)) {
        seat = forward ? GetNextSeat(seat) : GetPrevSeat(seat);
        if (seat == start)
            return false;
    }
    if (seat == nullptr)
        return false;
    RefPtr<IGPWidgetImpl> protector(this);
    LockRedraw();
    chooser->Select(seat, true);
    RedrawLater();
    UnlockRedraw();
    return true;
}

bool CLKLayoutGroup::SelectAfterCurrent()
{
    IGPWidgetSeatImpl* current = GetChosenSeat();
    if (current == nullptr || OwnNode(current) == nullptr)
        return SelectLast(nullptr, false);
    IGPWidgetSeatImpl* next = GetNextSeat(current);
    if (next == nullptr) {
        SelectFirst(nullptr, false);
        return true;
    }
    return SelectFrom(next, true);
}

bool CLKLayoutGroup::SelectBeforeCurrent()
{
    IGPWidgetSeatImpl* current = GetChosenSeat();
    if (current == nullptr || OwnNode(current) == nullptr)
        return SelectFirst(nullptr, false);
    IGPWidgetSeatImpl* previous = GetPrevSeat(current);
    if (previous == nullptr) {
        SelectLast(nullptr, false);
        return true;
    }
    return SelectFrom(previous, false);
}

bool CLKLayoutGroup::SelectFirst(CWidgetKeyEvent*, bool)
{
    return SelectFrom(GetFirstSeat(), true);
}

bool CLKLayoutGroup::SelectLast(CWidgetKeyEvent*, bool)
{
    return SelectFrom(GetLastSeat(), false);
}

bool CLKLayoutGroup::SelectLeft(CWidgetKeyEvent*, bool)
{
    return GetOwnDirection() == 0 && SelectBeforeCurrent();
}

bool CLKLayoutGroup::SelectRight(CWidgetKeyEvent*, bool)
{
    return GetOwnDirection() == 0 && SelectAfterCurrent();
}

bool CLKLayoutGroup::SelectUp(CWidgetKeyEvent*, bool)
{
    return GetOwnDirection() == 1 && SelectBeforeCurrent();
}

bool CLKLayoutGroup::SelectDown(CWidgetKeyEvent*, bool)
{
    return GetOwnDirection() == 1 && SelectAfterCurrent();
}

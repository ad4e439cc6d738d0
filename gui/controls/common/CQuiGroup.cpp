/*
 * Turns the group control's item calls into calls on a group layout, whose choosers keep the
 * current item. The layout is fetched anew on each call, and a missing one gives null, 0 or false,
 * or makes a setter do nothing. Seats come from the caller, so inserting, replacing and removing
 * first look the seat up in this group and refuse one it does not know. Replacing an item's widget
 * is the delicate case, because the widget decides which chooser the seat belongs to.
 */
#include "gui/controls/common/CQuiGroup.h"

#include <new>

#include "GP/IGPWidget2Chooser.h"
#include "common/object/RefPtr.h"
#include "common/values/LQValueArgs.h"
#include "gui/controls/ControlCreation.h"
#include "gui/controls/LayoutCalls.h"
#include "gui/layouts/group/CLKLayoutGroup.h"
#include "gui/layouts/group/CWidgetSeatGroupNode.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

namespace {

// A seat's own chooser is the one the group answers for the seat's widget, as a click on
// the widget asks; without one, the group's chooser.
IGPWidget2Chooser* SeatChooser(CLKLayoutGroup* group, IGPWidgetSeatImpl* seat)
{
    IGPWidgetImpl* widget = seat->GetWidget();
    // The group knows the child by its widget's address, passed as an integer. An empty seat has
    // no such key and falls through to the group's chooser.
    IGPWidget2Chooser* own =
        widget != nullptr ? group->GetChildChooser(reinterpret_cast<uintptr_t>(widget), 0) : nullptr;
    return own != nullptr ? own : group->GetChooser();
}

} // namespace

IQuiControl* CQuiGroup::Create(IBDValueList* arguments)
{
    return AttachNewControl<CQuiGroup>(new (std::nothrow) CLKLayoutGroup(GetFirstArgBool(arguments), 1));
}

CQuiGroup::CQuiGroup(CLKLayoutGroup* group)
{
    AttachWidget(group);
}

// Null when the widget is gone or is not a group layout, so the result has to be tested before
// use.
CLKLayoutGroup* CQuiGroup::Group() const
{
    return dynamic_cast<CLKLayoutGroup*>(GetWidget());
}

IGPWidgetSeat* CQuiGroup::Impl::AddItem(IQuiControl* control, bool selectable)
{
    // A null position stands for the end of the group.
    return InsertItem(nullptr, control, selectable);
}

IGPWidgetSeat* CQuiGroup::Impl::InsertItem(IGPWidgetSeat* before, IQuiControl* control, bool selectable)
{
    CLKLayoutGroup* group = m_owner->Group();
    IGPWidgetImpl* widget = WidgetFromControl(control);
    // A position that is given but not found in this group is refused, not treated as the end, so
    // a stale or foreign seat does not add an item in the wrong place.
    if (group == nullptr || widget == nullptr || (before != nullptr && OwnSeatOf(group, before) == nullptr))
        return nullptr;
    return group->InsertSelectableBefore(SeatImplOf(before), widget, selectable, false);
}

// When the new widget brings the seat another chooser, the seat leaves the old one (which
// keeps no current item when the seat was it) and becomes the new one's current item.
void CQuiGroup::Impl::SetItemControl(IGPWidgetSeat* seat, IQuiControl* control)
{
    CLKLayoutGroup* group = m_owner->Group();
    IGPWidgetSeatImpl* own = OwnSeatOf(group, seat);
    // This also covers a missing group, which has no seat to find.
    if (own == nullptr)
        return;
    // Exchanging widgets and choosers can run other code; the reference keeps the group alive
    // until the last step here.
    RefPtr<IGPWidgetImpl> protector(group);
    // Must be asked before the exchange, since SeatChooser goes by the widget now in the seat. For
    // example, if the old widget has no chooser of its own and the new one brings one, before is
    // the group's chooser and after is the new widget's, so the seat moves from the first to the
    // second.
    IGPWidget2Chooser* before = SeatChooser(group, own);
    // When nothing was exchanged, the selection must stay as it is too.
    if (m_owner->ReplaceSeatWidget(seat, control) == nullptr)
        return;
    IGPWidget2Chooser* after = SeatChooser(group, own);
    // With the same chooser on both sides the seat keeps its state, selected or not; without this
    // return a plain exchange would also select the item.
    if (before == after)
        return;
    if (before != nullptr && before->GetCurrentSeat() == own)
        before->Clear(true);
    else if (before != nullptr)
        before->Unselect(own, true);
    if (after != nullptr)
        after->Select(own, true);
}

// A null seat or one of another group is ignored.
void CQuiGroup::Impl::RemoveItem(IGPWidgetSeat* seat)
{
    CLKLayoutGroup* group = m_owner->Group();
    if (IGPWidgetSeatImpl* own = OwnSeatOf(group, seat))
        group->RemoveSeat(own);
}

bool CQuiGroup::Impl::TieSeat(IGPWidgetSeat* seat, IQuiControl* control)
{
    return TieControlToSeat(m_owner->Group(), seat, control);
}

IQuiControl* CQuiGroup::Impl::GetTiedControl(IGPWidgetSeat* seat, int32_t isTieSeat)
{
    // The group is not consulted: the seat alone gives the answer. Whatever is not 0 counts as
    // true, so 1 and 2 mean the same.
    return TiedControlOf(seat, isTieSeat != 0);
}

void CQuiGroup::Impl::SelectItem(IGPWidgetSeat* seat)
{
    CLKLayoutGroup* group = m_owner->Group();
    if (group == nullptr)
        return;
    // A null seat means no current item. This clears the group's own chooser and does not ask the
    // choosers that children bring themselves.
    if (seat == nullptr) {
        if (IGPWidget2Chooser* chooser = group->GetChooser())
            chooser->Clear(true);
        return;
    }
    CWidgetSeatGroupNode* node = group->GroupSeat(SeatImplOf(seat));
    // A seat that is not the group's, or one added with selectable false, leaves the current item
    // as it was.
    if (node != nullptr && node->IsSelectable())
        group->ChooseSeat(node);
}

uint8_t CQuiGroup::Impl::GetDirection()
{
    CLKLayoutGroup* group = m_owner->Group();
    return group != nullptr ? group->GetOwnDirection() : 0;
}

void CQuiGroup::Impl::SetBoxMode(uint8_t mode)
{
    if (CLKLayoutGroup* group = m_owner->Group())
        group->SetSizeModeSelector(mode);
}

// The 0 for a missing layout looks the same as a spacing of 0, so a caller cannot tell the two
// apart.
int16_t CQuiGroup::Impl::GetSpacing()
{
    CLKLayoutGroup* group = m_owner->Group();
    return group != nullptr ? group->GetSpacing() : 0;
}

void CQuiGroup::Impl::SetSpacing(int16_t spacing)
{
    if (CLKLayoutGroup* group = m_owner->Group())
        group->SetSpacing(spacing);
}

bool CQuiGroup::Impl::IsAutoSize()
{
    CLKLayoutGroup* group = m_owner->Group();
    return group != nullptr && group->IsAutoSize();
}

void CQuiGroup::Impl::SetAutoSize(bool autoSize)
{
    if (CLKLayoutGroup* group = m_owner->Group())
        group->SetAutoSize(autoSize);
}

CSeatsArrangeSetting* CQuiGroup::Impl::GetArrangeSetting()
{
    CLKLayoutGroup* group = m_owner->Group();
    return group != nullptr ? group->GetArrangeSetting(true) : nullptr;
}

bool CQuiGroup::Impl::IsOverflowing()
{
    CLKLayoutGroup* group = m_owner->Group();
    return group != nullptr && group->IsOut();
}

// The second argument is ignored. The cast keeps the flag's bits, so -1 arrives as 0xFFFFFFFF.
IQuiControlIterator* CQuiGroup::Impl::CreateItemIterator(int32_t flag, int32_t)
{
    return m_owner->NewChildIterator(static_cast<uint32_t>(flag));
}

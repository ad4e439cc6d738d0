#include "gui/controls/common/CQuiGroup.h"

#include <new>

#include "GP/IGPWidget2Chooser.h"
#include "common/values/LQValueArgs.h"
#include "gui/controls/ControlCreation.h"
#include "gui/controls/LayoutCalls.h"
#include "gui/layouts/group/CLKLayoutGroup.h"
#include "gui/layouts/group/CWidgetSeatGroupNode.h"
#include "gui/toolkit/controls/ControlLinks.h"

IQuiControl* CQuiGroup::Create(IBDValueList* arguments)
{
    return AttachNewControl<CQuiGroup>(new (std::nothrow) CLKLayoutGroup(GetFirstArgBool(arguments), 1));
}

CQuiGroup::CQuiGroup(CLKLayoutGroup* group)
{
    AttachWidget(group);
}

CLKLayoutGroup* CQuiGroup::Group() const
{
    return dynamic_cast<CLKLayoutGroup*>(GetWidget());
}

IGPWidgetSeat* CQuiGroup::Impl::AddItem(IQuiControl* control, bool selectable)
{
    return InsertItem(nullptr, control, selectable);
}

IGPWidgetSeat* CQuiGroup::Impl::InsertItem(IGPWidgetSeat* before, IQuiControl* control, bool selectable)
{
    CLKLayoutGroup* group = m_owner->Group();
    IGPWidgetImpl* widget = WidgetFromControl(control);
    if (group == nullptr || widget == nullptr || (before != nullptr && OwnSeatOf(group, before) == nullptr))
        return nullptr;
    return group->InsertSelectableBefore(SeatImplOf(before), widget, selectable, false);
}

// FIXME: a seat whose own chooser changes with its widget should hand the current item from
// the old chooser to the new one; the widget layer gives seats no chooser of their own yet,
// so the group's chooser keeps its current item.
void CQuiGroup::Impl::SetItemControl(IGPWidgetSeat* seat, IQuiControl* control)
{
    if (OwnSeatOf(m_owner->Group(), seat) != nullptr)
        (void)m_owner->ReplaceSeatWidget(seat, control);
}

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
    return TiedControlOf(seat, isTieSeat != 0);
}

void CQuiGroup::Impl::SelectItem(IGPWidgetSeat* seat)
{
    CLKLayoutGroup* group = m_owner->Group();
    if (group == nullptr)
        return;
    if (seat == nullptr) {
        if (IGPWidget2Chooser* chooser = group->GetChooser())
            chooser->Clear(true);
        return;
    }
    CWidgetSeatGroupNode* node = group->GroupSeat(SeatImplOf(seat));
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

IQuiControlIterator* CQuiGroup::Impl::CreateItemIterator(int32_t flag, int32_t)
{
    return m_owner->NewChildIterator(static_cast<uint32_t>(flag));
}

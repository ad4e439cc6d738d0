#include "gui/controls/organisers/CQuiSupplyRoom.h"

#include <new>

#include "gui/controls/ControlCreation.h"
#include "gui/controls/organisers/CQuiControlReusageMulti.h"
#include "gui/layouts/composition/CLODemander.h"
#include "gui/toolkit/controls/ControlLinks.h"

// note [supply room]
// A demander asking for its widget:
// 1. the control in the recent list at the demander's position, when there is one;
// 2. else a control of the demander's pool, shown the item with UpdateControl, or a new one
//    from CreateControl;
// 3. the control joins the recent list and the demander keeps its position there;
// 4. a control displaced from that place leaves its own demander (position -1) for that
//    demander's pool; when the pool is full, or no demander holds it, it is released.
// References: the recent list and each pool hold one of their own, and so does the demander
// using the control, until it is given another or goes: a control released from the list
// or displaced stays alive while its widget still sits in a demander. The reference a
// control comes with (made or taken) is dropped once those hold it, and a displaced
// control's recent-list reference once its pool holds it. The room's widget is held during
// the call: the application may let go of the room while it is asked.

IQuiControl* CQuiSupplyRoom::Create(IBDValueList*)
{
    return AttachNewControl<CQuiSupplyRoom>(new (std::nothrow) CLOSupplyRoom(nullptr, 1));
}

CQuiSupplyRoom::CQuiSupplyRoom(CLOSupplyRoom* widget, int32_t recentSize)
    : m_reusage(RefPtr<IQuiControlReusage>::Adopt(
          new (std::nothrow) CQuiControlReusageMulti(kPoolCount, recentSize, kPoolCapacity)))
{
    AttachWidget(widget);
    m_part.SetOwner(widget);
    widget->SetOwnSupplier(&m_part);
}

void CQuiSupplyRoom::OnDestroyNow()
{
    if (auto* widget = dynamic_cast<CLOSupplyRoom*>(GetWidget()))
        widget->SetOwnSupplier(nullptr);
}

int32_t CQuiSupplyRoom::Impl::GetPoolCapacity(uint8_t key)
{
    IQuiControlReusage* reusage = m_owner->GetReusage();
    return reusage != nullptr ? reusage->GetCapacity(key) : 0;
}

void CQuiSupplyRoom::Impl::SetPoolCapacity(uint8_t key, int32_t count)
{
    if (IQuiControlReusage* reusage = m_owner->GetReusage())
        reusage->SetCapacity(key, count);
}

void CQuiSupplyRoom::Impl::Refresh()
{
    IGPWidgetImpl* content =
        m_owner->GetWidget() != nullptr ? m_owner->GetWidget()->GetInnerWidget() : nullptr;
    while (content != nullptr && content->GetInnerWidget() != nullptr)
        content = content->GetInnerWidget();
    if (content != nullptr)
        content->RequestArrange();
}

void CQuiSupplyRoom::Impl::ReleaseDemand(IQuiControl* demander)
{
    auto* widget = dynamic_cast<CLODemander*>(WidgetFromControl(demander));
    IQuiControlReusage* reusage = m_owner->GetReusage();
    if (widget == nullptr || reusage == nullptr || widget->GetRecentPosition() < 0)
        return;
    const auto position = static_cast<uint16_t>(widget->GetRecentPosition());
    // The place is no longer the demander's, whatever moves into it.
    widget->SetRecentPosition(-1);
    reusage->RemoveRecent(position);
}

// see note [supply room]
IGPWidgetImpl* CQuiSupplyRoom::Part::GetWidget(IGPWidgetImpl* demander)
{
    CLODemander* asking = AskingDemander(demander);
    RefPtr<IQuiControlReusage> reusage(m_room->GetReusage());
    if (asking == nullptr || !reusage)
        return nullptr;
    const int16_t position = asking->GetRecentPosition();
    if (position >= 0) {
        if (IQuiControl* recent = reusage->GetRecent(static_cast<uint16_t>(position))) {
            if (asking->GetHeldControl() != static_cast<IQXVObject*>(recent))
                asking->SetHeldControl(recent);
            return WidgetFromControl(recent);
        }
    }
    RefPtr<IGPWidgetImpl> protector(m_owner);
    RefPtr<IGPWidgetImpl> heldDemander(asking);
    RefPtr<IQuiControlSupplier> supplier = m_supplier;
    IQuiControl* item = ControlFromWidget(asking, false);
    auto control = RefPtr<IQuiControl>::Adopt(reusage->Take(asking->GetReuseKey()));
    if (control)
        supplier->UpdateControl(item, control.Get());
    else
        control = RefPtr<IQuiControl>::Adopt(supplier->CreateControl(item));
    if (!control)
        return nullptr;
    IQuiControl* displacedControl = nullptr;
    const int16_t added = reusage->AddRecent(control.Get(), &displacedControl);
    asking->SetRecentPosition(added);
    asking->SetHeldControl(control.Get());
    if (auto displaced = RefPtr<IQuiControl>::Adopt(displacedControl)) {
        if (CLODemander* holder = DemanderHolding(displaced.Get())) {
            if (holder != asking && holder->GetRecentPosition() == added)
                holder->SetRecentPosition(-1);
            reusage->Keep(holder->GetReuseKey(), displaced.Get());
        }
    }
    return WidgetFromControl(control.Get());
}

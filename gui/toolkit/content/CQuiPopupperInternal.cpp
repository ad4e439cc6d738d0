/*
 * Adapts the shared popupper for popups tied to one owner widget. Docking is on from construction,
 * and hiding or losing the owner both end in the base Close. The anchor setters write to the
 * settings that a platform popup copies when it is made.
 */
#include "gui/toolkit/content/CQuiPopupperInternal.h"

#include "GP/IGPPopupSetting.h"
#include "gui/toolkit/content/CQuiArrangeSetting.h"
#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/popups/IGPPopupSettingImpl.h"

CQuiPopupperInternal::CQuiPopupperInternal(bool sashMode, int32_t initialCount)
    : CQuiPopupperInternal(sashMode, nullptr, initialCount)
{
}

CQuiPopupperInternal::CQuiPopupperInternal(bool sashMode, IQXVObject* body, int32_t initialCount)
    : CQuiPopupper(sashMode, body, initialCount)
{
    // Read when a platform popup is made, so it must be set before the first.
    SetDocking(true);
}

void CQuiPopupperInternal::OnHide(uintptr_t)
{
    Close();
}

void CQuiPopupperInternal::SetAnchor(IGPWidget2* anchor, uint8_t side)
{
    GetPopupSetting()->SetAnchorWidget(anchor, side);
}

void CQuiPopupperInternal::SetAnchorWeak(IGPWidget2* anchor, uint8_t side)
{
    static_cast<IGPPopupSettingImpl*>(GetPopupSetting())->SetAnchorWidgetWeak(anchor, side);
    if (auto* arrange = dynamic_cast<CQuiArrangeSetting*>(GetArrangeSetting()))
        arrange->SetOwnerWidget(static_cast<IGPWidgetImpl*>(anchor));
}

void CQuiPopupperInternal::OnOwnerGone()
{
    // The popup closes before the settings drop their owner.
    Close();
    static_cast<IGPPopupSettingImpl*>(GetPopupSetting())->ForgetOwner();
    if (auto* arrange = dynamic_cast<CQuiArrangeSetting*>(GetArrangeSetting()))
        arrange->ForgetOwner();
}

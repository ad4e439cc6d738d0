#include "gui/toolkit/content/CQuiPopupperTooltip.h"

#include "GP/IGPPopupSetting.h"
#include "QUI/IQuiArrangeSetting.h"
#include "common/object/RefPtr.h"
#include "gui/layouts/decorations/CLWTooltip.h"
#include "gui/widgets/popups/IGPPopupperImpl.h"

CQuiPopupperTooltip::CQuiPopupperTooltip() : CQuiPopupperInternal(false, 0)
{
    // The tip takes its own size and goes below and right of the tooltip's point.
    GetArrangeSetting()->SetHorzMode(8, 0);
    GetArrangeSetting()->SetVertMode(8, 0);
    GetPopupSetting()->SetAnchorCallerRect(9);
}

IGPPopupper* CQuiPopupperTooltip::GetGPPopupper(uint32_t a, int32_t b, IGPWidget* anchor)
{
    if (auto* tooltip = dynamic_cast<CLWTooltip*>(anchor)) {
        GiveWayTo(tooltip->GetTipWidget());
        SetBodyWidget(tooltip->GetTipWidget(), false);
    }
    return CQuiPopupperInternal::GetGPPopupper(a, b, anchor);
}

// The popup held is answered again until it is destroyed, and the tooltip that opened it
// holds it until its own hide check: without this a second tooltip was handed the first
// one's tip, or a closed popup window that never shows again.
void CQuiPopupperTooltip::GiveWayTo(IGPWidgetImpl* tip)
{
    // With no anchor the base answers the popupper it holds and makes none.
    RefPtr<IGPPopupper> held(CQuiPopupperInternal::GetGPPopupper(0, 0, nullptr));
    auto* shared = dynamic_cast<IGPPopupperImpl*>(held.Get());
    if (shared == nullptr)
        return;
    void* body = nullptr;
    (void)BodyHaveSet(&body);
    if (shared->IsRunning() && body == tip)
        return;
    // Forgotten first: its later destruction then tells nobody.
    shared->SetOwner(nullptr);
    OnPopupperClosed(shared);
    (void)shared->Close(0);
}

void CQuiPopupperTooltip::OnPopupperClosed(IGPPopupper* closed)
{
    CQuiPopupperInternal::OnPopupperClosed(closed);
    SetBodyWidget(nullptr, true);
}

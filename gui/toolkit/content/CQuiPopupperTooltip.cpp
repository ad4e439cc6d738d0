#include "gui/toolkit/content/CQuiPopupperTooltip.h"

#include "GP/IGPPopupSetting.h"
#include "QUI/IQuiArrangeSetting.h"
#include "gui/layouts/decorations/CLWTooltip.h"

CQuiPopupperTooltip::CQuiPopupperTooltip() : CQuiPopupperInternal(false, 0)
{
    // The tip takes its own size and goes below and right of the tooltip's point.
    GetArrangeSetting()->SetHorzMode(8, 0);
    GetArrangeSetting()->SetVertMode(8, 0);
    GetPopupSetting()->SetAnchorCallerRect(9);
}

IGPPopupper* CQuiPopupperTooltip::GetGPPopupper(uint32_t a, int32_t b, IGPWidget* anchor)
{
    if (auto* tooltip = dynamic_cast<CLWTooltip*>(anchor))
        SetBodyWidget(tooltip->GetTipWidget(), false);
    return CQuiPopupperInternal::GetGPPopupper(a, b, anchor);
}

void CQuiPopupperTooltip::OnPopupperClosed(IGPPopupper* closed)
{
    CQuiPopupperInternal::OnPopupperClosed(closed);
    SetBodyWidget(nullptr, true);
}

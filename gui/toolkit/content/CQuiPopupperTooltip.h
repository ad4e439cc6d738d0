#pragma once

#include <cstdint>

#include "QXV/IQXVObject.h"
#include "common/object/CLQObjectImpl.h"
#include "gui/toolkit/content/CQuiPopupperInternal.h"

// The tooltip popupper every window's content makes: a popup window (not a sash), its count
// starting at 0 for the one reference its holder takes. The window root holds it as a
// framework object, and each tooltip widget asks it for a popupper showing that widget's
// tip at the caller's point. The window shows one tip: a tooltip asking while another
// tooltip's tip is up closes that one and gets a new popup. One count serves both faces.
class CQuiPopupperTooltip final : public CQuiPopupperInternal, public CLQObjectImpl<IQXVObject>
{
public:
    CQuiPopupperTooltip();

    void AddRef() override { CQuiPopupperInternal::AddRef(); }
    int Release() override { return CQuiPopupperInternal::Release(); }

    // With a tooltip widget as anchor: a popup held that is closed, or that shows another
    // tip, is closed and forgotten; the body becomes the tooltip's tip (a body already set
    // stays); then as the base.
    IGPPopupper* GetGPPopupper(uint32_t a, int32_t b, IGPWidget* anchor) override;
    // As the base, then the body is cleared.
    void OnPopupperClosed(IGPPopupper* closed) override;

protected:
    bool NeedCheckWidget() override { return true; }

private:
    void GiveWayTo(IGPWidgetImpl* tip);
};

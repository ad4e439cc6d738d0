#pragma once

#include <cstdint>

#include "GP/IGPPopupperProvider.h"
#include "QUI/ForwardQUI.h"

class IGPPopupSetting;
class IQuiArrangeSetting;

// A popup the application shows beside an anchor: its settings, its body and the flags of
// how it shows. Counted; user-interface thread only. The order of the operations is part of
// the contract between separately built libraries.
class IQuiPopupper : public IGPPopupperProvider
{
public:
    // Both borrowed, living as long as the popupper.
    virtual IGPPopupSetting* GetPopupSetting() = 0;
    virtual IQuiArrangeSetting* GetArrangeSetting() = 0;
    // Docking popups close when they lose activation and swallow clicks outside them.
    virtual bool IsDocking() = 0;
    virtual void SetDocking(bool docking) = 0;
    virtual bool IgnoreClickActive() = 0;
    virtual void SetIgnoreClickActive(bool ignore) = 0;
    // The popup window is made one pixel wider and higher than placed.
    virtual bool IsExtendRB() = 0;
    virtual void SetExtendRB(bool extend) = 0;
    virtual bool IsDoModal() = 0;
    virtual void SetDoModal(bool modal) = 0;
    // Shows the body for the owner window and the anchor control (both borrowed, may be
    // null); -1 when no popupper could be made.
    virtual int32_t Popup(IQuiWindow* owner, IQuiControl* anchor) = 0;
    virtual void Close() = 0;
    virtual ~IQuiPopupper() = default;
};

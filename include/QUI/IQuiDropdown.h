#pragma once

#include "QUI/IQuiControlY.h"

class IGPPopupSetting;
class IQuiArrangeSetting;
class IQuiPopupper;

// The "dropdown" control: a click, or with open-on-hover the pointer resting on it, opens
// the popup of its own popupper beside it. The order of the operations is part of the
// contract between separately built libraries.
class IQuiDropdown : public IQuiControlY
{
public:
    // Borrowed: the widget keeps it.
    virtual IQuiPopupper* GetPopupper() = 0;
    // Both borrowed, living as long as the popupper.
    virtual IGPPopupSetting* GetPopupSetting() = 0;
    virtual IQuiArrangeSetting* GetArrangeSetting() = 0;
    virtual bool IsOpenOnHover() = 0;
    // Also sets the hover delay: 360 ms when true, 0 when false.
    virtual void SetOpenOnHover(bool open) = 0;
    virtual bool IsExtendRB() = 0;
    virtual void SetExtendRB(bool extend) = 0;
    virtual IQuiControl* GetBodyControl() = 0;
    // The control becomes the popup's body, replacing any other.
    virtual void SetBodyControl(IQuiControl* body) = 0;
    virtual bool IsDocking() = 0;
    virtual void SetDocking(bool docking) = 0;
    // Closes the open popup; false, making nothing, when none is open.
    virtual bool ClosePopup() = 0;

protected:
    ~IQuiDropdown() = default;
};

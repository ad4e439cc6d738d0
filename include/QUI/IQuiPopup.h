#pragma once

#include <cstdint>

#include "QUI/IQuiControlY.h"

class IQuiPopupper;

// The "popup" control: a click, or with open-on-hover the pointer resting on it, opens the
// popup of a popupper the application supplies. The order of the operations is part of the
// contract between separately built libraries.
class IQuiPopup : public IQuiControlY
{
public:
    // Borrowed; null when none.
    virtual IQuiPopupper* GetPopupper() = 0;
    // Takes a reference on the new popupper and releases the previous one; the same one
    // again changes nothing. Any popupper: the toolkit's, one of IQXVGui::CreatePopupper or
    // of an application's class derived from CQuiPopupper.
    virtual void SetPopupper(IQuiPopupper* popupper) = 0;
    virtual int32_t GetPopupValue() = 0;
    // The value the control passes when it asks its popupper for the popup.
    virtual void SetPopupValue(int32_t value) = 0;
    // When set, the popup opens only while its setting's close flag is clear.
    virtual bool GetOpenCheck() = 0;
    virtual void SetOpenCheck(bool check) = 0;
    virtual bool IsOpenOnHover() = 0;
    virtual void SetOpenOnHover(bool open) = 0;
    // Closes the open popup; false, making nothing, when none is open.
    virtual bool ClosePopup() = 0;

protected:
    ~IQuiPopup() = default;
};

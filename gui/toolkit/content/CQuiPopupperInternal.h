#pragma once

#include <cstdint>

#include "QUI/CQuiPopupper.h"
#include "gui/widgets/popups/PopupperOwnerLink.h"

// The docking popupper of the toolkit's own controls (drop-downs, date fields).
class CQuiPopupperInternal : public CQuiPopupper, public PopupperOwnerLink
{
public:
    CQuiPopupperInternal(bool sashMode, int32_t initialCount);
    CQuiPopupperInternal(bool sashMode, IQXVObject* body, int32_t initialCount);

    // Closes the popup.
    virtual void OnHide(uintptr_t value);
    // Deliberately does nothing.
    virtual void OnIdle(uintptr_t, uintptr_t) {}

    // The popup setting's anchor widget (borrowed, referenced by the setting) and side.
    void SetAnchor(IGPWidget2* anchor, uint8_t side);
    // The same without a reference (the setting and its copies hold it uncounted): for the
    // popupper a widget's own control keeps, closed and destroyed with that widget. The
    // widget becomes the owner of the popup and arrangement settings, which then hold a
    // widget that contains it without a reference too.
    void SetAnchorWeak(IGPWidget2* anchor, uint8_t side);

    // PopupperOwnerLink
    void OnOwnerGone() override;
};

#pragma once

#include <cstdint>

#include "GP/IGPPopupperProvider.h"
#include "common/object/RefPtr.h"
#include "gui/layouts/popups/CLQWidgetPopup.h"

// State-option bits of the popup behaviour.
// Opens only while the platform popupper's setting has its close flag clear.
inline constexpr uint8_t kPopupCheckCloseFlag = 0x20;
// Opens when the pointer has hovered for the hover delay.
inline constexpr uint8_t kPopupOpenOnHover = 0x40;
// The hover delay that open-on-hover sets, in steps of 60 ms.
inline constexpr int8_t kPopupHoverDelay = 6;

// The popup behaviour: a click (while the parents report the enable state 1), or hovering
// for 360 ms when open-on-hover is set, opens the popup of its popup service for this
// widget. It never raises the click event 2 nor the hover event 8. Counted as the widget
// base; user-interface thread only.
class CLQPopup : public CLQWidgetPopup
{
public:
    // popupper: referenced, may be null. No inner widget yet (SetInnerWidget); presses are
    // taken.
    CLQPopup(IGPPopupperProvider* popupper, uint32_t initialCount);

    // IQXVObject
    IQXVObject* Clone(uint32_t word) override;

    // IGPWidgetImpl
    // A popup behaviour works without an inner widget too (the combo's drop button).
    bool NeedsInnerWidget() override { return false; }

    // CLQMouser
    bool OnClickAction(IGPWindow* window, CWidgetInputEvent* event, const CGPPoint* point) override;
    void OnHover() override;

    // CLQWidgetPopup
    using CLQWidgetPopup::GetPopupper;
    IGPPopupper* GetPopupper(IGPWindow** window, CGPRect* rect, WindowWidgetContext** context) override;
    bool AcceptPopup(IGPPopupper* popupper, IGPWindow* window, WindowWidgetContext* context) override;

    // Referenced; the same service again changes nothing. The service let go of is told
    // that its owner went (see PopupperOwnerLink), as it is when this widget goes.
    void SetPopupper(IGPPopupperProvider* popupper);
    IGPPopupperProvider* GetPopupService() const { return m_popupper.Get(); }
    void SetPopupValue(uint32_t value) { m_popupValue = value; }
    uint32_t GetPopupValue() const { return m_popupValue; }
    // The hover delay becomes 6 (360 ms) or 0 with the bit.
    void SetOpenOnHover(bool open);
    bool GetOpenOnHover() { return (StateOptions() & kPopupOpenOnHover) != 0; }
    void SetCheckCloseFlag(bool check) { PutBit(StateOptions(), kPopupCheckCloseFlag, check); }
    bool GetCheckCloseFlag() { return (StateOptions() & kPopupCheckCloseFlag) != 0; }

protected:
    CLQPopup(CLQPopup& source, uint32_t initialCount);
    ~CLQPopup() override;

private:
    void LetGoOfPopupper();

    uint32_t m_popupValue = 0;
    RefPtr<IGPPopupperProvider> m_popupper; // may be null
    // A clone shares its source's service without owning it.
    bool m_ownsPopupper = true;
};

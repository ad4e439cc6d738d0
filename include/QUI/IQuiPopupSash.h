#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QUI/IQuiBase.h"

// One floating child of a window's content: the popup sash widget seated in the content's
// fore layout, hosting one control. Placement, visibility, modality, minimising and
// maximising go to its seat. Counted; user-interface thread only. Controls are borrowed
// for the call; results are borrowed. The order of the operations is part of the contract
// between separately built libraries.
class IQuiPopupSash : public IQuiBase
{
public:
    // At most 64 characters are kept; null clears.
    virtual const char* GetGUID() = 0;
    virtual void SetGUID(const char* guid) = 0;
    // The hosted control (none made); null without one.
    virtual IQuiControl* GetControl() = 0;
    virtual void SetControl(IQuiControl* control) = 0;
    // False, and nothing changes, when the frame cannot hold the sash.
    virtual bool SetFrameControl(IQuiControl* frame, IQuiControl* container) = 0;
    virtual void GetRect(CGPRect* out) = 0;
    virtual void SetRect(int32_t x, int32_t y, int32_t width, int32_t height) = 0;
    // The rectangle's left and top, and its width and height.
    virtual void SetRectFrom(const CGPRect* rect) = 0;
    virtual void ResetRect() = 0;
    virtual void SetPosition(int32_t x, int32_t y) = 0;
    virtual void ClearPosition() = 0;
    virtual void SetAlignment(uint8_t anchor, bool fill) = 0;
    virtual void ClearAlignment() = 0;
    // The option byte of the sash widget's mouse handling, its pass-to-content byte whole:
    // wheel input goes to the hosted content while it is not 0, else to the focused widget
    // (GetPassToContent and SetPassToContent are its true-or-false face). 1 at first.
    virtual uint8_t GetMouserOption() = 0;
    virtual void SetMouserOption(uint8_t option) = 0;
    virtual bool IsTopGroup() = 0;
    virtual void SetTopGroup(bool topGroup) = 0;
    // 0 none, 1 hide, 2 remove when the sash's widget is deactivated.
    virtual uint8_t GetCloseMode() = 0;
    virtual void SetCloseMode(uint8_t mode) = 0;
    virtual bool IsExclusive() = 0;
    virtual void SetExclusive(bool exclusive) = 0;
    virtual bool IsNoActivate() = 0;
    virtual void SetNoActivate(bool noActivate) = 0;
    virtual bool IsMinimized() = 0;
    // Axis 0, 1 or 7 (both).
    virtual bool IsMaximized(uint8_t axis) = 0;
    virtual bool IsVisible() = 0;
    virtual bool IsActive() = 0;
    // The main sash minimises and restores its window; any other its seat.
    virtual void Minimize() = 0;
    virtual void Restore() = 0;
    virtual void Maximize(uint8_t axis) = 0;
    virtual void RestoreMaximized(uint8_t axis) = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual void Activate(bool activate) = 0;
    // Leaves the content that made it; the sash may be gone when this returns.
    virtual void RemoveSelf() = 0;
    virtual IQuiControl* GetIconControl() = 0;
    // Shown in the content's minimise bar while the sash is minimised.
    virtual void SetIconControl(IQuiControl* icon) = 0;
    virtual bool GetPassToContent() = 0;
    virtual void SetPassToContent(bool pass) = 0;

protected:
    ~IQuiPopupSash() = default;
};

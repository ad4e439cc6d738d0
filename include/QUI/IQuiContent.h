#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QUI/IQuiBase.h"

class IBDValueList;
class IGPResource;
class IQuiPopupSash;

// A window's content: its widget tree with the main sash, the further sashes shown inside
// the window, the key handlers and the timers. Controls and texts are borrowed for the
// call; results are borrowed unless said otherwise. User-interface thread only. The order
// of the operations is part of the contract between separately built libraries.
class IQuiContent : public IQuiBase
{
public:
    // A further sash, hidden unless show is set; the content keeps it.
    virtual IQuiPopupSash* CreateSash(bool show) = 0;
    // Nothing for a sash this content did not make.
    virtual void RemoveSash(IQuiPopupSash* sash) = 0;
    virtual IQuiControl* GetMinimizeBar() = 0;
    // Holds the control's widget; null clears.
    virtual void SetMinimizeBar(IQuiControl* bar) = 0;
    // The first sash whose icon is the control; null when none.
    virtual IQuiPopupSash* FindSash(IQuiControl* icon) = 0;
    virtual void Close(uint32_t code) = 0;
    // At most 64 characters, kept by the content.
    virtual const char* GetWindowGUID() = 0;
    virtual void SetWindowGUID(const char* guid) = 0;
    virtual bool IsActive() = 0;
    // Answers the root seat.
    virtual IGPWidgetSeat* SetActive(bool active) = 0;
    // Every byte of the text is a key code; letters share one list in both cases.
    virtual void AddKeyHandler(const char* keys, IQuiControl* control) = 0;
    virtual void RemoveKeyHandler(const char* keys, IQuiControl* control) = 0;
    // The text is split at blanks into names.
    virtual void AddNamedKeyHandler(const char* names, IQuiControl* control) = 0;
    virtual void RemoveNamedKeyHandler(const char* names, IQuiControl* control) = 0;
    // The "fore" control around the content's fore layout, made on the first call.
    virtual IQuiControl* GetTopControl() = 0;
    virtual bool SetFrameControl(IQuiControl* frame, IQuiControl* container) = 0;
    virtual IGPResource* GetResource() = 0;
    // A new control with one reference for the caller; null for an unknown kind.
    virtual IQuiControl* CreateControl(const char* kind, const char* name, IBDValueList* arguments) = 0;
    virtual void BeginUpdate() = 0;
    virtual void EndUpdate() = 0;
    virtual void AddTimer(uint16_t timerId, uint32_t interval, IQXVObject* target) = 0;
    virtual void RemoveTimer(uint16_t timerId, IQXVObject* target) = 0;

protected:
    ~IQuiContent() = default;
};

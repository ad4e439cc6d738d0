#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QUI/IQuiContent.h"

class IQuiArrangeSetting;
class IQuiWindowEvent;

// An application window object: its content (IQuiContent, whose operations keep their
// places) and the window's own operations after them. Texts are UTF-8, borrowed for the
// call and copied by the window; texts handed back point into the window until they
// change. User-interface thread only. The order of the operations is part of the contract
// between separately built libraries.
class IQuiWindow : public IQuiContent
{
public:
    // At the front of the list (the newest is told first); not owned, null ignored, no
    // duplicate test.
    virtual void AddWindowEvent(IQuiWindowEvent* event) = 0;
    // Takes the first entry with the object out; the others keep their order.
    virtual void RemoveWindowEvent(IQuiWindowEvent* event) = 0;
    // The window's popupper, made on the first call and kept by the window object, which
    // lends it; null only when it cannot be made.
    virtual IGPPopupper* GetPopupper() = 0;
    // Borrowed; never null.
    virtual IQuiArrangeSetting* GetArrangeSetting() = 0;
    // Borrowed; never null.
    virtual CGPTransparence* GetTransparence() = 0;
    // Minimize and Restore reach the native window when one exists.
    virtual void Minimize() = 0;
    virtual void Restore() = 0;
    // Toggles the running splitter's second side, or tells every event object OnRunning.
    virtual void ToggleRunning() = 0;
    // "" when none.
    virtual const char* GetWindowText() = 0;
    // Also the native window's title when one exists; null clears.
    virtual void SetWindowText(const char* text) = 0;
    // "" when none.
    virtual const char* GetWindowIcon() = 0;
    // Also the native window's icon when one exists; null clears.
    virtual void SetWindowIcon(const char* path) = 0;
    // 1 popup, 2 sizeable frame, other values a fixed frame.
    virtual uint8_t GetWindowKind() = 0;
    virtual void SetWindowKind(uint8_t kind) = 0;
    // Only kept for callers.
    virtual bool GetUserFlag() = 0;
    virtual void SetUserFlag(bool flag) = 0;
    virtual bool IsDoModal() = 0;
    virtual void SetDoModal(bool modal) = 0;
    // Whether the native window takes activation when shown.
    virtual bool GetShowFlag() = 0;
    virtual void SetShowFlag(bool flag) = 0;
    // The rectangle of the seat that holds the fore layout; nothing for null.
    virtual void GetContentRect(CGPRect* rect) = 0;
    // Accepted and ignored by the toolkit's window class.
    virtual void SetWindowRect(const CGPRect* rect) = 0;
    // Makes and shows the native window: 0 when already shown (or never shown, for a
    // window without native window), -1 when none can be made; a modal window answers its
    // close code once its loop level has ended.
    virtual int32_t Show(IGPWindow* parent, void* userData) = 0;
    // Whether the window's table answers the method name.
    virtual bool HasMethod(const char* name) = 0;
    // File the control's widget under an access key or a class name (both texts copied,
    // the control borrowed). The window keeps no reference: a widget that ends drops out of
    // its entries. Null or empty texts and controls without a widget file nothing; filing a
    // widget twice under one name lists it once.
    virtual void SetAccessKey(const char* key, IQuiControl* control) = 0;
    virtual void SetControlClass(const char* className, IQuiControl* control) = 0;

protected:
    ~IQuiWindow() = default;
};

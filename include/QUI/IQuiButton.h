#pragma once

#include "QUI/IQuiControlY.h"

// The "button" control: a push behaviour around its face that raises the click event (2).
// Each operation reads or writes one flag of the button widget. The order of the
// operations is part of the contract between separately built libraries.
class IQuiButton : public IQuiControlY
{
public:
    // The flag that keeps the widget from setting its cursor: pressed true while pressed,
    // false when the pointer enters.
    virtual bool GetKeepCursor(bool pressed) = 0;
    virtual void SetKeepCursor(bool pressed, bool keep) = 0;
    // Handled mouse input is still reported unhandled, so it goes on below and to parents.
    virtual bool GetPassInput() = 0;
    virtual void SetPassInput(bool pass) = 0;
    // The widget leaves the mouse to an enclosing mouse handler that holds it and hands its
    // hover and pressed state to its face.
    virtual bool GetShareMouse() = 0;
    virtual void SetShareMouse(bool share) = 0;
    // Drawn hovered while a mouse handler inside holds the pointer.
    virtual bool GetHoverWithInner() = 0;
    virtual void SetHoverWithInner(bool hover) = 0;
    // The drag end (event 6) is reported unhandled after the event, so that it goes on.
    virtual bool GetPassDragEnd() = 0;
    virtual void SetPassDragEnd(bool pass) = 0;

protected:
    ~IQuiButton() = default;
};

#pragma once

#include <cstdint>

#include "QUI/IQuiControl.h"

// The "addin" control: a native child window of the platform shown at the control's place
// (addin windows, IGPAddinWindow). Window handles and the creation parameter are opaque
// values. The order of the operations is part of the contract between separately built
// libraries. The window's getter and setter carry "Addin" in their names because every
// control already answers GetWindow with its window object.
class IQuiAddin : public IQuiControl
{
public:
    // The window shown, or null.
    virtual void* GetAddinWindow() = 0;
    // Shows this window instead: the one shown before is hidden, and destroyed when the
    // control made it; a window handed in stays the caller's to destroy.
    virtual void SetAddinWindow(void* window) = 0;
    // Set: measuring or drawing without a window makes one with the creation parameter.
    virtual bool GetAutoCreate() = 0;
    virtual void SetAutoCreate(bool autoCreate) = 0;
    // What the platform's CreateWindow receives; not owned.
    virtual void* GetCreateParam() = 0;
    virtual void SetCreateParam(void* parameter) = 0;

protected:
    ~IQuiAddin() = default;
};

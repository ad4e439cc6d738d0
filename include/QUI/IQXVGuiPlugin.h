#pragma once

#include <cstdint>

#include "QUI/ForwardQUI.h"
#include "QXV/ForwardQXV.h"

// What an application plug-in library offers the toolkit, through its QXVUI_GetGuiPlugin
// entry. Not counted: it lives as long as its library. The order of the operations is part
// of the contract between separately built libraries.
class IQXVGuiPlugin
{
public:
    virtual const char* GetPluginName() = 0;
    // Answers null.
    virtual IQXVObject* ReservedA() = 0;
    // A part made by name (compared without regard to case); null for an unknown part.
    virtual IQuiControl* CreateControl(const char* partName, uintptr_t argument) = 0;
    // Does nothing.
    virtual void ReservedB(uintptr_t a, uintptr_t b, uintptr_t c) = 0;
    // Builds a part and hands it to the target.
    virtual void AttachControl(IQXVObject* target, const char* partName) = 0;

protected:
    ~IQXVGuiPlugin() = default;
};

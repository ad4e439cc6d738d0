#pragma once

#include <cstdint>

#include "QUI/ForwardQUI.h"
#include "QXV/IQXVObject.h"

// Loaded controls without a window: form readers load into the bag's stand-in window
// (its "phony_window" attachment); the application takes the controls out or copies the
// key handlers into a real window. Results are borrowed; user-interface thread only. The
// order of the operations is part of the contract between separately built libraries.
class IQuiControlBag : public IQXVObject
{
public:
    virtual int32_t GetCount() = 0;
    // The control at the position; when its name differs (without regard to case), the
    // control of that name below it. Null when there is none.
    virtual IQuiControl* GetControl(int32_t index, const char* name) = 0;
    virtual IQuiControl* GetControlAt(int32_t index) = 0;
    virtual IQXVObject* GetDom() = 0;
    virtual void CopyKeyHandlersTo(IQuiContent* window) = 0;
    virtual void CopyNamedKeyHandlersTo(IQuiContent* window) = 0;

protected:
    ~IQuiControlBag() = default;
};

#pragma once

#include "QUI/ForwardQUI.h"

// A walk over a control's child controls. Not counted: Destroy frees it.
class IQuiControlIterator
{
public:
    virtual void Begin() = 0;
    virtual void Next() = 0;
    virtual bool IsAtEnd() = 0;
    // The current child's public control; null for a child without one.
    virtual IQuiControl* GetCurrent() = 0;
    virtual void Destroy() = 0;
    virtual ~IQuiControlIterator() = default;
};

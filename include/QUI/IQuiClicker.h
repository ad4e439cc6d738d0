#pragma once

#include "QUI/IQuiControlY.h"

class IQuiClickAreaProvider;

// The "clicker" control: a release over it that its face does not take raises the click
// event (2) with "origin", "point", "rect" and "area". The order of the operations is part
// of the contract between separately built libraries.
class IQuiClicker : public IQuiControlY
{
public:
    // Borrowed; null by default.
    virtual IQuiClickAreaProvider* GetAreaProvider() = 0;
    // Kept with a reference, the previous one released; null removes it.
    virtual void SetAreaProvider(IQuiClickAreaProvider* provider) = 0;

protected:
    ~IQuiClicker() = default;
};

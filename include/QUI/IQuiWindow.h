#pragma once

#include "QUI/IQuiBase.h"

// An application window object, as the controls inside it reach it. Its own operations
// follow IQuiBase's; the window object's class declares them.
class IQuiWindow : public IQuiBase
{
protected:
    ~IQuiWindow() = default;
};

#pragma once

#include "QUI/IQuiControlY.h"

// The "sash" control: a keyboard focus scope around one control; Tab and Shift+Tab move the
// focus among the focusers inside it. The order of the operations is part of the contract
// between separately built libraries.
class IQuiSash : public IQuiControlY
{
public:
    // Whether wheel input goes on to the content; true when made.
    virtual bool GetPassToContent() = 0;
    virtual void SetPassToContent(bool pass) = 0;

protected:
    ~IQuiSash() = default;
};

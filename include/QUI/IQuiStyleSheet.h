#pragma once

#include "GP/IGPStyleSheet.h"
#include "QUI/IQuiControlY.h"

// The "style_sheet" control: its font and brush styles are in force while the wrapped
// control draws and arranges; made as a scope opener, for the following siblings instead.
// The order of the operations is part of the contract between separately built libraries.
class IQuiStyleSheet : public IQuiControlY
{
public:
    // Owned by the control; never null while the control lives. Its font and brush styles
    // are set through it.
    virtual IGPStyleSheet* GetStyleSheet() = 0;

protected:
    ~IQuiStyleSheet() = default;
};

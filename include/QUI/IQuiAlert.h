#pragma once

#include <cstdint>

#include "QXV/IQXVObject.h"

class IQuiArrangeSetting;

// A content control shown for a moment, on another control of a window or in a popup
// window of its own. Counted (made with count 1; the last Release deletes it);
// user-interface thread only. The order of the operations is part of the contract between
// separately built libraries.
class IQuiAlert : public IQXVObject
{
public:
    // How the alert is placed; borrowed, living as long as the alert.
    virtual IQuiArrangeSetting* GetArrangeSetting() = 0;
    virtual int32_t Show() = 0;
    virtual int32_t Close() = 0;
    virtual ~IQuiAlert() = default;
};

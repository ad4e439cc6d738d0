#pragma once

#include "QUI/IQuiControlY.h"

class IGPMapManager;

// The "autonomy" control: its wrapped subtree has an input map manager of its own. It answers
// the attachment "body@autonomy" (any letter case) with the wrapped control. The order of
// the operations is part of the contract between separately built libraries.
class IQuiAutonomy : public IQuiControlY
{
public:
    // The subtree's own map manager, made on the first call (borrowed; it lives with the
    // control); null when it cannot be made.
    virtual IGPMapManager* GetMapManager() = 0;

protected:
    ~IQuiAutonomy() = default;
};

#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QXV/IQXVObjectRef.h"

// What makes the platform-side popupper of a popup on demand and hears when it closes: the
// toolkit's popupper objects offer it to the widget layer. Counted; user-interface thread
// only. The order of the operations is part of the contract between separately built
// libraries.
class IGPPopupperProvider : public IQXVObjectRef
{
public:
    // Makes or reuses the popupper for the anchor widget (borrowed, may be null); the two
    // leading arguments are not used. Borrowed; null when none can be made.
    virtual IGPPopupper* GetGPPopupper(uint32_t a, int32_t b, IGPWidget* anchor) = 0;
    // The popupper is going; the provider forgets it when it is its current one.
    virtual void OnPopupperClosed(IGPPopupper* closed) = 0;

protected:
    ~IGPPopupperProvider() = default;
};

#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QXV/IQXVObjectRef.h"

// The toolkit's popup service as the popup behaviour sees it: for an anchor widget it makes
// or reuses the platform popupper that shows the popup. The toolkit object implements it;
// until then tests stand in for it. Counted; user-interface thread only.
class CQuiPopupperInternal : public IQXVObjectRef
{
public:
    // The platform popupper for the anchor (borrowed: the service keeps it); null when the
    // service has none. anchor is borrowed for the call.
    virtual IGPPopupper* GetGPPopupper(uint32_t widgetId, uint32_t popupValue, IGPWidgetImpl* anchor) = 0;

protected:
    virtual ~CQuiPopupperInternal() = default;
};

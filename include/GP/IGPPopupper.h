#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QXV/IQXVObjectRef.h"

// A popup service: shows a popup (a menu, a tooltip, a drop-down body) for an anchor and
// closes it. Popups nest: each service holds the service of the window or popup in which
// its anchor lies. Counted; user-interface thread only. Arguments are borrowed for the call.
class IGPPopupper : public IQXVObjectRef
{
public:
    // A popupper this one owns has gone (it is being destroyed; do not call it).
    virtual void OnPopupperClosed(IGPPopupper* closed) = 0;
    // What kind of popupper this is; 0 for the shared base.
    virtual uint32_t GetKind() = 0;
    // The service of the window or popup holding the anchor, borrowed; null without one.
    virtual IGPPopupper* GetAnchorService() = 0;
    // Whether the widget lies in this service's popup; false in the shared base.
    virtual bool Contains(IGPWidget2* widget) = 0;
    // Whether the widget lies in the popup of a service up the anchor chain.
    virtual bool IsOwnedBy(IGPWidget2* widget) = 0;
    // Shows the popup on the window (may be null) for the rectangle.
    virtual void Start(IGPWindow* window, const CGPRect* rect) = 0;
    // Closes the popup; answers whether the chain of popups around it may close too.
    virtual bool Close(uint32_t value) = 0;
    // Closes the anchor's service and, while each closes willingly, the services around it.
    virtual void Dismiss() = 0;

protected:
    virtual ~IGPPopupper() = default;
};

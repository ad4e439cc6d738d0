#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "GP/IGPPopupperProvider.h"

// A popup service: shows a popup (a menu, a tooltip, a drop-down body) for an anchor and
// closes it. Popups nest: each service holds the service of the window or popup in which
// its anchor lies. Its first four operations are those of a provider, so that a popupper
// answers itself where a provider is asked. Counted; user-interface thread only. Arguments
// are borrowed for the call; points are in screen coordinates.
class IGPPopupper : public IGPPopupperProvider
{
public:
    // What kind of popupper this is; 0 for the shared base.
    virtual uint32_t GetKind() = 0;
    // The service of the window or popup holding the anchor, borrowed; null without one.
    virtual IGPPopupper* GetAnchorService() = 0;
    // Whether the point lies over this service's popup; false in the shared base.
    virtual bool Contains(const CGPPoint& point) = 0;
    // Whether the point lies over the popup of a service up the anchor chain.
    virtual bool IsOwnedBy(const CGPPoint& point) = 0;
    // Shows the popup on the window (may be null) for the rectangle (may be null); 0 in
    // the shared base, what the popup's showing answers otherwise.
    virtual int32_t Start(IGPWindow* window, const CGPRect* rect) = 0;
    // Closes the popup; answers whether the chain of popups around it may close too.
    virtual bool Close(uint32_t value) = 0;
    // Closes the anchor's service and, while each closes willingly, the services around it.
    virtual void Dismiss() = 0;

protected:
    virtual ~IGPPopupper() = default;
};

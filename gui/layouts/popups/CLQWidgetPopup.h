#pragma once

#include <cstdint>

#include "gui/layouts/behaviours/CLQMouser.h"

// The base of the widgets that open a popup (tooltips, menu items, the popup behaviour):
// a subclass hands out the platform popupper, and the base shows it for the window or
// closes it. No fields of its own. Counted as the widget base; user-interface thread only.
class CLQWidgetPopup : public CLQMouser
{
public:
    CLQWidgetPopup(IGPWidgetImpl* inner, uint32_t initialCount, uint8_t mouseOptions);

    using CLQMouser::GetPopupper;

    // Operations added after the mouser's, in slot order.
    // The platform popupper (borrowed) and, for the out-parameters given, the window, the
    // rectangle and the window context to show it for; null in the base.
    virtual IGPPopupper* GetPopupper(IGPWindow** window, CGPRect* rect, WindowWidgetContext** context);
    // Whether the popupper may be shown now; true in the base.
    virtual bool AcceptPopup(IGPPopupper* popupper, IGPWindow* window, WindowWidgetContext* context);

    // Starts the popupper for the window at the rectangle when AcceptPopup agrees and
    // answers true with the popupper (borrowed) in *opened; otherwise false and null.
    bool OpenPopup(IGPPopupper** opened);
    // Closes the popupper with 0; false without one.
    bool ClosePopup();
    // False without closing when the popupper's popup lies under the point (screen
    // coordinates; null: no point); otherwise as ClosePopup.
    bool ClosePopupUnless(const CGPPoint* screenPoint);

protected:
    CLQWidgetPopup(CLQWidgetPopup& source, uint32_t initialCount) : CLQMouser(source, initialCount) {}
    ~CLQWidgetPopup() override = default;
};

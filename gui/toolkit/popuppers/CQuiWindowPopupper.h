#pragma once

#include <cstdint>

#include "common/graphics/CGPRect.h"
#include "gui/toolkit/popuppers/CQuiPopupperObject.h"

class CQuiWindowImpl;

// The platform-side popupper of a popup window: shows the window for its owner and closes
// it. Made and owned by its window object, which it does not count; the window object
// detaches it before it goes. Single use: once closed it has no window and shows nothing.
// Made with count 1.
class CQuiWindowPopupper final : public CQuiPopupperObject
{
public:
    explicit CQuiWindowPopupper(CQuiWindowImpl* window) : m_window(window) {}

    IGPPopupper* GetGPPopupper(uint32_t, int32_t, IGPWidget*) override { return this; }
    // Whether the screen point lies in the window's content rectangle, edges included;
    // false without a native window.
    bool Contains(const CGPPoint& point) override;
    // Marks the popup open (arming the close timer), keeps the anchor rectangle (none
    // clears it; on the screen when an owner is given) and answers the window's Show for
    // the owner; 0 without a window.
    int32_t Start(IGPWindow* owner, const CGPRect* anchorRect) override;
    // Closes the window with 0 and forgets it; answers true.
    bool Close(uint32_t value) override;

    // The window object is going.
    void Detach() { m_window = nullptr; }
    CQuiWindowImpl* GetWindow() const { return m_window; }
    // The anchor rectangle of the last Start; null when none was given.
    const CGPRect* GetAnchorRect() const { return m_hasAnchor ? &m_anchorRect : nullptr; }

private:
    ~CQuiWindowPopupper() override = default;

    CGPRect m_anchorRect;
    bool m_hasAnchor = false;
    CQuiWindowImpl* m_window; // not counted
};

#pragma once

#include <vector>

#include "GP/IGPEmergerDrawer.h"
#include "common/graphics/CGPRect.h"
#include "common/object/RefPtr.h"

class CWidgetInputEvent;
struct WidgetDrawContext;

// The window's emerging widgets of one draw pass, newest first (see IGPEmergerDrawer).
// The window root clears it when it draws the window, draws the entries after the tree
// and hit-tests them before it.
class CGPEmergerDrawer final : public IGPEmergerDrawer
{
public:
    CGPEmergerDrawer() = default;
    ~CGPEmergerDrawer() override = default;
    CGPEmergerDrawer(const CGPEmergerDrawer&) = delete;
    CGPEmergerDrawer& operator=(const CGPEmergerDrawer&) = delete;

    void Add(IGPWidgetImpl* object, IGPWidgetSeatBase* seat, const CGPRect* rect) override;
    // Releases every entry's seat and object.
    void Clear();
    // Each emerging seat draws itself clipped to its entry's rectangle, oldest first, so
    // that the newest lies on top.
    void DrawAll(IGPSurface* surface, WidgetDrawContext* context);
    // Tries the entries newest first (the one on top first); the first whose seat is hit
    // makes its object the event's target and answers the widget the seat found in its
    // place, never the seat. Null when none is hit.
    IGPWidgetImpl* HitTest(const CGPPoint* point, CWidgetInputEvent* event);
    int GetCount() const { return static_cast<int>(m_entries.size()); }

private:
    struct Entry
    {
        CGPRect rect;
        RefPtr<IGPWidgetImpl> object;
        RefPtr<IGPWidgetSeatBase> seat;
    };

    // Newest first. Drawing and hit testing walk a copy: a seat may add entries meanwhile.
    std::vector<Entry> m_entries;
};

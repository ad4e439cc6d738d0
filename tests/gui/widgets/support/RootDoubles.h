#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "GP/IGPWindowObject.h"
#include "GP/WidgetStateRecord.h"
#include "common/graphics/CGPRect.h"
#include "common/object/RefPtr.h"
#include "common/support/TestTimerPublisher.h"
#include "gui/painting/support/NullWindow.h"
#include "gui/painting/support/SpySurface.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"
#include "gui/widgets/support/TestWidgets.h"

// Doubles for the window root's tests: a platform window over a spy surface, a window
// object, and widgets that log what the root hands them into one shared log.

using RootLog = std::vector<std::string>;

// Records ClientToScreenRect (which moves the rectangle by (100, 100)), Rearrange and
// SetCursorImage; answers its spy surface, its timer publisher on a manual clock and a
// settable visibility.
class RootWindow : public NullWindow
{
public:
    IGPSurface* GetSurface() override { return m_surfaceAnswer; }
    IEVPublisher* GetPublisher() override { return &m_publisher; }
    void Rearrange() override { ++m_rearranges; }
    void ClientToScreenRect(CGPRect* rect) override
    {
        m_screenRects.push_back(*rect);
        rect->Offset(100, 100);
    }
    bool IsVisible() override { return m_visible; }
    void SetCursorImage(const CGPCursor*) override { ++m_cursorImages; }

    SpySurface m_surface;
    IGPSurface* m_surfaceAnswer = &m_surface;
    TestTimerPublisher m_publisher;
    int m_rearranges = 0;
    int m_cursorImages = 0;
    bool m_visible = true;
    std::vector<CGPRect> m_screenRects;
};

// Answers "plugin_name@", "window_name@" and "popuper@" followed by the toolkit's domain,
// and the kind "qui_window_sizeable" with a settable answer; logs every query.
class RootWindowObject final : public IGPWindowObject
{
public:
    const char* QueryText(const char* name) override;
    IGPPopupper* QueryPopupper(const char* name) override;
    bool IsKindOf(const char* kind) override;

    bool m_sizeable = false;
    IGPPopupper* m_popupper = nullptr;
    std::vector<std::string> m_queries;
};

// A widget that logs "<name>.<what>" for the root's calls: passes ("h", "v"), draws
// ("draw" with the clip), pointer input ("mouse<kind>"), leaves, keys ("key<code>"), text
// ("text:<text>"), state changes and deferred or immediate redraws it is asked.
class RootLeaf : public TestWidget
{
public:
    RootLeaf(RootLog* log, std::string name) : m_log(log), m_name(std::move(name)) {}

    void DoHorzArrange(ArrangeContext* context, ArrangeContext*) override;
    void DoVertArrange(ArrangeContext* context, ArrangeContext*) override;
    bool Draw(IGPSurface* surface, WidgetDrawContext* context) override;
    bool OnMouse(const CGPPoint* point, IGPWidgetImpl** slot, CWidgetInputEvent* event) override;
    bool OnMouseLeave(const CGPPoint* point, CWidgetInputEvent* event) override;
    bool OnKey(uint32_t code, uint32_t modifiers, uint32_t state, CWidgetKeyEvent* event) override;
    bool OnChar(const char* text, CWidgetKeyEvent* event) override;
    void OnStateChanged(uint32_t code, uint32_t a, uint32_t b) override;
    void OnTimer(uint16_t id, uint64_t time) override;

    void Log(const std::string& what);

    RootLog* m_log; // borrowed, may be null
    std::string m_name;
    bool m_takesMouse = true;
    bool m_handlesKey = false;
    // Run inside OnKey and OnMouse.
    std::function<void()> m_onKey;
    std::function<void()> m_onMouse;
    // Run at the end of the vertical pass.
    std::function<void()> m_onPass;
    std::vector<CGPRect> m_arrangeRects;
    std::vector<CGPRect> m_drawClips;
    std::vector<uint8_t> m_dispatchSeen;
    std::vector<WidgetStateRecord> m_drawStates;
    IGPWidgetImpl** m_lastSlot = nullptr;

protected:
    ~RootLeaf() override = default;
};

// A container whose children sit in seats at fixed rectangles; it draws and routes
// pointer input to them (the first seat under the point).
class RootBox : public RootLeaf
{
public:
    RootBox(RootLog* log, std::string name) : RootLeaf(log, std::move(name)) {}

    bool IsContainer() override { return true; }
    bool Draw(IGPSurface* surface, WidgetDrawContext* context) override;
    bool OnMouse(const CGPPoint* point, IGPWidgetImpl** slot, CWidgetInputEvent* event) override;
    IQXVObjectIterator* NewChildIterator(uint32_t) override;
    // A seat at the rectangle (in this box) holding the child.
    IGPWidgetSeatImpl* Add(IGPWidgetImpl* child, const CGPRect& rect);
    void Clear();

    std::vector<RefPtr<IGPWidgetSeatImpl>> m_seats;

protected:
    ~RootBox() override;
};

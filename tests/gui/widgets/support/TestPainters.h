#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "GP/IGPArrangeAdjuster.h"
#include "GP/IGPPainter.h"
#include "GP/PainterContext.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/RefPtr.h"
#include "gui/painting/lookup/CLQPainterManager.h"
#include "gui/widgets/core/CLQWidgetRect.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// Painters, a painter manager and painted widgets for the drawing and hit-test tests.

// An adjuster that measures every widget at a fixed size and logs its calls.
class TestAdjuster final : public IGPArrangeAdjuster
{
public:
    TestAdjuster(int32_t width, int32_t height) : m_size{width, height} {}

    IGPArrangeAdjuster* GetAdjuster() override { return this; }
    void AdjustItemSizes(IGPWidget*, ArrangeContext*, int32_t width, int32_t height, CGPRect* item,
                         int32_t* added) override;
    void AdjustPreferredSize(IGPWidget*, ArrangeContext*, int32_t* width, int32_t* height) override;
    void AdjustItemRect(IGPWidget*, uint8_t horizontal, CGPRect* rect) override;
    void Reserved() override {}

    int32_t m_size[2];
    std::vector<std::string> m_log;
};

// A painter that fills its rectangle (FillRect) and logs each draw with the record it got;
// it may answer an adjuster, and its hit shape may leave out the top-left corner
// (cornerCut pixels square).
class TestPainter final : public CLQObjectImpl<IGPPainter>
{
public:
    void AddRef() override {}
    int Release() override { return 1; }
    IGPPainter* GetPainter(const char*, IGPWidget*, const char*, int) override { return this; }
    const char* GetTypeName() override { return "test"; }
    void PrepareChild(IGPWidget*, CGPFont*, void*) override {}
    bool ReservedQuery(uintptr_t, uintptr_t, uintptr_t, uintptr_t, uintptr_t) override { return false; }
    void Draw(IGPSurface* surface, const CGPRect* rect, PainterContext* context) override;
    void Measure(IGPSurface*, int*, int*, PainterContext*) override {}
    void AdjustContentRect(IGPSurface*, IGPWidget*, CGPRect*, int, PainterContext*) override {}
    bool HitTest(IGPWidget* widget, const CGPRect* rect, int x, int y) override;
    bool IsOpaque(IGPWidget*) override { return true; }
    IGPArrangeAdjuster* GetArrangeAdjuster() override { return m_adjuster; }

    IGPArrangeAdjuster* m_adjuster = nullptr; // borrowed
    int32_t m_cornerCut = 0;
    bool m_logs = true;
    std::vector<std::string> m_log;
    // The record of the last draw.
    PainterContext m_last{};
    // When set, each draw appends m_name: painters sharing it show their order.
    std::vector<std::string>* m_order = nullptr;
    std::string m_name;
};

// A manager that answers one painter for index 0 and counts the asks; its further
// providers are the selector's own.
class TestPainterManager final : public CLQPainterManager
{
public:
    explicit TestPainterManager(IGPPainter* painter) : m_painter(painter) {}

    const char* GetPainterType() override { return "test"; }
    IGPPainter* CreatePainter(IGPWidget*, int index) override
    {
        ++m_asks;
        return index == 0 ? m_painter : nullptr;
    }
    IGPPainterProvider* GetFirstProvider() override { return m_painter; }
    void SetFirstProvider(IGPPainterProvider*) override {}

    IGPPainter* m_painter; // borrowed, may be null
    int m_asks = 0;
};

// What a painted widget's draw hook saw.
struct HookSeen
{
    std::string name;
    CGPRect rect;
    CGPPoint origin;
    uint8_t scale[2];
    uint8_t hover;
    size_t callsBefore; // the spy's calls recorded before the hook ran (0 without a log)
};

// A widget that draws itself through its painter manager and then its seats in order,
// stopping when a seat reports it lies beyond the clip; hit-tested through its seats.
class PaintedBox : public CLQWidgetRect
{
public:
    PaintedBox(std::string name, CLQPainterManager* manager)
        : CLQWidgetRect(1), m_name(std::move(name)), m_manager(manager)
    {
    }

    IQXVObject* Clone(uint32_t) override { return nullptr; }
    CLQPainterManager* GetPainterManager() override { return m_manager; }
    int32_t GetSeatCount() override { return static_cast<int32_t>(m_seats.size()); }
    bool IsContainer() override { return true; }
    IQXVObjectIterator* NewSeatIterator(uint32_t) override;
    IQXVObjectIterator* NewChildIterator(uint32_t) override;
    bool OnDrawChildren(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext* context) override;
    bool OnKey(uint32_t code, uint32_t flags, uint32_t extra, CWidgetKeyEvent* record) override;
    bool OnMouse(const CGPPoint* point, IGPWidgetImpl** captureSlot, CWidgetInputEvent* event) override;

    // A new seat at the rectangle (in this widget's coordinates) holding the widget.
    IGPWidgetSeatImpl* Add(IGPWidgetImpl* widget, const CGPRect& rect);

    std::string m_name;
    CLQPainterManager* m_manager; // borrowed, may be null
    std::vector<RefPtr<IGPWidgetSeatImpl>> m_seats;
    // Shared logs: the hooks that ran, the keys and the pointer input offered.
    std::vector<HookSeen>* m_hooks = nullptr;
    std::vector<std::string>* m_input = nullptr;
    const std::vector<std::string>* m_surfaceCalls = nullptr;
    // The event's current widget each time OnMouse ran.
    std::vector<IGPWidgetImpl*> m_currentSeen;
    // The answers OnKey and OnMouse give once the base answered false.
    bool m_takesKeys = false;
    bool m_takesMouse = false;
    // Run by OnKey before answering.
    void (*m_onKey)(PaintedBox*) = nullptr;
};

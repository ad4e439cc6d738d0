#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "GP/IGPMapManager.h"
#include "GP/IGPWidgetSupplier.h"
#include "common/graphics/CGPRect.h"
#include "common/object/RefPtr.h"
#include "gui/widgets/support/TestWidgets.h"

// Doubles for the composition widgets' tests.

// A leaf that logs what reaches it: draws with the seat rectangle it was drawn in,
// arrangements with their rectangle, measures, input, keys, notices and state changes,
// and the map manager the input record carried.
class LoggingLeaf final : public TestWidget
{
public:
    bool Draw(IGPSurface* surface, WidgetDrawContext* context) override;
    void DoHorzArrange(ArrangeContext* context, ArrangeContext* parent) override;
    void MeasureSize(ArrangeContext* context, int32_t* width, int32_t* height) override;
    bool OnMouse(const CGPPoint* point, IGPWidgetImpl** captureSlot, CWidgetInputEvent* event) override;
    bool OnKey(uint32_t code, uint32_t flags, uint32_t extra, CWidgetKeyEvent* record) override;
    bool OnChar(const char* text, CWidgetKeyEvent* record) override;
    IGPWidgetImpl* ChildAt(const CGPPoint* point, bool deep, CWidgetInputEvent* event) override;
    void OnNotice(uintptr_t value) override { m_log.push_back("notice " + std::to_string(value)); }
    void OnStateChange(uintptr_t value) override { m_log.push_back("state " + std::to_string(value)); }
    void ApplyMarginsForChildren(CGPRect* rect) override;

    std::vector<std::string> m_log;
    // What the input record carried when the leaf handled input.
    IGPMapManager* m_mapManagerSeen = nullptr;
    IGPWidgetImpl* m_currentSeen = nullptr;
    int32_t m_width = 30;
    int32_t m_height = 12;

private:
    ~LoggingLeaf() override = default;
};

// A supplier that hands out one leaf (held here), counting how often it was asked and
// whether the "being asked" flag stood while it answered.
class RecordingSupplier final : public IGPWidgetSupplier
{
public:
    RecordingSupplier();

    bool IsSet() override { return m_set; }
    bool Measure(IGPWidgetImpl* demander, int32_t* width, int32_t* height) override;
    IGPWidgetImpl* GetWidget(IGPWidgetImpl* demander) override;

    bool m_set = true;
    // Measure answers this size when set.
    bool m_measures = false;
    int32_t m_width = 0;
    int32_t m_height = 0;
    int m_asked = 0;
    int m_measureAsked = 0;
    // Every GetWidget saw the flag set.
    bool m_flagAlwaysSet = true;
    IGPWidgetImpl* m_lastDemander = nullptr;
    RefPtr<LoggingLeaf> m_leaf;
};

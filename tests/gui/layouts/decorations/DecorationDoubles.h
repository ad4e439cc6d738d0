#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "GP/IGPPainter.h"
#include "common/object/CLQObjectImpl.h"
#include "gui/widgets/support/TestPieces.h"
#include "gui/widgets/support/TestWidgets.h"

using DrawLog = std::vector<std::string>;

// A painter of one type that logs each draw into a shared log: its type, the rectangle
// and the bag's "edge" when present; it keeps the gridding keys, the "label" text and the
// item it got. Not counted: the test owns it.
class LoggingPainter final : public CLQObjectImpl<IGPPainter>
{
public:
    LoggingPainter(std::string type, DrawLog* log) : m_type(std::move(type)), m_log(log) {}

    void AddRef() override {}
    int Release() override { return 1; }
    bool IsKindOf(const char* kind) override { return m_type == kind; }
    IGPPainter* GetPainter(const char*, IGPWidget*, const char*, int) override { return this; }
    const char* GetTypeName() override { return m_type.c_str(); }
    void PrepareChild(IGPWidget*, CGPFont*, void*) override {}
    bool ReservedQuery(uintptr_t, uintptr_t, uintptr_t, uintptr_t, uintptr_t) override { return false; }
    void Draw(IGPSurface*, const CGPRect* rect, PainterContext* context) override;
    void Measure(IGPSurface*, int*, int*, PainterContext*) override {}
    void AdjustContentRect(IGPSurface*, IGPWidget*, CGPRect*, int, PainterContext*) override {}
    bool HitTest(IGPWidget*, const CGPRect*, int, int) override { return true; }
    bool IsOpaque(IGPWidget*) override { return m_opaque; }
    IGPArrangeAdjuster* GetArrangeAdjuster() override { return nullptr; }

    bool m_opaque = true;
    int64_t m_gridding = -1;
    bool m_overScroller = true;
    std::string m_label;
    void* m_item = nullptr;

private:
    std::string m_type;
    DrawLog* m_log;
};

// A leaf that logs its draws with the context's clip into the shared log.
class ClipLoggingLeaf final : public TestWidget
{
public:
    explicit ClipLoggingLeaf(DrawLog* log) : m_log(log) {}

    bool Draw(IGPSurface*, WidgetDrawContext* context) override;
    void MeasureSize(ArrangeContext*, int32_t* width, int32_t* height) override;

    int32_t m_width = 10;
    int32_t m_height = 10;

private:
    DrawLog* m_log;
};

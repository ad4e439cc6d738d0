#pragma once

#include <cstdint>

#include "GP/IGPLayouterSplitter.h"

// The splitter's default layouter (params: SplitterLayouterParams): along the splitter's
// direction the first pane, the dragger and the second pane follow each other, the first
// pane as long as the division's position allows; across it all three take the whole
// length. See note [splitter arrangement] in CLQSplitterLayouterDefault.cpp. Stateless.
class CLQSplitterLayouterDefault final : public IGPLayouterSplitter
{
public:
    void* GetInfo() override { return nullptr; }
    void Measure(IGPWidgetImpl* splitter, ArrangeContext* frame, int32_t* width, int32_t* height,
                 void* params) override;
    int32_t ArrangeHorz(IGPWidgetImpl* splitter, const CGPRect* rect, void* params, ArrangeContext* context,
                        ArrangeContext* pass) override;
    int32_t ArrangeVert(IGPWidgetImpl* splitter, const CGPRect* rect, void* params, ArrangeContext* context,
                        ArrangeContext* pass) override;
};

#pragma once

#include <cstdint>

#include "gui/widgets/buddy/CLQWidgetBuddy.h"
#include "gui/widgets/painters/CGPPainterManager.h"

// A buddy that draws a cover over its wrapped widget through its own painter (type
// "cover"). With a cover mode other than 0 and 2 the wrapped widget draws with the cover's
// rectangle as the context's region when that region is empty. Made without a wrapped
// widget. Counted as the widget base; user-interface thread only.
class CLWCover : public CLQWidgetBuddy, public CGPPainterManager
{
public:
    explicit CLWCover(uint32_t initialCount);

    // IQXVObject
    // A buddy copy with the cover mode and a fresh painter-manager part.
    IQXVObject* Clone(uint32_t) override;

    // IGPWidgetImpl
    CLQPainterManager* GetPainterManager() override { return this; }
    // The widget, then the painter with the gridding keys. The layers are chosen as note
    // [frame layers] in FrameLayers.cpp says.
    bool OnDrawChildren(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext* context) override;

    // IGPPainterManager
    const char* GetPainterType() override { return "cover"; }

    void SetCoverMode(uint8_t mode) { m_coverMode = mode; }
    uint8_t GetCoverMode() const { return m_coverMode; }

protected:
    CLWCover(CLWCover& source, uint32_t initialCount);
    ~CLWCover() override = default;

private:
    bool DrawCovered(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext* context);

    uint8_t m_coverMode = 0;
};

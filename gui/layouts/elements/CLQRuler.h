#pragma once

#include <cstdint>

#include "GP/IGPPainterProvider.h"
#include "gui/layouts/scrolling/CLMMoveSlider.h"
#include "gui/widgets/painters/CGPPainterManager.h"

// A slider mover whose "ruler" painter draws the scale behind the track and thumb; both are
// clipped to the ruler's rectangle. Made with one reference; user-interface thread only.
class CLQRuler : public CLMMoveSlider, public CGPPainterManager
{
public:
    // direction: 0 horizontal, 1 vertical, 2 the parent's; the thumb inset is 1.
    explicit CLQRuler(uint8_t direction);

    // IGPWidgetImpl
    CLQPainterManager* GetPainterManager() override { return this; }
    bool OnDrawChildren(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext* context) override;

    // CLQPainterManager
    const char* GetPainterType() override { return "ruler"; }

protected:
    ~CLQRuler() override = default;
};

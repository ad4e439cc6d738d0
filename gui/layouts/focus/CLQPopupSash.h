#pragma once

#include <cstdint>

#include "gui/layouts/focus/CLQSash.h"

// The sash at the root of a popup, or the window's main sash: always active, and drawn
// through a surface layer of full opacity. Its owner (the popup sash object of the toolkit)
// is the widget's public control, held with a reference, and answers the popupper the
// widgets inside reach. User-interface thread only.
class CLQPopupSash final : public CLQSash
{
public:
    // owner: referenced (may be null). Count 1, active, layer drawing, no inner widget.
    explicit CLQPopupSash(IQXVObject* owner);

    // IQXVObject
    // A popup sash belongs to its one owner: it is not copied (null).
    IQXVObject* Clone(uint32_t) override { return nullptr; }

    // IGPWidget2
    // The owner's "popuper@" attachment in the window-query domain, else the parent's.
    IGPPopupper* GetPopupper() override;

    // IGPWidgetImpl
    // With layer drawing the inner widget draws inside a surface layer of opacity 255 over
    // the context rectangle.
    bool Draw(IGPSurface* surface, WidgetDrawContext* context) override;

    // Its popup-state byte is the layer-drawing byte.
    void SetPopupState(uint8_t state) override { m_layerDraw = state; }
    uint8_t GetPopupState() const { return m_layerDraw; }

    // CLQSash: a popup sash stays active.
    void SetActive(bool) override {}

private:
    ~CLQPopupSash() override = default;
};

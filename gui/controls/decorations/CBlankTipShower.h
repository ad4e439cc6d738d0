#pragma once

#include <cstdint>

#include "GP/IGPStateSupplier.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/object/RefPtr.h"
#include "gui/widgets/core/IGPWidgetImpl.h"

class CLKLayoutLayer;

// The state supplier of an empty tip: it hides the tip (display answer 2) unless the
// watched widget, or without one the widget of the layer's first layer, reports itself
// empty; with no widget at all the tip hides too. Its other answers are 0. Counted, not
// atomically, from 0: the state supply's reference is its first, and the release that
// brings the count back to 0 deletes it. User-interface thread only.
class CBlankTipShower final : public CLQRefCountImpl<CBlankTipShower, CLQObjectImpl<IGPStateSupplier>>
{
public:
    // layer: not counted. The layer holds, through its tip seat, the state supply that
    // holds the shower, so it outlives every question; a counted layer would hold itself.
    explicit CBlankTipShower(CLKLayoutLayer* layer) : m_layer(layer) {}

    uint8_t GetLayerValue(uint32_t, uint32_t) override { return 0; }
    uint8_t GetDisplayValue(uint32_t widgetId, uint32_t value) override;
    uint8_t GetMarkValue(uint32_t, uint32_t) override { return 0; }

    // Borrowed; null while the content is watched.
    IGPWidgetImpl* GetWatched() const { return m_watched.Get(); }
    // Referenced; null watches the content again.
    void SetWatched(IGPWidgetImpl* widget) { m_watched = RefPtr<IGPWidgetImpl>(widget); }

private:
    friend CLQRefCountImpl;
    ~CBlankTipShower() override = default;

    // The watched widget, else the first layer's; null when there is none.
    IGPWidgetImpl* WatchedWidget();

    int m_count = 0;
    CLKLayoutLayer* m_layer; // not counted, see the constructor
    RefPtr<IGPWidgetImpl> m_watched;
};

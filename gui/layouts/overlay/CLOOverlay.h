#pragma once

#include <cstdint>

#include "gui/widgets/core/CLQWidgetIncarnate.h"

// How CLOOverlay::Merge pairs a source widget with the overlay's widgets.
enum class OverlayMatch : uint8_t
{
    ByName,
    ById,
};

// A behaviour that announces where it sits, so that parties extending a window they do not
// own can put content into it: in each arrangement pass it reports itself to the registry's
// overlay manager under the keys of its location, numeric (ids) then named; see note
// [overlay reports] in CGPOverlayManager.cpp. It can also merge a widget tree into its own.
class CLOOverlay : public CLQWidgetIncarnate
{
public:
    // inner: the embodied widget (referenced; may be null).
    CLOOverlay(IGPWidgetImpl* inner, uint32_t initialCount);

    // Announces "1", then the inner widget's pass.
    void DoHorzArrange(ArrangeContext* context, ArrangeContext* parent) override;
    // The inner widget's pass, then announces "2".
    void DoVertArrange(ArrangeContext* context, ArrangeContext* parent) override;

    // Merges the source tree into the inner tree; see note [merging] in the .cpp. Nothing for
    // a null source or without inner widget.
    void Merge(IGPWidgetImpl* source, OverlayMatch match);

protected:
    // Forgets the overlay in the overlay manager before the behaviour goes.
    ~CLOOverlay() override;

private:
    enum class Report : uint8_t
    {
        First,
        Second,
    };
    void Announce(ArrangeContext* context, Report report);
};

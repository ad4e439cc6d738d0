#pragma once

#include <cstdint>

#include "gui/layouts/box/CLKLayoutBox.h"

class CLKLayoutLayer;
class CLMMoveScrollArrow;
class CLMMoveScrollSlider;
class IGPScroller;

// A scroll bar for one axis: a box of an empty seat, the start cap, the back arrow, a layer
// holding the slider, the forward arrow, the end cap and an empty seat. Without step arrows
// the two step arrows are inert. The layer takes all the room the arrows leave. The parts are
// held by their seats; the bar keeps borrowed pointers to them. User-interface thread only.
class CLMMoveScrollBar final : public CLKLayoutBox
{
public:
    // direction: 0 horizontal, 1 vertical.
    CLMMoveScrollBar(uint8_t direction, bool stepArrows);

    // IQXVObject
    IQXVObject* Clone(uint32_t) override { return nullptr; }

    // The four arrows and the slider drive the scroller (borrowed; it tells them when it
    // goes).
    void AddScroller(bool horizontal, IGPScroller* scroller);
    void RemoveScroller(bool horizontal, IGPScroller* scroller);
    void SetProportional(bool proportional);
    bool IsProportional() const { return m_proportional; }
    // 0..3: start cap, back arrow, forward arrow, end cap; null otherwise.
    CLMMoveScrollArrow* GetArrow(int32_t index);
    IGPWidgetSeatImpl* GetArrowSeat(int32_t index);
    CLMMoveScrollSlider* GetSlider() { return m_slider; }
    CLKLayoutLayer* GetLayer() { return m_layer; }
    // 1 makes the slider show itself disabled while nothing can scroll.
    void SetSliderOption(uint8_t option);
    // Whether that option is on.
    bool GetSliderState();
    // The first seat of the layer (the track's, beneath everything) and its last one (the
    // slider's); null without a layer.
    IGPWidgetSeatImpl* GetLayerFirstSeat();
    IGPWidgetSeatImpl* GetLayerLastSeat();
    // Seats the widget in the layer in front of its first seat, or of its last one, so that
    // it lies beneath the slider; answers the new seat, null without a layer or widget.
    IGPWidgetSeatImpl* InsertInLayer(IGPWidgetImpl* widget, bool beforeLast);
    // The slider's drawn state for the state given.
    uint8_t OverrideState(uint8_t state);

private:
    ~CLMMoveScrollBar() override = default;

    template <typename PartCall> void ForEachPart(PartCall call);

    uint8_t m_barDirection;
    bool m_proportional = true;
    CLMMoveScrollArrow* m_arrows[4] = {nullptr, nullptr, nullptr, nullptr};
    IGPWidgetSeatImpl* m_arrowSeats[4] = {nullptr, nullptr, nullptr, nullptr};
    CLMMoveScrollSlider* m_slider = nullptr;
    CLKLayoutLayer* m_layer = nullptr;
};

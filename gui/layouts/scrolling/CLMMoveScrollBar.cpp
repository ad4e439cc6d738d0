/*
 * Lays out a scroll bar as a box whose seats run: empty seat, start cap, back arrow, layer with
 * the slider, forward arrow, end cap, empty seat. The arrows and the slider are scroll controllers
 * in their own right, and the bar forwards linking and the proportional setting to those it has.
 * Questions about state and auto-disable are answered by the slider alone. Further widgets can be
 * put into the slider's layer.
 */
#include "gui/layouts/scrolling/CLMMoveScrollBar.h"

#include "common/object/MakeRef.h"
#include "gui/layouts/layer/CLKLayoutLayer.h"
#include "gui/layouts/scrolling/CLMMoveScrollArrow.h"
#include "gui/layouts/scrolling/CLMMoveScrollSlider.h"
#include "gui/widgets/arrange/SeatAxisRecord.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

CLMMoveScrollBar::CLMMoveScrollBar(uint8_t direction, bool stepArrows)
    : CLKLayoutBox(direction, 1u), m_barDirection(direction != 0 ? 1 : 0)
{
    // The index is the place along the bar, not the kind: with step arrows the kinds are 0, 2, 1,
    // 5, without them 0, 4, 3, 5.
    const uint8_t kinds[4] = {kArrowStartCap, stepArrows ? kArrowBack : kArrowInertBack,
                              stepArrows ? kArrowForward : kArrowInertForward, kArrowEndCap};
    (void)AppendEmptySeat();
    for (int32_t index = 0; index < 4; ++index) {
        // The layer goes in ahead of the forward arrow because the order of insertion gives the
        // order along the bar.
        if (index == 2) {
            RefPtr<CLKLayoutLayer> layer = MakeRef<CLKLayoutLayer>(false, 1u);
            RefPtr<CLMMoveScrollSlider> slider = MakeRef<CLMMoveScrollSlider>(m_barDirection);
            if (layer && slider) {
                (void)layer->AppendEmptySeat();
                if (IGPWidgetSeatImpl* seat = layer->InsertChild(slider.Get(), false))
                    seat->SetBothModes(kModeFill, 0);
                if (IGPWidgetSeatImpl* seat = InsertChild(layer.Get(), false)) {
                    // Filling with a weight along the bar's axis gives the layer the length that
                    // the arrows leave.
                    seat->SetAxisMode(m_barDirection, kModeFill, 0, nullptr, 0);
                    SetSeatWeight(seat, 1);
                    m_layer = layer.Get();
                    m_slider = slider.Get();
                }
            }
        }
        RefPtr<CLMMoveScrollArrow> arrow = MakeRef<CLMMoveScrollArrow>(kinds[index], m_barDirection);
        if (!arrow)
            continue;
        m_arrowSeats[index] = InsertChild(arrow.Get(), false);
        if (m_arrowSeats[index] != nullptr)
            m_arrows[index] = arrow.Get();
    }
    (void)AppendEmptySeat();
}

template <typename PartCall> void CLMMoveScrollBar::ForEachPart(PartCall call)
{
    // Caps and inert arrows are visited like the step arrows; the caps need the range reports of
    // linked scrollers to keep their look. Entries without an arrow are passed over.
    for (CLMMoveScrollArrow* arrow : m_arrows) {
        if (arrow != nullptr)
            call(static_cast<IGPScrollControllerImpl*>(arrow));
    }
    if (m_slider != nullptr)
        call(static_cast<IGPScrollControllerImpl*>(m_slider));
}

void CLMMoveScrollBar::AddScroller(bool horizontal, IGPScroller* scroller)
{
    ForEachPart([&](IGPScrollControllerImpl* part) { part->AddScroller(horizontal, scroller); });
}

void CLMMoveScrollBar::RemoveScroller(bool horizontal, IGPScroller* scroller)
{
    ForEachPart([&](IGPScrollControllerImpl* part) { part->RemoveScroller(horizontal, scroller); });
}

void CLMMoveScrollBar::SetProportional(bool proportional)
{
    m_proportional = proportional;
    ForEachPart([&](IGPScrollControllerImpl* part) { part->SetProportional(true, proportional ? 1 : 0); });
}

CLMMoveScrollArrow* CLMMoveScrollBar::GetArrow(int32_t index)
{
    return index >= 0 && index < 4 ? m_arrows[index] : nullptr;
}

IGPWidgetSeatImpl* CLMMoveScrollBar::GetArrowSeat(int32_t index)
{
    return index >= 0 && index < 4 ? m_arrowSeats[index] : nullptr;
}

void CLMMoveScrollBar::SetSliderOption(uint8_t option)
{
    // Only 1 turns auto-disable on; another value, such as 0 or 2, turns it off. GetSliderState
    // reads the result back.
    if (m_slider != nullptr)
        m_slider->SetAutoDisable(option == 1);
}

uint8_t CLMMoveScrollBar::OverrideState(uint8_t state)
{
    return m_slider != nullptr ? m_slider->OverrideState(state) : state;
}

bool CLMMoveScrollBar::GetSliderState()
{
    return m_slider != nullptr && m_slider->IsAutoDisable();
}

IGPWidgetSeatImpl* CLMMoveScrollBar::GetLayerFirstSeat()
{
    return m_layer != nullptr ? m_layer->GetFirstSeat() : nullptr;
}

IGPWidgetSeatImpl* CLMMoveScrollBar::GetLayerLastSeat()
{
    return m_layer != nullptr ? m_layer->GetLastSeat() : nullptr;
}

IGPWidgetSeatImpl* CLMMoveScrollBar::InsertInLayer(IGPWidgetImpl* widget, bool beforeLast)
{
    if (m_layer == nullptr || widget == nullptr)
        return nullptr;
    if (!beforeLast)
        return m_layer->InsertChildFront(widget, false);
    // The last seat is read before the insertion, while it still means the old one. A fresh layer
    // of empty seat and slider thus becomes empty seat, new widget, slider.
    IGPWidgetSeatImpl* last = m_layer->GetLastSeat();
    IGPWidgetSeatImpl* seat = m_layer->InsertChild(widget, false);
    if (seat != nullptr && last != nullptr)
        m_layer->MoveSeatBefore(seat, last);
    return seat;
}

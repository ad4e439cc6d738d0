/*
 * Decides whether a tip shows by asking the watched widget if its seat list is empty.
 */
#include "gui/controls/decorations/CBlankTipShower.h"

#include "gui/layouts/layer/CLKLayoutLayer.h"
#include "gui/widgets/seats/IGPWidgetSeatBase.h"

namespace {

// The state supply's display answer that leaves the seat's own display.
constexpr uint8_t kDisplayNoAnswer = 0;

} // namespace

uint8_t CBlankTipShower::GetDisplayValue(uint32_t, uint32_t)
{
    IGPWidgetImpl* watched = WatchedWidget();
    return watched != nullptr && watched->IsSeatListEmpty() ? kDisplayNoAnswer : kDisplayHidden;
}

IGPWidgetImpl* CBlankTipShower::WatchedWidget()
{
    // An explicitly set widget wins over the layer; without either, the null makes GetDisplayValue
    // answer hidden.
    if (m_watched)
        return m_watched.Get();
    return m_layer != nullptr ? m_layer->GetSeatWidget(m_layer->GetFirstSeat()) : nullptr;
}

/*
 * Passes each query straight to the seat, so the seat must be non-null and outlive the filler.
 */
#include "gui/widgets/state/CLQStateFiller.h"

#include "gui/widgets/seats/IGPWidgetSeatBase.h"

uint8_t CLQStateFiller::GetLayerValue(uint32_t, uint32_t)
{
    return m_seat->GetLayer();
}

uint8_t CLQStateFiller::GetDisplayValue(uint32_t, uint32_t)
{
    return m_seat->GetDisplay();
}

uint8_t CLQStateFiller::GetMarkValue(uint32_t, uint32_t)
{
    return m_seat->GetMark();
}

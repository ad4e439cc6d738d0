/*
 * Exposes a ruler widget as a control, giving access to its painter, its thumb and its direction.
 * Impl fetches the widget through the owner's checked cast at each call, so without a ruler the
 * getters answer null or 0 and the setters do nothing.
 */
#include "gui/controls/scrolling/CQuiRuler.h"

#include <new>

#include "common/values/LQValueArgs.h"
#include "gui/controls/ControlCreation.h"
#include "gui/layouts/elements/CLQRuler.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

IQuiControl* CQuiRuler::Create(IBDValueList* arguments)
{
    const auto direction = static_cast<uint8_t>(GetFirstArgChar(arguments));
    return AttachNewControl<CQuiRuler>(new (std::nothrow) CLQRuler(direction));
}

CQuiRuler::CQuiRuler(CLQRuler* widget)
{
    AttachWidget(widget);
}

CLQRuler* CQuiRuler::Ruler()
{
    // Null when no widget is attached or it is not a ruler, which is why the callers test it.
    return dynamic_cast<CLQRuler*>(GetWidget());
}

IGPPainter* CQuiRuler::Impl::GetPainter()
{
    CLQRuler* ruler = m_owner->Ruler();
    return ruler != nullptr ? CGPPainterManager::GetWidgetPainter(ruler, 0) : nullptr;
}

IGPPainterManager* CQuiRuler::Impl::GetPainterManager()
{
    CLQRuler* ruler = m_owner->Ruler();
    return ruler != nullptr ? ruler->GetPainterManager() : nullptr;
}

IGPWidgetSeat* CQuiRuler::Impl::GetThumbSeat()
{
    CLQRuler* ruler = m_owner->Ruler();
    return ruler != nullptr ? ruler->GetPartSeat(kSliderThumb) : nullptr;
}

IQuiControl* CQuiRuler::Impl::GetThumbControl()
{
    CLQRuler* ruler = m_owner->Ruler();
    // The ruler stores the thumb as a widget, so it is mapped to a control here and back to a
    // widget in SetThumbControl.
    return ruler != nullptr ? ControlFromWidget(ruler->GetPartWidget(kSliderThumb), false) : nullptr;
}

void CQuiRuler::Impl::SetThumbControl(IQuiControl* control)
{
    if (CLQRuler* ruler = m_owner->Ruler())
        ruler->SetPartWidget(kSliderThumb, WidgetFromControl(control));
}

uint8_t CQuiRuler::Impl::GetDirection()
{
    CLQRuler* ruler = m_owner->Ruler();
    return ruler != nullptr ? ruler->GetDirection() : 0;
}

// Only the byte: the ruler is neither arranged nor redrawn for it.
void CQuiRuler::Impl::SetDirection(uint8_t direction)
{
    if (CLQRuler* ruler = m_owner->Ruler())
        ruler->SetDirection(direction);
}

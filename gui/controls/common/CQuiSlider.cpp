#include "gui/controls/common/CQuiSlider.h"

#include <new>

#include "gui/controls/ControlCreation.h"
#include "gui/layouts/scrolling/CLMMoveSlider.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

IQuiControl* CQuiSlider::Create(IBDValueList* arguments)
{
    const auto direction = static_cast<int8_t>(CreatorByteArgument(arguments, 0));
    return AttachNewControl<CQuiSlider>(new (std::nothrow) CLMMoveSlider(static_cast<uint8_t>(direction), 0));
}

CQuiSlider::CQuiSlider(CLMMoveSlider* widget)
{
    AttachWidget(widget);
}

CLMMoveSlider* CQuiSlider::Slider()
{
    return dynamic_cast<CLMMoveSlider*>(GetWidget());
}

IGPWidgetSeat* CQuiSlider::PartSeat(int32_t index)
{
    CLMMoveSlider* slider = Slider();
    return slider != nullptr ? slider->GetPartSeat(index) : nullptr;
}

IQuiControl* CQuiSlider::PartControl(int32_t index)
{
    CLMMoveSlider* slider = Slider();
    return slider != nullptr ? ControlFromWidget(slider->GetPartWidget(index), false) : nullptr;
}

void CQuiSlider::SetPartControl(int32_t index, IQuiControl* control)
{
    if (CLMMoveSlider* slider = Slider())
        slider->SetPartWidget(index, WidgetFromControl(control));
}

IGPLayouterSlider* CQuiSlider::Impl::GetLayouter()
{
    CLMMoveSlider* slider = m_owner->Slider();
    return slider != nullptr ? slider->GetLayouter() : nullptr;
}

void CQuiSlider::Impl::SetLayouter(IGPLayouterSlider* layouter)
{
    if (CLMMoveSlider* slider = m_owner->Slider())
        slider->SetLayouter(layouter);
}

uint8_t CQuiSlider::Impl::GetDirection()
{
    CLMMoveSlider* slider = m_owner->Slider();
    return slider != nullptr ? slider->GetDirection() : 0;
}

void CQuiSlider::Impl::SetDirection(uint8_t direction)
{
    if (CLMMoveSlider* slider = m_owner->Slider())
        slider->SetDirection(direction);
}

int16_t CQuiSlider::Impl::GetScale()
{
    CLMMoveSlider* slider = m_owner->Slider();
    return slider != nullptr ? slider->GetScale() : 0;
}

void CQuiSlider::Impl::SetScale(int16_t scale)
{
    if (CLMMoveSlider* slider = m_owner->Slider())
        slider->SetScale(scale);
}

int16_t CQuiSlider::Impl::GetScalePos()
{
    CLMMoveSlider* slider = m_owner->Slider();
    return slider != nullptr ? slider->GetScalePos() : 0;
}

void CQuiSlider::Impl::SetScalePos(int16_t scalePos)
{
    if (CLMMoveSlider* slider = m_owner->Slider())
        slider->SetScalePos(scalePos);
}

int16_t CQuiSlider::Impl::GetPageSize()
{
    CLMMoveSlider* slider = m_owner->Slider();
    return slider != nullptr ? slider->GetPageSize() : 0;
}

void CQuiSlider::Impl::SetPageSize(int16_t pageSize)
{
    if (CLMMoveSlider* slider = m_owner->Slider())
        slider->SetPageSize(pageSize);
}

#include "gui/controls/scrolling/CQuiScrollSlider.h"

#include <new>

#include "common/values/LQValueArgs.h"
#include "gui/controls/ControlCreation.h"
#include "gui/controls/scrolling/ScrollCalls.h"
#include "gui/layouts/scrolling/CLMMoveScrollSlider.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

IQuiControl* CQuiScrollSlider::Create(IBDValueList* arguments)
{
    const auto direction = static_cast<uint8_t>(GetFirstArgChar(arguments));
    return AttachNewControl<CQuiScrollSlider>(new (std::nothrow) CLMMoveScrollSlider(direction));
}

// The slider adds no calls by name of its own.
CQuiScrollSlider::CQuiScrollSlider(CLMMoveScrollSlider* slider) : CQuiScrollBase(nullptr, nullptr, nullptr)
{
    AttachWidget(slider);
}

CLMMoveScrollSlider* CQuiScrollSlider::Slider() const
{
    return dynamic_cast<CLMMoveScrollSlider*>(GetWidget());
}

void CQuiScrollSlider::LinkScroller(IGPScroller* scroller, bool link)
{
    CLMMoveScrollSlider* slider = Slider();
    if (slider != nullptr && scroller != nullptr)
        LinkOnAxis(slider, slider->GetOwnDirection() == 0, scroller, link);
}

bool CQuiScrollSlider::IsProportional()
{
    CLMMoveScrollSlider* slider = Slider();
    return slider != nullptr && slider->IsProportional(true) != 0;
}

void CQuiScrollSlider::SetProportional(bool proportional)
{
    if (CLMMoveScrollSlider* slider = Slider())
        slider->SetProportional(true, proportional ? 1 : 0);
}

IGPWidgetSeat* CQuiScrollSlider::Impl::PartSeat(int32_t index)
{
    CLMMoveScrollSlider* slider = m_owner->Slider();
    return slider != nullptr ? slider->GetPartSeat(index) : nullptr;
}

IQuiControl* CQuiScrollSlider::Impl::PartControl(int32_t index)
{
    CLMMoveScrollSlider* slider = m_owner->Slider();
    return slider != nullptr ? ControlFromWidget(slider->GetPartWidget(index), false) : nullptr;
}

void CQuiScrollSlider::Impl::SetPartControl(int32_t index, IQuiControl* control)
{
    if (CLMMoveScrollSlider* slider = m_owner->Slider())
        slider->SetPartWidget(index, WidgetFromControl(control));
}

void CQuiScrollSlider::Impl::SetPageBack(uint8_t mode, int16_t step)
{
    if (CLMMoveScrollSlider* slider = m_owner->Slider())
        slider->SetPageBack(mode, step);
}

void CQuiScrollSlider::Impl::SetPageForward(uint8_t mode, int16_t step)
{
    if (CLMMoveScrollSlider* slider = m_owner->Slider())
        slider->SetPageForward(mode, step);
}

void CQuiScrollSlider::Impl::SetOverhang(int8_t start, int8_t end)
{
    if (CLMMoveScrollSlider* slider = m_owner->Slider())
        slider->SetOverhang(start, end);
}

bool CQuiScrollSlider::Impl::GetLayoutOption()
{
    CLMMoveScrollSlider* slider = m_owner->Slider();
    return slider != nullptr && slider->GetLayoutOption();
}

uint16_t CQuiScrollSlider::Impl::SetLayoutOption(bool option)
{
    CLMMoveScrollSlider* slider = m_owner->Slider();
    return slider != nullptr ? slider->SetLayoutOption(option) : 0;
}

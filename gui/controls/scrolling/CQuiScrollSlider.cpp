/*
 * Wraps the slider of a scroll bar in a control that exposes its direction, its page steps and its
 * three parts. The parts are addressed by index, with 0 before the thumb, 1 the thumb and 2 after
 * it, and small shared helpers serve all three. Direction lives on the outer object, while the
 * rest of the slider's own calls are answered by the nested Impl. Both find the widget anew at
 * each call and fall back to null, false, 0 or no action without it.
 */
#include "gui/controls/scrolling/CQuiScrollSlider.h"

#include <new>

#include "QUI/IQuiConfiger.h"
#include "common/values/LQValueArgs.h"
#include "gui/controls/ControlCreation.h"
#include "gui/controls/common/ValueProperties.h"
#include "gui/controls/scrolling/ScrollCalls.h"
#include "gui/layouts/scrolling/CLMMoveScrollSlider.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

namespace {

// Impl offers no direction calls, so the property needs the outer object. The interface is tested
// first, so a control of another kind gives null before its outer object is looked for.
CQuiScrollSlider* ScrollSliderBehind(IQuiControl* control)
{
    return dynamic_cast<IQuiScrollSlider*>(control) != nullptr
               ? dynamic_cast<CQuiScrollSlider*>(OuterFromInterface(control))
               : nullptr;
}

int ScrollSliderDirectionProperty(IQuiControl* control, IBDValue* value, uintptr_t)
{
    int32_t number = 0;
    const int status = IntPropertyNumber(value, &number);
    // The direction is set only when the value was read as a number; otherwise number is still 0
    // and would turn the slider horizontal. The number is cut to a byte, so 257 arrives as 1.
    if (CQuiScrollSlider* slider = ScrollSliderBehind(control); status == kCallDone && slider != nullptr)
        slider->SetDirection(static_cast<uint8_t>(number));
    return status;
}

// A new slider (made by kind, without arguments) runs horizontally, is proportional and
// has the layout option off.
void RegisterScrollSliderProperties(IQuiConfiger* table)
{
    table->AddProperty("direction", ScrollSliderDirectionProperty);
    table->AddProperty("proportional", SetterProperty<&IQuiScrollBase::SetProportional>);
    // The names here must match those in SaveProperties, which writes what these setters read
    // back.
    table->AddProperty("layout_option", SetterProperty<&IQuiScrollSlider::SetLayoutOption>);
}

} // namespace

IQuiControl* CQuiScrollSlider::Create(IBDValueList* arguments)
{
    // The first argument becomes the slider's own direction: 1 makes a vertical slider.
    const auto direction = static_cast<uint8_t>(GetFirstArgChar(arguments));
    return AttachNewControl<CQuiScrollSlider>(new (std::nothrow) CLMMoveScrollSlider(direction));
}

// The slider adds properties by name of its own, no methods.
CQuiScrollSlider::CQuiScrollSlider(CLMMoveScrollSlider* slider)
    : CQuiScrollBase("scrollslider", nullptr, RegisterScrollSliderProperties)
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
    // Both pointers are tested before the direction is read. Direction 0 passes true for the
    // horizontal axis, 1 passes false.
    if (slider != nullptr && scroller != nullptr)
        LinkOnAxis(slider, slider->GetOwnDirection() == 0, scroller, link);
}

bool CQuiScrollSlider::IsProportional()
{
    CLMMoveScrollSlider* slider = Slider();
    // The widget answers with a number and any nonzero one counts as proportional; the setter
    // below writes just 1 or 0.
    return slider != nullptr && slider->IsProportional(true) != 0;
}

void CQuiScrollSlider::SetProportional(bool proportional)
{
    if (CLMMoveScrollSlider* slider = Slider())
        slider->SetProportional(true, proportional ? 1 : 0);
}

uint8_t CQuiScrollSlider::GetDirection() const
{
    CLMMoveScrollSlider* slider = Slider();
    // The fallback 0 equals a new slider's direction, so SaveProperties has no direction to write
    // when the widget is missing.
    return slider != nullptr ? slider->GetOwnDirection() : 0;
}

void CQuiScrollSlider::SetDirection(uint8_t direction)
{
    if (CLMMoveScrollSlider* slider = Slider())
        slider->SetDirection(direction);
}

void CQuiScrollSlider::Impl::SaveProperties(IBDPropBag* properties)
{
    CQuiScrollBaseInner::SaveProperties(properties);
    // The last argument in these three calls is a new slider's value: direction 1 is written,
    // direction 0 is left out. A changed default in the widget has to be changed here too.
    SaveIntUnlessFresh(properties, "direction", m_owner->GetDirection(), 0);
    SaveBoolUnlessFresh(properties, "proportional", m_owner->IsProportional(), true);
    SaveBoolUnlessFresh(properties, "layout_option", GetLayoutOption(), false);
}

IGPWidgetSeat* CQuiScrollSlider::Impl::PartSeat(int32_t index)
{
    CLMMoveScrollSlider* slider = m_owner->Slider();
    return slider != nullptr ? slider->GetPartSeat(index) : nullptr;
}

IQuiControl* CQuiScrollSlider::Impl::PartControl(int32_t index)
{
    CLMMoveScrollSlider* slider = m_owner->Slider();
    // The slider holds widgets, so the part's control is looked up from its widget, and setting a
    // part goes the other way, from control to widget.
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
    // Hands back the layout's own answer, unlike the bar's SetSliderOption, which returns its
    // argument; 0 also stands for a missing slider.
    return slider != nullptr ? slider->SetLayoutOption(option) : 0;
}

/*
 * Carries a slider control's properties and interface calls to its CLMMoveSlider widget, which
 * holds the values. A property set by name goes through the kind's table to a setter of the inner
 * object, and that setter looks up the widget and forwards the call. Saving runs the other way,
 * reading the getters and storing what differs from a new slider. With no slider behind the
 * control, the forwarding setters do nothing and the getters answer 0 or null.
 */
#include "gui/controls/common/CQuiSlider.h"

#include <new>

#include "QUI/IQuiConfiger.h"
#include "gui/controls/ControlCreation.h"
#include "gui/controls/LayoutCalls.h"
#include "gui/controls/common/ValueProperties.h"
#include "gui/layouts/scrolling/CLMMoveSlider.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/controls/KindTables.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// note [slider properties]
// The slider keeps its scale position as set, whatever the scale, and works out the thumb
// at the next arrangement; so "scale" and "scale_pos" may be read back in either order.
// A new slider has direction 0 (forms make every kind without creator arguments), scale
// 100, scale position 0 and page size 0; only values that differ are saved.

namespace {

// Must stay equal to the scale a new slider starts with: a scale of 100 is left out of the saved
// properties, so loading relies on the widget already having it.
constexpr int32_t kFreshSliderScale = 100;

void RegisterSliderProperties(IQuiConfiger* table)
{
    // The number read is cast to the setter's argument type before the call, so a "scale" of 70000
    // arrives as 4464 and a "direction" of 257 as 1.
    table->AddProperty("direction", SetterProperty<&IQuiSlider::SetDirection>);
    table->AddProperty("scale", SetterProperty<&IQuiSlider::SetScale>);
    table->AddProperty("scale_pos", SetterProperty<&IQuiSlider::SetScalePos>);
    table->AddProperty("page_size", SetterProperty<&IQuiSlider::SetPageSize>);
}

} // namespace

IQuiControl* CQuiSlider::Create(IBDValueList* arguments)
{
    // The signed byte keeps its bits when cast back for the widget, so an argument of -1 becomes
    // direction 255.
    const auto direction = static_cast<int8_t>(CreatorByteArgument(arguments, 0));
    return AttachNewControl<CQuiSlider>(new (std::nothrow) CLMMoveSlider(static_cast<uint8_t>(direction), 0));
}

CQuiSlider::CQuiSlider(CLMMoveSlider* widget)
{
    AttachWidget(widget);
}

// The kind's table is the registry's, asked on every call: it lives as long as the registry.
int CQuiSlider::SetPropertyByName(const char* name, IBDValue* value, uintptr_t extra)
{
    const int status = SetKindProperty(HoldKindTable("slider").Get(), RegisterSliderProperties, name,
                                       GetInner(), value, extra);
    // Only kCallNoProperty leads on to the shared table; any other status, a refused value
    // included, is the final answer.
    return status != kCallNoProperty ? status : CQuiControlX::SetPropertyByName(name, value, extra);
}

// See note [slider properties].
void CQuiSlider::Impl::SaveProperties(IBDPropBag* properties)
{
    CQuiControlXInner::SaveProperties(properties);
    SaveIntUnlessFresh(properties, "direction", GetDirection(), 0);
    SaveIntUnlessFresh(properties, "scale", GetScale(), kFreshSliderScale);
    SaveIntUnlessFresh(properties, "scale_pos", GetScalePos(), 0);
    SaveIntUnlessFresh(properties, "page_size", GetPageSize(), 0);
}

CLMMoveSlider* CQuiSlider::Slider()
{
    // Null when the control has no widget or one of another type, so each caller tests the result
    // before using it.
    return dynamic_cast<CLMMoveSlider*>(GetWidget());
}

// Parts are numbered 0 for before, 1 for the thumb and 2 for after, as the inner object's
// accessors pass them.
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

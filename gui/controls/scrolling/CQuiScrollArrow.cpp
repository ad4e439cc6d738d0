/*
 * Exposes a scroll arrow as a control: the picture inside it, its direction, step, repeat interval
 * and automatic disabling, and its link to a scroller. The names registered here are handed to the
 * scroll base in the constructor, and the handlers for direction and picture cast the control back
 * to IQuiScrollArrow to reach the Impl methods. Direction is text for callers by name and a byte
 * inside; saving turns the byte back into its keyword. The arrow is fetched by a checked cast at
 * each use, so without one the getters answer 0, false or null and the setters do nothing.
 */
#include "gui/controls/scrolling/CQuiScrollArrow.h"

#include <new>

#include "BD/IBDPropBag.h"
#include "QUI/IQuiConfiger.h"
#include "common/values/LQValueArgs.h"
#include "gui/controls/ControlCreation.h"
#include "gui/controls/LayoutCalls.h"
#include "gui/controls/scrolling/ScrollCalls.h"
#include "gui/layouts/scrolling/CLMMoveScrollArrow.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/keywords/KeywordParsers.h"

namespace {

// Shared by the "SetDirection" method and the "direction" property, so the same keyword gives the
// same byte by either way. A control that is not a scroll arrow is left alone.
void ApplyArrowDirection(IQuiControl* control, const char* keyword)
{
    if (auto* arrow = dynamic_cast<IQuiScrollArrow*>(control))
        arrow->SetDirection(ParseDirectionKeyword(keyword));
}

int ArrowSetDirectionMethod(IQuiControl* control, IBDValueList* arguments, IBDValue*, uintptr_t)
{
    return OneTextMethod(control, arguments, ApplyArrowDirection);
}

int ArrowDirectionProperty(IQuiControl* control, IBDValue* value, uintptr_t)
{
    return OneTextProperty(control, value, ApplyArrowDirection);
}

int ArrowSetControlMethod(IQuiControl* control, IBDValueList* arguments, IBDValue*, uintptr_t)
{
    // OneControlMethod supplies both controls: the target is the arrow being called, the picture
    // is the one named by the arguments.
    return OneControlMethod(control, arguments, [](IQuiControl* target, IQuiControl* picture) {
        if (auto* arrow = dynamic_cast<IQuiScrollArrow*>(target))
            arrow->SetControl(picture);
    });
}

void RegisterArrowMethods(IQuiConfiger* table)
{
    table->AddMethod("SetControl", ArrowSetControlMethod);
    // This handler is the shared one from the scroll calls; the other two belong to the arrow
    // alone.
    table->AddMethod("SetScroller", SetScrollerMethod);
    table->AddMethod("SetDirection", ArrowSetDirectionMethod);
}

void RegisterArrowProperties(IQuiConfiger* table)
{
    table->AddProperty("direction", ArrowDirectionProperty);
}

} // namespace

IQuiControl* CQuiScrollArrow::Create(IBDValueList* arguments)
{
    const auto kind = static_cast<uint8_t>(GetFirstArgChar(arguments));
    return AttachNewControl<CQuiScrollArrow>(new (std::nothrow) CLMMoveScrollArrow(kind, 0));
}

// The base receives the table name and both register functions, so this class needs no overrides
// of its own for lookups by name.
CQuiScrollArrow::CQuiScrollArrow(CLMMoveScrollArrow* arrow)
    : CQuiScrollBase("scrollarrow", RegisterArrowMethods, RegisterArrowProperties)
{
    AttachWidget(arrow);
}

CLMMoveScrollArrow* CQuiScrollArrow::Arrow() const
{
    return dynamic_cast<CLMMoveScrollArrow*>(GetWidget());
}

void CQuiScrollArrow::LinkScroller(IGPScroller* scroller, bool link)
{
    CLMMoveScrollArrow* arrow = Arrow();
    // The axis is worked out at each call from the arrow's present direction: 0 passes true, and
    // any other value, such as 1, passes false. The direction should therefore be settled before a
    // scroller is linked. A null scroller is ignored.
    if (arrow != nullptr && scroller != nullptr)
        LinkOnAxis(arrow, arrow->GetArrowDirection() == 0, scroller, link);
}

bool CQuiScrollArrow::IsProportional()
{
    CLMMoveScrollArrow* arrow = Arrow();
    // The arrow answers with a number, and anything but 0 counts as proportional; SetProportional
    // writes 1 or 0.
    return arrow != nullptr && arrow->IsProportional(true) != 0;
}

void CQuiScrollArrow::SetProportional(bool proportional)
{
    if (CLMMoveScrollArrow* arrow = Arrow())
        arrow->SetProportional(true, proportional ? 1 : 0);
}

IQuiControl* CQuiScrollArrow::Impl::GetControl()
{
    CLMMoveScrollArrow* arrow = m_owner->Arrow();
    return arrow != nullptr ? ControlFromWidget(arrow->GetInnerWidget(), false) : nullptr;
}

void CQuiScrollArrow::Impl::SetControl(IQuiControl* control)
{
    // The arrow holds a widget and not a control, so the control is converted here and GetControl
    // converts back.
    if (CLMMoveScrollArrow* arrow = m_owner->Arrow())
        arrow->SetInnerWidget(WidgetFromControl(control));
}

uint8_t CQuiScrollArrow::Impl::GetDirection()
{
    CLMMoveScrollArrow* arrow = m_owner->Arrow();
    return arrow != nullptr ? arrow->GetArrowDirection() : 0;
}

void CQuiScrollArrow::Impl::SetDirection(uint8_t direction)
{
    if (CLMMoveScrollArrow* arrow = m_owner->Arrow())
        arrow->SetArrowDirection(direction);
}

int16_t CQuiScrollArrow::Impl::GetStep()
{
    CLMMoveScrollArrow* arrow = m_owner->Arrow();
    return arrow != nullptr ? arrow->GetStep() : 0;
}

void CQuiScrollArrow::Impl::SetStep(int16_t step)
{
    if (CLMMoveScrollArrow* arrow = m_owner->Arrow())
        arrow->SetStep(step);
}

uint16_t CQuiScrollArrow::Impl::GetRepeatInterval()
{
    CLMMoveScrollArrow* arrow = m_owner->Arrow();
    return arrow != nullptr ? arrow->GetRepeatInterval() : 0;
}

void CQuiScrollArrow::Impl::SetRepeatInterval(uint16_t interval)
{
    if (CLMMoveScrollArrow* arrow = m_owner->Arrow())
        arrow->SetRepeatInterval(interval);
}

bool CQuiScrollArrow::Impl::IsAutoDisable()
{
    CLMMoveScrollArrow* arrow = m_owner->Arrow();
    return arrow != nullptr && arrow->IsAutoDisable();
}

void CQuiScrollArrow::Impl::SetAutoDisable(bool autoDisable)
{
    if (CLMMoveScrollArrow* arrow = m_owner->Arrow())
        arrow->SetAutoDisable(autoDisable);
}

void CQuiScrollArrow::Impl::SaveProperties(IBDPropBag* properties)
{
    // The base saves its own properties first and is called even with a null bag; the test after
    // it protects only the write below.
    CQuiScrollBaseInner::SaveProperties(properties);
    if (properties == nullptr)
        return;
    // The keyword is saved instead of the byte because the "direction" property takes text when it
    // is read back. A direction without a keyword gives null, and then nothing is written.
    if (const char* direction = DirectionKeywordOf(GetDirection()))
        properties->SetString("direction", direction, BDSetMode::Replace);
}

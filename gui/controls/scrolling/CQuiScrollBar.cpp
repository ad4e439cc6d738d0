/*
 * Wraps a CLMMoveScrollBar widget in a control whose settings and parts can be reached through an
 * interface or by name. The outer object is attached to the widget and does the scroller linking,
 * while the nested Impl answers the interface calls and finds the widget through its owner. Each
 * call looks the widget up again, so a control without a bar answers null, false or 0 and ignores
 * setters. Calls by name pass through the base class and the kind's table, and end in the same
 * interface methods.
 */
#include "gui/controls/scrolling/CQuiScrollBar.h"

#include <cstdio>
#include <new>

#include "gui/controls/ControlCreation.h"
#include "gui/controls/common/PartControls.h"
#include "gui/controls/common/ValueProperties.h"
#include "gui/controls/scrolling/CQuiScrollArrow.h"
#include "gui/controls/scrolling/CQuiScrollSlider.h"
#include "gui/controls/scrolling/ScrollCalls.h"
#include "gui/layouts/layer/CLKLayoutLayer.h"
#include "gui/layouts/scrolling/CLMMoveScrollArrow.h"
#include "gui/layouts/scrolling/CLMMoveScrollBar.h"
#include "gui/layouts/scrolling/CLMMoveScrollSlider.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

namespace {

// A target that is no IQuiScrollBar is left unchanged; the status comes from OneControlMethod
// either way.
int SetFrontControlMethod(IQuiControl* control, IBDValueList* arguments, IBDValue*, uintptr_t)
{
    return OneControlMethod(control, arguments, [](IQuiControl* target, IQuiControl* front) {
        if (auto* bar = dynamic_cast<IQuiScrollBar*>(target))
            bar->SetFrontControl(front);
    });
}

int SetBackControlMethod(IQuiControl* control, IBDValueList* arguments, IBDValue*, uintptr_t)
{
    return OneControlMethod(control, arguments, [](IQuiControl* target, IQuiControl* back) {
        if (auto* bar = dynamic_cast<IQuiScrollBar*>(target))
            bar->SetBackControl(back);
    });
}

void RegisterBarMethods(IQuiConfiger* table)
{
    table->AddMethod("SetFrontControl", SetFrontControlMethod);
    table->AddMethod("SetBackControl", SetBackControlMethod);
    table->AddMethod("SetScroller", SetScrollerMethod);
}

// A new bar is proportional and its slider does not disable itself.
void RegisterBarProperties(IQuiConfiger* table)
{
    table->AddProperty("proportional", SetterProperty<&IQuiScrollBase::SetProportional>);
    table->AddProperty("slider_option", SetterProperty<&IQuiScrollBar::SetSliderOption>);
}

} // namespace

IQuiControl* CQuiScrollBar::Create(IBDValueList* arguments)
{
    // The braces of the constructor call fix the reading order by index: argument 0 is the
    // direction, argument 1 the step-arrows flag.
    auto* bar = new (std::nothrow)
        CLMMoveScrollBar(CreatorByteArgument(arguments, 0), CreatorBoolArgument(arguments, 1));
    IQuiControl* control = AttachNewControl<CQuiScrollBar>(bar);
    // The loop below dereferences bar, so this check has to come first.
    if (control == nullptr)
        return nullptr;
    // Of the arrow seats 0 to 3 just the two ends are touched; 1 and 2 keep the display they were
    // built with. Display 2 hides a seat.
    for (int32_t cap : {0, 3}) {
        if (IGPWidgetSeatImpl* seat = bar->GetArrowSeat(cap))
            seat->SetDisplay(2);
    }
    return control;
}

// The two functions are only handed over here; the base passes them along with the kind's table at
// each call by name.
CQuiScrollBar::CQuiScrollBar(CLMMoveScrollBar* bar)
    : CQuiScrollBase("scrollbar", RegisterBarMethods, RegisterBarProperties)
{
    AttachWidget(bar);
}

// The cast gives null both for a missing widget and for one of another type, so callers need a
// single null test.
CLMMoveScrollBar* CQuiScrollBar::Bar() const
{
    return dynamic_cast<CLMMoveScrollBar*>(GetWidget());
}

void CQuiScrollBar::LinkScroller(IGPScroller* scroller, bool link)
{
    CLMMoveScrollBar* bar = Bar();
    if (bar == nullptr || scroller == nullptr)
        return;
    // The bar takes a scroller per axis, and the axis is read at the time of the call: direction 0
    // gives true, 1 gives false. Link and unlink therefore meet on the same axis as long as the
    // direction has not changed in between.
    const bool horizontal = bar->GetOwnDirection() == 0;
    if (link)
        bar->AddScroller(horizontal, scroller);
    else
        bar->RemoveScroller(horizontal, scroller);
}

bool CQuiScrollBar::IsProportional()
{
    CLMMoveScrollBar* bar = Bar();
    return bar != nullptr && bar->IsProportional();
}

void CQuiScrollBar::SetProportional(bool proportional)
{
    if (CLMMoveScrollBar* bar = Bar())
        bar->SetProportional(proportional);
}

void CQuiScrollBar::Impl::SaveProperties(IBDPropBag* properties)
{
    CQuiScrollBaseInner::SaveProperties(properties);
    CLMMoveScrollBar* bar = m_owner->Bar();
    if (bar == nullptr)
        return;
    // The last argument is the value of a new bar, so a proportional bar leaves nothing here. It
    // must agree with what the widget starts with, or a saved form would load differently.
    SaveBoolUnlessFresh(properties, "proportional", bar->IsProportional(), true);
    SaveIntUnlessFresh(properties, "slider_option", bar->GetSliderState() ? 1 : 0, 0);
}

// Front and back controls share this lookup: false picks the first seat, true the last. Without a
// bar the null goes on to the seat helpers.
IGPWidgetSeat* CQuiScrollBar::Impl::EndSeat(bool back)
{
    CLMMoveScrollBar* bar = m_owner->Bar();
    if (bar == nullptr)
        return nullptr;
    return back ? bar->GetLastSeat() : bar->GetFirstSeat();
}

IQuiControl* CQuiScrollBar::Impl::GetFrontControl()
{
    return SeatControlOf(EndSeat(false));
}

void CQuiScrollBar::Impl::SetFrontControl(IQuiControl* control)
{
    SeatSetControl(EndSeat(false), control);
}

IQuiControl* CQuiScrollBar::Impl::GetArrow(int32_t index)
{
    CLMMoveScrollBar* bar = m_owner->Bar();
    // Tested before the name is built: only 0 to 3 are arrow seats, which also keeps the name
    // short. Index 2 gives "arrow2", well within the 16 bytes.
    if (bar == nullptr || index < 0 || index > 3)
        return nullptr;
    char name[16];
    std::snprintf(name, sizeof name, "arrow%d", static_cast<int>(index));
    return PartControlOf<CQuiScrollArrow>(bar->GetArrow(index), "scrollarrow", name);
}

IQuiControl* CQuiScrollBar::Impl::GetSlider()
{
    CLMMoveScrollBar* bar = m_owner->Bar();
    return bar != nullptr ? PartControlOf<CQuiScrollSlider>(bar->GetSlider(), "scrollslider", "slider")
                          : nullptr;
}

IQuiControl* CQuiScrollBar::Impl::GetBackControl()
{
    return SeatControlOf(EndSeat(true));
}

void CQuiScrollBar::Impl::SetBackControl(IQuiControl* control)
{
    SeatSetControl(EndSeat(true), control);
}

// The track lies in the bar's layer, not among the end seats, so it is reached through the layer's
// first seat.
IGPWidgetSeat* CQuiScrollBar::Impl::GetTrackSeat()
{
    CLMMoveScrollBar* bar = m_owner->Bar();
    CLKLayoutLayer* layer = bar != nullptr ? bar->GetLayer() : nullptr;
    return layer != nullptr ? layer->GetFirstSeat() : nullptr;
}

IQuiControl* CQuiScrollBar::Impl::GetTrackControl()
{
    return SeatControlOf(GetTrackSeat());
}

void CQuiScrollBar::Impl::SetTrackControl(IQuiControl* control)
{
    SeatSetControl(GetTrackSeat(), control);
}

uint8_t CQuiScrollBar::Impl::GetSliderState()
{
    CLMMoveScrollBar* bar = m_owner->Bar();
    return bar != nullptr ? bar->OverrideState(0) : 0;
}

uint16_t CQuiScrollBar::Impl::SetSliderOption(uint8_t option)
{
    if (CLMMoveScrollBar* bar = m_owner->Bar())
        bar->SetSliderOption(option);
    // The option comes back as given, with or without a bar, so the result does not tell whether
    // it was applied.
    return option;
}

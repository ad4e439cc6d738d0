/*
 * Builds and drives a progress bar: a layer with an empty back seat and, on top, a bar that wraps
 * the percentage text. The percent, direction and show flag live in the bar and its painter, not
 * in the control, so calls look the bar up each time and do nothing or return zero or null without
 * it. SetPercent and StepPercent both end in ChangePercent, which stores the value, refreshes the
 * text and asks for a redraw. The text goes out through SetBarText, which the derived class
 * supplies for its text engine.
 */
#include "gui/controls/common/CQuiProgressBase.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "QUI/IQuiConfiger.h"
#include "common/object/RefPtr.h"
#include "gui/controls/LayoutCalls.h"
#include "gui/controls/common/CLWProgressBar.h"
#include "gui/controls/common/ValueProperties.h"
#include "gui/controls/composite/TextPartControls.h"
#include "gui/layouts/layer/CLKLayoutLayer.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/controls/KindTables.h"
#include "gui/widgets/arrange/SeatAxisRecord.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

namespace {

constexpr int32_t kFullPercent = 100;
constexpr uint8_t kCentred = 2;

// The percent is clamped as it is set, so the three may be read back in any order; showing
// the percent writes the text of whatever percent is held then.
void RegisterProgressProperties(IQuiConfiger* table)
{
    // These names must stay the same as the keys SaveProperties writes, or a saved value would not
    // find its setter.
    table->AddProperty("percent", SetterProperty<&IQuiProgress::SetPercent>);
    table->AddProperty("vertical", SetterProperty<&IQuiProgress::SetVertical>);
    table->AddProperty("show_percent", SetterProperty<&IQuiProgress::SetShowPercent>);
}

} // namespace

CLKLayoutLayer* CQuiProgressBase::MakeProgressWidget(IGPWidgetImpl* text)
{
    auto layer = RefPtr<CLKLayoutLayer>::Adopt(new (std::nothrow) CLKLayoutLayer(false, 1));
    auto bar = RefPtr<CLWProgressBar>::Adopt(new (std::nothrow) CLWProgressBar(text, 1));
    // The empty seat has to be added before the bar: GetBackSeat takes the layer's first seat as
    // the back, and Bar() expects the bar in the last one.
    if (!layer || !bar || layer->AppendEmptySeat() == nullptr)
        return nullptr;
    IGPWidgetSeatImpl* top = layer->InsertChild(bar.Get(), false);
    if (top == nullptr)
        return nullptr;
    top->SetHorzMode(kModeFill, 0);
    top->SetVertMode(kModeFill, 0);
    // The text fills the bar and stands in its middle.
    if (IGPWidgetSeatImpl* seat = bar->GetPrivateSeat()) {
        // The first argument of SetAlign picks the axis, so two calls are needed to centre the
        // text both ways.
        seat->SetHorzMode(kModeFill, 0);
        seat->SetVertMode(kModeFill, 0);
        seat->SetAlign(true, kCentred);
        seat->SetAlign(false, kCentred);
    }
    // The caller gets the layer's one reference. The local reference to the bar ends here, and the
    // layer keeps the bar alive.
    return layer.Leak();
}

CQuiProgressBase::CQuiProgressBase(CLKLayoutLayer* layer)
{
    AttachWidget(layer);
}

// The kind's table is the registry's, asked on every call: it lives as long as the registry.
int CQuiProgressBase::SetPropertyByName(const char* name, IBDValue* value, uintptr_t extra)
{
    const int status = SetKindProperty(HoldKindTable("progress").Get(), RegisterProgressProperties, name,
                                       GetInner(), value, extra);
    // Only "no such property" moves on to the shared table. Any other status, a failure included,
    // is returned as it is, so a name known to this kind is not tried twice.
    return status != kCallNoProperty ? status : CQuiControlX::SetPropertyByName(name, value, extra);
}

void CQuiProgressBase::CQuiProgressImpl::SaveProperties(IBDPropBag* properties)
{
    CQuiControlXInner::SaveProperties(properties);
    // The getters return 0 when there is no bar, which equals the fresh value given here for each
    // of the three.
    SaveIntUnlessFresh(properties, "percent", GetPercent(), 0);
    SaveIntUnlessFresh(properties, "vertical", IsVertical(), 0);
    SaveIntUnlessFresh(properties, "show_percent", IsShowPercent(), 0);
}

CLKLayoutLayer* CQuiProgressBase::Layer()
{
    return dynamic_cast<CLKLayoutLayer*>(GetWidget());
}

CLWProgressBar* CQuiProgressBase::Bar()
{
    // SetBackControl works on the first seat only, so changing the back control does not disturb
    // this lookup.
    CLKLayoutLayer* layer = Layer();
    IGPWidgetSeatImpl* top = layer != nullptr ? layer->GetLastSeat() : nullptr;
    return top != nullptr ? dynamic_cast<CLWProgressBar*>(top->GetWidget()) : nullptr;
}

IGPWidgetImpl* CQuiProgressBase::TextWidget()
{
    CLWProgressBar* bar = Bar();
    return bar != nullptr ? bar->GetWrappedWidget() : nullptr;
}

void CQuiProgressBase::ChangePercent(int32_t percent)
{
    CLWProgressBar* bar = Bar();
    if (bar == nullptr)
        return;
    // The parameter is wider than the stored value so that sums out of range arrive intact: 130 is
    // stored as 100 and -5 as 0. The store must come before UpdateText, which reads the percent
    // back from the painter.
    bar->Painter().SetPercent(static_cast<uint16_t>(std::clamp(percent, 0, kFullPercent)));
    UpdateText();
    // The fill changed: without a redraw the bar would not move until something else
    // redraws the window.
    bar->RedrawLater();
}

void CQuiProgressBase::UpdateText()
{
    CLWProgressBar* bar = Bar();
    // While the percentage is hidden the text is left as it was; SetShowPercent brings it up to
    // date when it is shown again.
    if (bar == nullptr || !bar->IsShowPercent())
        return;
    char text[16];
    // A percent of 45 gives "45%". The longest text after clamping, "100%", needs five bytes with
    // its terminator.
    std::snprintf(text, sizeof text, "%d%%", static_cast<int>(bar->Painter().GetPercent()));
    SetBarText(text);
}

IGPPainterProvider* CQuiProgressBase::CQuiProgressImpl::GetPainter()
{
    CLWProgressBar* bar = m_owner->Bar();
    // The painter is borrowed from the bar. Setting a percent directly on it passes by the clamp,
    // the text update and the redraw request in ChangePercent.
    return bar != nullptr ? &bar->Painter() : nullptr;
}

void CQuiProgressBase::CQuiProgressImpl::SetTextMargins(int8_t left, int8_t top, int8_t right, int8_t bottom)
{
    if (CLWProgressBar* bar = m_owner->Bar())
        bar->SetMargins(left, top, right, bottom);
}

void CQuiProgressBase::CQuiProgressImpl::SetTextMarginsHV(int8_t horizontal, int8_t vertical)
{
    // Margins of 4 and 2 become left 4, top 2, right 4, bottom 2.
    SetTextMargins(horizontal, vertical, horizontal, vertical);
}

IQuiControl* CQuiProgressBase::CQuiProgressImpl::GetTextControl()
{
    return StaticPartControl(m_owner->TextWidget(), "text");
}

IGPWidgetSeat* CQuiProgressBase::CQuiProgressImpl::GetTextSeat()
{
    CLWProgressBar* bar = m_owner->Bar();
    return bar != nullptr ? bar->GetPrivateSeat() : nullptr;
}

IGPWidgetSeat* CQuiProgressBase::CQuiProgressImpl::GetBackSeat()
{
    CLKLayoutLayer* layer = m_owner->Layer();
    return layer != nullptr ? layer->GetFirstSeat() : nullptr;
}

IQuiControl* CQuiProgressBase::CQuiProgressImpl::GetBackControl()
{
    return SeatControlOf(GetBackSeat());
}

void CQuiProgressBase::CQuiProgressImpl::SetBackControl(IQuiControl* control)
{
    SeatSetControl(GetBackSeat(), control);
}

uint16_t CQuiProgressBase::CQuiProgressImpl::GetPercent()
{
    CLWProgressBar* bar = m_owner->Bar();
    return bar != nullptr ? bar->Painter().GetPercent() : 0;
}

void CQuiProgressBase::CQuiProgressImpl::SetPercent(uint16_t percent)
{
    m_owner->ChangePercent(percent);
}

// The step is added in signed arithmetic: a 16-bit wrap would turn 5 - 10 into a full bar.
void CQuiProgressBase::CQuiProgressImpl::StepPercent(int16_t step)
{
    // With 95 held, a step of 10 gives 105, which ChangePercent cuts to 100.
    m_owner->ChangePercent(static_cast<int32_t>(GetPercent()) + step);
}

uint8_t CQuiProgressBase::CQuiProgressImpl::IsVertical()
{
    CLWProgressBar* bar = m_owner->Bar();
    return bar != nullptr && bar->Painter().GetVertical() ? 1 : 0;
}

void CQuiProgressBase::CQuiProgressImpl::SetVertical(uint8_t vertical)
{
    if (CLWProgressBar* bar = m_owner->Bar())
        bar->Painter().SetVertical(vertical != 0);
}

uint8_t CQuiProgressBase::CQuiProgressImpl::IsShowPercent()
{
    CLWProgressBar* bar = m_owner->Bar();
    return bar != nullptr ? bar->GetShowPercent() : 0;
}

void CQuiProgressBase::CQuiProgressImpl::SetShowPercent(uint8_t show)
{
    CLWProgressBar* bar = m_owner->Bar();
    // Setting the flag it already has returns early and does not rewrite the text.
    if (bar == nullptr || bar->GetShowPercent() == show)
        return;
    bar->SetShowPercent(show);
    // Must follow the change of flag, since UpdateText tests it. If the percent went from 10 to 40
    // while hidden, showing it writes "40%" here; when hiding, the call returns without touching
    // the text.
    m_owner->UpdateText();
}

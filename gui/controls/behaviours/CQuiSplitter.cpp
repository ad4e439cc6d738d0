/*
 * Puts the splitter interface over a splitter layout widget. Direct calls enter through the inner
 * object, fetch the layout afresh from the control's widget and pass the work on; the control
 * itself keeps no copy of direction, position or limits. Without a layout, getters answer zero,
 * null or false or leave their outputs alone, and setters do nothing. Calls by name go to the kind
 * table first, whose AddItem method ends in the same AddItem as a direct call.
 */
#include "gui/controls/behaviours/CQuiSplitter.h"

#include <new>

#include "QUI/IQuiConfiger.h"
#include "common/graphics/CGPUnitLength.h"
#include "gui/controls/ControlCreation.h"
#include "gui/controls/LayoutCalls.h"
#include "gui/controls/behaviours/CQuiDragger.h"
#include "gui/layouts/behaviours/CLQDragger.h"
#include "gui/layouts/splitter/CLKLayoutSplitter.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/controls/KindTables.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

namespace {

int SplitterAddItemMethod(IQuiControl* control, IBDValueList* arguments, IBDValue* result, uintptr_t)
{
    return AddItemByName<IQuiSplitter>(
        control, arguments, result,
        [](IQuiSplitter* splitter, IQuiControl* item) { return splitter->AddItem(item); });
}

void RegisterSplitterMethods(IQuiConfiger* table)
{
    table->AddMethod("AddItem", SplitterAddItemMethod);
}

// The layout names its items by a number: 1 the first, 0 the second.
int32_t PaneFlag(bool first)
{
    return first ? 1 : 0;
}

} // namespace

IQuiControl* CQuiSplitter::Create(IBDValueList* arguments)
{
    return AttachNewControl<CQuiSplitter>(new (std::nothrow)
                                              CLKLayoutSplitter(CreatorByteArgument(arguments, 0), 1));
}

// The table is held for the control's whole life, so calls by name use it without looking it up
// again.
CQuiSplitter::CQuiSplitter(CLKLayoutSplitter* splitter) : m_kindTable(HoldKindTable("splitter"))
{
    AttachWidget(splitter);
}

CLKLayoutSplitter* CQuiSplitter::Splitter() const
{
    // The cast gives null both for a missing widget and for one of another class, so callers test
    // the result before using it.
    return dynamic_cast<CLKLayoutSplitter*>(GetWidget());
}

int CQuiSplitter::CallMethodByName(const char* name, IBDValueList* arguments, IBDValue* result,
                                   uintptr_t extra)
{
    const int status = CallKindMethod(m_kindTable.Get(), RegisterSplitterMethods, name, GetInner(), arguments,
                                      result, extra);
    // Only kCallNoMethod falls through to the base. Any other status, an error included, is
    // returned as it is, so a kind method hides a base method of the same name.
    return status != kCallNoMethod ? status : CQuiControlX::CallMethodByName(name, arguments, result, extra);
}

uint8_t CQuiSplitter::Impl::GetDirection()
{
    CLKLayoutSplitter* splitter = m_owner->Splitter();
    return splitter != nullptr ? splitter->GetOwnDirection() : 0;
}

void CQuiSplitter::Impl::SetDirection(uint8_t direction)
{
    if (CLKLayoutSplitter* splitter = m_owner->Splitter())
        splitter->SetDirection(direction);
}

void CQuiSplitter::Impl::GetPosition(CGPUnitLength* position)
{
    CLKLayoutSplitter* splitter = m_owner->Splitter();
    // Without a layout the output stays as the caller left it, so a caller that can't rule this
    // out sets it beforehand.
    if (splitter != nullptr && position != nullptr)
        splitter->GetPosition(position);
}

void CQuiSplitter::Impl::SetPosition(const CGPUnitLength* position)
{
    CLKLayoutSplitter* splitter = m_owner->Splitter();
    if (splitter != nullptr && position != nullptr)
        splitter->SetPosition(*position);
}

void CQuiSplitter::Impl::GetLimits(CGPUnitLength* minimum, CGPUnitLength* maximum)
{
    CLKLayoutSplitter* splitter = m_owner->Splitter();
    if (splitter == nullptr)
        return;
    // Locals take both limits, so the layout gets two valid pointers even when the caller wants
    // only one limit and passes null for the other.
    CGPUnitLength low{CGPUnitLength::Origin::Start, CGPUnitLength::Unit::Pixels, 0};
    CGPUnitLength high = low;
    splitter->GetLimits(&low, &high);
    if (minimum != nullptr)
        *minimum = low;
    if (maximum != nullptr)
        *maximum = high;
}

void CQuiSplitter::Impl::SetLimits(const CGPUnitLength* minimum, const CGPUnitLength* maximum)
{
    CLKLayoutSplitter* splitter = m_owner->Splitter();
    // Both limits are needed: a call with one of them null changes nothing. To move one limit,
    // read the pair with GetLimits and pass both back.
    if (splitter != nullptr && minimum != nullptr && maximum != nullptr)
        splitter->SetLimits(*minimum, *maximum);
}

IQuiControl* CQuiSplitter::Impl::GetItem(bool first)
{
    CLKLayoutSplitter* splitter = m_owner->Splitter();
    return splitter != nullptr ? ControlFromWidget(splitter->GetPaneWidget(PaneFlag(first)), false) : nullptr;
}

bool CQuiSplitter::Impl::SetItem(bool first, IQuiControl* control)
{
    CLKLayoutSplitter* splitter = m_owner->Splitter();
    if (splitter == nullptr)
        return false;
    IGPWidgetImpl* widget = WidgetFromControl(control);
    splitter->SetPaneWidget(PaneFlag(first), widget);
    // Success is judged by reading the pane back, so a widget the layout did not take gives false.
    // A null widget counts as success if the pane is then empty.
    return splitter->GetPaneWidget(PaneFlag(first)) == widget;
}

IGPWidgetSeat* CQuiSplitter::Impl::GetItemSeat(bool first)
{
    CLKLayoutSplitter* splitter = m_owner->Splitter();
    return splitter != nullptr ? splitter->GetPaneSeat(PaneFlag(first)) : nullptr;
}

// The bar's control lives as long as the bar: the widget holds it once made.
IQuiControl* CQuiSplitter::Impl::GetBar()
{
    CLKLayoutSplitter* splitter = m_owner->Splitter();
    CLQDragger* bar = splitter != nullptr ? splitter->GetDraggerWidget() : nullptr;
    if (bar == nullptr)
        return nullptr;
    // Null here means the bar has no control yet, and only then is one made below.
    if (IQuiControl* made = ControlFromWidget(bar, false))
        return made;
    auto* control = new (std::nothrow) CQuiDragger(bar);
    if (control == nullptr)
        return nullptr;
    // The names are given only when the control is made, so a later GetBar that finds it does not
    // overwrite a name set since.
    control->SetKindName("dragger");
    control->SetName("splitter");
    return control->GetInner();
}

IGPWidgetSeat* CQuiSplitter::Impl::GetBarSeat()
{
    CLKLayoutSplitter* splitter = m_owner->Splitter();
    return splitter != nullptr ? splitter->GetDraggerSeat() : nullptr;
}

bool CQuiSplitter::Impl::IsItemShown(bool first)
{
    CLKLayoutSplitter* splitter = m_owner->Splitter();
    return splitter != nullptr && splitter->IsPaneShown(PaneFlag(first));
}

void CQuiSplitter::Impl::ToggleItem(bool first)
{
    if (CLKLayoutSplitter* splitter = m_owner->Splitter())
        splitter->TogglePane(PaneFlag(first));
}

IGPWidgetSeat* CQuiSplitter::Impl::AddItem(IQuiControl* control)
{
    CLKLayoutSplitter* splitter = m_owner->Splitter();
    // The layout picks the place for the item, unlike SetItem, where the caller names the pane.
    return splitter != nullptr ? splitter->AddChild(WidgetFromControl(control)) : nullptr;
}

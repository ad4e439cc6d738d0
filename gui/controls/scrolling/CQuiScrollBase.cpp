/*
 * Shares scroller linking and calls by name among the scroll controls. A scroller is first found
 * from a control and then handed to the kind's LinkScroller hook, which picks the axis. Names are
 * tried in the kind's own table first and in the common control table after that.
 */
#include "gui/controls/scrolling/CQuiScrollBase.h"

#include "gui/controls/LayoutCalls.h"
#include "gui/layouts/scrolling/CLMMoveScroller.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/controls/KindTables.h"

CQuiScrollBase::CQuiScrollBase(const char* kind, void (*registerMethods)(IQuiConfiger*),
                               void (*registerProperties)(IQuiConfiger*))
    : m_kindTable(kind != nullptr ? HoldKindTable(kind) : RefPtr<IQuiConfiger>()),
      m_registerMethods(registerMethods), m_registerProperties(registerProperties)
{
}

IGPScroller* CQuiScrollBase::ScrollerOfControl(IQuiControl* control)
{
    auto* scroller = dynamic_cast<CLMMoveScroller*>(WidgetFromControl(control));
    return scroller != nullptr ? scroller->GetScroller() : nullptr;
}

// Unlike ScrollerOfControl, this asks the widget itself for its scroller, so the control need not
// be a "scroller". A null result is passed on, which the hook ignores.
void CQuiScrollBase::AddScrollerOf(IQuiControl* control)
{
    IGPWidgetImpl* widget = WidgetFromControl(control);
    LinkScroller(widget != nullptr ? widget->GetScroller() : nullptr, true);
}

int CQuiScrollBase::SetPropertyByName(const char* name, IBDValue* value, uintptr_t extra)
{
    const int status =
        m_registerProperties != nullptr
            ? SetKindProperty(m_kindTable.Get(), m_registerProperties, name, GetInner(), value, extra)
            : kCallNoProperty;
    // Only "no such property" falls through to the common table; any other status, a failure
    // included, is final.
    return status != kCallNoProperty ? status : CQuiControlX::SetPropertyByName(name, value, extra);
}

int CQuiScrollBase::CallMethodByName(const char* name, IBDValueList* arguments, IBDValue* result,
                                     uintptr_t extra)
{
    const int status =
        m_registerMethods != nullptr
            ? CallKindMethod(m_kindTable.Get(), m_registerMethods, name, GetInner(), arguments, result, extra)
            : kCallNoMethod;
    return status != kCallNoMethod ? status : CQuiControlX::CallMethodByName(name, arguments, result, extra);
}

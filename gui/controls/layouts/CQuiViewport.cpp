/*
 * Reaches a viewport's content in two steps: from the control's widget to its scroller, then to
 * the scroller's inner widget. The scroller is looked up again on each call and not stored, so the
 * methods follow whatever widget is attached at that moment.
 */
#include "gui/controls/layouts/CQuiViewport.h"

#include <new>

#include "gui/controls/ControlCreation.h"
#include "gui/controls/common/PartControls.h"
#include "gui/controls/scrolling/CQuiScroller.h"
#include "gui/layouts/scrolling/CLKLayoutViewport.h"
#include "gui/layouts/scrolling/CLMMoveScroller.h"
#include "gui/toolkit/controls/ControlLinks.h"

IQuiControl* CQuiViewport::Create(IBDValueList*)
{
    return AttachNewControl<CQuiViewport>(new (std::nothrow) CLKLayoutViewport());
}

CQuiViewport::CQuiViewport(CLKLayoutViewport* viewport)
{
    AttachWidget(viewport);
}

CLMMoveScroller* CQuiViewport::Scroller() const
{
    // The cast gives null when the attached widget is missing or of another kind; GetContent then
    // answers null and SetContent changes nothing.
    auto* viewport = dynamic_cast<CLKLayoutViewport*>(GetWidget());
    return viewport != nullptr ? viewport->GetScrollerWidget() : nullptr;
}

IQuiControl* CQuiViewport::Impl::GetScrollerControl()
{
    return PartControlOf<CQuiScroller>(m_owner->Scroller(), "scroller", "");
}

IQXVObject* CQuiViewport::Impl::GetScroller()
{
    return m_owner->Scroller();
}

IQuiControl* CQuiViewport::Impl::GetContent()
{
    CLMMoveScroller* scroller = m_owner->Scroller();
    return scroller != nullptr ? ControlFromWidget(scroller->GetInnerWidget(), false) : nullptr;
}

void CQuiViewport::Impl::SetContent(IQuiControl* control)
{
    if (CLMMoveScroller* scroller = m_owner->Scroller())
        scroller->SetInnerWidget(WidgetFromControl(control));
}

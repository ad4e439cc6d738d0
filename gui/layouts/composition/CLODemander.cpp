/*
 * Stands in for a widget that a supplier higher in the tree provides on demand. Drawing,
 * measuring, input and notices first resolve the supplier through the virtual GetSupplier, then
 * ask it for the widget, which is reparented here before the call is forwarded. The answer is not
 * cached: m_supplied only remembers the last widget so that the destructor can detach it.
 * CLOSupplier changes the lookup alone, by putting a supplier it holds ahead of the one above.
 */
#include "gui/layouts/composition/CLODemander.h"

#include <new>
#include <utility>

#include "GP/IGPWidgetSupplier.h"
#include "gui/layouts/focus/WatchedWidgetSlot.h"
#include "gui/widgets/arrange/ArrangeWidget.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/core/WidgetSupplierFlag.h"
#include "gui/widgets/iterators/CLQOneIterator.h"

CLODemander::CLODemander() : IGPWidgetImpl(1) {}

CLODemander::~CLODemander()
{
    // Copied first because the next call clears the slot. The parent test leaves alone a widget
    // that has since moved to another parent.
    IGPWidgetImpl* supplied = m_supplied;
    SetWatchedWidget(&m_supplied, nullptr);
    if (supplied != nullptr && supplied->GetParent() == this)
        supplied->SetParent(nullptr);
}

void CLODemander::SetHeldControl(IQXVObject* control)
{
    // The old control goes last: releasing it may free its widget, parented here.
    RefPtr<IQXVObject> old = std::move(m_heldControl);
    // The new reference is taken while old still holds its own, so passing the control already
    // held cannot free it.
    m_heldControl = RefPtr<IQXVObject>(control);
    m_heldStale = false;
}

IGPWidgetSupplier* CLODemander::GetSupplierAbove()
{
    IGPWidget2* parent = GetParent();
    IGPWidget2* above = parent != nullptr ? parent->GetParent() : nullptr;
    return above != nullptr ? above->GetSupplier() : nullptr;
}

IGPWidgetSupplier* CLODemander::GetSupplier()
{
    return GetSupplierAbove();
}

IGPWidgetSupplier* CLODemander::ActiveSupplier()
{
    // The virtual call means a CLOSupplier gets its own widget from the supplier it holds, when
    // that one is set.
    IGPWidgetSupplier* supplier = GetSupplier();
    return supplier != nullptr && supplier->IsSet() ? supplier : nullptr;
}

IGPWidgetImpl* CLODemander::AskSupplied(IGPWidgetSupplier* supplier)
{
    SetSupplierBeingAsked(true);
    IGPWidgetImpl* widget = supplier->GetWidget(this);
    // The widget may come back with another parent, so the link is checked on every ask, not just
    // the first.
    if (widget != nullptr && widget->GetParent() != this)
        widget->SetParent(this);
    SetWatchedWidget(&m_supplied, widget);
    SetSupplierBeingAsked(false);
    return widget;
}

IGPWidgetImpl* CLODemander::Supplied()
{
    IGPWidgetSupplier* supplier = ActiveSupplier();
    return supplier != nullptr ? AskSupplied(supplier) : nullptr;
}

IQXVObjectIterator* CLODemander::NewChildIterator(uint32_t)
{
    IGPWidgetImpl* widget = Supplied();
    return widget != nullptr ? new (std::nothrow) CLQWidgetOneIterator(widget) : nullptr;
}

bool CLODemander::Draw(IGPSurface* surface, WidgetDrawContext* context)
{
    if (context == nullptr)
        return false;
    // Moves the seat's rectangle by the context's origin before the clip test: a left edge of 10
    // with origin.x 5 becomes 15. Testing before Supplied() means a clipped demander never asks
    // for a widget.
    CGPRect rect = context->seatRect;
    rect.Offset(context->origin.x, context->origin.y);
    if (!rect.Overlaps(context->clip))
        return false;
    IGPWidgetImpl* widget = Supplied();
    if (widget == nullptr)
        return false;
    // Done on every draw, since the widget answered now may last have been arranged for a
    // different rectangle.
    ArrangeWidgetSimple(widget, &rect, context->windowContext);
    return widget->Draw(surface, context);
}

IGPWidgetImpl* CLODemander::ChildAt(const CGPPoint* point, bool deep, CWidgetInputEvent* event)
{
    IGPWidgetImpl* widget = Supplied();
    return widget != nullptr ? widget->ChildAt(point, deep, event) : nullptr;
}

void CLODemander::MeasureSize(ArrangeContext* context, int32_t* width, int32_t* height)
{
    // Zeroed up front so that every path without an answer reports 0 x 0; either pointer may be
    // null.
    if (width != nullptr)
        *width = 0;
    if (height != nullptr)
        *height = 0;
    IGPWidgetSupplier* supplier = ActiveSupplier();
    if (supplier == nullptr)
        return;
    int32_t measuredWidth = 0;
    int32_t measuredHeight = 0;
    // A size from the supplier avoids asking for the widget at all. The locals keep anything a
    // failed Measure wrote away from the caller.
    if (supplier->Measure(this, &measuredWidth, &measuredHeight)) {
        if (width != nullptr)
            *width = measuredWidth;
        if (height != nullptr)
            *height = measuredHeight;
        return;
    }
    if (IGPWidgetImpl* widget = AskSupplied(supplier))
        widget->MeasureSize(context, width, height);
}

void CLODemander::ApplyMarginsForChildren(CGPRect* rect)
{
    if (IGPWidgetImpl* widget = Supplied())
        widget->ApplyMarginsForChildren(rect);
}

bool CLODemander::OnMouse(const CGPPoint* point, IGPWidgetImpl** captureSlot, CWidgetInputEvent* event)
{
    IGPWidgetImpl* widget = Supplied();
    if (widget == nullptr)
        return false;
    // Set before forwarding, so that a widget further down can still put itself in the record.
    if (event != nullptr)
        event->currentWidget = this;
    return widget->OnMouse(point, captureSlot, event);
}

bool CLODemander::OnKey(uint32_t code, uint32_t flags, uint32_t extra, CWidgetKeyEvent* record)
{
    IGPWidgetImpl* widget = Supplied();
    return widget != nullptr && widget->OfferKey(code, flags, extra, record);
}

bool CLODemander::OnChar(const char* text, CWidgetKeyEvent* record)
{
    IGPWidgetImpl* widget = Supplied();
    return widget != nullptr && widget->OfferChar(text, record);
}

void CLODemander::OnStateChange(uintptr_t value)
{
    // Goes to the widget the supplier answers now, which need not be the one in m_supplied.
    if (IGPWidgetImpl* widget = Supplied())
        widget->OnStateChange(value);
}

void CLODemander::OnNotice(uintptr_t value)
{
    if (IGPWidgetImpl* widget = Supplied())
        widget->OnNotice(value);
}

CLOSupplier::CLOSupplier(IGPWidgetSupplier* supplier) : m_supplier(supplier) {}

CLOSupplier::~CLOSupplier()
{
    m_supplier = nullptr;
}

IGPWidgetSupplier* CLOSupplier::GetSupplier()
{
    // A held supplier that is not set is passed over, so it does not cut the demanders below off
    // from the one above.
    if (m_supplier != nullptr && m_supplier->IsSet())
        return m_supplier;
    return GetSupplierAbove();
}

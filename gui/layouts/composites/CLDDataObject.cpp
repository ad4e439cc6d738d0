/*
 * Paints a data object through a painter chosen by name and passes clicks on it to a responder
 * looked up by widget id. The data is held by a counted reference and the painter's item by a bare
 * pointer, so the two are set together. In the mouser, a click goes from OnClickAction to the
 * inner data object's Click and on to the responder, whose answer travels back the same way.
 */
#include "gui/layouts/composites/CLDDataObject.h"

#include <new>

#include "GP/IGPPainterProvider.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"

CLDDataObject::CLDDataObject(IBDTableData* table, const char* name, uint32_t initialCount)
    : CLQWidgetRect(initialCount), m_name(name != nullptr ? name : ""), m_data(table), m_item(table)
{
}

// The item pointer can be copied as it is because the copy takes its own reference on the same
// data.
CLDDataObject::CLDDataObject(CLDDataObject& source, uint32_t initialCount)
    : CLQWidgetRect(source, initialCount), CGPPainterManager(source), m_name(source.m_name),
      m_data(source.m_data), m_item(source.m_item)
{
}

IQXVObject* CLDDataObject::Clone(uint32_t)
{
    return new (std::nothrow) CLDDataObject(*this, 1);
}

bool CLDDataObject::GetContentSize(ArrangeContext*, int32_t* width, int32_t* height)
{
    if (width != nullptr)
        *width = 0;
    if (height != nullptr)
        *height = 0;
    return true;
}

bool CLDDataObject::OnDrawChildren(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext* context)
{
    // The mode is taken only when there is a context; any mode but 0 answers false with nothing
    // painted.
    if (context == nullptr || TakeChildrenMode(context) != 0)
        return false;
    DrawWithPainter(surface, this, rect, &context->state, m_item, nullptr);
    return true;
}

void CLDDataObject::SetTableData(IBDTableData* table)
{
    // The same table goes in twice: as the counted object, and as the untyped item, which keeps
    // the table interface's own address for the painter.
    SetData(table, table);
}

IBDTableData* CLDDataObject::GetTableData() const
{
    // Asks the counted object for its type, since the untyped item cannot be checked; other data
    // and null both give null.
    return dynamic_cast<IBDTableData*>(m_data.Get());
}

void CLDDataObject::SetData(IQXVObject* data, void* item)
{
    m_data = RefPtr<IQXVObject>(data);
    // An item without data is dropped, as nothing would keep it valid.
    m_item = data != nullptr ? item : nullptr;
}

bool CLDDataObject::Click(CWidgetInputEvent*, const CGPPoint* point)
{
    if (m_clickHandler == nullptr || point == nullptr)
        return false;
    CLDDataObjectResponder* responder = m_clickHandler->GetResponder(GetId());
    if (responder == nullptr)
        return false;
    // The responder may release the last other reference to this widget; this one keeps it alive
    // until RequestArrange has run.
    RefPtr<IGPWidgetImpl> protector(this);
    CGPRect rect;
    GetRectInWindow(nullptr, &rect);
    const bool handled = responder->Respond(this, &rect, point->x, point->y, GetTableData());
    if (handled)
        (void)RequestArrange();
    return handled;
}

void CLDDataObject::Format(CLDDataObjectFormatter* formatter, uintptr_t a, uintptr_t b, uintptr_t c)
{
    if (formatter != nullptr)
        formatter->Format(this, a, b, c, GetSurface(), GetTableData());
}

namespace {

IGPWidgetImpl* NewDataObject(IBDTableData* table, const char* name)
{
    return new (std::nothrow) CLDDataObject(table, name, 1);
}

} // namespace

// The temporary adopts the new object's first reference and drops it once the base constructor has
// returned, so the object lives on only through a reference the base holds.
CLDDataObjectMouser::CLDDataObjectMouser(IBDTableData* table, const char* name, uint32_t initialCount)
    : CLQMouser(RefPtr<IGPWidgetImpl>::Adopt(NewDataObject(table, name)).Get(), initialCount, kMouserEnabled)
{
    SetIgnorePresses(false);
}

CLDDataObject* CLDDataObjectMouser::GetDataObject()
{
    return dynamic_cast<CLDDataObject*>(GetInnerWidget());
}

bool CLDDataObjectMouser::OnClickAction(IGPWindow*, CWidgetInputEvent* event, const CGPPoint* point)
{
    CLDDataObject* data = GetDataObject();
    // With no data object inside, the click counts as handled.
    return data != nullptr ? data->Click(event, point) : true;
}

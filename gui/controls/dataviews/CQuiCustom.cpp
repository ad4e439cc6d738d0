/*
 * Builds a control around a mouser widget and forwards its data, painter manager and click handler
 * calls to the data object inside. Nothing is cached: each call looks the view up again through
 * View, so without a view the getters answer null and the setters do nothing.
 */
#include "gui/controls/dataviews/CQuiCustom.h"

#include <new>

#include "BD/IBDDataObject.h"
#include "gui/controls/ControlCreation.h"

IQuiControl* CQuiCustom::Create(IBDValueList*)
{
    return AttachNewControl<CQuiCustom>(new (std::nothrow) CLDDataObjectMouser(nullptr, "custom", 1));
}

CQuiCustom::CQuiCustom(CLDDataObjectMouser* widget)
{
    AttachWidget(widget);
}

CLDDataObject* CQuiCustom::View()
{
    auto* mouser = dynamic_cast<CLDDataObjectMouser*>(GetWidget());
    return mouser != nullptr ? mouser->GetDataObject() : nullptr;
}

IGPPainterManager* CQuiCustom::Impl::GetPainterManager()
{
    CLDDataObject* view = m_owner->View();
    return view != nullptr ? view->GetPainterManager() : nullptr;
}

IBDDataObject* CQuiCustom::Impl::GetData()
{
    CLDDataObject* view = m_owner->View();
    // The view hands its data back in a more general form, so data that is not an IBDDataObject
    // reads as null.
    return view != nullptr ? dynamic_cast<IBDDataObject*>(view->GetData()) : nullptr;
}

void CQuiCustom::Impl::SetData(IBDDataObject* data)
{
    // The view takes the new reference before it lets the old go, so the object it already
    // holds stays alive.
    if (CLDDataObject* view = m_owner->View())
        view->SetData(data, data);
}

CLDDataObjectClickHandler* CQuiCustom::Impl::GetClickHandler()
{
    CLDDataObject* view = m_owner->View();
    return view != nullptr ? view->GetClickHandler() : nullptr;
}

void CQuiCustom::Impl::SetClickHandler(CLDDataObjectClickHandler* handler)
{
    if (CLDDataObject* view = m_owner->View())
        view->SetClickHandler(handler);
}

/*
 * Makes a shadow control and forwards painter and edge calls to its shadow widget, looked up on
 * each call. Without one, getters answer null and setters do nothing.
 */
#include "gui/controls/decorations/CQuiShadow.h"

#include <new>

#include "GP/IGPPainterShadow.h"
#include "gui/controls/ControlCreation.h"

IQuiControl* CQuiShadow::Create(IBDValueList*)
{
    return AttachNewControl<CQuiShadow>(new (std::nothrow) CLWShadow(nullptr, 1));
}

CQuiShadow::CQuiShadow(CLWShadow* widget)
{
    AttachWidget(widget);
}

IGPPainter* CQuiShadow::Impl::GetPainter()
{
    CLWShadow* shadow = m_owner->Shadow();
    // The widget is asked through CreatePainter on each call, with itself as first argument; a
    // painter that is not an IGPPainterShadow is answered as null.
    return shadow != nullptr ? dynamic_cast<IGPPainterShadow*>(shadow->CreatePainter(shadow, 0)) : nullptr;
}

IGPPainterManager* CQuiShadow::Impl::GetPainterManager()
{
    CLWShadow* shadow = m_owner->Shadow();
    return shadow != nullptr ? shadow->GetPainterManager() : nullptr;
}

void CQuiShadow::Impl::SetEdges(int16_t left, int16_t top, int16_t right, int16_t bottom)
{
    if (CLWShadow* shadow = m_owner->Shadow())
        shadow->SetEdges(left, top, right, bottom);
}

void CQuiShadow::Impl::SetEdgesHV(int16_t horizontal, int16_t vertical)
{
    // (6, 3) becomes left 6, top 3, right 6, bottom 3.
    SetEdges(horizontal, vertical, horizontal, vertical);
}

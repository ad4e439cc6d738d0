/*
 * Wraps a background widget as a control and gives access to its painter and painter manager,
 * answering null when the widget is missing.
 */
#include "gui/controls/decorations/CQuiBackground.h"

#include <new>

#include "GP/IGPPainterBackground.h"
#include "gui/controls/ControlCreation.h"

IQuiControl* CQuiBackground::Create(IBDValueList*)
{
    return AttachNewControl<CQuiBackground>(new (std::nothrow) CLWBackground(nullptr, 1));
}

CQuiBackground::CQuiBackground(CLWBackground* widget)
{
    AttachWidget(widget);
}

IGPPainter* CQuiBackground::Impl::GetPainter()
{
    CLWBackground* background = m_owner->Background();
    // A painter that is not an IGPPainterBackground is answered as null.
    return background != nullptr ? dynamic_cast<IGPPainterBackground*>(background->GetPainter()) : nullptr;
}

IGPPainterManager* CQuiBackground::Impl::GetPainterManager()
{
    CLWBackground* background = m_owner->Background();
    return background != nullptr ? background->GetPainterManager() : nullptr;
}

/*
 * Makes a border control and forwards painter and edge calls to its border widget, found by a cast
 * on each call. Without that widget getters answer null and setters do nothing.
 */
#include "gui/controls/decorations/CQuiBorder.h"

#include <new>

#include "GP/IGPPainterBorder.h"
#include "gui/controls/ControlCreation.h"

IQuiControl* CQuiBorder::Create(IBDValueList*)
{
    return AttachNewControl<CQuiBorder>(new (std::nothrow) CLWBorder(nullptr, 1));
}

CQuiBorder::CQuiBorder(CLWBorder* widget)
{
    AttachWidget(widget);
}

IGPPainter* CQuiBorder::Impl::GetPainter()
{
    CLWBorder* border = m_owner->Border();
    // A painter that is not an IGPPainterBorder is answered as null, so a caller may rely on the
    // kind of a non-null result.
    return border != nullptr ? dynamic_cast<IGPPainterBorder*>(border->GetPainter()) : nullptr;
}

IGPPainterManager* CQuiBorder::Impl::GetPainterManager()
{
    CLWBorder* border = m_owner->Border();
    return border != nullptr ? border->GetPainterManager() : nullptr;
}

void CQuiBorder::Impl::SetEdges(int16_t left, int16_t top, int16_t right, int16_t bottom)
{
    if (CLWBorder* border = m_owner->Border())
        border->SetEdges(left, top, right, bottom);
}

void CQuiBorder::Impl::SetEdgesHV(int16_t horizontal, int16_t vertical)
{
    // (4, 2) becomes left 4, top 2, right 4, bottom 2.
    SetEdges(horizontal, vertical, horizontal, vertical);
}

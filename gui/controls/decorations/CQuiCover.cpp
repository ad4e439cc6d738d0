/*
 * Makes a cover control and forwards the painter manager and the cover mode to the cover widget.
 */
#include "gui/controls/decorations/CQuiCover.h"

#include <new>

#include "gui/controls/ControlCreation.h"

IQuiControl* CQuiCover::Create(IBDValueList*)
{
    return AttachNewControl<CQuiCover>(new (std::nothrow) CLWCover(1));
}

CQuiCover::CQuiCover(CLWCover* widget)
{
    AttachWidget(widget);
}

IGPPainterManager* CQuiCover::Impl::GetPainterManager()
{
    CLWCover* cover = m_owner->Cover();
    return cover != nullptr ? cover->GetPainterManager() : nullptr;
}

uint8_t CQuiCover::Impl::GetCoverMode()
{
    CLWCover* cover = m_owner->Cover();
    // Mode 0 is also the answer without a cover widget.
    return cover != nullptr ? cover->GetCoverMode() : 0;
}

void CQuiCover::Impl::SetCoverMode(int8_t mode)
{
    // The public mode is signed, the widget's unsigned: -1 arrives as 255.
    if (CLWCover* cover = m_owner->Cover())
        cover->SetCoverMode(static_cast<uint8_t>(mode));
}

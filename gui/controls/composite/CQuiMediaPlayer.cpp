#include "gui/controls/composite/CQuiMediaPlayer.h"

#include <new>

#include "gui/controls/ControlCreation.h"
#include "gui/layouts/composites/CLQImagePile.h"

IQuiControl* CQuiMediaPlayer::Create(IBDValueList*)
{
    return AttachNewControl<CQuiMediaPlayer>(new (std::nothrow) CLQImagePile());
}

CQuiMediaPlayer::CQuiMediaPlayer(CLQImagePile* pile)
{
    AttachWidget(pile);
}

CLQImagePile* CQuiMediaPlayer::Pile() const
{
    return dynamic_cast<CLQImagePile*>(GetWidget());
}

void CQuiMediaPlayer::Impl::SetImage(IGPImage* image)
{
    if (CLQImagePile* pile = m_owner->Pile())
        pile->PushImage(image);
}

void CQuiMediaPlayer::Impl::SetFrames(IGPImage* frames, int32_t extraDelay)
{
    if (CLQImagePile* pile = m_owner->Pile())
        pile->AppendFrames(frames, extraDelay);
}

// An empty player has nothing to show: no timer is started.
void CQuiMediaPlayer::Impl::Play()
{
    CLQImagePile* pile = m_owner->Pile();
    if (pile != nullptr && pile->GetSeatCount() > 0)
        pile->StartPlay(0, -1, true);
}

void CQuiMediaPlayer::Impl::Stop()
{
    if (CLQImagePile* pile = m_owner->Pile())
        pile->StopPlay();
}

#include "gui/controls/composite/CQuiMediaPlayer.h"

#include <new>

#include "GP/IGPImage.h"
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

// The image is handed the extra delay first, as its current frame, as the pile hands a
// picture its offset; a value outside its frames leaves its selection alone.
void CQuiMediaPlayer::Impl::SetFrames(IGPImage* frames, int32_t extraDelay)
{
    if (frames == nullptr)
        return;
    frames->SelectFrame(extraDelay);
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

#pragma once

#include "QUI/IQuiMediaPlayer.h"
#include "gui/toolkit/controls/CQuiControlInner.h"

class CLQImagePile;

// The "media_player" control over an image pile: one image widget per frame, played in turn
// on the pile's timer, each for the display time its seat keeps.
class CQuiMediaPlayer final : public CQuiControlX
{
public:
    // The creator "CreateMediaPlayer": an empty player; the arguments are not read.
    static IQuiControl* Create(IBDValueList* arguments);

    // Attaches the control to the pile (borrowed), which then owns the control.
    explicit CQuiMediaPlayer(CLQImagePile* pile);

    IQuiControl* GetInner() override { return &m_inner; }

private:
    class Impl final : public CQuiControlXInner<IQuiMediaPlayer>
    {
    public:
        explicit Impl(CQuiMediaPlayer* outer) : CQuiControlXInner(outer), m_owner(outer) {}

        void SetImage(IGPImage* image) override;
        void SetFrames(IGPImage* frames, int32_t extraDelay) override;
        void Play() override;
        void Stop() override;

    private:
        CQuiMediaPlayer* m_owner;
    };

    ~CQuiMediaPlayer() override = default;

    CLQImagePile* Pile() const;

    Impl m_inner{this};
};

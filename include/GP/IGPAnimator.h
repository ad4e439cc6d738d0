#pragma once

#include "GP/ForwardGP.h"
#include "QXV/IQXVObject.h"

class CGPAnimatorFrame;

// Something that changes how one drawing piece looks from frame to frame. It owns no timer
// and draws nothing: the animator widget steps it once per tick and the piece manager draws
// the piece between BeginDraw and EndDraw. Surfaces and frames are borrowed for the call;
// a null surface or frame does nothing. Counted; user-interface thread only.
class IGPAnimator : public IQXVObject
{
public:
    // Computes the frame's geometry before the piece is drawn; flyers and transformers
    // step here.
    virtual void Arrange(IGPSurface* surface, CGPAnimatorFrame* frame) = 0;
    // Sets the surface up before the piece draws; the fader and the clippers step here.
    virtual void BeginDraw(IGPSurface* surface, CGPAnimatorFrame* frame) = 0;
    // Undoes BeginDraw after the piece has drawn, with the same frame.
    virtual void EndDraw(IGPSurface* surface, CGPAnimatorFrame* frame) = 0;
    // Applies the remembered effect again over the piece's drawing rectangle; a clip begun
    // is written to *token (may be null), which the caller hands to Unapply.
    virtual void Reapply(IGPSurface* surface, const CGPRect* rect, GPClipToken** token) = 0;
    virtual void Unapply(IGPSurface* surface, GPClipToken* token) = 0;
    virtual bool IsFinished() = 0;

protected:
    ~IGPAnimator() = default;
};

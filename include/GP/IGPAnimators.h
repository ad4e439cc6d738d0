#pragma once

#include "GP/IGPAnimator.h"

// A group of animators that work in a chain on one frame: newest first when arranging and
// beginning, the reverse when ending. User-interface thread only.
class IGPAnimators : public IGPAnimator
{
public:
    // Puts the animator first and takes a reference. Null, the group itself and a group
    // that already holds this one (directly or deeper) are ignored.
    virtual void Add(IGPAnimator* animator) = 0;
    // Unlinks the first place holding the animator and releases it.
    virtual void Remove(IGPAnimator* animator) = 0;

protected:
    ~IGPAnimators() = default;
};

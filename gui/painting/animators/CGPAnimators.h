#pragma once

#include <list>

#include "GP/IGPAnimators.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCount.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/object/RefPtr.h"
#include "gui/painting/animators/CGPAnimatorFrame.h"

// A group of animators working in a chain on one frame. Members are kept newest first,
// each with a private copy of the frame as it left that member's Arrange (all zero until
// then), which that member's BeginDraw and EndDraw receive. Destroying the group releases
// every member. User-interface thread only.
class CGPAnimators final : public CLQRefCountImpl<CGPAnimators, CLQObjectImpl<IGPAnimators>>
{
public:
    CGPAnimators() = default;
    CGPAnimators(const CGPAnimators&) = delete;
    CGPAnimators& operator=(const CGPAnimators&) = delete;

    // IQXVObject: answers "GPAnimators", by which a group finds the groups it holds.
    bool IsKindOf(const char* kind) override;

    // IGPAnimator
    void Arrange(IGPSurface* surface, CGPAnimatorFrame* frame) override;
    void BeginDraw(IGPSurface* surface, CGPAnimatorFrame* frame) override;
    void EndDraw(IGPSurface* surface, CGPAnimatorFrame* frame) override;
    // The members' own effects are begun and ended by their own frames: nothing to repeat.
    void Reapply(IGPSurface*, const CGPRect*, GPClipToken**) override {}
    void Unapply(IGPSurface*, GPClipToken*) override {}
    bool IsFinished() override;

    // IGPAnimators
    void Add(IGPAnimator* animator) override;
    void Remove(IGPAnimator* animator) override;

private:
    friend class CLQRefCountImpl<CGPAnimators, CLQObjectImpl<IGPAnimators>>;
    ~CGPAnimators() = default;

    struct Member
    {
        RefPtr<IGPAnimator> animator;
        CGPAnimatorFrame frame;
    };

    // True when this group is the animator or holds it at any depth.
    bool Holds(IGPAnimator* animator);

    CLQRefCount m_count{1};
    std::list<Member> m_members;
};

/*
 * Runs several animators as one. Arrange passes a single frame through the members, so each works
 * on the result of the one before, and saves a copy per member. BeginDraw and EndDraw then use
 * those copies instead of the caller's frame, so Arrange has to come first in every tick.
 */
#include "gui/painting/animators/CGPAnimators.h"

#include <new>

#include "common/text/LQText.h"

namespace {

// Add and Holds cast to CGPAnimators on the strength of this answer, so no other class may give
// it.
constexpr char kGroupKind[] = "GPAnimators";

} // namespace

bool CGPAnimators::IsKindOf(const char* kind)
{
    return kind != nullptr && StrEqualNoCase(kind, kGroupKind);
}

void CGPAnimators::Arrange(IGPSurface* surface, CGPAnimatorFrame* frame)
{
    if (frame == nullptr)
        return;
    // Keeps the group alive should a member's call drop the last outside reference.
    RefPtr<IGPAnimators> protector(this);
    for (Member& member : m_members) {
        RefPtr<IGPAnimator> animator = member.animator;
        animator->Arrange(surface, frame);
        // Copied before previous is changed: this member draws with the previous rectangle it
        // worked from, while the next one takes the rectangle as moved so far for its own.
        member.frame = *frame;
        frame->previous = frame->current;
    }
}

void CGPAnimators::BeginDraw(IGPSurface* surface, CGPAnimatorFrame*)
{
    RefPtr<IGPAnimators> protector(this);
    for (Member& member : m_members) {
        RefPtr<IGPAnimator> animator = member.animator;
        animator->BeginDraw(surface, &member.frame);
    }
}

void CGPAnimators::EndDraw(IGPSurface* surface, CGPAnimatorFrame*)
{
    RefPtr<IGPAnimators> protector(this);
    // Backwards, so that clips nest: begun A then B, they end B then A.
    for (auto member = m_members.rbegin(); member != m_members.rend(); ++member) {
        RefPtr<IGPAnimator> animator = member->animator;
        animator->EndDraw(surface, &member->frame);
    }
}

bool CGPAnimators::IsFinished()
{
    // An empty group counts as finished, and one endless member keeps the group running.
    for (Member& member : m_members) {
        if (!member.animator->IsFinished())
            return false;
    }
    return true;
}

// A group inside itself would arrange itself without end and never be freed.
void CGPAnimators::Add(IGPAnimator* animator)
{
    if (animator == nullptr || animator == this)
        return;
    // If A already holds B, adding A to B stops here.
    if (animator->IsKindOf(kGroupKind) &&
        static_cast<CGPAnimators*>(static_cast<IGPAnimators*>(animator))->Holds(this))
        return;
    try {
        m_members.push_front(Member{RefPtr<IGPAnimator>(animator), CGPAnimatorFrame{}});
    } catch (const std::bad_alloc&) {
        // The animator stays out of the group; the group keeps working without it.
    }
}

void CGPAnimators::Remove(IGPAnimator* animator)
{
    for (auto member = m_members.begin(); member != m_members.end(); ++member) {
        if (member->animator.Get() == animator) {
            // Unlinked first: the last release may call out.
            RefPtr<IGPAnimator> released = std::move(member->animator);
            m_members.erase(member);
            // Only the newest entry goes; an animator added twice stays in once.
            return;
        }
    }
}

// The descent through nested groups ends because Add refuses cycles.
bool CGPAnimators::Holds(IGPAnimator* animator)
{
    if (animator == this)
        return true;
    for (Member& member : m_members) {
        IGPAnimator* held = member.animator.Get();
        if (held == animator)
            return true;
        if (held->IsKindOf(kGroupKind) &&
            static_cast<CGPAnimators*>(static_cast<IGPAnimators*>(held))->Holds(animator))
            return true;
    }
    return false;
}

#include "gui/widgets/scrolling/IGPScrollControllerImpl.h"

#include <algorithm>
#include <utility>

#include "GP/IGPScroller.h"

// note [following a broadcast]
// A part that shows where its scrollers stand (a step arrow's end state, a slider's thumb)
// reads their largest position and range whenever one of them moves. A broadcast moves every
// scroller of a list, so reading them all at each move would make one step cost the square
// of the list's length. While a broadcast runs on the thread, a part told of a move only
// queues itself (once); when the outermost broadcast ends, each queued part follows once,
// in the order it was first told, from the scrollers' final state. A follow may broadcast
// again: the parts it queues are followed in the same round. A move outside any broadcast
// is followed at once, as before. A controller destroyed while queued leaves the queue.

namespace {

// The running broadcasts of the thread and its queue of controllers to follow (oldest first).
thread_local uint32_t t_broadcastDepth = 0;
thread_local IGPScrollControllerImpl* t_firstFollower = nullptr;
thread_local IGPScrollControllerImpl* t_lastFollower = nullptr;

} // namespace

class IGPScrollControllerImpl::BroadcastScope
{
public:
    BroadcastScope() { ++t_broadcastDepth; }
    ~BroadcastScope()
    {
        if (t_broadcastDepth > 1) {
            --t_broadcastDepth;
            return;
        }
        // Still counted as running, so that parts told during a follow join this round.
        while (IGPScrollControllerImpl* follower = t_firstFollower) {
            t_firstFollower = follower->m_nextFollower;
            if (t_firstFollower == nullptr)
                t_lastFollower = nullptr;
            follower->m_nextFollower = nullptr;
            follower->m_followPending = false;
            follower->Follow();
        }
        --t_broadcastDepth;
    }
    BroadcastScope(const BroadcastScope&) = delete;
    BroadcastScope& operator=(const BroadcastScope&) = delete;
};

IGPScrollControllerImpl::~IGPScrollControllerImpl()
{
    if (m_followPending) {
        IGPScrollControllerImpl* previous = nullptr;
        for (IGPScrollControllerImpl* at = t_firstFollower; at != this; at = at->m_nextFollower)
            previous = at;
        (previous != nullptr ? previous->m_nextFollower : t_firstFollower) = m_nextFollower;
        if (t_lastFollower == this)
            t_lastFollower = previous;
    }
    for (std::vector<IGPScroller*>& list : m_lists) {
        const std::vector<IGPScroller*> scrollers = std::exchange(list, {});
        for (IGPScroller* scroller : scrollers)
            scroller->RemoveObserver(this);
    }
}

void IGPScrollControllerImpl::OnScrollerGone(IGPScroller* scroller)
{
    for (std::vector<IGPScroller*>& list : m_lists)
        std::erase(list, scroller);
    ++m_listChanges;
}

void IGPScrollControllerImpl::AddScroller(bool horizontal, IGPScroller* scroller)
{
    if (scroller == nullptr)
        return;
    m_lists[ListByFlag(horizontal)].push_back(scroller);
    scroller->AddObserver(this);
    OnScrollersChanged(horizontal);
}

void IGPScrollControllerImpl::RemoveScroller(bool horizontal, IGPScroller* scroller)
{
    std::vector<IGPScroller*>& list = m_lists[ListByFlag(horizontal)];
    const auto found = std::find(list.rbegin(), list.rend(), scroller);
    if (found == list.rend())
        return;
    list.erase(std::next(found).base());
    ++m_listChanges;
    scroller->RemoveObserver(this);
    OnScrollersChanged(horizontal);
}

// See note [following a broadcast].
void IGPScrollControllerImpl::FollowScrollers()
{
    if (t_broadcastDepth == 0) {
        Follow();
        return;
    }
    if (m_followPending)
        return;
    m_followPending = true;
    (t_lastFollower != nullptr ? t_lastFollower->m_nextFollower : t_firstFollower) = this;
    t_lastFollower = this;
}

template <typename Visit>
void IGPScrollControllerImpl::ForEachScroller(int32_t axis, const void* sender, Visit visit)
{
    const BroadcastScope broadcast;
    const std::vector<IGPScroller*>& list = m_lists[ListByAxis(axis)];
    // A broadcast walks every scroller on each step: the copy of a usual list stays on the
    // stack, and only a long one takes the heap.
    constexpr size_t kOnStack = 128;
    IGPScroller* few[kOnStack];
    std::vector<IGPScroller*> many;
    const size_t count = list.size();
    IGPScroller** snapshot = few;
    if (count > kOnStack) {
        many.resize(count);
        snapshot = many.data();
    }
    // Copied in order, a block move, and walked from the end.
    std::copy(list.begin(), list.end(), snapshot);
    const uint32_t changes = m_listChanges;
    for (size_t index = count; index-- > 0;) {
        IGPScroller* scroller = snapshot[index];
        // Once a call changed the lists, a scroller removed (or destroyed) meanwhile is skipped.
        if (scroller == sender ||
            (changes != m_listChanges && std::find(list.begin(), list.end(), scroller) == list.end()))
            continue;
        visit(scroller);
    }
}

void IGPScrollControllerImpl::BroadcastFraction(const void* sender, int32_t axis, float fraction, bool redraw)
{
    ForEachScroller(axis, sender, [this, axis, fraction, redraw](IGPScroller* s) {
        s->ScrollToFraction(this, axis, fraction, redraw);
    });
}

// The broadcasts' moves capture their arguments by value: a capture by reference is read
// again through memory after every scroller's call.
template <typename Plain, typename Scaled>
void IGPScrollControllerImpl::BroadcastMove(const void* sender, int32_t axis, Plain plain, Scaled scaled)
{
    if (m_proportional[ListByAxis(axis)] == 0) {
        ForEachScroller(axis, sender, plain);
        return;
    }
    const int32_t largest = MaxRange(axis, 0, nullptr);
    if (largest <= 0)
        return;
    const float scale = 1.0f / static_cast<float>(largest);
    ForEachScroller(axis, sender, [&scaled, scale](IGPScroller* s) { scaled(s, scale); });
}

void IGPScrollControllerImpl::BroadcastScrollTo(const void* sender, int32_t axis, float position, bool redraw)
{
    BroadcastMove(
        sender, axis,
        [this, axis, position, redraw](IGPScroller* s) { s->ScrollTo(this, axis, position, redraw); },
        [this, axis, position, redraw](IGPScroller* s, float scale) {
            s->ScrollToScaled(this, axis, position, scale, redraw);
        });
}

void IGPScrollControllerImpl::BroadcastScrollBy(const void* sender, int32_t axis, float delta, bool redraw)
{
    BroadcastMove(
        sender, axis, [this, axis, delta, redraw](IGPScroller* s) { s->ScrollBy(this, axis, delta, redraw); },
        [this, axis, delta, redraw](IGPScroller* s, float scale) {
            s->ScrollByScaled(this, axis, delta, scale, redraw);
        });
}

void IGPScrollControllerImpl::BroadcastValue(const void* sender, int32_t axis, int32_t value, int32_t flag)
{
    ForEachScroller(axis, sender, [this, axis, value, flag](IGPScroller* s) {
        s->ReceiveValue(this, axis, static_cast<float>(value), flag);
    });
}

int32_t IGPScrollControllerImpl::MaxRange(int32_t axis, int32_t floor, IGPScroller* excluded) const
{
    int32_t largest = floor;
    for (IGPScroller* scroller : m_lists[ListByAxis(axis)]) {
        if (scroller != excluded)
            largest = std::max(largest, scroller->GetRange(axis));
    }
    return largest;
}

float IGPScrollControllerImpl::MaxPosition(int32_t axis) const
{
    float largest = 0.0f;
    for (IGPScroller* scroller : m_lists[ListByAxis(axis)])
        largest = std::max(largest, scroller->GetPosition(axis));
    return largest;
}

bool IGPScrollControllerImpl::IsAtEnd(int32_t axis, int32_t floor) const
{
    // Rounded to the nearest pixel; kept as a double so a huge position stays defined.
    const double reached = static_cast<double>(MaxPosition(axis)) + 0.5;
    return static_cast<int64_t>(std::min(reached, 4.0e18)) >= MaxRange(axis, floor, nullptr);
}

void IGPScrollControllerImpl::SetScrollable(bool scrollable)
{
    m_scrollable = static_cast<uint8_t>((m_scrollable & ~1u) | (scrollable ? 1u : 0u));
}

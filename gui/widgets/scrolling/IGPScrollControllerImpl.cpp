#include "gui/widgets/scrolling/IGPScrollControllerImpl.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "GP/IGPScroller.h"
#include "gui/widgets/scrolling/IGPScrollerImpl.h"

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
    for (std::vector<ListedScroller>& list : m_lists) {
        const std::vector<ListedScroller> listed = std::exchange(list, {});
        for (const ListedScroller& entry : listed)
            entry.scroller->RemoveObserver(this);
    }
}

void IGPScrollControllerImpl::OnScrollerGone(IGPScroller* scroller)
{
    for (std::vector<ListedScroller>& list : m_lists)
        std::erase_if(list, [scroller](const ListedScroller& entry) { return entry.scroller == scroller; });
    ++m_listChanges;
}

void IGPScrollControllerImpl::AddScroller(bool horizontal, IGPScroller* scroller)
{
    if (scroller == nullptr)
        return;
    auto* impl = dynamic_cast<IGPScrollerImpl*>(scroller);
    m_lists[ListByFlag(horizontal)].push_back(
        {scroller, impl != nullptr && impl->HasPlainMoves() ? impl : nullptr});
    scroller->AddObserver(this);
    OnScrollersChanged(horizontal);
}

void IGPScrollControllerImpl::RemoveScroller(bool horizontal, IGPScroller* scroller)
{
    std::vector<ListedScroller>& list = m_lists[ListByFlag(horizontal)];
    const auto found = std::find_if(list.rbegin(), list.rend(), [scroller](const ListedScroller& entry) {
        return entry.scroller == scroller;
    });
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

bool IGPScrollControllerImpl::IsListed(int32_t axis, const IGPScroller* scroller) const
{
    const std::vector<ListedScroller>& list = m_lists[ListByAxis(axis)];
    return std::any_of(list.begin(), list.end(),
                       [scroller](const ListedScroller& entry) { return entry.scroller == scroller; });
}

template <typename Visit>
void IGPScrollControllerImpl::ForEachScroller(int32_t axis, const void* sender, Visit visit)
{
    const BroadcastScope broadcast;
    const std::vector<ListedScroller>& list = m_lists[ListByAxis(axis)];
    // A broadcast walks every scroller on each step: the copy of a usual list stays on the
    // stack, and only a long one takes the heap.
    constexpr size_t kOnStack = 128;
    ListedScroller few[kOnStack];
    std::vector<ListedScroller> many;
    const size_t count = list.size();
    ListedScroller* snapshot = few;
    if (count > kOnStack) {
        many.resize(count);
        snapshot = many.data();
    }
    // Copied in order, a block move without a sender, and walked from the end. The sender
    // is left out of the copy, which keeps the walk's values in registers.
    const ListedScroller* const end =
        sender == nullptr
            ? std::copy(list.begin(), list.end(), snapshot)
            : std::copy_if(list.begin(), list.end(), snapshot,
                           [sender](const ListedScroller& entry) { return entry.scroller != sender; });
    const uint32_t changes = m_listChanges;
    for (const ListedScroller* at = end; at != snapshot;) {
        const ListedScroller entry = *--at;
        // Once a call changed the lists, a scroller removed (or destroyed) meanwhile is skipped.
        if (changes != m_listChanges && !IsListed(axis, entry.scroller))
            continue;
        visit(entry, axis);
    }
}

void IGPScrollControllerImpl::BroadcastFraction(const void* sender, int32_t axis, float fraction, bool redraw)
{
    ForEachScroller(axis, sender, [this, fraction, redraw](ListedScroller s, int32_t axis) {
        s.scroller->ScrollToFraction(this, axis, fraction, redraw);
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
    ForEachScroller(axis, sender,
                    [scaled, scale](ListedScroller s, int32_t axis) { scaled(s, axis, scale); });
}

void IGPScrollControllerImpl::BroadcastScrollTo(const void* sender, int32_t axis, float position, bool redraw)
{
    BroadcastMove(
        sender, axis,
        [this, position, redraw](ListedScroller s, int32_t axis) {
            s.scroller->ScrollTo(this, axis, position, redraw);
        },
        [this, position, redraw](ListedScroller s, int32_t axis, float scale) {
            s.scroller->ScrollToScaled(this, axis, position, scale, redraw);
        });
}

void IGPScrollControllerImpl::BroadcastScrollBy(const void* sender, int32_t axis, float delta, bool redraw)
{
    // A scroller with plain moves is moved in place, and its redraw would find no widget; see
    // note [plain moves] in IGPScrollerImpl.cpp.
    const float step = std::isnan(delta) ? 0.0f : delta;
    BroadcastMove(
        sender, axis,
        [this, delta, step, redraw](ListedScroller s, int32_t axis) {
            if (s.plain != nullptr)
                s.plain->MoveBy(this, axis, step);
            else
                s.scroller->ScrollBy(this, axis, delta, redraw);
        },
        [this, delta, redraw](ListedScroller s, int32_t axis, float scale) {
            if (s.plain != nullptr)
                s.plain->MoveBy(this, axis, s.plain->ScaledStep(axis, delta, scale));
            else
                s.scroller->ScrollByScaled(this, axis, delta, scale, redraw);
        });
}

void IGPScrollControllerImpl::BroadcastValue(const void* sender, int32_t axis, int32_t value, int32_t flag)
{
    ForEachScroller(axis, sender, [this, value, flag](ListedScroller s, int32_t axis) {
        s.scroller->ReceiveValue(this, axis, static_cast<float>(value), flag);
    });
}

int32_t IGPScrollControllerImpl::MaxRange(int32_t axis, int32_t floor, IGPScroller* excluded) const
{
    int32_t largest = floor;
    for (const ListedScroller& entry : m_lists[ListByAxis(axis)]) {
        if (entry.scroller != excluded)
            largest = std::max(largest, entry.plain != nullptr ? entry.plain->GetStoredRange(axis)
                                                               : entry.scroller->GetRange(axis));
    }
    return largest;
}

float IGPScrollControllerImpl::MaxPosition(int32_t axis) const
{
    float largest = 0.0f;
    for (const ListedScroller& entry : m_lists[ListByAxis(axis)])
        largest = std::max(largest, entry.scroller->GetPosition(axis));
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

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

// note [walking a list]
// A broadcast visits the scrollers of a list newest first, and a visit may call observers
// that add, remove or destroy scrollers. The walk holds the list as it started (a list a
// walk holds is copied before it changes, so an unchanged list is walked where it lies):
// it visits none added meanwhile, and once a scroller has been removed, or the held list
// changed, it checks that each one left is still listed. While every scroller of a list
// has plain moves (see note [plain moves] in IGPScrollerImpl.cpp), a dense array of them
// beside the list, kept as the list changes, is walked in a tight loop that ends at the
// array's leading null. A change to a held list clears the held array, so the loop ends
// at the next step and the walk goes on over the entries.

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
    for (std::shared_ptr<ScrollerList>& list : m_lists) {
        const std::shared_ptr<ScrollerList> listed = std::exchange(list, nullptr);
        if (listed == nullptr)
            continue;
        for (const ListedScroller& entry : listed->entries)
            entry.scroller->RemoveObserver(this);
    }
}

const std::vector<IGPScrollControllerImpl::ListedScroller>&
IGPScrollControllerImpl::Entries(int32_t list) const
{
    static const std::vector<ListedScroller> kNone;
    return m_lists[list] != nullptr ? m_lists[list]->entries : kNone;
}

IGPScrollControllerImpl::ScrollerList& IGPScrollControllerImpl::ListToChange(int32_t list)
{
    std::shared_ptr<ScrollerList>& current = m_lists[list];
    if (current == nullptr)
        current = std::make_shared<ScrollerList>();
    else if (current.use_count() > 1) {
        // A walk holds it: the walk's dense array is cleared, so that its tight loop stops at
        // the next step and goes on over the entries, checking each is still listed.
        std::shared_ptr<ScrollerList> copy = std::make_shared<ScrollerList>(*current);
        std::fill(current->plain.begin(), current->plain.end(), nullptr);
        current = std::move(copy);
        ++m_listChanges;
    }
    return *current;
}

void IGPScrollControllerImpl::MatchPlain(ScrollerList& list)
{
    list.plain.clear();
    if (list.entries.empty() ||
        std::any_of(list.entries.begin(), list.entries.end(),
                    [](const ListedScroller& entry) { return entry.plain == nullptr; }))
        return;
    list.plain.push_back(nullptr);
    for (const ListedScroller& entry : list.entries)
        list.plain.push_back(entry.plain);
}

void IGPScrollControllerImpl::OnScrollerGone(IGPScroller* scroller)
{
    for (int32_t index = 0; index < 2; ++index) {
        if (!Holds(index, scroller))
            continue;
        ScrollerList& list = ListToChange(index);
        std::erase_if(list.entries,
                      [scroller](const ListedScroller& entry) { return entry.scroller == scroller; });
        MatchPlain(list);
    }
    ++m_listChanges;
}

void IGPScrollControllerImpl::AddScroller(bool horizontal, IGPScroller* scroller)
{
    if (scroller == nullptr)
        return;
    auto* impl = dynamic_cast<IGPScrollerImpl*>(scroller);
    IGPScrollerImpl* const plain = impl != nullptr && impl->HasPlainMoves() ? impl : nullptr;
    ScrollerList& list = ListToChange(ListByFlag(horizontal));
    // The dense array stays whole only while every scroller has plain moves.
    if (plain != nullptr && list.entries.empty())
        list.plain.assign({nullptr, plain});
    else if (plain != nullptr && list.plain.size() == list.entries.size() + 1)
        list.plain.push_back(plain);
    else
        list.plain.clear();
    list.entries.push_back({scroller, plain});
    scroller->AddObserver(this);
    OnScrollersChanged(horizontal);
}

void IGPScrollControllerImpl::RemoveScroller(bool horizontal, IGPScroller* scroller)
{
    const std::vector<ListedScroller>& entries = Entries(ListByFlag(horizontal));
    const auto found =
        std::find_if(entries.rbegin(), entries.rend(),
                     [scroller](const ListedScroller& entry) { return entry.scroller == scroller; });
    if (found == entries.rend())
        return;
    const auto index = std::distance(entries.begin(), std::next(found).base());
    ScrollerList& list = ListToChange(ListByFlag(horizontal));
    list.entries.erase(list.entries.begin() + index);
    MatchPlain(list);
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

bool IGPScrollControllerImpl::Holds(int32_t list, const IGPScroller* scroller) const
{
    const std::vector<ListedScroller>& entries = Entries(list);
    return std::any_of(entries.begin(), entries.end(),
                       [scroller](const ListedScroller& entry) { return entry.scroller == scroller; });
}

// See note [walking a list].
template <typename Visit>
void IGPScrollControllerImpl::ForEachScroller(int32_t axis, const void* sender, Visit visit)
{
    const BroadcastScope broadcast;
    // Held, so that a visit that changes the list changes a copy.
    const std::shared_ptr<const ScrollerList> held = m_lists[ListByAxis(axis)];
    if (held == nullptr)
        return;
    const uint32_t changes = m_listChanges;
    size_t left = held->entries.size();
    if (!held->plain.empty()) {
        IGPScrollerImpl* const* const first = held->plain.data();
        IGPScrollerImpl* const* const end = first + held->plain.size();
        // The dense array holds the entries one place further on.
        left = static_cast<size_t>((sender == nullptr ? WalkPlain<false>(end, axis, sender, visit)
                                                      : WalkPlain<true>(end, axis, sender, visit)) -
                                   first);
    }
    if (left != 0)
        WalkEntries(*held, left, axis, sender, changes, visit);
}

// Out of line, so that its loop keeps what it reads again in registers.
template <bool kSkipsSender, typename Visit>
[[gnu::noinline]] IGPScrollerImpl* const* IGPScrollControllerImpl::WalkPlain(IGPScrollerImpl* const* end,
                                                                             int32_t axis, const void* sender,
                                                                             Visit& visit)
{
    // Ends at the leading null, or at one a change of the list cleared.
    IGPScrollerImpl* const* at = end;
    while (IGPScrollerImpl* const scroller = *--at) {
        if (kSkipsSender && static_cast<const void*>(static_cast<IGPScroller*>(scroller)) == sender)
            continue;
        visit(ListedScroller{scroller, scroller}, axis);
    }
    return at;
}

template <typename Visit>
void IGPScrollControllerImpl::WalkEntries(const ScrollerList& list, size_t count, int32_t axis,
                                          const void* sender, uint32_t changes, Visit& visit)
{
    const ListedScroller* const first = list.entries.data();
    for (const ListedScroller* at = first + count; at != first;) {
        const ListedScroller entry = *--at;
        if (entry.scroller == sender)
            continue;
        // Once a call changed the lists, a scroller removed (or destroyed) meanwhile is skipped.
        if (changes != m_listChanges && !Holds(ListByAxis(axis), entry.scroller))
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
    for (const ListedScroller& entry : Entries(ListByAxis(axis))) {
        if (entry.scroller != excluded)
            largest = std::max(largest, entry.plain != nullptr ? entry.plain->GetStoredRange(axis)
                                                               : entry.scroller->GetRange(axis));
    }
    return largest;
}

float IGPScrollControllerImpl::MaxPosition(int32_t axis) const
{
    float largest = 0.0f;
    for (const ListedScroller& entry : Entries(ListByAxis(axis)))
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

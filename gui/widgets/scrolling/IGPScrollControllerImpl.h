#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "GP/IGPScrollController.h"

class IGPScrollerImpl;

// The controller part embedded by scroll bars, arrows, sliders, the diagonal arrow and linked
// scrollers (and the editors, which broadcast values): two lists of driven scrollers and the
// broadcasts that move them together. List choice by a horizontal flag: oneList or true picks
// the first list; by axis: oneList or axis 0 picks it. Scrollers are borrowed: the controller
// leaves every scroller's observers when it goes, and forgets a scroller that goes first.
// The interface's operations do nothing here. User-interface thread only.
class IGPScrollControllerImpl : public IGPScrollController
{
public:
    IGPScrollControllerImpl() = default;
    IGPScrollControllerImpl(const IGPScrollControllerImpl&) = delete;
    IGPScrollControllerImpl& operator=(const IGPScrollControllerImpl&) = delete;
    ~IGPScrollControllerImpl() override;

    void OnRangeChanged(IGPScroller*, ArrangeContext*, int32_t, int32_t, int32_t) override {}
    void OnPositionChanged(IGPScroller*, int32_t, float, float, bool) override {}
    void SyncPosition(const void*, int32_t, float, int32_t) override {}
    void ReceiveObject(void*) override {}
    void CountForAxis(int32_t, int32_t*) override {}
    void OnScrollersChanged(bool) override {}
    void OnScrollerGone(IGPScroller* scroller) override;

    // Null is ignored; no duplicate check. The controller observes the scroller.
    void AddScroller(bool horizontal, IGPScroller* scroller);
    // Removes the newest entry of the scroller from the chosen list.
    void RemoveScroller(bool horizontal, IGPScroller* scroller);
    void BroadcastFraction(const void* sender, int32_t axis, float fraction, bool redraw);
    // Proportional axis: the position is read in units of the largest range.
    void BroadcastScrollTo(const void* sender, int32_t axis, float position, bool redraw);
    void BroadcastScrollBy(const void* sender, int32_t axis, float delta, bool redraw);
    void BroadcastValue(const void* sender, int32_t axis, int32_t value, int32_t flag);
    int32_t MaxRange(int32_t axis, int32_t floor, IGPScroller* excluded) const;
    float MaxPosition(int32_t axis) const;
    bool IsAtStart(int32_t axis) const { return MaxPosition(axis) == 0.0f; }
    bool IsAtEnd(int32_t axis, int32_t floor) const;
    uint8_t IsProportional(bool horizontal) const { return m_proportional[ListByFlag(horizontal)]; }
    void SetProportional(bool horizontal, uint8_t proportional)
    {
        m_proportional[ListByFlag(horizontal)] = proportional;
    }
    bool IsScrollable() const { return (m_scrollable & 1) != 0; }
    void SetScrollable(bool scrollable);
    bool IsOneList() const { return m_oneList != 0; }
    void SetOneList(bool oneList) { m_oneList = oneList ? 1 : 0; }

protected:
    int32_t ListByFlag(bool horizontal) const { return m_oneList != 0 || horizontal ? 0 : 1; }
    int32_t ListByAxis(int32_t axis) const { return m_oneList != 0 || axis != 1 ? 0 : 1; }
    // A listed scroller; plain: the same scroller when it has plain moves, else null (see
    // note [plain moves] in IGPScrollerImpl.cpp).
    struct ListedScroller
    {
        IGPScroller* scroller;
        IGPScrollerImpl* plain;
    };

    // The scrollers of a list, newest last, and the same scrollers densely after a leading
    // null while each has plain moves (else empty), for a broadcast's tight walk.
    struct ScrollerList
    {
        std::vector<ListedScroller> entries;
        std::vector<IGPScrollerImpl*> plain;
    };

    // True when the list (by index) holds the scroller.
    bool Holds(int32_t list, const IGPScroller* scroller) const;
    // Calls visit (listed scroller, axis) on every listed scroller of the axis's list but the
    // sender, newest first. A call may add, remove or destroy scrollers: the walk keeps the
    // list it started with, and skips a scroller no longer listed; see note [walking a list].
    template <typename Visit> void ForEachScroller(int32_t axis, const void* sender, Visit visit);
    // The tight walk over a dense array, back from its end; answers where it stopped: at the
    // leading null, or at one a change of the list cleared.
    template <bool kSkipsSender, typename Visit>
    static IGPScrollerImpl* const* WalkPlain(IGPScrollerImpl* const* end, int32_t axis, const void* sender,
                                             Visit& visit);
    // Visits the first count entries of list, newest first, checking each is still listed
    // once the lists changed after changes.
    template <typename Visit>
    void WalkEntries(const ScrollerList& list, size_t count, int32_t axis, const void* sender,
                     uint32_t changes, Visit& visit);
    // The list to change: a list a running walk holds is copied first, and counted a change.
    ScrollerList& ListToChange(int32_t list);
    // The entries of a list (by index); empty while it has none.
    const std::vector<ListedScroller>& Entries(int32_t list) const;
    // Fills the dense array when every entry has plain moves, else empties it.
    static void MatchPlain(ScrollerList& list);

    // Plain moves, or on a proportional axis scaled ones in units of the largest range.
    template <typename Plain, typename Scaled>
    void BroadcastMove(const void* sender, int32_t axis, Plain plain, Scaled scaled);

    // Calls Follow now, or once when the running broadcasts have ended; see note
    // [following a broadcast] in IGPScrollControllerImpl.cpp.
    void FollowScrollers();
    // Brings what the part shows up to its scrollers' state; nothing here.
    virtual void Follow() {}

    uint8_t m_scrollable = 0;
    uint8_t m_proportional[2] = {1, 1};
    uint8_t m_oneList = 1;

private:
    // Shared with the walks running over them, copied when changed meanwhile; null while
    // empty. The scrollers are borrowed.
    std::shared_ptr<ScrollerList> m_lists[2];
    // Rises at each removal and each change of a list a walk holds, so a walk knows when to
    // check what it holds.
    uint32_t m_listChanges = 0;
    // Set while the controller waits in the thread's follow queue, linked by m_nextFollower.
    bool m_followPending = false;
    IGPScrollControllerImpl* m_nextFollower = nullptr;

    // Marks a broadcast running on the thread; the last to end runs the queued follows.
    class BroadcastScope;
};

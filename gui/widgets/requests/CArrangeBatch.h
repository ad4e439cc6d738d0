#pragma once

#include <cstdint>
#include <vector>

#include "GP/ForwardGP.h"
#include "common/object/RefPtr.h"
#include "gui/widgets/requests/CCountedWidgetSet.h"

class CArrangeBatchStack;

// One level of deferred arrangement: the widgets that asked to be arranged while the level
// was current, arranged alone in their seats, shallowest first, when the level flushes;
// see note [arrange batches] in CArrangeBatchStack.cpp. Every pending target and sender is
// held with a reference until the flush or reset lets it go. User-interface thread only.
class CArrangeBatch
{
public:
    explicit CArrangeBatch(CArrangeBatchStack* owner) : m_owner(owner) {}
    CArrangeBatch(const CArrangeBatch&) = delete;
    CArrangeBatch& operator=(const CArrangeBatch&) = delete;

    // Depth + 1; the redraw flag takes the argument.
    void Begin(bool redraw);
    // The sender joins the senders; true when the request's target became a new pending
    // target.
    bool Add(CWidgetRequest* request);
    // Depth - 1; flushes and resets when forced or when the depth was 1 or less before.
    void End(WindowWidgetContext* context, uint8_t repeatFlag, bool force);
    // The root tick: outside any batch, the pending targets are arranged and their common
    // ancestor gets a deferred redraw.
    void TimerFlush(WindowWidgetContext* context);
    // False when a content-sized window was asked to lay itself out again instead.
    bool Flush(WindowWidgetContext* context, uint8_t repeatFlag);
    void FlushAndReset(WindowWidgetContext* context, uint8_t repeatFlag);
    // Lets the pending targets, the senders and the common ancestor go unarranged and
    // closes the level's batches (depth 0): a closed window carries out nothing it was asked.
    void DropPending();

    bool IsSender(const IGPWidgetImpl* widget) const { return m_senders.Contains(widget); }
    bool IsPending(const IGPWidgetImpl* widget) const { return m_targets.Contains(widget); }
    int32_t GetDepth() const { return m_depth; }
    bool GetRedrawFlag() const { return m_redraw; }
    IGPWidget2* GetCommonAncestor() const { return m_commonAncestor.Get(); }
    int32_t GetPendingCount() const { return m_targets.GetCount(); }

private:
    // Pending targets sorted by depth, shallowest first, equal depths in request order;
    // each appears once (the flush's own mark, not the widgets' flag word).
    std::vector<RefPtr<IGPWidgetImpl>> TakeSortedPending();
    // Arranges one target alone in its seat's rectangle; answers the platform window of a
    // content-sized window's top widget, which is not arranged in place.
    IGPWindow* ArrangeOne(IGPWidgetImpl* widget, WindowWidgetContext* context, uint8_t repeatFlag);

    int32_t m_depth = 0;
    // The targets in the order they asked.
    std::vector<RefPtr<IGPWidgetImpl>> m_pending;
    bool m_redraw = false;
    RefPtr<IGPWidget2> m_commonAncestor;
    CArrangeBatchStack* m_owner; // not owned: the stack owns its levels
    CCountedWidgetSet m_senders;
    CCountedWidgetSet m_targets;
    // The targets of the flush in progress (the flush's own mark).
    CCountedWidgetSet m_flushing;
};

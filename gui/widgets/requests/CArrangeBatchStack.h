#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "GP/ForwardGP.h"
#include "gui/widgets/requests/CArrangeBatch.h"
#include "gui/widgets/requests/CCountedWidgetSet.h"

// The window's deferred arrangement: a stack of levels, the current one on top (made with
// one level), and the widgets that asked during an arrangement to be arranged again after
// it. See note [arrange batches] in the .cpp. User-interface thread only.
class CArrangeBatchStack
{
public:
    CArrangeBatchStack();
    ~CArrangeBatchStack();
    CArrangeBatchStack(const CArrangeBatchStack&) = delete;
    CArrangeBatchStack& operator=(const CArrangeBatchStack&) = delete;

    CArrangeBatch* GetCurrent() { return m_levels.back().get(); }
    int32_t GetLevelCount() const { return static_cast<int32_t>(m_levels.size()); }
    // A new level becomes current and is begun with the redraw flag of the level that
    // flushes.
    void Push(bool redraw);
    // The current level is removed, ended with (context, 0, no force) and deleted; the
    // first level stays.
    void Pop(WindowWidgetContext* context);
    // The timer flush of every level, current first.
    void Timer(WindowWidgetContext* context);
    // A widget asks during an arrangement to be arranged again after it: nothing when
    // listed; the counter rises unless quiet; the widget is held.
    void AddReRequest(IGPWidgetImpl* widget, bool quiet);
    // The listed widgets ask for arrangement within a level begun with the redraw flag,
    // then the level is ended.
    void ReRequestStep(WindowWidgetContext* context, bool redraw);
    // Every level and the re-requests let go of what they hold, unarranged (see
    // CArrangeBatch::DropPending); the counter starts again.
    void DropPending();
    int32_t GetReRequestCounter() const { return m_reRequestCounter; }
    bool IsReRequested(const IGPWidgetImpl* widget) const { return m_reRequests.Contains(widget); }

private:
    int32_t m_reRequestCounter = 0;
    // The current level last.
    std::vector<std::unique_ptr<CArrangeBatch>> m_levels;
    CCountedWidgetSet m_reRequests;
};

#include "gui/widgets/requests/CArrangeBatchStack.h"

#include "common/runtime/LQAssert.h"
#include "gui/widgets/core/IGPWidgetImpl.h"

// note [arrange batches]
// A widget that needs arranging bubbles request 8; the root adds its target to the current
// level. A level flushes when its outermost batch ends (request 9, or a paint's own level),
// when request 9 forces it, or on the 90 ms root tick while no batch is open:
// 1. The pending targets are sorted by tree depth, shallowest first, so a parent's
//    arrangement has placed a child's seat before the child is arranged in it.
// 2. A fresh level is pushed, so arrangement asked during the flush is collected there and
//    flushed when it is popped. It takes the flushing level's redraw flag: its targets need
//    not lie under the flushing level's common ancestor (an arrangement may resize a
//    sibling), and one moved outside it would otherwise keep its old picture until the next
//    paint.
// 3. Each target is arranged alone in its seat's rectangle; a content-sized window's top
//    widget makes the window lay itself out instead.
// 4. The widgets that asked during the arrangement to be arranged again after it (the
//    re-requests) ask now, within a level that ends right after.
// 5. When the flush ends a batch or comes from the tick, the common ancestor of the targets
//    gets one deferred redraw (a paint's level asks none: the paint draws everything).

CArrangeBatchStack::CArrangeBatchStack()
{
    m_levels.push_back(std::make_unique<CArrangeBatch>(this));
}

CArrangeBatchStack::~CArrangeBatchStack() = default;

void CArrangeBatchStack::Push(bool redraw)
{
    m_levels.push_back(std::make_unique<CArrangeBatch>(this));
    m_levels.back()->Begin(redraw);
}

void CArrangeBatchStack::Pop(WindowWidgetContext* context)
{
    QXV_ASSERT(m_levels.size() > 1, "the first arrange level is never popped");
    if (m_levels.size() <= 1)
        return;
    std::unique_ptr<CArrangeBatch> level = std::move(m_levels.back());
    m_levels.pop_back();
    level->End(context, 0, false);
}

void CArrangeBatchStack::Timer(WindowWidgetContext* context)
{
    // A flush pushes and pops its own level, so the count is the same after each call.
    for (size_t index = m_levels.size(); index-- > 0;) {
        if (index < m_levels.size())
            m_levels[index]->TimerFlush(context);
    }
}

void CArrangeBatchStack::AddReRequest(IGPWidgetImpl* widget, bool quiet)
{
    if (m_reRequests.Insert(widget) && !quiet)
        ++m_reRequestCounter;
}

void CArrangeBatchStack::DropPending()
{
    std::vector<RefPtr<IGPWidgetImpl>> reRequests = m_reRequests.TakeAll();
    m_reRequestCounter = 0;
    for (size_t index = 0; index < m_levels.size(); ++index)
        m_levels[index]->DropPending();
}

void CArrangeBatchStack::ReRequestStep(WindowWidgetContext* context, bool redraw)
{
    if (m_reRequests.IsEmpty())
        return;
    CArrangeBatch* level = GetCurrent();
    level->Begin(redraw);
    for (const RefPtr<IGPWidgetImpl>& widget : m_reRequests.TakeAll())
        (void)widget->RequestArrange();
    const bool counterWasZero = m_reRequestCounter == 0;
    m_reRequestCounter = 0;
    level->End(context, counterWasZero ? 1 : 0, false);
}

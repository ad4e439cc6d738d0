#include "gui/widgets/requests/CArrangeBatch.h"

#include <algorithm>
#include <utility>

#include "GP/IGPWindow.h"
#include "GP/IGPWindowObject.h"
#include "common/graphics/CGPRect.h"
#include "gui/widgets/arrange/ArrangeWidget.h"
#include "gui/widgets/core/WidgetTree.h"
#include "gui/widgets/requests/CArrangeBatchStack.h"
#include "gui/widgets/requests/CWidgetRequest.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

namespace {

// A widget's own kind query, which the window root passes to the window object.

IGPWidgetImpl* AsWidget(IGPWidget2* widget)
{
    return static_cast<IGPWidgetImpl*>(widget);
}

} // namespace

void CArrangeBatch::Begin(bool redraw)
{
    ++m_depth;
    m_redraw = redraw;
}

bool CArrangeBatch::Add(CWidgetRequest* request)
{
    (void)m_senders.Insert(AsWidget(request->sender));
    IGPWidgetImpl* target = AsWidget(request->target);
    if (!m_targets.Insert(target))
        return false;
    m_pending.emplace_back(target);
    m_commonAncestor = CommonAncestorWidget(m_commonAncestor.Get(), target);
    return true;
}

void CArrangeBatch::End(WindowWidgetContext* context, uint8_t repeatFlag, bool force)
{
    const int32_t before = m_depth--;
    if (force || before <= 1)
        FlushAndReset(context, repeatFlag);
}

std::vector<RefPtr<IGPWidgetImpl>> CArrangeBatch::TakeSortedPending()
{
    std::vector<RefPtr<IGPWidgetImpl>> taken;
    taken.swap(m_pending);
    std::vector<std::pair<int32_t, RefPtr<IGPWidgetImpl>>> keyed;
    keyed.reserve(taken.size());
    for (RefPtr<IGPWidgetImpl>& widget : taken) {
        if (m_flushing.Insert(widget.Get()))
            keyed.emplace_back(widget->GetDepth(), widget);
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<RefPtr<IGPWidgetImpl>> sorted;
    sorted.reserve(keyed.size());
    for (auto& entry : keyed)
        sorted.push_back(std::move(entry.second));
    return sorted;
}

IGPWindow* CArrangeBatch::ArrangeOne(IGPWidgetImpl* widget, WindowWidgetContext* context, uint8_t repeatFlag)
{
    IGPWidget2* parent = widget->GetParent();
    if (parent != nullptr && parent->IsKindOf(kGPWindowSizeableKind)) {
        // The window's size follows its top widget: the window lays itself out again,
        // which arranges and repaints it, so no redraw of its own follows.
        m_redraw = false;
        widget->DropSizeCache(true);
        return widget->GetGPWindow();
    }
    IGPWidgetSeatImpl* seat = widget->GetSeat(true);
    if (seat == nullptr)
        return nullptr;
    CGPRect rect;
    seat->GetRect(&rect, nullptr, nullptr, 0);
    ArrangeWidget(widget, &rect, repeatFlag, context);
    return nullptr;
}

bool CArrangeBatch::Flush(WindowWidgetContext* context, uint8_t repeatFlag)
{
    if (m_pending.empty())
        return true;
    std::vector<RefPtr<IGPWidgetImpl>> sorted = TakeSortedPending();
    // Arrangement asked while these are arranged is collected in a fresh level, redrawn as
    // this one is.
    m_owner->Push(m_redraw);
    IGPWindow* relayout = nullptr;
    for (const RefPtr<IGPWidgetImpl>& widget : sorted) {
        if (IGPWindow* window = ArrangeOne(widget.Get(), context, repeatFlag))
            relayout = window;
    }
    // The marks only keep a target from being taken twice by this flush.
    m_flushing.Clear();
    sorted.clear();
    m_owner->Pop(context);
    m_targets.Clear();
    m_owner->ReRequestStep(context, m_redraw);
    if (relayout != nullptr) {
        relayout->Rearrange();
        return false;
    }
    return true;
}

void CArrangeBatch::FlushAndReset(WindowWidgetContext* context, uint8_t repeatFlag)
{
    if (!m_targets.IsEmpty()) {
        (void)Flush(context, repeatFlag);
        // A nested flush may have reset the level already: only a flag still set asks.
        if (m_redraw && m_commonAncestor) {
            RefPtr<IGPWidget2> ancestor = m_commonAncestor;
            AsWidget(ancestor.Get())->Redraw(true);
        }
    }
    m_redraw = false;
    m_commonAncestor = nullptr;
    m_depth = 0;
    m_senders.Clear();
}

void CArrangeBatch::DropPending()
{
    // Released only once the level is empty: a widget freed here may ask again.
    std::vector<RefPtr<IGPWidgetImpl>> pending;
    pending.swap(m_pending);
    std::vector<RefPtr<IGPWidgetImpl>> targets = m_targets.TakeAll();
    std::vector<RefPtr<IGPWidgetImpl>> senders = m_senders.TakeAll();
    RefPtr<IGPWidget2> ancestor = std::move(m_commonAncestor);
    m_redraw = false;
    m_depth = 0;
}

void CArrangeBatch::TimerFlush(WindowWidgetContext* context)
{
    if (m_depth > 0 || m_targets.IsEmpty())
        return;
    m_redraw = true;
    FlushAndReset(context, 0);
}

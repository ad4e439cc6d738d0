#include "gui/widgets/lists/ListNodeBreakFrame.h"

#include "GP/IGPSeatRecorder.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/lists/CWidgetSeatListNode.h"

// note [break-point frame]
// A widget that broke across rows stands in two nodes: its own and the continuation after
// it. Measuring, both passes and drawing of a node that is a continuation, or follows one,
// run with a fresh break-point proxy in place of the context's, which is put back after.
// A split state offers no break-point list of its own, so the fresh proxy is bound to
// none: inside the frame a widget keeps its measure in its own cache, not in the record of
// whatever row trial is running around it.
// Before the seat's operation the pass' recorders are told the context's proxy (the fresh
// one inside the frame); after it they are told the restored one again, so that no
// recorder is left bound to a proxy that ends with the frame. Drawing carries no proxy:
// its recorders are left as they are.
// A continuation additionally runs over break-point recorders built over the context's
// pair (bound to the frame's proxy), so that its widget is arranged and drawn a second
// time for the part that falls to the continuation; the context's pair is put back after.

ListNodeBreakFrame::ListNodeBreakFrame(CWidgetSeatListNode* node, ArrangeContext* context)
    : m_arrange(context)
{
    if (node == nullptr || context == nullptr)
        return;
    m_savedProxy = context->breakPoints;
    m_framed = IsFramed(node);
    if (m_framed) {
        m_proxy.emplace(nullptr);
        context->breakPoints = &*m_proxy;
    }
    TellRecorders(context->recorders, context->breakPoints);
    if (node->IsBreakPoint())
        WrapRecorders(&context->recorders);
}

ListNodeBreakFrame::ListNodeBreakFrame(CWidgetSeatListNode* node, WidgetDrawContext* context)
{
    if (node == nullptr || context == nullptr || !IsFramed(node))
        return;
    m_proxy.emplace(nullptr);
    if (node->IsBreakPoint())
        WrapRecorders(&context->recorders);
}

ListNodeBreakFrame::~ListNodeBreakFrame()
{
    if (m_recorders != nullptr)
        *m_recorders = m_savedRecorders;
    if (m_arrange != nullptr) {
        m_arrange->breakPoints = m_savedProxy;
        if (m_framed)
            TellRecorders(m_arrange->recorders, m_savedProxy);
    }
}

bool ListNodeBreakFrame::IsFramed(CWidgetSeatListNode* node)
{
    return node->IsBreakPoint() || (node->Prev() != node && node->Prev()->IsBreakPoint());
}

void ListNodeBreakFrame::WrapRecorders(SeatRecorderPair* recorders)
{
    m_recorders = recorders;
    m_savedRecorders = *recorders;
    if (recorders->horizontal != nullptr) {
        m_horizontal.emplace(true, recorders->horizontal);
        m_horizontal->SetBreakPoint(&*m_proxy);
        recorders->horizontal = &*m_horizontal;
    }
    if (recorders->vertical != nullptr) {
        m_vertical.emplace(false, recorders->vertical);
        m_vertical->SetBreakPoint(&*m_proxy);
        recorders->vertical = &*m_vertical;
    }
}

void ListNodeBreakFrame::TellRecorders(const SeatRecorderPair& recorders, CArrangeBreakPointProxy* proxy)
{
    if (recorders.horizontal != nullptr)
        recorders.horizontal->SetBreakPoint(proxy);
    if (recorders.vertical != nullptr)
        recorders.vertical->SetBreakPoint(proxy);
}

#pragma once

#include <optional>

#include "GP/ForwardGP.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/arrange/CArrangeBreakPointProxy.h"
#include "gui/widgets/arrange/CSeatRecorderBreakpoint.h"

class CWidgetSeatListNode;

// The frame a list node's measuring, passes and drawing run in; see note [break-point
// frame] in ListNodeBreakFrame.cpp. Made on the stack around the seat base's operation; the
// destructor puts the context back as it found it. The node and the context are borrowed
// and must outlive the frame.
class ListNodeBreakFrame
{
public:
    ListNodeBreakFrame(CWidgetSeatListNode* node, ArrangeContext* context);
    ListNodeBreakFrame(CWidgetSeatListNode* node, WidgetDrawContext* context);
    ListNodeBreakFrame(const ListNodeBreakFrame&) = delete;
    ListNodeBreakFrame& operator=(const ListNodeBreakFrame&) = delete;
    ~ListNodeBreakFrame();

private:
    // Whether the node or the node before it is a continuation.
    static bool IsFramed(CWidgetSeatListNode* node);
    // Puts break-point recorders over the pair, bound to the frame's proxy.
    void WrapRecorders(SeatRecorderPair* recorders);
    static void TellRecorders(const SeatRecorderPair& recorders, CArrangeBreakPointProxy* proxy);

    ArrangeContext* m_arrange = nullptr;
    SeatRecorderPair* m_recorders = nullptr; // the context's pair while it is wrapped
    SeatRecorderPair m_savedRecorders;
    CArrangeBreakPointProxy* m_savedProxy = nullptr;
    bool m_framed = false;
    std::optional<CArrangeBreakPointProxy> m_proxy;
    std::optional<CSeatRecorderBreakpoint> m_horizontal;
    std::optional<CSeatRecorderBreakpoint> m_vertical;
};

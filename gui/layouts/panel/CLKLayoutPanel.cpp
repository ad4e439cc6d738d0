/*
 * Seats here are panel nodes that store a rectangle and rules, and a layouter turns these into
 * places. AddSeatRule and SetSeatRect only change a node and mark the arrangement as changed; the
 * effect shows when GetContentSize or OnVertArrange next runs. Both of those first reset the seats
 * through StartFromPanelRects and then hand over to the layouter, which GetLayouter supplies.
 */
#include "gui/layouts/panel/CLKLayoutPanel.h"

#include <new>

#include "GP/IGPLayouterPanel.h"
#include "common/graphics/CGPRect.h"
#include "gui/layouts/lists/DrawInContent.h"
#include "gui/layouts/lists/LayouterSlot.h"
#include "gui/layouts/panel/CWidgetSeatPanelNodeUserPtr.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/WidgetTree.h"
#include "gui/widgets/layouters/CLQPanelLayouterDefault.h"
#include "gui/widgets/lists/CWidgetSeatList.h"
#include "gui/widgets/lists/CWidgetSeatPanelNode.h"

CLKLayoutPanel::CLKLayoutPanel(uint32_t initialCount) : CLQWidgetList(initialCount) {}

CLKLayoutPanel::CLKLayoutPanel(CLKLayoutPanel& source, uint32_t initialCount)
    : CLQWidgetList(source, initialCount)
{
    CopyLayouterSlot(*this, source, m_layouter, source.m_layouter);
}

CLKLayoutPanel::~CLKLayoutPanel()
{
    // Emptying the slot deletes a layouter the panel owns and leaves a borrowed one alone.
    SetLayouter(nullptr);
}

IQXVObject* CLKLayoutPanel::Clone(uint32_t)
{
    return new (std::nothrow) CLKLayoutPanel(*this, 1);
}

// Null when memory runs out, for either kind of seat.
IGPWidgetSeatImpl* CLKLayoutPanel::NewSeat(bool userPointer)
{
    if (userPointer)
        return new (std::nothrow) CWidgetSeatPanelNodeUserPtr(this, 1);
    return new (std::nothrow) CWidgetSeatPanelNode(this, 1);
}

// Makes the default layouter when the slot is empty; callers still test for null.
IGPLayouterPanel* CLKLayoutPanel::GetLayouter()
{
    return EnsureLayouter<CLQPanelLayouterDefault>(*this, m_layouter);
}

void CLKLayoutPanel::SetLayouter(IGPLayouterPanel* layouter)
{
    ReplaceLayouter(*this, m_layouter, layouter);
}

void CLKLayoutPanel::AddSeatRule(IGPWidgetSeatImpl* seat, uint8_t kind, uint16_t value)
{
    // The cast of a null node is null as well, so this one test covers both a foreign seat and a
    // node of another type.
    if (auto* node = dynamic_cast<CWidgetSeatPanelNode*>(OwnNode(seat))) {
        node->PushRule(kind, value);
        MarkArrangementChanged(this);
    }
}

void CLKLayoutPanel::SetSeatRect(IGPWidgetSeatImpl* seat, const CGPRect& rect)
{
    if (auto* node = dynamic_cast<CWidgetSeatPanelNode*>(OwnNode(seat))) {
        node->SetPanelRect(rect);
        MarkArrangementChanged(this);
    }
}

bool CLKLayoutPanel::GetSeatRect(IGPWidgetSeatImpl* seat, CGPRect* out)
{
    auto* node = dynamic_cast<CWidgetSeatPanelNode*>(OwnNode(seat));
    if (node == nullptr || out == nullptr)
        return false;
    node->GetPanelRect(out, nullptr);
    return true;
}

// Overwrites the places left by the previous pass, so that rules are applied to the stored
// rectangle each time and shifts do not add up: a seat stored at left 10 and last placed at 40
// starts from 10 again.
void CLKLayoutPanel::StartFromPanelRects(ArrangeContext* context)
{
    for (CWidgetSeatListNode* node = FirstChildNode(); node != nullptr; node = NextChildNode(node)) {
        auto* seat = dynamic_cast<CWidgetSeatPanelNode*>(node);
        if (seat == nullptr)
            continue;
        CGPRect rect;
        seat->GetPanelRect(&rect, context);
        seat->SetOwnRect(rect);
    }
}

bool CLKLayoutPanel::GetContentSize(ArrangeContext* context, int32_t* width, int32_t* height)
{
    IGPLayouterPanel* layouter = GetLayouter();
    // Still answers true, with width and height left as the caller set them.
    if (layouter == nullptr)
        return true;
    // Measuring reaches into the children, so the panel holds a reference to itself until the
    // layouter returns.
    RefPtr<IGPWidgetImpl> protector(this);
    StartFromPanelRects(context);
    layouter->Measure(this, context, width, height);
    return true;
}

int32_t CLKLayoutPanel::OnVertArrange(const CGPRect* content, ArrangeContext* context, ArrangeContext* parent)
{
    IGPLayouterPanel* layouter = GetLayouter();
    if (content == nullptr || context == nullptr || layouter == nullptr)
        return 0;
    RefPtr<IGPWidgetImpl> protector(this);
    // Must come before Arrange, which takes the seats' own rectangles as its starting point.
    StartFromPanelRects(context);
    return layouter->Arrange(this, content, context, parent);
}

bool CLKLayoutPanel::OnDrawChildren(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext* context)
{
    // The clip is read inside the step, so the seats get the value it has when DrawInContent runs
    // it, not the one on entry.
    return DrawInContent(this, rect, context,
                         [&] { (void)SeatList().DrawAll(surface, &context->clip, context, false); });
}

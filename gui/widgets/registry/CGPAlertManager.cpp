/*
 * Keeps at most one counted widget per seat and forwards the seat's arrange and draw passes to it.
 * Add fills the seat's node, both passes look the widget up through Get, and Remove drops the node
 * together with its reference. For a seat without a widget either pass does nothing.
 */
#include "gui/widgets/registry/CGPAlertManager.h"

bool CGPAlertManager::Add(IGPWidgetSeatBase* seat, IGPWidgetImpl* widget)
{
    if (seat == nullptr || widget == nullptr)
        return false;
    Node* node = m_nodes.FindOrInsert(seat);
    if (node == nullptr)
        return false;
    // The former widget goes last: its destructor may come back here.
    RefPtr<IGPWidgetImpl> former = std::exchange(node->widget, RefPtr<IGPWidgetImpl>(widget));
    // Adding the widget the seat already has is harmless: the new reference is taken before the
    // former one goes.
    return true;
}

void CGPAlertManager::NotifyArrange(bool horizontal, IGPWidgetSeatBase* seat, ArrangeContext* frame,
                                    ArrangeContext* parentFrame)
{
    // Held while it runs: the pass may replace it.
    RefPtr<IGPWidgetImpl> widget(Get(seat));
    if (!widget)
        return;
    if (horizontal)
        widget->DoHorzArrange(frame, parentFrame);
    else
        widget->DoVertArrange(frame, parentFrame);
}

void CGPAlertManager::NotifyDraw(IGPWidgetSeatBase* seat, IGPSurface* surface, WidgetDrawContext* context)
{
    RefPtr<IGPWidgetImpl> widget(Get(seat));
    if (widget)
        widget->Draw(surface, context);
}

int32_t CGPAlertManager::IndexOf(const IGPWidgetSeatBase* seat) const
{
    return m_nodes.IndexOf(seat);
}

IGPWidgetImpl* CGPAlertManager::Get(const IGPWidgetSeatBase* seat) const
{
    const Node* node = m_nodes.Find(seat);
    return node != nullptr ? node->widget.Get() : nullptr;
}

void CGPAlertManager::Remove(const IGPWidgetSeatBase* seat)
{
    m_nodes.Take(seat).reset();
}

/*
 * Keeps a list of emergers for each seat and passes the seat's arrange, draw and state events on
 * to them. Add makes the node on demand, while Remove and a failed Add free a node whose list is
 * empty, so that IsEmpty keeps telling whether there is anything to search. The event methods walk
 * a collected list of counted references, not the live one, so an emerger may be removed while it
 * is being called.
 */
#include "gui/widgets/registry/CGPEmergerManager.h"

#include <memory>
#include <new>

#include "common/object/RefPtr.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/WindowWidgetContext.h"
#include "gui/widgets/decorations/CLQEmerger.h"
#include "gui/widgets/drawing/CGPEmergerDrawer.h"
#include "gui/widgets/registry/ListedWidgets.h"
#include "gui/widgets/seats/CWidgetSeatEmerger.h"

bool CGPEmergerManager::Add(IGPWidgetSeatBase* seat, CLQEmerger* emerger)
{
    if (seat == nullptr || emerger == nullptr)
        return false;
    Node* node = m_nodes.FindOrInsert(seat);
    if (node == nullptr)
        return false;
    if (node->emergers.Find(emerger) != nullptr || node->emergers.AddTail(emerger) != nullptr)
        return true;
    // An empty list means the node was made for this emerger; a node that already lists others
    // stays.
    if (node->emergers.IsEmpty())
        m_nodes.Take(seat).reset();
    return false;
}

void CGPEmergerManager::Remove(IGPWidgetSeatBase* seat, CLQEmerger* emerger)
{
    Node* node = m_nodes.Find(seat);
    if (node == nullptr || node->emergers.Find(emerger) == nullptr)
        return;
    // The list's reference may be the emerger's last: it goes after the node is consistent.
    RefPtr<CLQEmerger> protector(emerger);
    node->emergers.Remove(emerger);
    if (node->emergers.IsEmpty())
        m_nodes.Take(seat).reset();
}

void CGPEmergerManager::RemoveSeat(IGPWidgetSeatBase* seat)
{
    m_nodes.Take(seat).reset();
}

int32_t CGPEmergerManager::CountOf(const IGPWidgetSeatBase* seat) const
{
    const Node* node = m_nodes.Find(seat);
    return node != nullptr ? static_cast<int32_t>(CollectListed<CLQEmerger>(node->emergers).size()) : 0;
}

void CGPEmergerManager::Arrange(uint8_t axis, IGPWidgetSeatBase* seat, ArrangeContext* context)
{
    const Node* node = m_nodes.Find(seat);
    if (node == nullptr || context == nullptr)
        return;
    // Axis 0 passes true, any other value false.
    for (const RefPtr<CLQEmerger>& emerger : CollectListed<CLQEmerger>(node->emergers))
        emerger->ArrangeEmerging(axis == 0, context);
}

void CGPEmergerManager::Draw(IGPWidgetSeatBase* seat, WidgetDrawContext* context)
{
    const Node* node = m_nodes.Find(seat);
    WindowWidgetContext* window = context != nullptr ? context->windowContext : nullptr;
    IGPEmergerDrawer* drawer = window != nullptr ? window->emergerDrawer.get() : nullptr;
    if (node == nullptr || drawer == nullptr)
        return;
    // A copy, so the context's rectangle stays in seat terms: a left edge of 10 with origin x 100
    // becomes 110 here. The drawer gets a pointer to this local, which ends with the method.
    CGPRect rect = context->seatRect;
    rect.Offset(context->origin.x, context->origin.y);
    for (const RefPtr<CLQEmerger>& emerger : CollectListed<CLQEmerger>(node->emergers))
        drawer->Add(emerger.Get(), emerger->GetEmergerSeat(), &rect);
}

void CGPEmergerManager::Notify(IGPWidgetSeatBase* seat, uint32_t code, uint32_t a, uint32_t b)
{
    const Node* node = m_nodes.Find(seat);
    if (node == nullptr)
        return;
    for (const RefPtr<CLQEmerger>& emerger : CollectListed<CLQEmerger>(node->emergers))
        emerger->OnStateChanged(code, a, b);
}

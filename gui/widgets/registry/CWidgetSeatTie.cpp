#include "gui/widgets/registry/CWidgetSeatTie.h"

#include "common/object/MakeRef.h"

CWidgetSeatTieNode* CWidgetSeatTie::Set(IGPWidgetSeatImpl* seat, IGPWidget2* owner, IGPWidgetImpl* widget)
{
    if (seat == nullptr)
        return nullptr;
    Node* node = m_nodes.FindOrInsert(static_cast<const IGPWidgetSeatBase*>(seat));
    if (node == nullptr)
        return nullptr;
    if (!node->tie)
        node->tie = MakeRef<CWidgetSeatTieNode>(owner, seat);
    if (!node->tie) {
        m_nodes.Take(static_cast<const IGPWidgetSeatBase*>(seat)).reset();
        return nullptr;
    }
    if (node->tie->GetWidget() != widget)
        node->tie->SetWidget(widget);
    return node->tie.Get();
}

CWidgetSeatTieNode* CWidgetSeatTie::GetTie(const IGPWidgetSeatBase* seat) const
{
    const Node* node = m_nodes.Find(seat);
    return node != nullptr ? node->tie.Get() : nullptr;
}

IGPWidgetImpl* CWidgetSeatTie::GetTiedWidget(IGPWidgetSeatImpl* seat, bool isTieSeat) const
{
    IGPWidgetSeatImpl* tie = isTieSeat ? seat : GetTie(seat);
    return tie != nullptr ? tie->GetWidget() : nullptr;
}

void CWidgetSeatTie::Remove(const IGPWidgetSeatBase* seat)
{
    // Out of the array first: the tie seat's end may end the seat, whose destructor comes
    // back here.
    m_nodes.Take(seat).reset();
}

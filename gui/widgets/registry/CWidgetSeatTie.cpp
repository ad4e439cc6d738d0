/*
 * Makes, finds and undoes one tie seat per seat. Set makes or reuses a node, while Remove,
 * RemoveAll and the destructor take nodes out of the array before Untie works on them.
 */
#include "gui/widgets/registry/CWidgetSeatTie.h"

#include "common/object/MakeRef.h"

CWidgetSeatTie::~CWidgetSeatTie()
{
    RemoveAll();
}

CWidgetSeatTieNode* CWidgetSeatTie::Set(IGPWidgetSeatImpl* seat, IGPWidget2* owner, IGPWidgetImpl* widget)
{
    if (seat == nullptr)
        return nullptr;
    // The key is the base-class address, the same pointer type that GetTie and Remove look up by.
    Node* node = m_nodes.FindOrInsert(static_cast<const IGPWidgetSeatBase*>(seat));
    if (node == nullptr)
        return nullptr;
    if (!node->tie)
        node->tie = MakeRef<CWidgetSeatTieNode>(owner, seat);
    // Without a tie seat the node goes again, so IsEmpty does not count it as a tie.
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
    Untie(m_nodes.Take(seat));
}

void CWidgetSeatTie::RemoveAll()
{
    // The count is read anew each round, since untying one node may remove others and a fixed
    // index could pass the end.
    while (m_nodes.GetCount() > 0)
        Untie(m_nodes.TakeAt(m_nodes.GetCount() - 1));
}

void CWidgetSeatTie::Untie(std::unique_ptr<Node> node)
{
    // The node holds the tie seat until it goes with the node.
    if (node != nullptr && node->tie)
        node->tie->Untie();
}

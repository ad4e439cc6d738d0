/*
 * Looks up an object's property bag by address and, on request, makes it and stores it in a node
 * that holds the reference.
 */
#include "gui/widgets/registry/CWidgetObjectTotes.h"

#include <new>

#include "common/object/MakeRef.h"
#include "common/values/CLQBDPropBag.h"

IBDPropBag* CWidgetObjectTotes::GetTote(const void* object, bool create)
{
    if (Node* node = m_nodes.Find(object))
        return node->bag.Get();
    if (!create || object == nullptr)
        return nullptr;
    auto node = std::unique_ptr<Node>(new (std::nothrow) Node{MakeRef<CLQBDPropBag>(CaseFold::Off)});
    // A node without a bag is dropped here, so a stored node has a bag when stored.
    if (node == nullptr || !node->bag)
        return nullptr;
    Node* stored = m_nodes.Insert(object, std::move(node));
    return stored != nullptr ? stored->bag.Get() : nullptr;
}

void CWidgetObjectTotes::Remove(const void* object)
{
    m_nodes.Take(object).reset();
}

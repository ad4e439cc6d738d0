#pragma once

#include <memory>

#include "BD/ForwardBD.h"
#include "common/containers/CLQObjectList.h"
#include "common/object/RefPtr.h"

class ICodeProgramNotifier;
class ICPIdentityManager;
class ICPObjectCall;
class IQXVObject;

// The node lists of a program: each element a node of the list's kind, held with a reference.
using CCPNodeList = std::unique_ptr<CLQObjectList>;

// Calls visit(T*) for each element in order; T is the node interface the list holds.
template <typename T, typename Visit> void VisitNodes(const CLQObjectList* list, Visit&& visit)
{
    if (list == nullptr || list->GetSentinel() == nullptr)
        return;
    const CLQObjectList::Node* sentinel = list->GetSentinel();
    for (const CLQObjectList::Node* node = sentinel->m_next; node != sentinel; node = node->m_next)
        visit(static_cast<T*>(node->m_object));
}

// The object of an object value (borrowed from the value); null for no value or another kind.
IQXVObject* ObjectOfValue(IBDValue* value);

// The object a member chain resolves to: the first link's ResolveFirst, then each following
// link's ResolveMember; null for an absent or empty chain. See note [run bounds]: a stopped
// run resolves nothing more.
RefPtr<IQXVObject> ResolveMemberChain(const CLQObjectList* chain, ICPIdentityManager* manager,
                                      ICodeProgramNotifier* notifier);

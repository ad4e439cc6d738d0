/*
 * Turns a chain of call links into one object by handing each link's object to the next.
 */
#include "resource/forms/program/CCPMemberChain.h"

#include "BD/IBDValue.h"
#include "CP/ICPObjectCall.h"
#include "resource/forms/program/CCPRunBounds.h"

IQXVObject* ObjectOfValue(IBDValue* value)
{
    return value != nullptr && value->GetType() == kValueObject ? value->GetObject() : nullptr;
}

RefPtr<IQXVObject> ResolveMemberChain(const CLQObjectList* chain, ICPIdentityManager* manager,
                                      ICodeProgramNotifier* notifier)
{
    RefPtr<IQXVObject> object;
    bool first = true;
    VisitNodes<ICPObjectCall>(chain, [&](ICPObjectCall* link) {
        if (CCPRunBounds::IsStopped())
            object = RefPtr<IQXVObject>();
        else if (first)
            object = RefPtr<IQXVObject>::Adopt(link->ResolveFirst(manager, notifier));
        else
            object = RefPtr<IQXVObject>::Adopt(link->ResolveMember(object.Get(), manager, notifier));
        // Cleared even when the first link gave null: in a.b, b then gets a null previous object
        // and is not looked up as a first name.
        first = false;
    });
    return object;
}

/*
 * Unpacks the single object argument of a call, clearing the output before the checks so that a
 * refusal leaves null there; callers may pass a null output.
 */
#include "gui/toolkit/registry/HandlerArguments.h"

#include "BD/IBDValue.h"
#include "BD/IBDValueList.h"
#include "QXV/IQXVObjectCaller.h"

int GetObjectArgument(IBDValueList* arguments, IQXVObject** object)
{
    if (object != nullptr)
        *object = nullptr;
    if (arguments == nullptr || arguments->GetCount() != 1)
        return kCallBadArgumentCount;
    IBDValue* value = arguments->GetFirst();
    if (value == nullptr || value->GetType() != kValueObject)
        return kCallBadArgumentKind;
    if (object != nullptr)
        *object = value->GetObject();
    return kCallDone;
}

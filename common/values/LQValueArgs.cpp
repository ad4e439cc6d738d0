/*
 * Reads call arguments by fetching a value from the list and converting it with the value's own
 * getter, with a null test before each step.
 */
#include "common/values/LQValueArgs.h"

#include "BD/IBDValue.h"

namespace {

IBDValue* FirstArg(IBDValueList* arguments)
{
    return arguments != nullptr ? arguments->GetFirst() : nullptr;
}

} // namespace

bool GetFirstArgBool(IBDValueList* arguments)
{
    IBDValue* value = FirstArg(arguments);
    return value != nullptr && value->GetBool();
}

bool GetNextArgBool(IBDValueList* arguments, BDPosition* position)
{
    if (arguments == nullptr)
        return false;
    // The position moves on before the value is tested, so a null argument reads as false and
    // still uses up its turn.
    IBDValue* value = arguments->GetNext(position);
    return value != nullptr && value->GetBool();
}

int8_t GetFirstArgChar(IBDValueList* arguments)
{
    IBDValue* value = FirstArg(arguments);
    return value != nullptr ? value->GetChar() : 0;
}

uint8_t GetFirstArgByte(IBDValueList* arguments)
{
    IBDValue* value = FirstArg(arguments);
    return value != nullptr ? value->GetByte() : 0;
}

IQXVObject* GetFirstArgObject(IBDValueList* arguments)
{
    IBDValue* value = FirstArg(arguments);
    return value != nullptr ? value->GetObject() : nullptr;
}

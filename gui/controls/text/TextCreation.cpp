/*
 * Walks an argument list from its start up to the wanted value and hands back its object.
 */
#include "gui/controls/text/TextCreation.h"

#include "BD/IBDValue.h"
#include "BD/IBDValueList.h"

IQXVObject* CreatorObjectArgument(IBDValueList* arguments, int index)
{
    if (arguments == nullptr || index < 0 || index >= arguments->GetCount())
        return nullptr;
    BDPosition position = nullptr;
    IBDValue* value = nullptr;
    // Index 2 takes three steps, keeping the last value.
    for (int i = 0; i <= index; ++i)
        value = arguments->GetNext(&position);
    return value != nullptr && value->GetType() == kValueObject ? value->GetObject() : nullptr;
}

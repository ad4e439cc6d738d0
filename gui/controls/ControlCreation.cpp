/*
 * Reads a creator's arguments by index from a list that can only be walked from its start. The
 * typed readers share one lookup and turn its null into their own default.
 */
#include "gui/controls/ControlCreation.h"

#include "BD/IBDValue.h"
#include "BD/IBDValueList.h"

namespace {

// Index 2 takes three GetNext calls, the last giving the value; an index outside the list gives
// null.
IBDValue* CreatorArgumentAt(IBDValueList* arguments, int index)
{
    if (arguments == nullptr || index < 0 || index >= arguments->GetCount())
        return nullptr;
    BDPosition position = nullptr;
    IBDValue* value = nullptr;
    for (int i = 0; i <= index; ++i)
        value = arguments->GetNext(&position);
    return value;
}

} // namespace

uint8_t CreatorByteArgument(IBDValueList* arguments, int index)
{
    IBDValue* value = CreatorArgumentAt(arguments, index);
    return value != nullptr ? value->GetByte() : 0;
}

bool CreatorBoolArgument(IBDValueList* arguments, int index)
{
    IBDValue* value = CreatorArgumentAt(arguments, index);
    return value != nullptr && value->GetBool();
}

IQXVObject* CreatorObjectArgument(IBDValueList* arguments, int index)
{
    // The type is checked before GetObject, so a number is never read as an object.
    IBDValue* value = CreatorArgumentAt(arguments, index);
    return value != nullptr && value->GetType() == kValueObject ? value->GetObject() : nullptr;
}

/*
 * Reads property values into plain types and stores back those worth saving. The readers check the
 * value's kind first and leave the output untouched when they refuse it, so callers must test the
 * status before using the result.
 */
#include "gui/controls/common/ValueProperties.h"

#include "BD/IBDPropBag.h"
#include "BD/IBDValue.h"
#include "QXV/IQXVObjectCaller.h"

int BoolPropertyValue(IBDValue* value, bool* answer)
{
    if (value == nullptr)
        return kCallBadArgumentKind;
    const int16_t kind = value->GetType();
    if (kind != kValueInt && kind != kValueBool && !value->GetFlag())
        return kCallBadArgumentKind;
    *answer = value->GetBool();
    return kCallDone;
}

int IntPropertyNumber(IBDValue* value, int32_t* number)
{
    // Unlike the yes-or-no reader, this refuses an unflagged bool.
    if (value == nullptr || (value->GetType() != kValueInt && !value->GetFlag()))
        return kCallBadArgumentKind;
    *number = value->GetInt();
    return kCallDone;
}

int TextPropertyValue(IBDValue* value, const char** text)
{
    if (value == nullptr || (value->GetType() != kValueString && !value->GetFlag()))
        return kCallBadArgumentKind;
    // A missing string is handed on as "", so after kCallDone the text is not null.
    const char* stored = value->GetString();
    *text = stored != nullptr ? stored : "";
    return kCallDone;
}

void SaveIntUnlessFresh(IBDPropBag* properties, const char* name, int32_t value, int32_t fresh)
{
    if (properties != nullptr && value != fresh)
        properties->SetInt(name, &value);
}

void SaveBoolUnlessFresh(IBDPropBag* properties, const char* name, bool value, bool fresh)
{
    // Both flags become 1 or 0, so true against a fresh false stores 1, while equal flags store
    // nothing.
    SaveIntUnlessFresh(properties, name, value ? 1 : 0, fresh ? 1 : 0);
}

void SaveTextUnlessEmpty(IBDPropBag* properties, const char* name, const char* text)
{
    if (properties != nullptr && text != nullptr && *text != '\0')
        properties->SetString(name, text, BDSetMode::Replace);
}

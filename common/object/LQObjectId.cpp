/*
 * Builds a data object's identifier text from its type name, version and sub-name.
 */
#include "common/object/LQObjectId.h"

#include <cstdio>

#include "BD/IBDDataObject.h"

const char* GetObjectIdFormat()
{
    return "%s_%d_%s@" QXV_OBJECT_DOMAIN;
}

const char* FormatObjectId(IBDDataObject* object, char* buffer, uint32_t bufferSize)
{
    if (object == nullptr || buffer == nullptr || bufferSize == 0)
        return "";
    const char* typeName = object->GetTypeName();
    const char* subName = object->GetSubName();
    // Keeps the low 16 bits: version 65537 prints as 1.
    int version = static_cast<uint16_t>(object->GetVersion());
    // Longer text is cut to bufferSize - 1 characters.
    std::snprintf(buffer, bufferSize, GetObjectIdFormat(), typeName ? typeName : "", version,
                  subName ? subName : "");
    return buffer;
}

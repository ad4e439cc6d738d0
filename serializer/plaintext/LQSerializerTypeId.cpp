/*
 * Prints a serializer's identifier into the caller's buffer; snprintf cuts one that is too long
 * and still terminates it.
 */
#include "serializer/plaintext/LQSerializerTypeId.h"

#include <cstdio>

#include "common/object/LQObjectId.h"

const char* FormatSerializerTypeId(const char* typeName, char* buffer, uint32_t bufferSize)
{
    if (buffer == nullptr || bufferSize == 0)
        return "";
    std::snprintf(buffer, bufferSize, GetObjectIdFormat(), typeName, 1, "");
    return buffer;
}

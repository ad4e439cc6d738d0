/*
 * Stores a variant's text and answers for its type under the name "CLQResourceData", which differs
 * from the class name.
 */
#include "resource/packages/CLQResourceEditData.h"

#include <cstdio>

#include "common/object/LQObjectId.h"
#include "common/text/LQText.h"

const char* CLQResourceEditData::GetObjectId(char* buffer, uint32_t bufferSize, uint32_t)
{
    if (buffer == nullptr || bufferSize == 0)
        return "";
    std::snprintf(buffer, bufferSize, GetObjectIdFormat(), "CLQResourceData", 1, "");
    return buffer;
}

void CLQResourceEditData::SetText(const char* text)
{
    // The flag tells an empty text from no text, since m_text is empty in both cases.
    m_hasText = text != nullptr;
    m_text = text != nullptr ? text : "";
}

bool CLQResourceEditData::IsKindOf(const char* kind)
{
    return StrEqualNoCase(kind, "CLQResourceData");
}

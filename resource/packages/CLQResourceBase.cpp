/*
 * Looks up platform and language names and empties both lists; a null or empty name answers -1
 * without a search.
 */
#include "resource/packages/CLQResourceBase.h"

int CLQResourceBase::FindPlatform(const char* name)
{
    return name != nullptr && *name != '\0' ? m_platforms.Find(name) : -1;
}

int CLQResourceBase::FindLanguage(const char* name)
{
    return name != nullptr && *name != '\0' ? m_languages.Find(name) : -1;
}

void CLQResourceBase::ClearNames()
{
    m_platforms.Clear();
    m_languages.Clear();
}

/*
 * Each override hands its arguments unchanged to the same-named method of the borrowed toolkit
 * object and returns what that method answers; nothing is checked or kept, so the pointer given at
 * construction must be non-null and outlive this object.
 */
#include "resource/forms/scripts/CLQScriptGuiBinding.h"

#include "QUI/IQXVGui.h"

IBDValue* CLQScriptGuiBinding::GetProperty(const char* name)
{
    return m_gui->GetProperty(name);
}

void CLQScriptGuiBinding::SetPropertyText(const char* name, const char* text)
{
    m_gui->SetPropertyText(name, text);
}

int CLQScriptGuiBinding::SetProperty(const char* name, IQXVObject* value, uintptr_t word1, uintptr_t word2)
{
    return m_gui->SetProperty(name, value, word1, word2);
}

int CLQScriptGuiBinding::Call(const char* name, IBDValueList* arguments, IBDValue* result, IQXVObject* extra,
                              uintptr_t word)
{
    return m_gui->Call(name, arguments, result, extra, word);
}

void CLQScriptGuiBinding::Notify(const char* name, uint32_t id, int64_t time)
{
    m_gui->Notify(name, id, time);
}

#include "resource/forms/program/CCPParamList.h"

void CCPParamList::Add(int32_t kind, const char* name)
{
    m_parameters.push_back({kind, name != nullptr ? name : ""});
}

const char* CCPParamList::BindNext(int32_t* kind)
{
    if (m_cursor >= m_parameters.size())
        return nullptr;
    const Parameter& parameter = m_parameters[m_cursor++];
    if (kind != nullptr)
        *kind = parameter.m_kind;
    return parameter.m_name.c_str();
}

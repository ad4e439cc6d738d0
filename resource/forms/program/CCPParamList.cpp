/*
 * Records formal parameters and binds values to them one at a time as variables of a scope.
 */
#include "resource/forms/program/CCPParamList.h"

#include "CP/ICPIdVariable.h"
#include "CP/ICPIdentityTable.h"

void CCPParamList::Add(int32_t kind, const char* name)
{
    m_parameters.push_back({kind, name != nullptr ? name : ""});
}

bool CCPParamList::BindNext(ICPIdentityTable* scope, int32_t kind, IBDValue* value)
{
    // True past the end binds nothing, so callers have to count against GetCount.
    if (m_cursor >= m_parameters.size())
        return true;
    const Parameter& parameter = m_parameters[m_cursor];
    // A refusal leaves the cursor on the same formal.
    if (parameter.m_kind != kind || scope == nullptr)
        return false;
    // A variable left from an earlier call only takes the new value.
    if (ICPIdVariable* made = scope->SetVariable(parameter.m_name.c_str(), value, 1))
        made->SetKindNumber(parameter.m_kind, nullptr);
    ++m_cursor;
    return true;
}

/*
 * Carries a typed value that is made by whichever comes first, a read or a set.
 */
#include "gui/widgets/anchorets/CLQAnchoretValue.h"

CLQAnchoretValue::CLQAnchoretValue(uint32_t initialCount) : CLQAnchoret(kAnchoretValueKind, initialCount) {}

CLQValue* CLQAnchoretValue::GetValue()
{
    if (!m_value)
        m_value = RefPtr<CLQValue>::Adopt(new CLQValue(CLQValue::Flag::Clear, 1));
    return m_value.Get();
}

void CLQAnchoretValue::ReportState(uint32_t flag, IBDValue* value)
{
    // A get before any set makes the value too.
    if (value != nullptr && flag == 0)
        value->CopyFrom(GetValue());
}

void CLQAnchoretValue::AcceptState(uint32_t flag, IBDValue* value)
{
    if (value == nullptr || flag != 0)
        return;
    // Only the first set picks the kind here; later ones copy into the existing value.
    if (!m_value)
        m_value = RefPtr<CLQValue>::Adopt(new CLQValue(CLQValue::Flag::Clear, value->GetType()));
    m_value->CopyFrom(value);
}

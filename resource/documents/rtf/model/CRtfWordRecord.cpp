/*
 * Keeps number and value pairs in the order first set and searches them linearly; overwriting in
 * place is what prevents duplicates.
 */
#include "resource/documents/rtf/model/CRtfWordRecord.h"

void CRtfWordRecord::Set(int32_t number, int32_t value)
{
    for (auto& entry : m_values) {
        if (entry.first == number) {
            entry.second = value;
            return;
        }
    }
    m_values.emplace_back(number, value);
}

int32_t CRtfWordRecord::Get(int32_t number, int32_t fallback) const
{
    for (const auto& entry : m_values)
        if (entry.first == number)
            return entry.second;
    return fallback;
}

// Tells a stored value that equals the fallback from no value.
bool CRtfWordRecord::Has(int32_t number) const
{
    for (const auto& entry : m_values)
        if (entry.first == number)
            return true;
    return false;
}

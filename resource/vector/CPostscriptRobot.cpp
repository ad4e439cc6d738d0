/*
 * Keeps operator ids in a case-folding property bag; without the bag, registrations are dropped
 * and lookups fail.
 */
#include "resource/vector/CPostscriptRobot.h"

#include "common/object/MakeRef.h"

CPostscriptRobot::CPostscriptRobot() : m_operators(MakeRef<CLQBDPropBag>(CaseFold::On)) {}

void CPostscriptRobot::RegisterOperator(const char* name, int32_t id)
{
    if (m_operators && name != nullptr && *name != '\0')
        m_operators->SetInt(name, &id);
}

bool CPostscriptRobot::FindOperator(const char* name, int32_t* id) const
{
    // The string form tests presence, so a registered id of 0 still counts as found.
    if (!m_operators || m_operators->GetString(name) == nullptr)
        return false;
    if (id != nullptr)
        *id = m_operators->GetInt(name);
    return true;
}

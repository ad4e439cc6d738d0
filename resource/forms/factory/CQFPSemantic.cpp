/*
 * Makes the names table and the identity manager without throwing, so either may be null, and
 * destroys the manager before the names.
 */
#include "resource/forms/factory/CQFPSemantic.h"

#include <new>

#include "resource/forms/program/CCPIdentityManager.h"
#include "resource/forms/program/CCPIdentityNames.h"

CQFPSemantic::CQFPSemantic()
    : m_names(new (std::nothrow) CCPIdentityNames(NameCase::Kept, 0)),
      m_manager(new (std::nothrow) CCPIdentityManager())
{
}

CQFPSemantic::~CQFPSemantic()
{
    if (m_manager != nullptr)
        m_manager->Destroy();
    if (m_names != nullptr)
        m_names->Destroy();
}

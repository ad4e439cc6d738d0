#pragma once

#include "CP/ICPIdentityManager.h"
#include "CP/ICPIdentityNames.h"

// The base of the form semantics: a names table and an identity manager, both destroyed with
// the semantic. One parse of one reader.
class CQFPSemantic
{
public:
    CQFPSemantic();
    virtual ~CQFPSemantic();
    CQFPSemantic(const CQFPSemantic&) = delete;
    CQFPSemantic& operator=(const CQFPSemantic&) = delete;

protected:
    ICPIdentityNames* m_names;     // owned (Destroy); null when memory ran out
    ICPIdentityManager* m_manager; // owned (Destroy); null when memory ran out
};

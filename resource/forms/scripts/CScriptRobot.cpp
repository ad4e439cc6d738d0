#include "resource/forms/scripts/CScriptRobot.h"

SyntaxResolution CScriptRobot::ResolveLRConflict(const SyntaxConflictEntry* existing,
                                                 const SyntaxConflictEntry* candidate)
{
    return ResolveScriptConflict(existing, candidate);
}

SyntaxResolution CScriptRobot::ResolveScriptConflict(const SyntaxConflictEntry* existing,
                                                     const SyntaxConflictEntry* candidate)
{
    if (existing == nullptr || candidate == nullptr)
        return SyntaxResolution::Keep;
    if (existing->m_isReduce != 0 && candidate->m_isReduce == 0)
        return SyntaxResolution::Take;
    return SyntaxResolution::Keep;
}

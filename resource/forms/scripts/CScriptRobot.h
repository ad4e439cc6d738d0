#pragma once

#include "parsing/interpret/CLQInterpretRobot.h"

// The base of the script languages' robots: their LALR tables settle conflicts as the
// other robots do, except that of two reductions meeting in one cell the existing one stays
// (the grammars' empty productions meet there, and every such cell also holds a shift,
// which wins, so the choice never decides a parse):
//
//   | existing        | candidate       | answer |
//   | reduce          | reduce          | Keep   |
//   | shift or accept | reduce          | Keep   |
//   | reduce          | shift or accept | Take   |
//   | shift or accept | shift or accept | Keep   |
class CScriptRobot : public CLQInterpretRobot
{
public:
    SyntaxResolution ResolveLRConflict(const SyntaxConflictEntry* existing,
                                       const SyntaxConflictEntry* candidate) override;

    // The policy above, for whoever builds a script grammar with a conflicter of its own.
    static SyntaxResolution ResolveScriptConflict(const SyntaxConflictEntry* existing,
                                                  const SyntaxConflictEntry* candidate);
};

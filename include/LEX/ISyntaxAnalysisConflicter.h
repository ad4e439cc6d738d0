#pragma once

#include <cstdint>

#include "LEX/SyntaxTypes.h"

// What a grammar's owner implements to settle table conflicts. Not counted: the owner
// outlives the analyses it is handed to. Called on the thread that builds the analysis.
class ISyntaxAnalysisConflicter
{
public:
    // Two productions of one non-terminal that an LL row cannot tell apart, by their conflict
    // values; the answer is not used.
    virtual int32_t ResolveLLConflict(int32_t first, int32_t second) = 0;
    // An LR table cell wanted by two actions (both borrowed for the call). Any answer other
    // than Refuse and Take keeps the existing action.
    virtual SyntaxResolution ResolveLRConflict(const SyntaxConflictEntry* existing,
                                               const SyntaxConflictEntry* candidate) = 0;

protected:
    ~ISyntaxAnalysisConflicter() = default;
};

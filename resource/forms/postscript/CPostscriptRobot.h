#pragma once

#include <cstdint>

#include "common/object/RefPtr.h"
#include "common/values/CLQBDPropBag.h"
#include "parsing/interpret/CLQInterpretRobot.h"

// The PostScript token robot that the resource manager shares under the kind "ps": it owns
// the scanner of the PostScript front end (built on first use) and the operator registry,
// which maps operator names (any case) to the ids the parser reports them with. It declares
// no grammar, so no syntax analysis is ever made. Owned by the manager; one thread at a time.
class CPostscriptRobot final : public CLQInterpretRobot
{
public:
    // Token kinds of the scanner.
    enum Token : int32_t
    {
        kName = 1,
        kInteger = 2,
        kHexString = 5,
        kArrayOpen = 7,
        kArrayClose = 8,
        kProcedureOpen = 11,
        kProcedureClose = 12,
        kSpace = 13,
        kLineBreak = 14,
        kComment = 15,
    };

    CPostscriptRobot();

    // Stores the id under the name; a later registration of the name replaces it.
    void RegisterOperator(const char* name, int32_t id);
    // The id registered under the name; false when there is none.
    bool FindOperator(const char* name, int32_t* id) const;

protected:
    void BuildScanner() override;

private:
    RefPtr<CLQBDPropBag> m_operators; // null when memory ran out
};

#pragma once

#include <cstdint>

#include "common/object/RefPtr.h"
#include "common/values/CLQBDPropBag.h"
#include "parsing/interpret/CLQInterpretRobot.h"

// The PostScript token robot that the resource manager shares under the kind "ps": its
// operator registry maps operator names (any case) to the ids the PostScript parser reports
// them with. It declares no grammar. Owned by the manager; one thread at a time.
class CPostscriptRobot final : public CLQInterpretRobot
{
public:
    CPostscriptRobot();

    // Stores the id under the name; a later registration of the name replaces it.
    void RegisterOperator(const char* name, int32_t id);
    // The id registered under the name; false when there is none.
    bool FindOperator(const char* name, int32_t* id) const;

private:
    RefPtr<CLQBDPropBag> m_operators; // null when memory ran out
};

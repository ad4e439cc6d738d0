/*
 * Answers the kind check of the sweep memento and uses it to turn a plain object back into one.
 */
#include "gui/graph/shapes/CGraphObjSweepMemento.h"

#include "common/text/LQText.h"

bool CGraphObjSweepMemento::IsKindOf(const char* kind)
{
    return StrEqualNoCase(kind, kKindName);
}

CGraphObjSweepMemento* GraphObjSweepMementoOf(IQXVObject* object)
{
    // The kind must be checked first, since static_cast verifies nothing at run time.
    if (object == nullptr || !object->IsKindOf(CGraphObjSweepMemento::kKindName))
        return nullptr;
    return static_cast<CGraphObjSweepMemento*>(object);
}

/*
 * Recognizes a rectangle memento by its kind name, ignoring case, which is what makes the static
 * downcast in GraphObjRectMementoOf valid.
 */
#include "gui/graph/editor/CGraphObjRectMemento.h"

#include "common/text/LQText.h"

bool CGraphObjRectMemento::IsKindOf(const char* kind)
{
    return StrEqualNoCase(kind, kKindName);
}

CGraphObjRectMemento* GraphObjRectMementoOf(IQXVObject* object)
{
    if (object == nullptr || !object->IsKindOf(CGraphObjRectMemento::kKindName))
        return nullptr;
    return static_cast<CGraphObjRectMemento*>(object);
}

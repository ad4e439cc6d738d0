/*
 * Answers requests for the root's kind name with a new root or with a serializer for an existing
 * object.
 */
#include "gui/graph/editor/CGraphDefaultFactory.h"

#include <new>

#include "common/text/LQText.h"
#include "gui/graph/editor/CGraphDefaultRoot.h"
#include "gui/graph/editor/CGraphSerializer.h"

IQXVObject* CGraphDefaultFactory::Create(const char* name, uintptr_t argument, const char* kind)
{
    if (!MakesKind(name))
        return nullptr;
    // Only this kind reads the argument, which must then be an IGPGraphObject pointer; the object
    // must be a CGraphObjRect or the result is null.
    if (kind != nullptr && StrEqualNoCase(kind, "S")) {
        CGraphObjRect* rect = GetFieldsTarget(reinterpret_cast<IGPGraphObject*>(argument));
        return rect != nullptr ? new (std::nothrow) CGraphSerializeRect(rect) : nullptr;
    }
    // A null kind also ends here.
    return static_cast<IGPGraphObject*>(new (std::nothrow) CGraphDefaultRoot);
}

bool CGraphDefaultFactory::MakesKind(const char* name)
{
    return name != nullptr && StrEqualNoCase(name, CGraphDefaultRoot::kKindName);
}

CGraphObjRect* CGraphDefaultFactory::GetFieldsTarget(IGPGraphObject* object)
{
    return dynamic_cast<CGraphObjRect*>(GraphObjectImplOf(object));
}

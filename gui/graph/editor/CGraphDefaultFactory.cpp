#include "gui/graph/editor/CGraphDefaultFactory.h"

#include <new>

#include "common/text/LQText.h"
#include "gui/graph/editor/CGraphDefaultRoot.h"
#include "gui/graph/editor/CGraphSerializer.h"

IQXVObject* CGraphDefaultFactory::Create(const char* name, uintptr_t argument, const char* kind)
{
    if (name == nullptr || !StrEqualNoCase(name, CGraphDefaultRoot::kKindName))
        return nullptr;
    if (kind != nullptr && StrEqualNoCase(kind, "S")) {
        auto* rect =
            dynamic_cast<CGraphObjRect*>(GraphObjectImplOf(reinterpret_cast<IGPGraphObject*>(argument)));
        return rect != nullptr ? new (std::nothrow) CGraphSerializeRect(rect) : nullptr;
    }
    return static_cast<IGPGraphObject*>(new (std::nothrow) CGraphDefaultRoot);
}

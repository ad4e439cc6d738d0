#pragma once

#include <cstdint>

#include "common/patterns/IPATFactoryImpl.h"

class CGraphObjRect;
class IGPGraphObject;

// The factory of objects whose factory name is empty: it knows the root. Kind "S" (any case)
// asks for a field serializer of the object given as argument, any other kind for a new
// object. Count 1, owned by the creator.
class CGraphDefaultFactory final : public IPATFactoryImpl
{
public:
    CGraphDefaultFactory() = default;

    // It has no name, yet graph files select it by the empty one.
    bool IsNameEmpty() override { return false; }
    IQXVObject* Create(const char* name, uintptr_t argument, const char* kind) override;

    // What Create decides, for the graph serializer, which reads and writes the factory's
    // objects without a call by name and a cast per object: whether it makes objects of
    // the name, and the object whose fields a serializer of the kind "S" would serve (null
    // for none).
    static bool MakesKind(const char* name);
    static CGraphObjRect* GetFieldsTarget(IGPGraphObject* object);

private:
    ~CGraphDefaultFactory() override = default;
};

#pragma once

#include <cstdint>

#include "BD/IBDSerialCluster.h"
#include "common/object/CLQObjectImpl.h"

// The base of the tests' clusters: not counted (it lives on a test's stack), it carries no
// framed streams and ignores Add; FindFor is Find with the object's type identifier. A
// derived cluster decides what Find answers.
class LookupCluster : public CLQObjectImpl<IBDSerialCluster>
{
public:
    void AddRef() override {}
    int Release() override { return 1; }
    IQXVObject* Read(ICOByteStream*) override { return nullptr; }
    void ReadInto(IQXVObject*, ICOByteStream*, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                  const char*) override
    {
    }
    bool Write(IQXVObject*, ICOByteStream*, const char*) override { return false; }
    void Add(IBDSerializer*) override {}
    IBDSerializer* FindFor(IQXVObject* object, const char* subName) override
    {
        char typeId[1024] = {};
        return object != nullptr ? Find(object->GetObjectId(typeId, sizeof typeId, 0), subName) : nullptr;
    }

protected:
    ~LookupCluster() = default;
};

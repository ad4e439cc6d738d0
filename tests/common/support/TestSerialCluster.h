#pragma once

#include <map>
#include <string>
#include <utility>

#include "BD/IBDSerialCluster.h"
#include "BD/IBDSerializer.h"
#include "common/object/CLQObjectImpl.h"

// A cluster for tests: serializers registered by type identifier and sub-name, held
// without references; it carries no framed streams. Lives on the test's stack.
class TestSerialCluster final : public CLQObjectImpl<IBDSerialCluster>
{
public:
    void AddRef() override {}
    int Release() override { return 1; }
    IQXVObject* Read(ICOByteStream*) override { return nullptr; }
    void ReadInto(IQXVObject*, ICOByteStream*) override {}
    bool Write(IQXVObject*, ICOByteStream*, const char*) override { return false; }
    void Add(IBDSerializer*) override {}
    IBDSerializer* FindFor(IQXVObject* object, const char* subName) override
    {
        char typeId[1024] = {};
        return Find(object->GetObjectId(typeId, sizeof typeId, 0), subName);
    }
    IBDSerializer* Find(const char* typeId, const char* subName) override
    {
        auto found = m_serializers.find({typeId != nullptr ? typeId : "", subName != nullptr ? subName : ""});
        return found != m_serializers.end() ? found->second : nullptr;
    }

    void Register(const char* typeId, const char* subName, IBDSerializer* serializer)
    {
        m_serializers[{typeId, subName}] = serializer;
    }

private:
    std::map<std::pair<std::string, std::string>, IBDSerializer*> m_serializers;
};

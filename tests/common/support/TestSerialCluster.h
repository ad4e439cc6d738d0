#pragma once

#include <map>
#include <string>
#include <utility>

#include "BD/IBDSerializer.h"
#include "common/support/LookupCluster.h"

// A cluster for tests: serializers registered by type identifier and sub-name, held
// without references; it carries no framed streams. Lives on the test's stack.
class TestSerialCluster final : public LookupCluster
{
public:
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

#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "common/object/RefPtr.h"
#include "common/runtime/CLQSerializeObject.h"
#include "common/support/LookupCluster.h"
#include "support/FuzzTreeNode.h"

// The object-tree serializer of the fuzz trees: identifiers beginning with "x." make
// nothing, every other one a FuzzTreeNode. It answers the type identifier and sub-name it
// is made with, so that a real cluster can hold several.
class FuzzTreeSerializer final : public CLQSerializeObject
{
public:
    static RefPtr<FuzzTreeSerializer> Make(std::string typeId = "", std::string subName = "")
    {
        return RefPtr<FuzzTreeSerializer>::Adopt(
            new FuzzTreeSerializer(std::move(typeId), std::move(subName)));
    }

    const char* GetObjectId(char* buffer, uint32_t bufferSize, uint32_t) override
    {
        std::snprintf(buffer, bufferSize, "%s", m_typeId.c_str());
        return buffer;
    }
    const char* GetSubName() override { return m_subName.c_str(); }
    IQXVObject* CreateObject(const char* identifier) override
    {
        if (std::strncmp(identifier, "x.", 2) == 0)
            return nullptr;
        return FuzzTreeNode::Make(identifier).Leak();
    }

private:
    FuzzTreeSerializer(std::string typeId, std::string subName)
        : m_typeId(std::move(typeId)), m_subName(std::move(subName))
    {
    }
    ~FuzzTreeSerializer() override = default;

    std::string m_typeId;
    std::string m_subName;
};

// A cluster of three tree serializers, so that the nodes of one tree pass between
// serializer instances as they do between libraries. A type identifier picks one by its
// bytes; identifiers beginning with "z." name none. Children (type "") always go to the
// same one. Lives on the stack of one input.
class FuzzCluster final : public LookupCluster
{
public:
    static constexpr int kSerializerCount = 3;

    FuzzCluster()
    {
        for (RefPtr<FuzzTreeSerializer>& serializer : m_serializers)
            serializer = FuzzTreeSerializer::Make();
    }

    IBDSerializer* Find(const char* typeId, const char*) override
    {
        const std::string id = typeId != nullptr ? typeId : "";
        if (id.compare(0, 2, "z.") == 0)
            return nullptr;
        uint32_t sum = 0;
        for (char c : id)
            sum += static_cast<uint8_t>(c);
        return m_serializers[sum % kSerializerCount].Get();
    }

    FuzzTreeSerializer* GetSerializer(int index) { return m_serializers[index].Get(); }

private:
    RefPtr<FuzzTreeSerializer> m_serializers[kSerializerCount];
};

// Stops the run when a tree read from hostile bytes is deeper than the readers allow.
inline void CheckDepth(IQXVObject* root)
{
    const int depth = FuzzTreeNode::DepthOf(root);
    if (depth > CLQSerializeObject::kMaxDepth) {
        std::fprintf(stderr, "a tree %d nodes deep was read\n", depth);
        std::abort();
    }
}

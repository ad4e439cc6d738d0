// The object-tree reader over hostile bytes, with the nodes passing between three
// serializers. A tree read is at most kMaxDepth deep, and a tree read back from what the
// writer wrote reads back unchanged when written again. (The first round may drop objects
// of types the cluster has no serializer for: they are written as "could not be written".)
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/object/RefPtr.h"
#include "common/support/TestMemoryStream.h"
#include "support/FuzzSerializers.h"

namespace {

RefPtr<IQXVObject> ReadTree(const std::string& bytes, FuzzCluster& cluster)
{
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(bytes);
    return RefPtr<IQXVObject>::Adopt(cluster.GetSerializer(0)->Read(stream.Get(), &cluster));
}

std::string WriteTree(IQXVObject* root, FuzzCluster& cluster)
{
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create();
    if (!cluster.GetSerializer(0)->Write(root, stream.Get(), &cluster)) {
        std::fprintf(stderr, "a tree read could not be written to memory\n");
        std::abort();
    }
    return stream->GetBytes();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzCluster cluster;
    RefPtr<IQXVObject> first = ReadTree(std::string(reinterpret_cast<const char*>(data), size), cluster);
    CheckDepth(first.Get());
    if (!first)
        return 0;
    RefPtr<IQXVObject> second = ReadTree(WriteTree(first.Get(), cluster), cluster);
    CheckDepth(second.Get());
    const std::string written = second ? WriteTree(second.Get(), cluster) : "";
    RefPtr<IQXVObject> third = ReadTree(written, cluster);
    if (!second || !third || WriteTree(third.Get(), cluster) != written ||
        FuzzTreeNode::From(third.Get())->Describe() != FuzzTreeNode::From(second.Get())->Describe()) {
        std::fprintf(stderr, "a written tree did not read back as written\n");
        std::abort();
    }
    return 0;
}

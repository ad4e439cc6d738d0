// The object-tree reader over hostile bytes, with the nodes passing between three
// serializers. A tree read is at most kMaxDepth deep, and writing what was read is a fixed
// point after one round: what the writer writes, the reader reads back unchanged.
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
    const std::string written = WriteTree(first.Get(), cluster);
    RefPtr<IQXVObject> second = ReadTree(written, cluster);
    CheckDepth(second.Get());
    if (!second || WriteTree(second.Get(), cluster) != written) {
        std::fprintf(stderr, "a written tree did not read back as written\n");
        std::abort();
    }
    return 0;
}

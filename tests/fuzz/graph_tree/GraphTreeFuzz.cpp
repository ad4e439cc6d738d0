// The graph-file reader over hostile bytes: records of the default factory and of a test
// factory's rectangles and layers, property bags read by the library's bag serializer. A
// graph read is written again and that is read again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "GraphTreeKinds.h"
#include "common/object/MakeRef.h"
#include "resource/serial/CLQSerialCluster.h"
#include "resource/serial/CLQSerializePropBag.h"

namespace {

std::string WriteGraphFuzz(CLQSerializeGraph* serializer, IQXVObject* graph, IBDSerialCluster* cluster)
{
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create({}, "w+b");
    (void)serializer->Write(graph, stream.Get(), cluster);
    return stream->GetBytes();
}

RefPtr<IQXVObject> ReadGraphFuzz(CLQSerializeGraph* serializer, const std::string& bytes,
                                 IBDSerialCluster* cluster)
{
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(bytes, "rb");
    return RefPtr<IQXVObject>::Adopt(serializer->Read(stream.Get(), cluster));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    RegisterGraphFuzzFactory();
    RefPtr<CLQSerialCluster> cluster = MakeRef<CLQSerialCluster>();
    cluster->Add(MakeRef<CLQSerializePropBag>().Get());
    auto serializer = RefPtr<CLQSerializeGraph>::Adopt(new CLQSerializeGraph);
    RefPtr<IQXVObject> graph = ReadGraphFuzz(
        serializer.Get(), std::string(reinterpret_cast<const char*>(data), size), cluster.Get());
    if (!graph)
        return 0;
    const std::string once = WriteGraphFuzz(serializer.Get(), graph.Get(), cluster.Get());
    // What the writer wrote reads whole.
    if (!ReadGraphFuzz(serializer.Get(), once, cluster.Get()))
        std::abort();
    return 0;
}

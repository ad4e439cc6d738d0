// The serial cluster's framed streams over hostile bytes. The cluster holds tree
// serializers under the type identifiers "A" and "B" (and "A" with the sub-name "v"), and
// one for the children (""), so that a framed tree's nodes pass between them; the tree read
// is at most kMaxDepth deep. The library's string-array and property-bag serializers and a
// package's table reader join them.
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "common/support/TestMemoryStream.h"
#include "resource/packages/CLQSerializeResRead.h"
#include "resource/serial/CLQSerialCluster.h"
#include "resource/serial/CLQSerializePropBag.h"
#include "resource/serial/CLQSerializeStringArray.h"
#include "support/FuzzSerializers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    RefPtr<CLQSerialCluster> cluster = MakeRef<CLQSerialCluster>();
    const char* const kinds[][2] = {{"A", ""}, {"B", ""}, {"A", "v"}, {"", ""}};
    for (const auto& kind : kinds)
        cluster->Add(FuzzTreeSerializer::Make(kind[0], kind[1]).Get());
    cluster->Add(MakeRef<CLQSerializeStringArray>().Get());
    cluster->Add(MakeRef<CLQSerializePropBag>().Get());
    cluster->Add(MakeRef<CLQSerializeResRead>().Get());
    RefPtr<TestMemoryStream> stream =
        TestMemoryStream::Create(std::string(reinterpret_cast<const char*>(data), size));
    RefPtr<IQXVObject> root = RefPtr<IQXVObject>::Adopt(cluster->Read(stream.Get()));
    CheckDepth(root.Get());
    return 0;
}

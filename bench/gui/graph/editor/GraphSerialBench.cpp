#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "GP/IGPGraphSublist.h"
#include "common/object/RefPtr.h"
#include "common/support/TestMemoryStream.h"
#include "gui/graph/editor/CGraphDefaultRoot.h"
#include "gui/graph/editor/CLQSerializeGraph.h"

// Graph files beside a yardstick: writing and reading a graph of 10,000 objects in three
// levels (the root, 100 layers, 99 rectangles in each) in memory, against copying the same
// fields of as many objects as packed records, one memcpy each, into a buffer and back; and
// the floor under both reading and writing, making and destroying the tree alone.

namespace {

constexpr int kSerialBenchLayers = 100;
constexpr int kSerialBenchPerLayer = 99;

RefPtr<CGraphDefaultRoot> MakeSerialBenchRoot()
{
    auto root = RefPtr<CGraphDefaultRoot>::Adopt(new CGraphDefaultRoot);
    for (int l = 0; l < kSerialBenchLayers; ++l) {
        auto* layer = new CGraphDefaultRoot; // a layer the default factory reads back
        layer->SetBounds(CGPRect(l, l, l + 100, l + 100));
        root->GetChildren()->Add(static_cast<IGPGraphObject*>(layer));
        for (int r = 0; r < kSerialBenchPerLayer; ++r) {
            auto* rect = new CGraphDefaultRoot;
            rect->SetBounds(CGPRect(r, l, r + 10, l + 10));
            layer->GetChildren()->Add(static_cast<IGPGraphObject*>(rect));
            static_cast<IGPGraphObject*>(rect)->Release();
        }
        static_cast<IGPGraphObject*>(layer)->Release();
    }
    return root;
}

void BM_GraphFileWriteRead(benchmark::State& state)
{
    RefPtr<CGraphDefaultRoot> root = MakeSerialBenchRoot();
    auto serializer = RefPtr<CLQSerializeGraph>::Adopt(new CLQSerializeGraph);
    for (auto _ : state) {
        RefPtr<TestMemoryStream> stream = TestMemoryStream::Create({}, "w+b");
        benchmark::DoNotOptimize(
            serializer->Write(static_cast<IGPGraphObject*>(root.Get()), stream.Get(), nullptr));
        stream->Seek(0);
        auto read = RefPtr<IQXVObject>::Adopt(serializer->Read(stream.Get(), nullptr));
        benchmark::DoNotOptimize(read.Get());
    }
}
BENCHMARK(BM_GraphFileWriteRead)->Unit(benchmark::kMillisecond);

// The floor the reading interface sets: the same tree of reference-counted objects, each in
// its parent's child list, made with its bounds and destroyed, with no stream.
void BM_GraphObjectsMakeDestroy(benchmark::State& state)
{
    for (auto _ : state) {
        RefPtr<CGraphDefaultRoot> root = MakeSerialBenchRoot();
        benchmark::DoNotOptimize(root.Get());
    }
}
BENCHMARK(BM_GraphObjectsMakeDestroy)->Unit(benchmark::kMillisecond);

// The fixed fields, the bounds and a child count of every object.
struct PackedGraphRecord
{
    uint8_t fields[28];
    int32_t bounds[4];
    int32_t children;
};

void BM_PackedRecordsWriteRead(benchmark::State& state)
{
    constexpr int kCount = 1 + kSerialBenchLayers * (1 + kSerialBenchPerLayer);
    std::vector<PackedGraphRecord> records(kCount);
    for (int i = 0; i < kCount; ++i)
        records[static_cast<size_t>(i)].bounds[0] = i;
    std::vector<PackedGraphRecord> back(kCount);
    for (auto _ : state) {
        std::string buffer;
        for (const PackedGraphRecord& record : records) {
            const size_t at = buffer.size();
            buffer.resize(at + sizeof record);
            std::memcpy(buffer.data() + at, &record, sizeof record);
        }
        for (size_t i = 0; i < back.size(); ++i)
            std::memcpy(&back[i], buffer.data() + i * sizeof(PackedGraphRecord), sizeof(PackedGraphRecord));
        benchmark::DoNotOptimize(back.data());
    }
}
BENCHMARK(BM_PackedRecordsWriteRead)->Unit(benchmark::kMillisecond);

} // namespace

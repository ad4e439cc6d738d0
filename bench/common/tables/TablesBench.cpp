/*
 * Measures an indexed in-memory table and the writing and reading of an object tree. The table
 * benchmarks share one schema and one record pattern, and time either filling a table or draining
 * it from the front. The tree benchmarks write one fixed tree to a memory stream, or read it back
 * from bytes written once before the timing loop, through a serializer that turns an identifier
 * into a new node. Where building or dropping a large structure would blur the figure, the clock
 * is stopped around it.
 */
#include "BD/IBDTableIndex.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "common/runtime/CLQSerialClusterSingle.h"
#include "common/runtime/CLQSerializeObject.h"
#include "common/support/TestMemoryStream.h"
#include "common/support/TestTreeNode.h"
#include "common/tables/CLQRecordData.h"
#include "common/tables/CLQTableData.h"

#include <string>

#include <benchmark/benchmark.h>

namespace {

constexpr int kRecords = 100000;
constexpr int kRemovals = 10000;

// Columns id (32-bit), name (text) and score (double); a unique index over id and a
// non-unique one over name.
RefPtr<CLQTableData> MakeIndexedTable()
{
    auto table = MakeRef<CLQTableData>("bench", 0);
    IBDFieldList* fields = table->GetFieldList();
    (void)fields->AddField("id", BDFieldKind::Int, BDFieldNames::Any);
    (void)fields->AddField("name", BDFieldKind::Text, BDFieldNames::Any);
    (void)fields->AddField("score", BDFieldKind::Double, BDFieldNames::Any);
    table->AddIndex("byId", IBDTableIndex::kUniqueKind)->AddKeyField("id");
    table->AddIndex("byName", 0)->AddKeyField("name");
    return table;
}

// Ids run from 0 to count - 1, so the unique index never meets a duplicate. Names repeat every
// 1000 records: with 100000 records each name is shared by 100 of them, with 10000 by 10, which
// gives the non-unique index runs of equal keys.
void AddRecords(IBDTableData* table, int count)
{
    for (int i = 0; i < count; ++i) {
        // Three fields, one for each column that MakeIndexedTable adds; the positions 0, 1 and 2
        // below follow the order of those AddField calls.
        auto record = MakeRef<CLQRecordData>(3);
        record->SetInt(0, i);
        record->SetText(1, ("name" + std::to_string(i % 1000)).c_str());
        record->SetDouble(2, i * 0.5, 1);
        benchmark::DoNotOptimize(table->AddRecord(record.Get()));
    }
}

void TableAddRecordWithTwoIndexes(benchmark::State& state)
{
    for (auto _ : state) {
        RefPtr<CLQTableData> table = MakeIndexedTable();
        AddRecords(table.Get(), kRecords);
        benchmark::DoNotOptimize(table->GetRecordCount());
        // Dropping the full table is kept out of the time; without this Reset it would go at the
        // end of the pass with the clock running.
        state.PauseTiming();
        table.Reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(TableAddRecordWithTwoIndexes)->Unit(benchmark::kMillisecond);

// Removes the first record of a table of 10k or 100k records until none is left.
void TableRemoveFirstRecord(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        RefPtr<CLQTableData> table = MakeIndexedTable();
        AddRecords(table.Get(), count);
        state.ResumeTiming();
        for (int i = 0; i < count; ++i)
            table->RemoveRecord(0);
        benchmark::DoNotOptimize(table->GetRecordCount());
    }
    state.SetItemsProcessed(state.iterations() * count);
    // Inverting the rate gives seconds for one removal: a pass of 5 ms over 10000 removals comes
    // out as 5e-7, shown as 500n.
    state.counters["ns_per_removal"] = benchmark::Counter(
        count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(TableRemoveFirstRecord)->Arg(kRemovals)->Arg(kRecords)->Unit(benchmark::kMillisecond);

class TreeSerializer final : public CLQSerializeObject
{
public:
    IQXVObject* CreateObject(const char* identifier) override
    {
        // Leak gives up the RefPtr's hold without releasing it, so the new node's reference passes
        // to the caller.
        return TestTreeNode::Make(identifier).Leak();
    }
};

// A root with 100 children of 99 children each: 10 001 nodes with three texts apiece.
RefPtr<TestTreeNode> MakeTree()
{
    auto make = [](const std::string& identifier) {
        RefPtr<TestTreeNode> node = TestTreeNode::Make(identifier);
        node->AddText("name", identifier);
        node->AddText("text", "Some caption text");
        node->AddText("rect", "10,20,300,40");
        return node;
    };
    RefPtr<TestTreeNode> root = make("CQuiBody");
    for (int i = 0; i < 100; ++i) {
        RefPtr<TestTreeNode> panel = make("CQuiPanel");
        for (int j = 0; j < 99; ++j)
            panel->AddChild(make("CQuiButton").Get());
        root->AddChild(panel.Get());
    }
    return root;
}

void ObjectTreeWrite(benchmark::State& state)
{
    RefPtr<TestTreeNode> tree = MakeTree();
    auto serializer = MakeRef<TreeSerializer>();
    CLQSerialClusterSingle cluster(serializer.Get());
    int64_t bytes = 0;
    for (auto _ : state) {
        RefPtr<TestMemoryStream> stream = TestMemoryStream::Create();
        benchmark::DoNotOptimize(serializer->Write(tree.Get(), stream.Get(), &cluster));
        bytes = stream->GetSize();
    }
    // The node count of MakeTree, 1 + 100 + 100 * 99; it must change along with the loops there.
    state.SetItemsProcessed(state.iterations() * 10001);
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(ObjectTreeWrite)->Unit(benchmark::kMillisecond);

void ObjectTreeRead(benchmark::State& state)
{
    RefPtr<TestTreeNode> tree = MakeTree();
    auto serializer = MakeRef<TreeSerializer>();
    CLQSerialClusterSingle cluster(serializer.Get());
    RefPtr<TestMemoryStream> written = TestMemoryStream::Create();
    (void)serializer->Write(tree.Get(), written.Get(), &cluster);
    for (auto _ : state) {
        // A new stream over the same bytes for each pass, so reading starts at the beginning each
        // time.
        RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(written->GetBytes());
        // Adopt takes over the reference that Read hands out without adding one; the Reset below
        // lets go of the tree while the clock is stopped.
        RefPtr<IQXVObject> read = RefPtr<IQXVObject>::Adopt(serializer->Read(stream.Get(), &cluster));
        benchmark::DoNotOptimize(read.Get());
        state.PauseTiming();
        read.Reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 10001);
    state.SetBytesProcessed(state.iterations() * written->GetSize());
}
BENCHMARK(ObjectTreeRead)->Unit(benchmark::kMillisecond);

} // namespace

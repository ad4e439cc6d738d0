// The data library's QRtf saver against snprintf and a plain write of the same bytes into
// the same memory stream, and its workflow graph against a std::list adjacency model doing
// the same work: building, walking every node's two rings and removing half the nodes.
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <list>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "QXV/IQXVObjectIterator.h"
#include "common/object/MakeRef.h"
#include "common/support/TestMemoryStream.h"
#include "data/documents/CQRtfSaver.h"
#include "data/workflow/CLQWorkflow.h"

namespace {

// The loops compare the stream's size with this limit only between whole batches of five records,
// so a stream ends at or slightly above it, by less than one batch. The reported throughput counts
// exactly this many bytes.
constexpr size_t kQRtfBytes = 10 * 1024 * 1024;
constexpr int kWorkflowNodes = 100000;

// A mix of the kinds a texter writes: a text run, a size, a flag, a colour and a 16-bit -1.
const char kBenchRun[] = "Hello, \\\"world\\\" of text runs";
// The value field is an integer wide enough for a pointer: the text record carries the address of
// kBenchRun, the others carry the number itself.
const tagGPDocAttribute kBenchRecords[] = {
    {22, reinterpret_cast<uintptr_t>(kBenchRun)}, {2, 12}, {3, 1}, {7, 0xFF00FF00u}, {11, 65535},
};

void BM_QRtfSaver(benchmark::State& state)
{
    // Stream and saver are new in each iteration, so the growth of the stream's memory from empty
    // is part of the time, as it is in the yardstick.
    for (auto _ : state) {
        RefPtr<TestMemoryStream> stream = TestMemoryStream::Create("", "w+b");
        RefPtr<IGPDocumentSaver> saver = MakeRef<CQRtfSaver>(stream.Get());
        saver->Begin();
        while (stream->GetBytes().size() < kQRtfBytes) {
            for (const tagGPDocAttribute& record : kBenchRecords)
                saver->WriteAttribute(&record);
        }
        benchmark::DoNotOptimize(stream->GetBytes().data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kQRtfBytes));
}
BENCHMARK(BM_QRtfSaver)->Unit(benchmark::kMillisecond);

// The yardstick: each record formatted by snprintf and written in one piece.
void BM_QRtfSnprintfYardstick(benchmark::State& state)
{
    char buffer[256];
    for (auto _ : state) {
        RefPtr<TestMemoryStream> stream = TestMemoryStream::Create("", "w+b");
        (void)stream->Write("qxv:rtf", 1, 7);
        // One batch is 32 + 4 + 3 + 12 + 4 = 55 bytes. After the 7-byte prefix, 190,651 batches
        // are needed, which ends the stream at 10,485,812 bytes, 52 over the limit.
        while (stream->GetBytes().size() < kQRtfBytes) {
            // Both texts are formatted before either is written, so they share the buffer in
            // halves; the first, 32 characters long, stays clear of offset 128. The lengths
            // returned by snprintf leave out the terminating zero, which is therefore not written.
            const int lengths[] = {
                std::snprintf(buffer, sizeof buffer, "t\"%s\"", kBenchRun),
                std::snprintf(buffer + 128, 64, "fs%d", 12),
            };
            (void)stream->Write(buffer, 1, static_cast<uint32_t>(lengths[0]));
            (void)stream->Write(buffer + 128, 1, static_cast<uint32_t>(lengths[1]));
            int length = std::snprintf(buffer, sizeof buffer, "fb%d", 1);
            (void)stream->Write(buffer, 1, static_cast<uint32_t>(length));
            // Read as a signed 32-bit number the colour is -16711936, so the text is
            // "ftc-16711936".
            length = std::snprintf(buffer, sizeof buffer, "ftc%d", static_cast<int32_t>(0xFF00FF00u));
            (void)stream->Write(buffer, 1, static_cast<uint32_t>(length));
            length = std::snprintf(buffer, sizeof buffer, "fu%d", static_cast<int16_t>(-1));
            (void)stream->Write(buffer, 1, static_cast<uint32_t>(length));
        }
        benchmark::DoNotOptimize(stream->GetBytes().data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kQRtfBytes));
}
BENCHMARK(BM_QRtfSnprintfYardstick)->Unit(benchmark::kMillisecond);

// The second transition of node i goes to a node spread over the graph.
int BenchSecondTarget(int i)
{
    // As 7 and 100,000 share no factor, each node is hit exactly once, which gives every node two
    // transitions out and two in. Node 20,000 leads to 140,003 % 100,000 = 40,003. No node leads
    // to itself, but 33,333 and 83,333 reach their next neighbour by both transitions.
    return static_cast<int>((static_cast<int64_t>(i) * 7 + 3) % kWorkflowNodes);
}

// Uses up the iterator: it is destroyed here and the caller must not touch it again. The cast
// holds only for iterators over transitions, as GetCurrent's result carries no such type.
int64_t WalkBenchRing(IQXVObjectIterator* iterator, IBDWorkflow* workflow)
{
    int64_t sum = 0;
    for (; !iterator->IsEnd(0); iterator->Next())
        sum += workflow->GetTransKind(static_cast<BDWorkflowTrans*>(iterator->GetCurrent()));
    iterator->Destroy();
    return sum;
}

void BM_WorkflowGraph(benchmark::State& state)
{
    // Removing nodes spoils the graph for another round, so it is built anew in each iteration,
    // and building and freeing it are timed too.
    for (auto _ : state) {
        RefPtr<CLQWorkflow> workflow = MakeRef<CLQWorkflow>();
        std::vector<BDWorkflowNode*> nodes;
        nodes.reserve(kWorkflowNodes);
        for (int i = 0; i < kWorkflowNodes; ++i)
            nodes.push_back(workflow->AddNode("node"));
        for (int i = 0; i < kWorkflowNodes; ++i) {
            (void)workflow->AddTrans(nodes[static_cast<size_t>(i)],
                                     nodes[static_cast<size_t>((i + 1) % kWorkflowNodes)], i);
            (void)workflow->AddTrans(nodes[static_cast<size_t>(i)],
                                     nodes[static_cast<size_t>(BenchSecondTarget(i))], i);
        }
        int64_t sum = 0;
        for (BDWorkflowNode* node : nodes) {
            sum += WalkBenchRing(workflow->NewOutTransIterator(node), workflow.Get());
            sum += WalkBenchRing(workflow->NewInTransIterator(node), workflow.Get());
        }
        // Takes out the 50,000 nodes at even positions. Their pointers stay in the vector but are
        // not used after this.
        for (size_t i = 0; i < nodes.size(); i += 2)
            workflow->RemoveNode(nodes[i]);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_WorkflowGraph)->Unit(benchmark::kMillisecond);

// Declared ahead because nodes and edges point at each other.
struct ListBenchEdge;

// The two lists only refer to edges; the edges themselves live in one list owned by the benchmark.
struct ListBenchNode
{
    std::string name;
    std::list<ListBenchEdge*> out;
    std::list<ListBenchEdge*> in;
};

struct ListBenchEdge
{
    // Either end becomes null once its node has been removed.
    ListBenchNode* from;
    ListBenchNode* to;
    int32_t kind;
};

// The yardstick: nodes and edges in std::list, each node with lists of its edges.
void BM_WorkflowListYardstick(benchmark::State& state)
{
    for (auto _ : state) {
        std::list<ListBenchNode> nodes;
        std::list<ListBenchEdge> edges;
        // Gives access by number, which a std::list lacks. The iterators, and the node addresses
        // taken from them, stay valid because a list does not move its elements when others are
        // added or erased.
        std::vector<std::list<ListBenchNode>::iterator> byIndex;
        byIndex.reserve(kWorkflowNodes);
        for (int i = 0; i < kWorkflowNodes; ++i)
            byIndex.push_back(nodes.insert(nodes.end(), ListBenchNode{"node", {}, {}}));
        const auto link = [&](int from, int to, int32_t kind) {
            ListBenchNode* source = &*byIndex[static_cast<size_t>(from)];
            ListBenchNode* target = &*byIndex[static_cast<size_t>(to)];
            // The edge's address can be kept in both nodes, as later additions to the list do not
            // move it.
            ListBenchEdge* edge = &edges.emplace_back(ListBenchEdge{source, target, kind});
            source->out.push_back(edge);
            target->in.push_back(edge);
        };
        for (int i = 0; i < kWorkflowNodes; ++i) {
            link(i, (i + 1) % kWorkflowNodes, i);
            link(i, BenchSecondTarget(i), i);
        }
        // Every edge is met twice, in its source's out list and its target's in list. The total is
        // 4 * 4,999,950,000 = 19,999,800,000, which needs 64 bits.
        int64_t sum = 0;
        for (const ListBenchNode& node : nodes) {
            for (const ListBenchEdge* edge : node.out)
                sum += edge->kind;
            for (const ListBenchEdge* edge : node.in)
                sum += edge->kind;
        }
        // The edges must be cut loose before erase destroys the lists that lead to them. Removing
        // node 0 clears from on its edges to 1 and 3, and to on the edges coming from 99,999 and
        // 28,571. The edges stay in the edge list until the iteration ends.
        for (size_t i = 0; i < byIndex.size(); i += 2) {
            for (ListBenchEdge* edge : byIndex[i]->out)
                edge->from = nullptr;
            for (ListBenchEdge* edge : byIndex[i]->in)
                edge->to = nullptr;
            nodes.erase(byIndex[i]);
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_WorkflowListYardstick)->Unit(benchmark::kMillisecond);

} // namespace

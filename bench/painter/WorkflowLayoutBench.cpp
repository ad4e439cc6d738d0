#include <cstdint>
#include <cstdio>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>
#include <graphviz/gvc.h>

#include "GP/PainterContext.h"
#include "gui/painting/support/SpySurface.h"
#include "painter/workflow/CLQWorkflowCalcer.h"
#include "painter/workflow/CLQWorkflowPainterDefault.h"
#include "tests/painter/workflow/WorkflowGraphKit.h"

// The advanced workflow layout of a seeded random acyclic graph against the layered layout of
// the graph library laying out the same graph in process; and one draw of the laid-out
// workflow on the spy surface, which records every call. The layouts differ in kind (ours
// places columns and routes edges through them, the yardstick also orders the layers to
// reduce crossings), so only time is compared.

namespace {

constexpr int kWorkflowNodes = 1000;
constexpr int kWorkflowEdges = 2000;

// Edges from a lower to a higher node: acyclic. Each node after the first gets one parent
// first, so every node is reachable from node 0 (the workflow's first node, where the
// layout starts); the rest are distinct random pairs.
std::vector<std::pair<int, int>> RandomAcyclicEdges()
{
    std::mt19937 random(20261214);
    std::set<std::pair<int, int>> taken;
    std::vector<std::pair<int, int>> edges;
    for (int node = 1; node < kWorkflowNodes; ++node) {
        const int parent = std::uniform_int_distribution<int>(0, node - 1)(random);
        taken.insert({parent, node});
        edges.push_back({parent, node});
    }
    std::uniform_int_distribution<int> any(0, kWorkflowNodes - 1);
    while (static_cast<int>(edges.size()) < kWorkflowEdges) {
        int from = any(random);
        int to = any(random);
        if (from == to)
            continue;
        if (from > to)
            std::swap(from, to);
        if (taken.insert({from, to}).second)
            edges.push_back({from, to});
    }
    return edges;
}

std::string NodeName(int node)
{
    char name[16];
    std::snprintf(name, sizeof(name), "n%d", node);
    return name;
}

void BuildWorkflow(WorkflowGraphKit& kit, const std::vector<std::pair<int, int>>& edges)
{
    for (int node = 0; node < kWorkflowNodes; ++node)
        kit.Node(NodeName(node));
    for (const auto& [from, to] : edges)
        kit.Edge(NodeName(from), NodeName(to), (from + to) % 3);
}

void BM_WorkflowAdvancedLayout(benchmark::State& state)
{
    WorkflowGraphKit kit;
    BuildWorkflow(kit, RandomAcyclicEdges());
    SpySurface surface;
    WorkflowCalcContext context;
    context.workflow = kit.workflow.Get();
    context.surface = &surface;
    CLQWorkflowCalcer* simple = nullptr;
    CLQWorkflowCalcer* advance = nullptr;
    CGPPoint size;
    for (auto _ : state) {
        kit.workflow->Touch(); // a layout of an unchanged workflow computes nothing
        RunWorkflowLayout(2, context, simple, advance, size);
        benchmark::DoNotOptimize(size);
    }
    state.counters["width"] = size.x;
    state.counters["height"] = size.y;
    delete simple;
    delete advance;
}
BENCHMARK(BM_WorkflowAdvancedLayout)->Unit(benchmark::kMillisecond);

void BM_GraphLibraryDotLayout(benchmark::State& state)
{
    const auto edges = RandomAcyclicEdges();
    GVC_t* gvc = gvContext();
    char graphName[] = "workflow";
    Agraph_t* graph = agopen(graphName, Agdirected, nullptr);
    std::vector<Agnode_t*> nodes;
    for (int node = 0; node < kWorkflowNodes; ++node) {
        std::string name = NodeName(node);
        nodes.push_back(agnode(graph, name.data(), 1));
    }
    for (const auto& [from, to] : edges)
        agedge(graph, nodes[from], nodes[to], nullptr, 1);
    for (auto _ : state) {
        if (gvLayout(gvc, graph, "dot") != 0) {
            state.SkipWithError("the graph library has no layered layout");
            break;
        }
        gvFreeLayout(gvc, graph);
    }
    agclose(graph);
    gvFreeContext(gvc);
}
BENCHMARK(BM_GraphLibraryDotLayout)->Unit(benchmark::kMillisecond);

void BM_WorkflowDrawLaidOut(benchmark::State& state)
{
    WorkflowGraphKit kit;
    BuildWorkflow(kit, RandomAcyclicEdges());
    CLQWorkflowPainterDefault painter;
    painter.SetLayoutMode(2);
    SpySurface surface;
    const CGPRect rect(0, 0, 1920, 1080);
    PainterContext context{0, nullptr, nullptr, kit.workflow.Get(), nullptr};
    painter.Draw(&surface, &rect, &context); // lays it out once
    for (auto _ : state) {
        surface.calls.clear();
        painter.Draw(&surface, &rect, &context);
        benchmark::DoNotOptimize(surface.calls.data());
    }
    state.counters["calls"] = static_cast<double>(surface.calls.size());
}
BENCHMARK(BM_WorkflowDrawLaidOut)->Unit(benchmark::kMillisecond);

} // namespace

// Saving and loading a tree of controls through the toolkit against the object-tree
// serializer over plain objects of the same shape: a root with 100 children of 99 children
// each (10 001 controls), every control with an irregular id and name. The plain tree
// mirrors the controls' stream node for node (seat nodes included, but not the seats'
// arrangement keys), and the plain reader reads the very bytes the toolkit saved: the
// difference is the cost of the toolkit's hooks and of the controls themselves.
#include <random>
#include <string>

#include <benchmark/benchmark.h>

#include "QUI/IQXVGui.h"
#include "QUI/IQuiControl.h"
#include "common/object/RefPtr.h"
#include "common/runtime/CLQSerialClusterSingle.h"
#include "common/runtime/CLQSerializeObject.h"
#include "common/support/TestMemoryStream.h"
#include "common/support/TestTreeNode.h"
#include "gui/toolkit/controls/TestControls.h"
#include "gui/toolkit/object/ToolkitObject.h"
#include "gui/toolkit/registry/CControlKindRegistry.h"

namespace {

constexpr int kTreeNodes = 10001;

class PlainNodeSerializer final : public CLQSerializeObject
{
public:
    IQXVObject* CreateObject(const char* identifier) override
    {
        return TestTreeNode::Make(identifier).Leak();
    }
};

IQXVGui* GuiWithBoxKind()
{
    IQXVGui* gui = GetToolkitObject();
    GetControlKindRegistry()->RegisterKind("testbox", TestBoxControl::Create, "CreateTestBox");
    return gui;
}

// The controls and their plain mirror, built side by side.
struct SameShapeTrees
{
    RefPtr<IQuiControl> controls;
    RefPtr<TestTreeNode> plain;
};

SameShapeTrees MakeSameShapeTrees(IQXVGui* gui)
{
    std::mt19937 random(20261213);
    std::uniform_int_distribution<int32_t> idOf(1, 0x7FFFFFF);
    std::uniform_int_distribution<int> lengthOf(1, 24);
    auto make = [&] {
        const int32_t id = idOf(random);
        std::string name = "c";
        for (int length = lengthOf(random); length > 0; --length)
            name += static_cast<char>('a' + random() % 26);
        SameShapeTrees made{
            RefPtr<IQuiControl>::Adopt(gui->CreateControlByKind("testbox", name.c_str(), nullptr)),
            TestTreeNode::Make("testbox")};
        made.controls->SetID(id);
        made.plain->AddText("id", std::to_string(id));
        made.plain->AddText("name", name);
        return made;
    };
    auto attach = [](SameShapeTrees& parent, const SameShapeTrees& child) {
        parent.controls->AddChild(child.controls.Get(), false);
        RefPtr<TestTreeNode> seat = TestTreeNode::Make("s.list");
        seat->AddChild(child.plain.Get());
        parent.plain->AddChild(seat.Get());
    };
    SameShapeTrees root = make();
    for (int i = 0; i < 100; ++i) {
        SameShapeTrees panel = make();
        for (int j = 0; j < 99; ++j)
            attach(panel, make());
        attach(root, panel);
    }
    return root;
}

std::string SavedBytes(IQXVGui* gui, IQXVObject* root)
{
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create();
    (void)gui->SaveGuiObject(root, stream.Get());
    return stream->GetBytes();
}

void GuiTreeSave(benchmark::State& state)
{
    IQXVGui* gui = GuiWithBoxKind();
    SameShapeTrees trees = MakeSameShapeTrees(gui);
    int64_t bytes = 0;
    for (auto _ : state) {
        RefPtr<TestMemoryStream> stream = TestMemoryStream::Create();
        benchmark::DoNotOptimize(gui->SaveGuiObject(trees.controls.Get(), stream.Get()));
        bytes = stream->GetSize();
    }
    state.SetItemsProcessed(state.iterations() * kTreeNodes);
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(GuiTreeSave)->Unit(benchmark::kMillisecond);

void PlainTreeWriteSameShape(benchmark::State& state)
{
    SameShapeTrees trees = MakeSameShapeTrees(GuiWithBoxKind());
    PlainNodeSerializer serializer;
    CLQSerialClusterSingle cluster(&serializer);
    int64_t bytes = 0;
    for (auto _ : state) {
        RefPtr<TestMemoryStream> stream = TestMemoryStream::Create();
        benchmark::DoNotOptimize(serializer.Write(trees.plain.Get(), stream.Get(), &cluster));
        bytes = stream->GetSize();
    }
    state.SetItemsProcessed(state.iterations() * kTreeNodes);
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(PlainTreeWriteSameShape)->Unit(benchmark::kMillisecond);

// Times reading the bytes with read (stream -> new root), not freeing what was read.
template <typename Read> void TimeReads(benchmark::State& state, const std::string& bytes, Read read)
{
    for (auto _ : state) {
        RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(bytes);
        RefPtr<IQXVObject> root = RefPtr<IQXVObject>::Adopt(read(stream.Get()));
        benchmark::DoNotOptimize(root.Get());
        state.PauseTiming();
        root.Reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kTreeNodes);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}

void GuiTreeLoad(benchmark::State& state)
{
    IQXVGui* gui = GuiWithBoxKind();
    const std::string bytes = SavedBytes(gui, MakeSameShapeTrees(gui).controls.Get());
    TimeReads(state, bytes, [gui](ICOByteStream* stream) { return gui->LoadGuiObject(stream, nullptr); });
}
BENCHMARK(GuiTreeLoad)->Unit(benchmark::kMillisecond);

void PlainTreeReadSameBytes(benchmark::State& state)
{
    IQXVGui* gui = GuiWithBoxKind();
    const std::string bytes = SavedBytes(gui, MakeSameShapeTrees(gui).controls.Get());
    PlainNodeSerializer serializer;
    CLQSerialClusterSingle cluster(&serializer);
    TimeReads(state, bytes, [&](ICOByteStream* stream) { return serializer.Read(stream, &cluster); });
}
BENCHMARK(PlainTreeReadSameBytes)->Unit(benchmark::kMillisecond);

} // namespace

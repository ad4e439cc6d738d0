// The Basic form reader against its floor: the same property sets and calls by name made
// directly on recording controls. The ratio floor / reader is what the reader costs over
// the calls it makes (target: at least 0.2). Also the first use of the shared robot, which
// builds the scanner and the grammar.
#include <string>

#include <benchmark/benchmark.h>

#include "common/object/MakeRef.h"
#include "common/values/CLQValue.h"
#include "common/values/CLQValueList.h"
#include "resource/registries/CLQQuiFormFactory.h"
#include "resource/streams/CLQByteStream.h"
#include "resource/support/FormDoubles.h"

namespace {

constexpr int kStatements = 10000;

// Half property sets, half calls with two arguments, on one control.
std::string MakeForm()
{
    std::string form = "'Parser=QXV.QFP.Basic\ndim b as box\nfunction OnLoad()\n";
    for (int k = 0; k < kStatements / 2; ++k) {
        const std::string number = std::to_string(k);
        form.append("set b.text = \"item ").append(number).append("\"\n");
        form.append("call b.Insert(").append(number).append(", \"x\")\n");
    }
    form.append("end function\n");
    return form;
}

void BM_BasicFormReader(benchmark::State& state)
{
    const std::string form = MakeForm();
    RefPtr<CLQQuiFormFactory> factory = MakeRef<CLQQuiFormFactory>();
    for (auto _ : state) {
        RefPtr<RecordingWindow> window = MakeRef<RecordingWindow>(std::set<std::string>{"OnLoad"});
        RefPtr<CLQByteStream> stream =
            MakeRef<CLQByteStream>(form.data(), static_cast<int64_t>(form.size()), nullptr);
        benchmark::DoNotOptimize(factory->LoadStream(stream.Get(), window.Get(), 0));
    }
    state.SetItemsProcessed(state.iterations() * kStatements);
}
BENCHMARK(BM_BasicFormReader)->Unit(benchmark::kMillisecond);

void BM_DirectCallsFloor(benchmark::State& state)
{
    for (auto _ : state) {
        RefPtr<RecordingWindow> window = MakeRef<RecordingWindow>(std::set<std::string>{"OnLoad"});
        RefPtr<IQuiControl> control = RefPtr<IQuiControl>::Adopt(window->CreateControl("box", "b", nullptr));
        for (int k = 0; k < kStatements / 2; ++k) {
            RefPtr<CLQValue> text =
                MakeRef<CLQValue>(("item " + std::to_string(k)).c_str(), CLQValue::Flag::Clear);
            control->SetProperty("text", text.Get(), 0, 0);
            RefPtr<CLQValueList> arguments = MakeRef<CLQValueList>();
            RefPtr<CLQValue> number =
                MakeRef<CLQValue>(CLQValue::Flag::Clear, static_cast<int16_t>(kValueInt));
            const int32_t value = k;
            number->SetInt(&value);
            arguments->AddTail(number.Get());
            arguments->AddTail(MakeRef<CLQValue>("x", CLQValue::Flag::Clear).Get());
            RefPtr<CLQValue> result = MakeRef<CLQValue>(CLQValue::Flag::Clear, static_cast<int16_t>(0));
            control->Call("Insert", arguments.Get(), result.Get(), nullptr, 0);
        }
    }
    state.SetItemsProcessed(state.iterations() * kStatements);
}
BENCHMARK(BM_DirectCallsFloor)->Unit(benchmark::kMillisecond);

// A new registry with its robot, and the first (smallest) form, which builds the scanner and
// the grammar.
void BM_BasicRobotFirstUse(benchmark::State& state)
{
    const std::string form = "'Parser=QXV.QFP.Basic\ndim b as box\n";
    for (auto _ : state) {
        RefPtr<CLQQuiFormFactory> factory = MakeRef<CLQQuiFormFactory>();
        RefPtr<RecordingWindow> window = MakeRef<RecordingWindow>(std::set<std::string>{});
        RefPtr<CLQByteStream> stream =
            MakeRef<CLQByteStream>(form.data(), static_cast<int64_t>(form.size()), nullptr);
        benchmark::DoNotOptimize(factory->LoadStream(stream.Get(), window.Get(), 0));
    }
}
BENCHMARK(BM_BasicRobotFirstUse)->Unit(benchmark::kMillisecond);

} // namespace

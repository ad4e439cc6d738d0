// The Go front end against the JavaScript front end over the same straight-line program of
// 100000 statements (half property sets, half calls with two arguments on one framework
// object that only counts), each compiled and run in process. Both reduce with the same rule
// objects, so the ratio JavaScript time / Go time shows what the Go scanner, names and line
// breaks cost (target: at least 0.8).
#include <string>

#include <benchmark/benchmark.h>

#include "CP/ICPIdentityManager.h"
#include "bench/resource/forms/ScriptBenchSupport.h"
#include "common/object/MakeRef.h"
#include "resource/forms/golang/CGolangParser.h"
#include "resource/forms/javascript/CJavascriptParser.h"
#include "resource/forms/program/CCodeProgram.h"

namespace golang_script_bench {

constexpr int kStatements = 100'000;

// terminator: what ends each statement in the language.
std::string MakeStraightProgram(const char* terminator)
{
    std::string text;
    for (int k = 0; k < kStatements / 2; ++k) {
        const std::string number = std::to_string(k);
        text.append("gui.x = ").append(number).append(terminator);
        text.append("gui.f(").append(number).append(", \"x\")").append(terminator);
    }
    return text;
}

// Compiles and runs the text with a new parser of the kind; answers what the object received.
template <typename Parser> int RunStraightProgram(const std::string& text)
{
    RefPtr<CountingScriptObject> gui = MakeRef<CountingScriptObject>();
    {
        Parser parser(CLQQuiFormPrograms::Get(), nullptr);
        parser.GetIdentityManager()->SetObject("gui", gui.Get());
        (void)parser.StartText(text.c_str(), 0);
    }
    return static_cast<int>(gui->GetCount());
}

void BM_GolangStraightProgram(benchmark::State& state)
{
    const std::string text = MakeStraightProgram("\n");
    for (auto _ : state)
        benchmark::DoNotOptimize(RunStraightProgram<CGolangParser>(text));
    state.SetItemsProcessed(state.iterations() * kStatements);
}
BENCHMARK(BM_GolangStraightProgram)->Unit(benchmark::kMillisecond);

void BM_JavascriptStraightProgram(benchmark::State& state)
{
    const std::string text = MakeStraightProgram(";\n");
    for (auto _ : state)
        benchmark::DoNotOptimize(RunStraightProgram<CJavascriptParser>(text));
    state.SetItemsProcessed(state.iterations() * kStatements);
}
BENCHMARK(BM_JavascriptStraightProgram)->Unit(benchmark::kMillisecond);

} // namespace golang_script_bench

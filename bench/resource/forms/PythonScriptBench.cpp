// The Python front end against python3 on a straight-line program of framework calls and if
// blocks: ours compiled and run in process, python3 as a whole process with do-nothing
// objects. Each side is timed at 10^4 and 10^5 statements and the difference taken, so that
// start-up cancels; the counter "ratio" is python3's difference over ours (target: at least
// 1.0). Also the first use of the shared robot, which builds the scanner and the grammar.
#include <chrono>
#include <string>

#include <benchmark/benchmark.h>

#include "CP/ICPIdentityManager.h"
#include "bench/resource/forms/ScriptBenchSupport.h"
#include "common/object/MakeRef.h"
#include "resource/forms/program/CCodeProgram.h"
#include "resource/forms/python/CPythonParser.h"
#include "resource/forms/python/CPythonRobot.h"

namespace {

// Statements in groups of four: two calls, and an if whose body is one call (three counted
// statements), then a property set.
std::string MakePythonProgram(int statements)
{
    std::string text;
    for (int k = 0; k < statements / 5; ++k) {
        const std::string number = std::to_string(k);
        text += "gui.insert(" + number + ", 'item')\n";
        text += "if " + number + " == " + number + ":\n    gui.check(" + number + ")\n";
        text += "gui.text = \"t" + number + "\"\n";
        text += "qui_window.show()\n";
    }
    return text;
}

// The seconds taken; calls receives what the objects were asked.
double RunOurs(const std::string& text, int64_t& calls)
{
    const auto start = std::chrono::steady_clock::now();
    RefPtr<CountingScriptObject> gui = MakeRef<CountingScriptObject>();
    {
        CPythonParser parser(CLQQuiFormPrograms::Get(), nullptr);
        parser.GetIdentityManager()->SetObject("gui", gui.Get());
        parser.GetIdentityManager()->SetObject("qui_window", gui.Get());
        (void)parser.StartText(text.c_str(), 0);
    }
    calls = gui->GetCount();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

constexpr char kInterpreterPrelude[] = R"(class Quiet:
    def __getattr__(self, name):
        return lambda *args: None
    def __setattr__(self, name, value):
        pass
gui = Quiet()
qui_window = Quiet()
)";

void BM_PythonSubsetAgainstPython3(benchmark::State& state)
{
    CompareWithInterpreter(state, &RunOurs, "python3", "program.py", kInterpreterPrelude,
                           MakePythonProgram(10'000), MakePythonProgram(100'000));
}
BENCHMARK(BM_PythonSubsetAgainstPython3)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PythonRobotFirstUse(benchmark::State& state)
{
    for (auto _ : state) {
        CPythonRobot::ReleaseShared();
        CPythonParser parser(nullptr, nullptr);
        benchmark::DoNotOptimize(parser.StartText("gui.f()\n", 0));
    }
}
BENCHMARK(BM_PythonRobotFirstUse)->Unit(benchmark::kMillisecond);

} // namespace

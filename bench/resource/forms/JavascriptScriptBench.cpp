// The JavaScript front end against node on a straight-line program of framework calls and if
// statements: ours compiled and run in process, node as a whole process with do-nothing
// objects. Each side is timed at 10^4 and 10^5 statements and the difference taken, so that
// start-up cancels; the counter "ratio" is node's difference over ours (target: at least
// 0.5). Also the first use of the shared robot, which builds the scanner and the grammar.
#include <chrono>
#include <string>

#include <benchmark/benchmark.h>

#include "CP/ICPIdentityManager.h"
#include "bench/resource/forms/ScriptBenchSupport.h"
#include "common/object/MakeRef.h"
#include "resource/forms/javascript/CJavascriptParser.h"
#include "resource/forms/javascript/CJavascriptRobot.h"
#include "resource/forms/program/CCodeProgram.h"

namespace javascript_script_bench {

// Statements in groups of five: a call, an if whose body is one call, a property set and a
// call on the window.
std::string MakeJavascriptProgram(int statements)
{
    std::string text;
    for (int k = 0; k < statements / 5; ++k) {
        const std::string number = std::to_string(k);
        text += "gui.insert(" + number + ", 'item');\n";
        text += "if (" + number + " == " + number + ") { gui.check(" + number + "); }\n";
        text += "gui.text = \"t" + number + "\";\n";
        text += "qui_window.show();\n";
    }
    return text;
}

// The seconds taken; calls receives what the objects were asked.
double RunOurs(const std::string& text, int64_t& calls)
{
    const auto start = std::chrono::steady_clock::now();
    RefPtr<CountingScriptObject> gui = MakeRef<CountingScriptObject>();
    {
        CJavascriptParser parser(CLQQuiFormPrograms::Get(), nullptr);
        parser.GetIdentityManager()->SetObject("gui", gui.Get());
        parser.GetIdentityManager()->SetObject("qui_window", gui.Get());
        (void)parser.StartText(text.c_str(), 0);
    }
    calls = gui->GetCount();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

constexpr char kNodePrelude[] =
    "const quiet = new Proxy({}, {get: () => () => undefined, set: () => true});\n"
    "const gui = quiet;\n"
    "const qui_window = quiet;\n";

void BM_JavascriptSubsetAgainstNode(benchmark::State& state)
{
    CompareWithInterpreter(state, &RunOurs, "node", "program.js", kNodePrelude, MakeJavascriptProgram(10'000),
                           MakeJavascriptProgram(100'000));
}
BENCHMARK(BM_JavascriptSubsetAgainstNode)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_JavascriptRobotFirstUse(benchmark::State& state)
{
    for (auto _ : state) {
        CJavascriptRobot::ReleaseShared();
        CJavascriptParser parser(nullptr, nullptr);
        benchmark::DoNotOptimize(parser.StartText("gui.f();\n", 0));
    }
}
BENCHMARK(BM_JavascriptRobotFirstUse)->Unit(benchmark::kMillisecond);

} // namespace javascript_script_bench

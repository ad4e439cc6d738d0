// The JavaScript front end against node on a straight-line program of framework calls and if
// statements: ours compiled and run in process, node as a whole process with do-nothing
// objects. Each side is timed at 10^4 and 10^5 statements and the difference taken, so that
// start-up cancels; the counter "ratio" is node's difference over ours (target: at least
// 0.5). Also the first use of the shared robot, which builds the scanner and the grammar.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include "CP/ICPIdentityManager.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/object/MakeRef.h"
#include "resource/forms/javascript/CJavascriptParser.h"
#include "resource/forms/javascript/CJavascriptRobot.h"
#include "resource/forms/program/CCodeProgram.h"

namespace javascript_script_bench {

// Counts the calls and property sets made on it.
class JavascriptBenchObject final : public CLQRefCountImpl<JavascriptBenchObject, CLQObjectImpl<IQXVObject>>
{
    friend CLQRefCountImpl<JavascriptBenchObject, CLQObjectImpl<IQXVObject>>;

public:
    int SetProperty(const char*, IQXVObject*, uintptr_t, uintptr_t) override
    {
        ++m_calls;
        return kCallDone;
    }
    int Call(const char*, IBDValueList*, IBDValue*, IQXVObject*, uintptr_t) override
    {
        ++m_calls;
        return kCallDone;
    }
    int64_t GetCount() const { return m_calls; }

private:
    ~JavascriptBenchObject() = default;

    int m_count = 1;
    int64_t m_calls = 0;
};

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
    RefPtr<JavascriptBenchObject> gui = MakeRef<JavascriptBenchObject>();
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

// The whole node process over the program; a negative time when it could not run.
double RunNode(const std::filesystem::path& folder, const std::string& text)
{
    const std::filesystem::path file = folder / "program.js";
    {
        std::ofstream out(file, std::ios::binary);
        out << kNodePrelude << text;
    }
    const std::string command = "node '" + file.string() + "' >/dev/null 2>&1";
    const auto start = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0)
        return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_JavascriptSubsetAgainstNode(benchmark::State& state)
{
    const std::string small = MakeJavascriptProgram(10'000);
    const std::string large = MakeJavascriptProgram(100'000);
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("qxv-js-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    double ours = 0;
    double theirs = 0;
    int64_t largeCalls = 0;
    int64_t smallCalls = 0;
    for (auto _ : state) {
        ours += RunOurs(large, largeCalls) - RunOurs(small, smallCalls);
        const double nodeLarge = RunNode(folder, large);
        const double nodeSmall = RunNode(folder, small);
        if (nodeLarge < 0 || nodeSmall < 0) {
            state.SkipWithError("node did not run the program");
            break;
        }
        theirs += nodeLarge - nodeSmall;
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    state.counters["ours_s"] = ours / static_cast<double>(state.iterations());
    state.counters["node_s"] = theirs / static_cast<double>(state.iterations());
    state.counters["ratio"] = ours > 0 ? theirs / ours : 0;
    state.counters["calls"] = static_cast<double>(largeCalls); // 4 per group of five: all ran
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

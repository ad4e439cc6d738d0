// The Python front end against python3 on a straight-line program of framework calls and if
// blocks: ours compiled and run in process, python3 as a whole process with do-nothing
// objects. Each side is timed at 10^4 and 10^5 statements and the difference taken, so that
// start-up cancels; the counter "ratio" is python3's difference over ours (target: at least
// 1.0). Also the first use of the shared robot, which builds the scanner and the grammar.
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
#include "resource/forms/program/CCodeProgram.h"
#include "resource/forms/python/CPythonParser.h"
#include "resource/forms/python/CPythonRobot.h"

namespace {

// Counts the calls and property sets made on it.
class PythonBenchObject final : public CLQRefCountImpl<PythonBenchObject, CLQObjectImpl<IQXVObject>>
{
    friend CLQRefCountImpl<PythonBenchObject, CLQObjectImpl<IQXVObject>>;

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
    ~PythonBenchObject() = default;

    int m_count = 1;
    int64_t m_calls = 0;
};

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

double RunOurs(const std::string& text)
{
    const auto start = std::chrono::steady_clock::now();
    RefPtr<PythonBenchObject> gui = MakeRef<PythonBenchObject>();
    {
        CPythonParser parser(CLQQuiFormPrograms::Get(), nullptr);
        parser.GetIdentityManager()->SetObject("gui", gui.Get());
        parser.GetIdentityManager()->SetObject("qui_window", gui.Get());
        (void)parser.StartText(text.c_str(), 0);
    }
    benchmark::DoNotOptimize(gui->GetCount());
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

// The whole python3 process over the program; a negative time when it could not run.
double RunInterpreter(const std::filesystem::path& folder, const std::string& text)
{
    const std::filesystem::path file = folder / "program.py";
    {
        std::ofstream out(file, std::ios::binary);
        out << kInterpreterPrelude << text;
    }
    const std::string command = "python3 '" + file.string() + "' >/dev/null 2>&1";
    const auto start = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0)
        return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_PythonSubsetAgainstPython3(benchmark::State& state)
{
    const std::string small = MakePythonProgram(10'000);
    const std::string large = MakePythonProgram(100'000);
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("qxv-py-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    double ours = 0;
    double theirs = 0;
    for (auto _ : state) {
        ours += RunOurs(large) - RunOurs(small);
        const double interpreterLarge = RunInterpreter(folder, large);
        const double interpreterSmall = RunInterpreter(folder, small);
        if (interpreterLarge < 0 || interpreterSmall < 0) {
            state.SkipWithError("python3 did not run the program");
            break;
        }
        theirs += interpreterLarge - interpreterSmall;
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    state.counters["ours_s"] = ours / static_cast<double>(state.iterations());
    state.counters["python3_s"] = theirs / static_cast<double>(state.iterations());
    state.counters["ratio"] = ours > 0 ? theirs / ours : 0;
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

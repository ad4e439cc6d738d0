#pragma once

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include "QXV/IQXVObject.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCountImpl.h"

// What the script front ends' benchmarks share: a framework object that counts what a
// script asks of it, and the comparison with an interpreter run as a whole process.

// Answers every property set and call, counting them.
class CountingScriptObject final : public CLQRefCountImpl<CountingScriptObject, CLQObjectImpl<IQXVObject>>
{
    friend CLQRefCountImpl<CountingScriptObject, CLQObjectImpl<IQXVObject>>;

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
    ~CountingScriptObject() = default;

    int m_count = 1;
    int64_t m_calls = 0;
};

// Seconds of a whole interpreter process over the prelude and the program, written to a file
// in the folder; negative when it could not run.
inline double TimeInterpreterRun(const std::filesystem::path& folder, const char* interpreter,
                                 const char* fileName, const std::string& prelude, const std::string& program)
{
    const std::filesystem::path file = folder / fileName;
    {
        std::ofstream out(file, std::ios::binary);
        out << prelude << program;
    }
    const std::string command = std::string(interpreter) + " '" + file.string() + "' >/dev/null 2>&1";
    const auto start = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0)
        return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The script run in process. Answers its seconds; calls receives what the objects were asked.
using ScriptRunner = std::function<double(const std::string& program, int64_t& calls)>;

// Ours in process and the interpreter as a whole process, each timed at the small and the
// large program and the difference taken, so that start-up cancels. Counters: each side's
// difference in seconds, "ratio" the interpreter's difference over ours, and "calls" what the
// large program asked of the objects (all of it ran).
inline void CompareWithInterpreter(benchmark::State& state, const ScriptRunner& runOurs,
                                   const char* interpreter, const char* fileName, const std::string& prelude,
                                   const std::string& small, const std::string& large)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("qxv-script-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    double ours = 0;
    double theirs = 0;
    int64_t largeCalls = 0;
    int64_t smallCalls = 0;
    for (auto _ : state) {
        ours += runOurs(large, largeCalls) - runOurs(small, smallCalls);
        const double interpreterLarge = TimeInterpreterRun(folder, interpreter, fileName, prelude, large);
        const double interpreterSmall = TimeInterpreterRun(folder, interpreter, fileName, prelude, small);
        if (interpreterLarge < 0 || interpreterSmall < 0) {
            state.SkipWithError("the interpreter did not run the program");
            break;
        }
        theirs += interpreterLarge - interpreterSmall;
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    state.counters["ours_s"] = ours / static_cast<double>(state.iterations());
    state.counters[std::string(interpreter) + "_s"] = theirs / static_cast<double>(state.iterations());
    state.counters["ratio"] = ours > 0 ? theirs / ours : 0;
    state.counters["calls"] = static_cast<double>(largeCalls);
}

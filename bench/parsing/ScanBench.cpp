#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/parsing/TallyNotifier.h"
#include "bench/parsing/XmlMachine.h"
#include "bench/parsing/XmlText.h"
#include "bench/parsing/XmlTokens.h"
#include "common/object/RefPtr.h"
#include "parsing/lexer/CLexStateMachine.h"
#include "parsing/scan/CLexScanRobot.h"
#include "parsing/states/CLQStateTable.h"

// ScanText throughput of the scan robot over the XML-like token set, through a linked
// lexer machine and through a state table of the same machine, against the scanner flex
// generates for the same tokens; all three scan the same 10 MB of text and must deliver
// the same tokens before any is timed.

namespace {

constexpr size_t kScanTextSize = 10u << 20;

const std::string& Text()
{
    static const std::string text = MakeXmlText(kScanTextSize);
    return text;
}

[[noreturn]] void FailScanBench(const char* what)
{
    std::fprintf(stderr, "scan benchmark: %s\n", what);
    std::abort();
}

// The flex scanner reads its text in place from a buffer with two NUL bytes after it.
std::string& FlexBuffer()
{
    static std::string buffer = Text() + std::string(2, '\0');
    return buffer;
}

TokenTally FlexScan()
{
    return FlexScanXml(FlexBuffer().data(), Text().size());
}

TokenTally RobotScan(ILexRobot& robot, TallyNotifier& notifier)
{
    notifier.m_tally = TokenTally();
    if (!robot.ScanText(Text().c_str(), 0) || !robot.End())
        FailScanBench("a robot failed on the text");
    return notifier.m_tally;
}

// What flex delivers, checked against the text itself once.
const TokenTally& Reference()
{
    static const TokenTally reference = [] {
        const TokenTally tally = FlexScan();
        if (tally.m_bytes != Text().size() ||
            std::memcmp(FlexBuffer().data(), Text().data(), Text().size()) != 0)
            FailScanBench("the flex scanner did not cover the text");
        for (int kind = 1; kind < kTokenLimit; ++kind) {
            if (tally.m_kinds[kind] == 0)
                FailScanBench("the text lacks a token kind");
        }
        return tally;
    }();
    return reference;
}

void SetScanThroughput(benchmark::State& state)
{
    state.counters["MB"] = benchmark::Counter(static_cast<double>(Text().size()) / 1e6,
                                              benchmark::Counter::kIsIterationInvariantRate);
    state.counters["tokens"] = static_cast<double>(Reference().m_tokens);
}

void RunRobot(benchmark::State& state, ILexRobot* robot, TallyNotifier& notifier)
{
    if (robot == nullptr)
        FailScanBench("no robot");
    if (!(RobotScan(*robot, notifier) == Reference()))
        FailScanBench("the robot and the flex scanner disagree");
    for (auto _ : state)
        benchmark::DoNotOptimize(RobotScan(*robot, notifier));
    SetScanThroughput(state);
    robot->Destroy();
}

void BM_ScanFlex(benchmark::State& state)
{
    (void)Reference();
    for (auto _ : state)
        benchmark::DoNotOptimize(FlexScan());
    SetScanThroughput(state);
}
BENCHMARK(BM_ScanFlex)->Unit(benchmark::kMillisecond);

void BM_ScanRobotLinkedMachine(benchmark::State& state)
{
    RefPtr<CLexStateMachine> machine = MakeXmlMachine();
    TallyNotifier notifier;
    RunRobot(state, CLexScanRobot::Create(machine.Get(), &notifier, 0, 0), notifier);
}
BENCHMARK(BM_ScanRobotLinkedMachine)->Unit(benchmark::kMillisecond);

void BM_ScanRobotStateTable(benchmark::State& state)
{
    RefPtr<CLexStateMachine> machine = MakeXmlMachine();
    RefPtr<CLQStateTable> table = MakeMachineTable(*machine);
    TallyNotifier notifier;
    RunRobot(state, CLexScanRobot::Create(table.Get(), &notifier, 0, 0), notifier);
}
BENCHMARK(BM_ScanRobotStateTable)->Unit(benchmark::kMillisecond);

} // namespace

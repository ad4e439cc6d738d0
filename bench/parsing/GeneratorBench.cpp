#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "LEX/ISyntaxAnalysisNotifier.h"
#include "LEX/ISyntaxRobot.h"
#include "bench/parsing/BenchGrammar.h"
#include "parsing/grammar/SyntaxFactories.h"

// Generation time of LALR and canonical LR tables for the JavaScript subset's grammar and a
// generated grammar of 300 productions, beside bison generating its parser for the same
// grammars (the process time of the bison process and what it runs, read from wait4; a
// grammar of one rule measures what bison spends whatever the grammar). Then the LR robot's
// throughput over a stream of a million tokens of the JavaScript grammar.

namespace {

enum class Kind
{
    LALR,
    LR,
};

ISyntaxAnalysis* MakeAnalysis(Kind kind, const BenchGrammar& grammar, ISyntaxAnalysisConflicter* conflicter)
{
    return kind == Kind::LALR ? CreateSyntaxLALRAnalysis(grammar.m_columns, conflicter, SyntaxDumps::Quiet)
                              : CreateSyntaxLRAnalysis(grammar.m_columns, conflicter, SyntaxDumps::Quiet);
}

BenchGrammar GrammarOf(int64_t which)
{
    if (which == 0)
        return JavaScriptGrammar();
    if (which == 1)
        return GeneratedGrammar(300);
    BenchGrammar one;
    one.m_terminals.push_back(BenchGrammar::Terminal{"x", 0});
    one.m_rules.push_back(BenchGrammar::Rule{"start", {"x"}, 1});
    one.m_columns = 1;
    return one;
}

const char* const kGrammarNames[] = {"javascript", "generated300", "one_rule"};

void BM_Generate(benchmark::State& state)
{
    const Kind kind = static_cast<Kind>(state.range(0));
    const BenchGrammar grammar = GrammarOf(state.range(1));
    BenchConflicter conflicter;
    int32_t states = 0;
    for (auto _ : state) {
        ISyntaxAnalysis* analysis = MakeAnalysis(kind, grammar, &conflicter);
        grammar.Build(*analysis);
        if (!analysis->Build())
            state.SkipWithError("the grammar did not build");
        states = analysis->GetStateCount();
        ReleaseSyntaxAnalysis(analysis);
    }
    state.counters["states"] = states;
    state.SetLabel(kGrammarNames[state.range(1)]);
}
BENCHMARK(BM_Generate)
    ->ArgsProduct({{static_cast<int64_t>(Kind::LALR), static_cast<int64_t>(Kind::LR)}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// Runs bison on the file; answers the CPU seconds of the process and what it waited for,
// or a negative number when it could not run.
double RunBison(const std::string& input, const std::string& output)
{
    const pid_t child = fork();
    if (child == 0) {
        std::freopen("/dev/null", "w", stderr);
        execlp(QXV_BISON, QXV_BISON, "-Wnone", "-o", output.c_str(), input.c_str(),
               static_cast<char*>(nullptr));
        _exit(127);
    }
    if (child < 0)
        return -1;
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void BM_Bison(benchmark::State& state)
{
    const bool canonical = static_cast<Kind>(state.range(0)) == Kind::LR;
    const BenchGrammar grammar = GrammarOf(state.range(1));
    char folder[] = "/tmp/qxv_bison_XXXXXX";
    if (mkdtemp(folder) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string input = std::string(folder) + "/grammar.y";
    const std::string output = std::string(folder) + "/grammar.c";
    std::ofstream(input) << grammar.ToBison(canonical);
    for (auto _ : state) {
        const double seconds = RunBison(input, output);
        if (seconds < 0) {
            state.SkipWithError("bison did not run");
            break;
        }
        state.SetIterationTime(seconds);
    }
    std::remove(input.c_str());
    std::remove(output.c_str());
    rmdir(folder);
    state.SetLabel(kGrammarNames[state.range(1)]);
}
BENCHMARK(BM_Bison)
    ->ArgsProduct({{static_cast<int64_t>(Kind::LALR), static_cast<int64_t>(Kind::LR)}, {0, 1, 2}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Counts reductions; a reader that keeps nothing.
class CountingNotifier final : public ISyntaxAnalysisNotifier
{
public:
    bool OnSymbol(ISyntaxTree*, int32_t, CSyntaxTreeNode*, uintptr_t, uintptr_t) override { return true; }
    bool OnReduce(ISyntaxTree*, int32_t, CSyntaxTreeNode*, uintptr_t, uintptr_t, int32_t) override
    {
        ++m_reductions;
        return true;
    }
    void OnUnexpected(int32_t, int64_t) override {}
    void OnEnd() override {}
    void OnFreeNode(ISyntaxTree*, CSyntaxTreeNode*, uintptr_t, uintptr_t) override {}

    uint64_t m_reductions = 0;
};

// Whether the robot accepts the tokens as a whole program.
bool Accepts(ISyntaxAnalysis& analysis, const std::vector<int32_t>& tokens)
{
    CountingNotifier notifier;
    ISyntaxRobot* robot = analysis.CreateRobot(&notifier, 0, 0);
    bool accepted = robot->Begin();
    for (int32_t token : tokens)
        robot->PutToken(token, 0);
    robot->End(SyntaxEnd::Final);
    accepted = accepted && robot->GetError() == SyntaxError::None;
    robot->Release();
    return accepted;
}

// A program of at least count tokens: random statements of the grammar that the tables
// accept on their own (the conflicts resolved for shifts leave some derivations out).
std::vector<int32_t> Program(ISyntaxAnalysis& analysis, const BenchGrammar& grammar, size_t count)
{
    std::mt19937 random(2024);
    std::vector<int32_t> program;
    while (program.size() < count) {
        std::vector<int32_t> statement;
        grammar.Derive("stmt", random, 7, statement);
        if (!statement.empty() && Accepts(analysis, statement))
            program.insert(program.end(), statement.begin(), statement.end());
    }
    return program;
}

void BM_LRRobot(benchmark::State& state)
{
    const BenchGrammar grammar = JavaScriptGrammar();
    BenchConflicter conflicter;
    ISyntaxAnalysis* analysis = CreateSyntaxLALRAnalysis(grammar.m_columns, &conflicter, SyntaxDumps::Quiet);
    grammar.Build(*analysis);
    if (!analysis->Build()) {
        state.SkipWithError("the grammar did not build");
        ReleaseSyntaxAnalysis(analysis);
        return;
    }
    const std::vector<int32_t> program = Program(*analysis, grammar, 1000000);
    CountingNotifier notifier;
    for (auto _ : state) {
        ISyntaxRobot* robot = analysis->CreateRobot(&notifier, 0, 0);
        (void)robot->Begin();
        int64_t value = 0;
        for (int32_t token : program)
            robot->PutToken(token, value++);
        robot->End(SyntaxEnd::Final);
        if (robot->GetError() != SyntaxError::None)
            state.SkipWithError("the program was refused");
        robot->Release();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(program.size()));
    state.counters["tokens"] = static_cast<double>(program.size());
    state.counters["shift_reduce"] = conflicter.m_shiftReduce;
    state.counters["reduce_reduce"] = conflicter.m_reduceReduce;
    ReleaseSyntaxAnalysis(analysis);
}
BENCHMARK(BM_LRRobot)->Unit(benchmark::kMillisecond);

} // namespace

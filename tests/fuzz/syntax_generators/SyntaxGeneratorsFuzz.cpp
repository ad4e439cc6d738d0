// The parser generators and their robots over hostile grammars and token streams. The bytes
// give the number of terminals and non-terminals, then the productions (left side, length,
// symbols: even bytes terminals, odd ones non-terminals; a symbol byte of 0xFF is a terminal
// with an id outside the columns), then tokens. Every LL, SLR, LALR and canonical LR
// analysis of the grammar is built and fed the tokens; when the three LR kinds all build
// without a conflict they must agree on every token stream: the same error, and for
// accepted input the same reductions. The LR kinds are built again keeping every conflict
// and fed the tokens. A loose table made of the same bytes is fed the tokens too.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "LEX/ISyntaxAnalysis.h"
#include "LEX/ISyntaxAnalysisConflicter.h"
#include "LEX/ISyntaxAnalysisNotifier.h"
#include "LEX/ISyntaxRobot.h"
#include "LEX/ISyntaxTree.h"
#include "parsing/grammar/SyntaxFactories.h"
#include "support/FuzzCheck.h"

namespace {

void Check(bool condition, const char* what)
{
    FuzzCheck(condition, "syntax_generators", what);
}

struct Grammar
{
    int32_t m_terminals = 1;
    int32_t m_nonTerminals = 1;
    struct Production
    {
        int32_t m_left;
        std::vector<int32_t> m_symbols; // >= 0 terminal id, < 0: -1 - non-terminal index
    };
    std::vector<Production> m_productions;
};

Grammar ReadGrammar(FuzzedDataProvider& data)
{
    Grammar grammar;
    grammar.m_terminals = data.ConsumeIntegralInRange<int32_t>(1, 12);
    grammar.m_nonTerminals = data.ConsumeIntegralInRange<int32_t>(1, 6);
    const int count = data.ConsumeIntegralInRange<int>(0, 24);
    for (int k = 0; k < count && data.remaining_bytes() > 0; ++k) {
        Grammar::Production production{data.ConsumeIntegralInRange<int32_t>(0, grammar.m_nonTerminals - 1),
                                       {}};
        const int length = data.ConsumeIntegralInRange<int>(0, 5);
        for (int s = 0; s < length; ++s) {
            const uint8_t byte = data.ConsumeIntegral<uint8_t>();
            if (byte == 0xFF)
                production.m_symbols.push_back(grammar.m_terminals + 7);
            else if (byte % 2 == 0)
                production.m_symbols.push_back((byte / 2) % grammar.m_terminals);
            else
                production.m_symbols.push_back(-1 - (byte / 2) % grammar.m_nonTerminals);
        }
        grammar.m_productions.push_back(production);
    }
    return grammar;
}

void Build(const Grammar& grammar, ISyntaxAnalysis& analysis)
{
    std::vector<CSymbolVBase*> nonTerminals{analysis.GetStartSymbol()};
    for (int32_t k = 1; k < grammar.m_nonTerminals; ++k)
        nonTerminals.push_back(analysis.NewNonTerminal(("N" + std::to_string(k)).c_str(), SyntaxReuse::New));
    int32_t id = 1;
    for (const Grammar::Production& production : grammar.m_productions) {
        CSyntaxFormular* made =
            analysis.NewProduction(nonTerminals[static_cast<size_t>(production.m_left)], id, id);
        ++id;
        for (int32_t symbol : production.m_symbols) {
            CSymbolVBase* entry = symbol >= 0 ? analysis.NewTerminal(symbol, "t", SyntaxReuse::Reuse)
                                              : nonTerminals[static_cast<size_t>(-1 - symbol)];
            analysis.AppendSymbol(made, entry, symbol % 3 == 0 ? symbol : -1);
        }
    }
}

// Counts conflicts and refuses them, so that a conflicting grammar fails to build; or
// keeps what a cell holds, so that it builds whatever its conflicts.
class CountingConflicter final : public ISyntaxAnalysisConflicter
{
public:
    explicit CountingConflicter(SyntaxResolution answer = SyntaxResolution::Refuse) : m_answer(answer) {}

    int32_t ResolveLLConflict(int32_t, int32_t) override { return 0; }
    SyntaxResolution ResolveLRConflict(const SyntaxConflictEntry*, const SyntaxConflictEntry*) override
    {
        ++m_conflicts;
        return m_answer;
    }
    int m_conflicts = 0;

private:
    SyntaxResolution m_answer;
};

// Records the reductions with their children's count; keeps every other node's children.
class Recorder final : public ISyntaxAnalysisNotifier
{
public:
    bool OnSymbol(ISyntaxTree*, int32_t, CSyntaxTreeNode*, uintptr_t, uintptr_t) override { return true; }
    bool OnReduce(ISyntaxTree* tree, int32_t id, CSyntaxTreeNode* node, uintptr_t, uintptr_t,
                  int32_t) override
    {
        m_log.push_back(std::to_string(id) + "/" + std::to_string(tree->GetChildCount(node)));
        if (m_log.size() % 2 == 0)
            tree->SetKeep(node);
        return true;
    }
    void OnUnexpected(int32_t, int64_t) override {}
    void OnEnd() override {}
    void OnFreeNode(ISyntaxTree*, CSyntaxTreeNode*, uintptr_t, uintptr_t) override {}

    std::vector<std::string> m_log;
};

struct Outcome
{
    SyntaxError m_error;
    std::vector<std::string> m_log;
};

Outcome Parse(ISyntaxAnalysis& analysis, const std::vector<int32_t>& tokens)
{
    Recorder recorder;
    ISyntaxRobot* robot = analysis.CreateRobot(&recorder, 0, 0);
    Check(robot != nullptr, "no robot");
    (void)robot->Begin();
    for (int32_t token : tokens)
        robot->PutToken(token, token);
    robot->End(SyntaxEnd::Again);
    const Outcome outcome{robot->GetError(), recorder.m_log};
    robot->Release();
    return outcome;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    FuzzedDataProvider data(bytes, size);
    const Grammar grammar = ReadGrammar(data);
    std::vector<int32_t> tokens;
    const int count = data.ConsumeIntegralInRange<int>(0, 40);
    for (int k = 0; k < count; ++k)
        tokens.push_back(data.ConsumeIntegralInRange<int32_t>(-2, grammar.m_terminals + 2));

    std::vector<Outcome> outcomes;
    bool agree = true;
    for (int kind = 0; kind < 5; ++kind) {
        CountingConflicter conflicter;
        ISyntaxAnalysis* analysis =
            kind == 0   ? CreateSyntaxLLAnalysis(grammar.m_terminals, &conflicter, SyntaxLeading::Keep)
            : kind == 1 ? CreateSyntaxLLAnalysis(grammar.m_terminals, &conflicter, SyntaxLeading::Expand)
            : kind == 2 ? CreateSyntaxSLRAnalysis(grammar.m_terminals, &conflicter, SyntaxDumps::Quiet)
            : kind == 3 ? CreateSyntaxLALRAnalysis(grammar.m_terminals, &conflicter, SyntaxDumps::Quiet)
                        : CreateSyntaxLRAnalysis(grammar.m_terminals, &conflicter, SyntaxDumps::Quiet);
        Build(grammar, *analysis);
        const bool built = analysis->Build();
        const Outcome outcome = Parse(*analysis, tokens);
        if (kind >= 2) {
            agree &= built && conflicter.m_conflicts == 0;
            outcomes.push_back(outcome);
        }
        ReleaseSyntaxAnalysis(analysis);
    }
    if (agree) {
        Check(outcomes[0].m_error == outcomes[1].m_error && outcomes[1].m_error == outcomes[2].m_error,
              "conflict-free LR tables disagree on acceptance");
        // Before finding an error SLR and LALR may reduce where canonical LR stops at once,
        // so the reductions are compared for accepted input only.
        Check(outcomes[0].m_error != SyntaxError::None ||
                  (outcomes[0].m_log == outcomes[1].m_log && outcomes[1].m_log == outcomes[2].m_log),
              "conflict-free LR tables disagree on the reductions");
    }

    // Tables that keep their conflicts may hold cycles of reductions; the robots still
    // answer every token stream.
    for (int kind = 0; kind < 3; ++kind) {
        CountingConflicter keeping(SyntaxResolution::Keep);
        ISyntaxAnalysis* analysis =
            kind == 0   ? CreateSyntaxSLRAnalysis(grammar.m_terminals, &keeping, SyntaxDumps::Quiet)
            : kind == 1 ? CreateSyntaxLALRAnalysis(grammar.m_terminals, &keeping, SyntaxDumps::Quiet)
                        : CreateSyntaxLRAnalysis(grammar.m_terminals, &keeping, SyntaxDumps::Quiet);
        Build(grammar, *analysis);
        if (analysis->Build()) {
            const SyntaxError error = Parse(*analysis, tokens).m_error;
            Check(error == SyntaxError::None || error == SyntaxError::Syntax, "a kept-conflict table failed");
        }
        ReleaseSyntaxAnalysis(analysis);
    }

    ISyntaxAnalysis* loose = CreateSyntaxLooseAnalysis(grammar.m_terminals, grammar.m_nonTerminals + 2);
    for (const Grammar::Production& production : grammar.m_productions) {
        const int32_t cell = loose->SetLooseCell(
            production.m_left, static_cast<int32_t>(production.m_symbols.size()), production.m_left + 1,
            production.m_left % 8, static_cast<int32_t>(production.m_symbols.size()));
        loose->SetLooseCellExtra(cell, 0, 1, 1, 0);
    }
    const Outcome looseOutcome = Parse(*loose, tokens);
    Check(looseOutcome.m_error == SyntaxError::None, "the loose robot failed");
    ReleaseSyntaxAnalysis(loose);

    return 0;
}

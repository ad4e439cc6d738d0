#include "parsing/automata/CLexEpsilonDFABuilder.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "LEX/LexErrors.h"
#include "parsing/lexer/CLexTransCondition.h"
#include "parsing/lexgrammar/CLexGrammarNFA.h"

namespace {

// The states each state reaches by empty steps, itself included, keeping only those that
// matter to a set of states: states with a conditioned step, and the end. A cycle of empty
// steps ends, since a state already reached is not taken again.
std::vector<std::vector<uint32_t>> FindClosures(const CLexGrammarNFA& nfa)
{
    const uint32_t count = nfa.GetStateCount();
    std::vector<std::vector<uint32_t>> emptySteps(count);
    std::vector<bool> reads(count, false);
    for (const CLexGrammarNFA::Step& step : nfa.GetSteps()) {
        if (step.m_condition)
            reads[step.m_from] = true;
        else
            emptySteps[step.m_from].push_back(step.m_to);
    }
    reads[CLexGrammarNFA::kEnd] = true;
    std::vector<std::vector<uint32_t>> closures(count);
    std::vector<uint32_t> seen(count, UINT32_MAX);
    std::vector<uint32_t> work;
    for (uint32_t state = 0; state < count; ++state) {
        work.assign(1, state);
        seen[state] = state;
        while (!work.empty()) {
            const uint32_t reached = work.back();
            work.pop_back();
            if (reads[reached])
                closures[state].push_back(reached);
            for (uint32_t next : emptySteps[reached]) {
                if (seen[next] != state) {
                    seen[next] = state;
                    work.push_back(next);
                }
            }
        }
        std::sort(closures[state].begin(), closures[state].end());
    }
    return closures;
}

// The edges of each state: its conditioned steps, joined where they share target and
// action data, each leading to the closure of its target.
void AddEdges(const CLexGrammarNFA& nfa, const std::vector<std::vector<uint32_t>>& closures,
              std::vector<CLexItem>& items)
{
    std::vector<std::vector<uint32_t>> stepTargets(items.size()); // of each edge, by state
    for (const CLexGrammarNFA::Step& step : nfa.GetSteps()) {
        if (!step.m_condition)
            continue;
        std::vector<CLexItemEdge>& edges = items[step.m_from].m_edges;
        std::vector<uint32_t>& targets = stepTargets[step.m_from];
        size_t edge = 0;
        while (edge < edges.size() &&
               (targets[edge] != step.m_to ||
                std::memcmp(&edges[edge].m_actionData, &step.m_actionData, sizeof(EVActionData)) != 0))
            ++edge;
        const LexByteSet bytes = LexByteSet::FromCondition(*step.m_condition);
        if (edge < edges.size()) {
            edges[edge].m_bytes.Merge(bytes);
        } else {
            edges.push_back(CLexItemEdge{bytes, step.m_actionData, closures[step.m_to]});
            targets.push_back(step.m_to);
        }
    }
}

} // namespace

bool CLexEpsilonDFABuilder::AddRule(const CLexGrammarNFA& nfa, uint64_t acceptValue)
{
    if (GetError() != 0)
        return false;
    CLexItemAutomaton rule;
    try {
        const std::vector<std::vector<uint32_t>> closures = FindClosures(nfa);
        rule.m_acceptValue = acceptValue;
        rule.m_items.resize(nfa.GetStateCount());
        for (uint32_t state = 0; state < nfa.GetStateCount(); ++state)
            rule.m_items[state].m_name = nfa.GetStateName(state);
        rule.m_items[CLexGrammarNFA::kEnd].m_accepting = true;
        AddEdges(nfa, closures, rule.m_items);
        rule.m_start = closures[CLexGrammarNFA::kStart];
    } catch (const std::bad_alloc&) {
        SetError(kLexErrorNoMemory);
        return false;
    }
    return AddAutomaton(std::move(rule));
}

/*
 * Shrinks the automaton in two steps that MinimizeStates runs in order. Pruning walks backwards
 * from the accepting states and drops what cannot reach one; partition refinement then finds the
 * states that behave alike and keeps the first of each block. Pruning has to come first, since a
 * leftover move into a dead state would make otherwise equal states look different. Both steps
 * keep the relative order of the surviving states, so the start state remains number 0.
 */
#include <map>
#include <unordered_map>
#include <utility>

#include "parsing/automata/LexDFAPasses.h"
#include "parsing/automata/LexHash.h"

namespace {

// Keeps the start state and the live states, renumbered in order, and the moves into live
// states.
void KeepLiveStates(CLexDFA& dfa, const std::vector<bool>& live)
{
    // The start state stays even when it is dead, as the emission needs a state 0. Moves are
    // filtered by live, not kept, so a dead start state ends up without moves.
    std::vector<bool> kept = live;
    kept[0] = true;
    std::vector<int32_t> renumbered(dfa.m_states.size(), -1);
    int32_t count = 0;
    for (size_t s = 0; s < dfa.m_states.size(); ++s) {
        if (kept[s])
            renumbered[s] = count++;
    }
    std::vector<CLexDFAState> states;
    states.reserve(static_cast<size_t>(count));
    for (size_t s = 0; s < dfa.m_states.size(); ++s) {
        if (!kept[s])
            continue;
        CLexDFAState& state = dfa.m_states[s];
        std::vector<CLexDFAMove> moves;
        for (const CLexDFAMove& move : state.m_moves) {
            if (live[static_cast<size_t>(move.m_target)])
                moves.push_back(CLexDFAMove{move.m_class, move.m_actionData,
                                            renumbered[static_cast<size_t>(move.m_target)]});
        }
        state.m_moves = std::move(moves);
        states.push_back(std::move(state));
    }
    dfa.m_states = std::move(states);
}

// A state from which no token can be reached only delays the failure of the scan.
void PruneDeadStates(CLexDFA& dfa)
{
    // The moves reversed: for each state, the states that lead to it. A source may appear several
    // times; the live flag keeps it from being queued twice.
    std::vector<std::vector<int32_t>> sources(dfa.m_states.size());
    std::vector<int32_t> work;
    std::vector<bool> live(dfa.m_states.size(), false);
    for (size_t s = 0; s < dfa.m_states.size(); ++s) {
        for (const CLexDFAMove& move : dfa.m_states[s].m_moves)
            sources[static_cast<size_t>(move.m_target)].push_back(static_cast<int32_t>(s));
        if (dfa.m_states[s].m_rule >= 0) {
            live[s] = true;
            work.push_back(static_cast<int32_t>(s));
        }
    }
    while (!work.empty()) {
        const int32_t state = work.back();
        work.pop_back();
        for (int32_t source : sources[static_cast<size_t>(state)]) {
            if (!live[static_cast<size_t>(source)]) {
                live[static_cast<size_t>(source)] = true;
                work.push_back(source);
            }
        }
    }
    KeepLiveStates(dfa, live);
}

// The blocks of states that no input tells apart: refined from the accept values until a
// round splits nothing. Block numbers follow the first state of each block, so the start
// state's block is 0.
std::vector<int32_t> FindBlocks(const CLexDFA& dfa, int32_t& blockCount)
{
    std::vector<int32_t> block(dfa.m_states.size());
    std::map<std::pair<bool, uint64_t>, int32_t> byValue;
    blockCount = 0;
    for (size_t s = 0; s < dfa.m_states.size(); ++s) {
        const int32_t rule = dfa.m_states[s].m_rule;
        // The flag keeps a state that accepts with value 0 apart from one that does not accept.
        // States of different rules with the same accept value start in one block and may be
        // merged.
        const std::pair<bool, uint64_t> key{
            rule >= 0, rule >= 0 ? dfa.m_rules[static_cast<size_t>(rule)].m_acceptValue : 0};
        auto [found, added] = byValue.emplace(key, blockCount);
        blockCount += added ? 1 : 0;
        block[s] = found->second;
    }
    for (;;) {
        std::unordered_map<std::vector<uint64_t>, int32_t, WordsHash> bySignature;
        std::vector<int32_t> refined(block.size());
        std::vector<uint64_t> signature;
        for (size_t s = 0; s < dfa.m_states.size(); ++s) {
            // The state's own block comes first in its signature, so a round can split blocks but
            // never join them. An unchanged count therefore means an unchanged partition, and the
            // loop ends because the count cannot exceed the number of states.
            signature.assign(1, static_cast<uint64_t>(block[s]));
            // Moves are stored by ascending class, so equal behaviour gives equal sequences. Class
            // 2 with action data 1 into block 5 packs to 0x0002000100000005.
            for (const CLexDFAMove& move : dfa.m_states[s].m_moves)
                signature.push_back(uint64_t{move.m_class} << 48 | uint64_t{move.m_actionData} << 32 |
                                    static_cast<uint32_t>(block[static_cast<size_t>(move.m_target)]));
            auto [found, added] = bySignature.emplace(signature, static_cast<int32_t>(bySignature.size()));
            refined[s] = found->second;
        }
        const auto count = static_cast<int32_t>(bySignature.size());
        block = std::move(refined);
        if (count == blockCount)
            return block;
        blockCount = count;
    }
}

} // namespace

void MinimizeStates(CLexDFA& dfa)
{
    PruneDeadStates(dfa);
    int32_t blockCount = 0;
    const std::vector<int32_t> block = FindBlocks(dfa, blockCount);
    // Each block becomes its first state, its moves leading to blocks.
    std::vector<bool> first(dfa.m_states.size(), false);
    std::vector<bool> seen(static_cast<size_t>(blockCount), false);
    for (size_t s = 0; s < dfa.m_states.size(); ++s) {
        const auto b = static_cast<size_t>(block[s]);
        first[s] = !seen[b];
        seen[b] = true;
    }
    // Targets become block numbers before any state is dropped, and these are already the final
    // state numbers: with blocks 0, 1, 0, 2, 1 the states 0, 1 and 3 survive as 0, 1 and 2.
    for (CLexDFAState& state : dfa.m_states) {
        for (CLexDFAMove& move : state.m_moves)
            move.m_target = block[static_cast<size_t>(move.m_target)];
    }
    // Blocks are numbered in the order of their first states.
    std::vector<CLexDFAState> states;
    states.reserve(static_cast<size_t>(blockCount));
    for (size_t s = 0; s < dfa.m_states.size(); ++s) {
        if (first[s])
            states.push_back(std::move(dfa.m_states[s]));
    }
    dfa.m_states = std::move(states);
}

/*
 * Builds one deterministic automaton out of the item automata of all rules. NumberItems puts the
 * items into a single numbering and translates their edges from bytes to classes, so the alphabet
 * must have been partitioned before. ConstructSubsets then treats each sorted set of item numbers
 * as a state: Moves collects what the set reaches on each class, and a set not met before is
 * appended as a new state. Where rules compete, the later one decides both the accepted rule and
 * the action data.
 */
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <unordered_map>

#include "LEX/LexErrors.h"
#include "parsing/automata/LexDFAPasses.h"
#include "parsing/automata/LexHash.h"

namespace {

// Names of states whose items are all unnamed; shared by the library, from 1.
std::atomic<uint32_t> g_nextCombineNumber{1};

// An edge and an item with their rule's items renumbered across all rules.
struct GlobalEdge
{
    LexByteSet m_classes;
    uint16_t m_actionData;
    std::vector<uint32_t> m_targets;
};

struct GlobalItem
{
    int32_t m_rule;
    bool m_accepting;
    const std::string* m_name; // the rule's
    std::vector<GlobalEdge> m_edges;
};

// Returns the index of byte-identical data, adding it when it is new. Because equal data share an
// index, later passes can compare moves by index alone.
uint16_t InternActionData(CLexDFA& dfa, const EVActionData& data)
{
    for (size_t i = 0; i < dfa.m_actionData.size(); ++i) {
        if (std::memcmp(&dfa.m_actionData[i], &data, sizeof data) == 0)
            return static_cast<uint16_t>(i);
    }
    dfa.m_actionData.push_back(data);
    return static_cast<uint16_t>(dfa.m_actionData.size() - 1);
}

std::vector<GlobalItem> NumberItems(CLexDFA& dfa, std::vector<uint32_t>& start)
{
    std::vector<GlobalItem> items;
    for (size_t r = 0; r < dfa.m_rules.size(); ++r) {
        const CLexItemAutomaton& rule = dfa.m_rules[r];
        // Items of earlier rules come first: after a rule of 3 items, item 2 of the next rule is
        // number 5. Ascending item numbers thus also mean ascending rules.
        const auto base = static_cast<uint32_t>(items.size());
        for (uint32_t item : rule.m_start)
            start.push_back(base + item);
        for (const CLexItem& item : rule.m_items) {
            GlobalItem global{static_cast<int32_t>(r), item.m_accepting, &item.m_name, {}};
            for (const CLexItemEdge& edge : item.m_edges) {
                GlobalEdge mapped{{}, InternActionData(dfa, edge.m_actionData), {}};
                // An edge takes a class wholly or not at all, so adding the class of each member
                // byte loses nothing and adds no foreign byte.
                for (int c = edge.m_bytes.First(); c >= 0; c = edge.m_bytes.Next(c))
                    mapped.m_classes.Add(dfa.m_classOf[c]);
                for (uint32_t target : edge.m_targets)
                    mapped.m_targets.push_back(base + target);
                global.m_edges.push_back(std::move(mapped));
            }
            items.push_back(std::move(global));
        }
    }
    // Sets are kept sorted and without duplicates, because the table of known states compares them
    // element by element.
    std::sort(start.begin(), start.end());
    start.erase(std::unique(start.begin(), start.end()), start.end());
    return items;
}

// The name of the last named item that is not the end of a grammar; a counted name when
// there is none.
std::string NameByItems(const std::vector<GlobalItem>& items, const std::vector<uint32_t>& members)
{
    // Members are in ascending order, so the search from the back prefers the items of the latest
    // rule.
    for (auto it = members.rbegin(); it != members.rend(); ++it) {
        const std::string& name = *items[*it].m_name;
        if (!name.empty() && name != "D")
            return name;
    }
    char name[32];
    std::snprintf(name, sizeof name, "_combine_t%u_", g_nextCombineNumber.fetch_add(1));
    return name;
}

// What the items of a state do with each class: the targets they reach, and the action
// data of the edge that the latest rule taking the class gives.
struct Moves
{
    explicit Moves(int32_t classes)
        : m_targets(static_cast<size_t>(classes)), m_rule(m_targets.size(), -1),
          m_actionData(m_targets.size(), 0)
    {
    }

    // Refills the table for one state. The old action data need not be cleared: it is read only
    // for classes with targets, and the edge that supplied those has overwritten it.
    void Gather(const std::vector<GlobalItem>& items, const std::vector<uint32_t>& members)
    {
        for (std::vector<uint32_t>& targets : m_targets)
            targets.clear();
        std::fill(m_rule.begin(), m_rule.end(), -1);
        for (uint32_t member : members) {
            const GlobalItem& item = items[member];
            for (const GlobalEdge& edge : item.m_edges) {
                for (int k = edge.m_classes.First(); k >= 0; k = edge.m_classes.Next(k)) {
                    m_targets[k].insert(m_targets[k].end(), edge.m_targets.begin(), edge.m_targets.end());
                    // The comparison is strict, so within one rule the first edge on the class
                    // keeps its action data, while an edge of a later rule replaces it. Targets
                    // are collected from every rule regardless.
                    if (m_rule[k] < item.m_rule) {
                        m_rule[k] = item.m_rule;
                        m_actionData[k] = edge.m_actionData;
                    }
                }
            }
        }
    }

    // Must stay declared first: the constructor sizes the other two vectors from it.
    std::vector<std::vector<uint32_t>> m_targets; // by class
    std::vector<int32_t> m_rule;
    std::vector<uint16_t> m_actionData;
};

} // namespace

int32_t ConstructSubsets(CLexDFA& dfa)
{
    dfa.m_actionData.assign(1, EVActionData{});
    dfa.m_states.clear();
    std::vector<uint32_t> start;
    const std::vector<GlobalItem> items = NumberItems(dfa, start);
    std::unordered_map<std::vector<uint32_t>, int32_t, WordsHash> known;
    known.emplace(start, 0);
    dfa.m_states.push_back(CLexDFAState{std::move(start), -1, {}, {}});
    Moves moves(dfa.m_classCount);
    // The state list doubles as the work queue: states appended below are visited by this same
    // loop, which ends when no new set turns up. Appending may move the elements, so the state is
    // reached by index and no reference to it is held.
    for (size_t s = 0; s < dfa.m_states.size(); ++s) {
        moves.Gather(items, dfa.m_states[s].m_items);
        int32_t rule = -1;
        for (uint32_t member : dfa.m_states[s].m_items) {
            if (items[member].m_accepting)
                rule = std::max(rule, items[member].m_rule);
        }
        dfa.m_states[s].m_rule = rule;
        for (int32_t k = 0; k < dfa.m_classCount; ++k) {
            std::vector<uint32_t>& targets = moves.m_targets[static_cast<size_t>(k)];
            if (targets.empty())
                continue;
            std::sort(targets.begin(), targets.end());
            targets.erase(std::unique(targets.begin(), targets.end()), targets.end());
            // The number offered is the one the new state gets if it is appended; for a known set
            // the emplace changes nothing and returns the existing number.
            auto [found, added] = known.emplace(targets, static_cast<int32_t>(dfa.m_states.size()));
            if (added) {
                if (dfa.m_states.size() >= static_cast<size_t>(CLexDFA::kMaxStates))
                    return kLexErrorNoMemory;
                std::string name =
                    dfa.m_naming == CLexDFA::Naming::ByItems ? NameByItems(items, targets) : std::string();
                dfa.m_states.push_back(CLexDFAState{targets, -1, {}, std::move(name)});
            }
            dfa.m_states[s].m_moves.push_back(CLexDFAMove{
                static_cast<uint16_t>(k), moves.m_actionData[static_cast<size_t>(k)], found->second});
        }
    }
    return 0;
}

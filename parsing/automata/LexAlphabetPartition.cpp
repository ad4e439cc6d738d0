#include <algorithm>
#include <iterator>
#include <unordered_set>

#include "LEX/LexErrors.h"
#include "parsing/automata/LexDFAPasses.h"

namespace {

constexpr int32_t kMaxClasses = 255; // class maps hold a byte per character

// Splits every class that the set takes part of: the part inside gets a new number. False,
// with nothing changed, when that would make more than kMaxClasses classes.
bool Refine(CLexDFA& dfa, const LexByteSet& set)
{
    bool inside[256] = {};
    bool outside[256] = {};
    for (int c = 0; c < 256; ++c)
        (set.Has(static_cast<uint8_t>(c)) ? inside : outside)[dfa.m_classOf[c]] = true;
    int32_t split[256];
    int32_t next = dfa.m_classCount;
    for (int k = 0; k < dfa.m_classCount; ++k)
        split[k] = inside[k] && outside[k] ? next++ : -1;
    if (next > kMaxClasses)
        return false;
    for (int c = 0; c < 256; ++c) {
        const int32_t to = split[dfa.m_classOf[c]];
        if (to >= 0 && set.Has(static_cast<uint8_t>(c)))
            dfa.m_classOf[c] = static_cast<uint8_t>(to);
    }
    dfa.m_classCount = next;
    return true;
}

struct SetHash
{
    size_t operator()(const LexByteSet& set) const { return static_cast<size_t>(set.Hash()); }
};

} // namespace

int32_t PartitionAlphabet(CLexDFA& dfa)
{
    // Every byte starts in one class, as the scanner's own partition does.
    std::fill(std::begin(dfa.m_classOf), std::end(dfa.m_classOf), uint8_t{0});
    dfa.m_classCount = 1;
    std::unordered_set<LexByteSet, SetHash> seen;
    for (const CLexItemAutomaton& rule : dfa.m_rules) {
        for (const CLexItem& item : rule.m_items) {
            for (const CLexItemEdge& edge : item.m_edges) {
                if (seen.insert(edge.m_bytes).second && !Refine(dfa, edge.m_bytes))
                    return kLexErrorClass;
            }
        }
    }
    return 0;
}

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "EV/EVActionData.h"
#include "parsing/automata/LexByteSet.h"

// One token rule in the form the combined construction reads (see note [combined
// machine] in CLexDFABuilder.cpp): numbered items, each a point reached while reading the
// rule, with the edges that leave it. Reading a byte from a set of items leads to the
// targets of every edge that takes the byte; a set holding an accepting item has matched
// the rule. The regular-expression builder makes one item per character position, the
// grammar builder one per state of its nondeterministic machine.
struct CLexItemEdge
{
    LexByteSet m_bytes;
    EVActionData m_actionData;
    std::vector<uint32_t> m_targets; // item numbers, ascending, no duplicates
};

struct CLexItem
{
    std::string m_name; // what a state of the built machine reached here is called; "" none
    bool m_accepting = false;
    std::vector<CLexItemEdge> m_edges;
};

struct CLexItemAutomaton
{
    std::vector<CLexItem> m_items;
    std::vector<uint32_t> m_start; // item numbers, ascending, no duplicates
    uint64_t m_acceptValue = 0;    // the transition value of a token of this rule
};

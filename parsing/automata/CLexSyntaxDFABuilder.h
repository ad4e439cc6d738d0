#pragma once

#include <cstdint>

#include "parsing/automata/CLexDFABuilder.h"

class CLexPositionTree;

// The builder of the regular-expression scanner: each rule is the position tree of an
// expression with its end marker; the items of the combined construction are its
// positions (see note [combined machine] in CLexDFABuilder.cpp).
class CLexSyntaxDFABuilder final : public CLexDFABuilder
{
public:
    explicit CLexSyntaxDFABuilder(CLexStateMachine& machine) : CLexDFABuilder(machine, CLexDFA::Naming::None)
    {
    }

    // Adds the rule of the tree (borrowed for the call; it must have its end marker) whose
    // tokens carry the accept value. False with the error code set.
    [[nodiscard]] bool AddRule(const CLexPositionTree& tree, uint64_t acceptValue);
};

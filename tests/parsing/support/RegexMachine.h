#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "LEX/LexErrors.h"
#include "common/object/MakeRef.h"
#include "parsing/automata/CLexSyntaxDFABuilder.h"
#include "parsing/lexer/CLexStateMachine.h"
#include "parsing/lexer/LexValue.h"
#include "parsing/regex/CLexRegularToDFA.h"
#include "parsing/support/ScanTokens.h"

// Token rules (expression, token id) built into one lexer machine as the regular
// scanner builds them: compiled newest first, then the combined machine with its final
// states folded. Names are defined before the rules.
struct RegexRule
{
    std::string expression;
    int16_t token;
};

struct RegexMachine
{
    RefPtr<CLexStateMachine> machine = MakeRef<CLexStateMachine>();
    int32_t error = 0;

    // The token id a whole-string match of the rules yields; 0 when the string is no token.
    int16_t Accepts(const std::string& text)
    {
        CLQState* state = machine->GetStartState();
        for (size_t i = 0; i < text.size(); ++i) {
            CLQStateTransition* chosen = state->FindTransition(static_cast<int8_t>(text[i]), nullptr);
            if (chosen == nullptr || chosen == state->GetDefaultTransition())
                return 0;
            if (chosen->GetTarget() == machine->GetEndState())
                return i + 1 == text.size() ? LexTokenId(chosen->GetValueLow()) : int16_t{0};
            state = chosen->GetTarget();
        }
        const CLQStateTransition* other = state->GetDefaultTransition();
        return other != nullptr && other->GetTarget() == machine->GetEndState()
                   ? LexTokenId(other->GetValueLow())
                   : int16_t{0};
    }
};

inline uint64_t RegexAcceptValue(int16_t token)
{
    const uint64_t low = MakeLexValue(token, 1, 1);
    return token < 0 ? low | 0xFFFFFFFF00000000u : low;
}

inline RegexMachine BuildRegexMachine(const std::vector<RegexRule>& rules,
                                      const std::vector<std::pair<std::string, std::string>>& names = {})
{
    RegexMachine built;
    CLexRegularToDFA compiler;
    for (const auto& [name, expression] : names)
        (void)compiler.DefineName(name.c_str(), expression.c_str());
    CLexSyntaxDFABuilder builder(*built.machine);
    for (auto rule = rules.rbegin(); rule != rules.rend(); ++rule) {
        std::unique_ptr<CLexPositionTree> tree =
            compiler.Compile(rule->expression.c_str(), CLexPositionTree::EndMarker::Add);
        if (!tree) {
            built.error = compiler.GetError();
            return built;
        }
        (void)builder.AddRule(*tree, RegexAcceptValue(rule->token));
    }
    if (builder.BuildMachine())
        builder.FoldFinalStates();
    built.error = builder.GetError();
    return built;
}

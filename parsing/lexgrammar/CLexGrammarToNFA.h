#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "parsing/lexgrammar/CLexGrammarNFA.h"
#include "parsing/lexgrammar/CLexGrammarToX.h"
#include "parsing/lexgrammar/CLexProduction.h"

// Builds the nondeterministic machine of a token machine from its productions (see note
// [productions] in the .cpp).
class CLexGrammarToNFA final : public CLexGrammarToX
{
public:
    // The machine of the productions (borrowed for the call; in list order, newest first),
    // owned by the caller; null with the error set: kLexErrorNoMemory, kLexErrorName (an
    // undefined named class), kLexErrorClass (an empty class).
    std::unique_ptr<CLexGrammarNFA> BuildNFA(const char* startName,
                                             const std::vector<CLexProduction>& productions);

private:
    static constexpr size_t kNone = static_cast<size_t>(-1);

    bool OnAction(int16_t action, const char* lexeme, int32_t length) override;
    void BeginProduction(const CLexProduction& production);
    void AddStep(RefPtr<CLexTransCondition> condition);

    CLexGrammarNFA* m_machine = nullptr; // being built, during BuildNFA
    size_t m_current = kNone;            // the step that the next condition or target goes to
    size_t m_lastConditioned = kNone;    // the step that received the last condition
    bool m_pendingUnion = false;         // a bar: the next condition joins the current step's
    RefPtr<CLexTransCondition> m_class;  // the class being read
};

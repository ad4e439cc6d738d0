#pragma once

#include <cstdint>
#include <string>

#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "parsing/lexer/CLexStateMachine.h"
#include "parsing/lexer/CLexTransCondition.h"
#include "parsing/lexer/LexValue.h"

// Builds lexer machines for tests from short condition texts: characters and "x-y"
// ranges, a leading "^" negating the set ("^a-z", "+", "0-9.").
class LexMachineBuilder
{
public:
    LexMachineBuilder() : m_machine(MakeRef<CLexStateMachine>()) {}

    static RefPtr<CLexTransCondition> Condition(const std::string& set)
    {
        const bool negated = set.size() > 1 && set[0] == '^';
        RefPtr<CLexTransCondition> condition = MakeRef<CLexTransCondition>(negated, 0);
        for (size_t i = negated ? 1 : 0; i < set.size(); ++i) {
            const auto low = static_cast<uint8_t>(set[i]);
            if (i + 2 < set.size() && set[i + 1] == '-') {
                condition->AddRange(low, static_cast<uint8_t>(set[i + 2]));
                i += 2;
            } else {
                condition->AddRange(low, low);
            }
        }
        return condition;
    }

    // from -set-> to with the value (token, push-back, trim) and action kind.
    LexMachineBuilder& On(const char* from, const std::string& set, const char* to, uint32_t value = 0,
                          LexActionKind kind = LexActionKind::None)
    {
        const EVActionData data{static_cast<uint8_t>(kind), 0, 0, 0, 0};
        m_machine->AddConditionTransition(State(from), Condition(set).Get(), State(to), &data, nullptr, value,
                                          0);
        return *this;
    }
    // from's other transition.
    LexMachineBuilder& Other(const char* from, const char* to, uint32_t value)
    {
        m_machine->AddTransition(State(from), State(to), nullptr, value, 0);
        return *this;
    }

    CLexState* State(const char* name) { return m_machine->GetOrCreateState(name); }
    CLexStateMachine* Get() { return m_machine.Get(); }

private:
    RefPtr<CLexStateMachine> m_machine;
};

// A token value: token id, push-back, trim.
inline uint32_t Token(int16_t id, uint8_t pushBack = 0, uint8_t trim = 0)
{
    return MakeLexValue(id, pushBack, trim);
}

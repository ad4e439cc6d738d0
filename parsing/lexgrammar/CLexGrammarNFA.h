#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "EV/EVActionData.h"
#include "common/object/RefPtr.h"
#include "parsing/lexer/CLexTransCondition.h"

// The nondeterministic machine of one token machine, as its productions describe it:
// named states and steps, each with a condition or none (an empty step). State 0 is the
// start, known under the token machine's start name and "S"; state 1 is the end ("D"),
// which completes the token. Other states are numbered in the order they are made, and
// names compare without regard to case. Operations may throw std::bad_alloc.
class CLexGrammarNFA
{
public:
    static constexpr uint32_t kStart = 0;
    static constexpr uint32_t kEnd = 1;

    struct Step
    {
        uint32_t m_from;
        uint32_t m_to;
        RefPtr<CLexTransCondition> m_condition; // null: an empty step
        EVActionData m_actionData;
    };

    explicit CLexGrammarNFA(const char* startName);

    // The state of the name, made when missing.
    uint32_t FindOrAddState(const std::string& name);
    // A new state under a name that is not looked up.
    uint32_t AddUnlistedState(const std::string& name);
    // A new empty step; its index.
    size_t AddStep(uint32_t from, uint32_t to, const EVActionData& actionData);
    // Every step whose condition is negated or holds more than one range becomes one step
    // per member character, in ascending order (the step itself keeps the first). False
    // when memory runs out.
    [[nodiscard]] bool SplitConditions();

    Step& GetStep(size_t index) { return m_steps[index]; }
    const std::vector<Step>& GetSteps() const { return m_steps; }
    uint32_t GetStateCount() const { return static_cast<uint32_t>(m_names.size()); }
    const std::string& GetStateName(uint32_t state) const { return m_names[state]; }

private:
    static std::string Key(const std::string& name);

    std::vector<std::string> m_names;                   // by state
    std::unordered_map<std::string, uint32_t> m_byName; // lower-case name -> state
    std::vector<Step> m_steps;                          // in the order made
};

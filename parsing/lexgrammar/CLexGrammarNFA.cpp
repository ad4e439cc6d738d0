/*
 * Holds a nondeterministic machine as two growing tables, names and steps, in which states and
 * steps are known by index. Named states are found through a map of lower-cased names, while
 * unlisted ones exist only in the name table. SplitConditions rewrites the steps in place and
 * appends the extra ones at the end.
 */
#include "parsing/lexgrammar/CLexGrammarNFA.h"

#include <cctype>

#include "parsing/automata/LexByteSet.h"
#include "parsing/lexer/CLexTransCondition.h"

CLexGrammarNFA::CLexGrammarNFA(const char* startName) : m_names{startName != nullptr ? startName : "", "D"}
{
    m_byName.emplace("s", kStart);
    m_byName.emplace("d", kEnd);
    // Assigned rather than emplaced, so the start name wins over an entry already made for the
    // same key.
    m_byName[Key(m_names[kStart])] = kStart;
}

std::string CLexGrammarNFA::Key(const std::string& name)
{
    std::string key = name;
    // The unsigned cast matters because tolower is undefined for negative values other than EOF.
    for (char& c : key)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

uint32_t CLexGrammarNFA::FindOrAddState(const std::string& name)
{
    const auto found = m_byName.find(Key(name));
    if (found != m_byName.end())
        return found->second;
    const uint32_t state = AddUnlistedState(name);
    m_byName.emplace(Key(name), state);
    return state;
}

uint32_t CLexGrammarNFA::AddUnlistedState(const std::string& name)
{
    m_names.push_back(name);
    return static_cast<uint32_t>(m_names.size() - 1);
}

size_t CLexGrammarNFA::AddStep(uint32_t from, uint32_t to, const EVActionData& actionData)
{
    m_steps.push_back(Step{from, to, {}, actionData});
    return m_steps.size() - 1;
}

bool CLexGrammarNFA::SplitConditions()
{
    // The count is fixed first, so the single-character steps appended below are not visited
    // again.
    const size_t count = m_steps.size();
    for (size_t i = 0; i < count; ++i) {
        CLexTransCondition* condition = m_steps[i].m_condition.Get();
        if (condition == nullptr || (!condition->IsNegated() && condition->GetRangeCount() <= 1))
            continue;
        // Copied out before the step's condition is replaced. For a and c held as two ranges, the
        // step keeps a and a new step gets c; a condition without members stays as it is.
        const LexByteSet members = LexByteSet::FromCondition(*condition);
        bool first = true;
        for (int c = members.First(); c >= 0; c = members.Next(c)) {
            LexByteSet one;
            one.Add(static_cast<uint8_t>(c));
            RefPtr<CLexTransCondition> single = one.ToCondition();
            if (!single)
                return false;
            if (first) {
                m_steps[i].m_condition = single;
                first = false;
            } else {
                const Step& original = m_steps[i];
                m_steps.push_back(Step{original.m_from, original.m_to, single, original.m_actionData});
            }
        }
    }
    return true;
}

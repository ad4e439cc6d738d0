#pragma once

#include <string>

// Grammar text being written for one group of an expression (see note [expression to
// grammar] in CLexRegularToGrammar.cpp): lines "state->item(target)" separated by CR LF,
// between the fragment's start state "S<n>" and end state "D<n>". May throw
// std::bad_alloc.
class CLexGrammarFragment
{
public:
    // Takes the next number of the start and end names.
    CLexGrammarFragment();

    // An item leaving the current state.
    void AddItem(const std::string& item);
    // A postfix operator (*, + or ?) on the item just added; nothing when none is pending.
    void Repeat(char op);
    // A bar: the line in progress ends at the end state, and the next item leaves the start.
    void Alternative();
    // The same ending, when the fragment is complete.
    void Finish();
    // The finished inner fragment follows, as the item just added; a postfix operator
    // then repeats the whole group.
    void Append(const CLexGrammarFragment& inner);

    const std::string& GetText() const { return m_text; }
    const std::string& GetStart() const { return m_start; }
    const std::string& GetEnd() const { return m_end; }

private:
    static std::string NewIntermediate();
    void StartLine(const std::string& from);
    void EndLine(const std::string& target);

    std::string m_text;
    std::string m_lastItem;   // for repetition; empty after a group
    std::string m_start;      // "S<n>"
    std::string m_end;        // "D<n>"
    std::string m_current;    // the state the next item leaves from
    std::string m_lineSource; // the state the line in progress leaves from
    bool m_pending = false;   // an item was written and needs its target
    bool m_lineOpen = false;  // "state->" was written without an item
};

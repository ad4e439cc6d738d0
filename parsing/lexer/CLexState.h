#pragma once

#include <cstdint>
#include <memory>

#include "parsing/lexer/CLexTransitions.h"
#include "parsing/states/CLQState.h"

class CLexTransition;

// A state of a lexer machine: a name, the number the compile step gives it, a serial for
// the text dumps, marks for the machine's walks, its per-class table of compiled entries
// and the list of conditional transitions that end here.
class CLexState : public CLQState
{
public:
    // kind: 1 start, 2 end, -1 the list end, 0 any other state. name (borrowed, copied;
    // null: none).
    CLexState(int16_t kind, const char* name);
    ~CLexState() override;

    // A CLexTransitions list.
    CLQStateTransitions* GetTransitions() override;
    // Counts the transition and remembers it as the last one in.
    void AddIncoming(CLQStateTransition* transition) override;
    void ForgetTransitions() override;

    // Enters a conditional transition in the incoming list (made on first use); false when
    // memory ran out.
    bool AddToIncomingList(CLexTransition* transition);
    // Takes a transition from this state out of the list, and as the default.
    void ForgetOutgoing(const CLexTransition* transition);
    // Takes a transition into this state out of the incoming list and count.
    void ForgetIncoming(const CLexTransition* transition);
    // Exactly one transition leads here.
    bool IsSingleEntry() const;
    // false when memory ran out, and the old name stays.
    [[nodiscard]] bool SetName(const char* name);
    // "" for an unnamed state.
    const char* GetName() const { return m_name ? m_name.get() : ""; }
    // The 64-bit value of the default transition; 0 without one.
    uint64_t GetDefaultValue() const;

    CLexTransitions* GetLexTransitions() { return static_cast<CLexTransitions*>(GetTransitions()); }
    const CLexTransitions* GetIncomingList() const { return m_incomingList.get(); }
    CLexTransition* GetLastIncoming() const { return m_lastIncoming; }
    int16_t GetNumber() const { return m_number; }
    void SetNumber(int16_t number) { m_number = number; }
    uint32_t GetSerial() const { return m_serial; }
    bool IsVisited() const { return m_visited != 0; }
    void SetVisited(bool visited) { m_visited = visited ? 1 : 0; }

    // Per character class: 0 no transition, k > 0 plain entry k, -k counted entry k.
    int16_t m_classTable[256] = {};
    CLexState* m_queueNext = nullptr; // the breadth-first walk's queue

private:
    std::unique_ptr<char[]> m_name;                  // owned; null: unnamed
    std::unique_ptr<CLexTransitions> m_incomingList; // made on first use
    CLexTransition* m_lastIncoming = nullptr;        // not owned
    int16_t m_number = 0;
    uint32_t m_serial;
    uint8_t m_visited = 0;
};

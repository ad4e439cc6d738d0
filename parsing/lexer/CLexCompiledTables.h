#pragma once

#include <cstdint>

class CLexState;
class CLexStateMachine;
class CLexTransition;
class ICOByteStream;

// An entry of the compiled tables: what a character class does in a state.
struct CLexPlainEntry
{
    int16_t m_target = 0; // the target state's number
    int16_t m_tokenId = 0;
    uint8_t m_kind = 0;
    int8_t m_adjust = 0;
    uint8_t m_pushBack = 0;
};

// A counted entry applies while its state's total equals the count; otherwise the plain
// fallback entry does (0: none).
struct CLexCountedEntry
{
    int16_t m_target = 0;
    int16_t m_tokenId = 0;
    uint8_t m_kind = 0;
    int8_t m_adjust = 0;
    uint8_t m_pushBack = 0;
    int16_t m_fallback = 0;
    uint8_t m_count = 0; // the low byte of the transition's count
};

// What the compile step of a lexer machine makes: the states by number, the plain and
// counted entries, and each state's class table (kept in the states); see note [lexer
// compile step] in the .cpp. Numbers and entry counts are signed 16-bit values in the
// stream form, so a machine that would need more fails to compile like one that runs out
// of memory.
class CLexCompiledTables
{
public:
    CLexCompiledTables() = default;
    ~CLexCompiledTables();

    CLexCompiledTables(const CLexCompiledTables&) = delete;
    CLexCompiledTables& operator=(const CLexCompiledTables&) = delete;

    // Numbers the listed states from the start state 0, the end state last. False when
    // memory runs out or the numbers leave the 16-bit range; nothing is numbered then.
    [[nodiscard]] bool NumberStates(CLexStateMachine& machine);
    // Builds the entries and class tables, recording the first conflict. False when memory
    // runs out or the entries leave the 16-bit range.
    [[nodiscard]] bool CheckDeterminism(CLexStateMachine& machine);
    // Forgets the numbering, after states were deleted.
    void Forget();

    // The compiled-table stream form; false when the stream took less.
    [[nodiscard]] bool Write(const CLexStateMachine& machine, ICOByteStream* stream) const;

    int16_t GetNumberedCount() const { return m_numbered; }
    // The state of the number; null outside 0 .. numbered-1.
    CLexState* GetNumberedState(int number) const;
    int16_t GetPlainCount() const { return m_plainCount; }
    int16_t GetCountedCount() const { return m_countedCount; }
    // Entries by their 1-based number; null outside 1 .. count.
    const CLexPlainEntry* GetPlainEntry(int number) const;
    const CLexCountedEntry* GetCountedEntry(int number) const;
    bool HasConflict() const { return m_conflictChar >= 0 && m_conflictState != nullptr; }
    int16_t GetConflictChar() const { return m_conflictChar; }
    CLexState* GetConflictState() const { return m_conflictState; }

private:
    struct Walk;

    // The entry number, or 0 when memory runs out or the count would leave 16 bits.
    int16_t AddEntry(const CLexTransition& transition);
    void Claim(CLexState& state, uint8_t character, int16_t entry, bool counted);
    // Claims the members of the transition's condition, then (when given) the unclaimed
    // characters.
    void ClaimCondition(CLexState& state, const CLexTransition& transition, int16_t entry,
                        uint8_t* unclaimed);
    void ClaimUnclaimed(CLexState& state, const CLexTransition& transition, int16_t entry,
                        uint8_t* unclaimed);

    const uint8_t* m_classMap = nullptr; // the machine's, while CheckDeterminism runs
    CLexState** m_byNumber = nullptr;    // malloc; numbered states, not owned
    int32_t m_byNumberCapacity = 0;
    int16_t m_numbered = 0;
    CLexPlainEntry* m_plain = nullptr; // malloc
    int32_t m_plainCapacity = 0;
    int16_t m_plainCount = 0;
    CLexCountedEntry* m_counted = nullptr; // malloc
    int32_t m_countedCapacity = 0;
    int16_t m_countedCount = 0;
    int16_t m_conflictChar = -1;
    CLexState* m_conflictState = nullptr; // not owned
};

#pragma once

#include <cstdint>

#include "BD/ForwardBD.h"
#include "common/object/RefPtr.h"
#include "parsing/lexer/CLexCompiledTables.h"
#include "parsing/lexer/CLexState.h"
#include "parsing/lexer/CLexTransition.h"
#include "parsing/states/CLQStateMachine.h"

class CLQString;

// The state machine of every buildable scanner: states with names and numbers ("S" the
// start, "D" the end), token names numbered from 1, the byte-to-class map of the
// scanner's alphabet partition, and a compile step that numbers the states, proves the
// machine deterministic over the classes and builds compact per-state tables (see note
// [lexer compile step] in CLexCompiledTables.cpp). Every state is a CLexState and every
// transition a CLexTransition. Names of states and tokens compare without regard to case.
class CLexStateMachine final : public CLQStateMachine
{
public:
    // Count 1, owned by the creator. Check IsReady: without memory for its parts the
    // machine adds nothing.
    CLexStateMachine();

    bool IsReady() const { return m_ready; }

    CLQState* NewState() override;
    CLQStateTransition* NewConditionTransition(CLQState* from, IEVTransCondition* condition, CLQState* to,
                                               const EVActionData* actionData, IEVTransAction* action,
                                               uint32_t valueLow, uint32_t valueHigh) override;
    CLQStateTransition* NewTransition(CLQState* from, CLQState* to, IEVTransAction* action, uint32_t valueLow,
                                      uint32_t valueHigh) override;

    CLexState* GetLexStart() { return static_cast<CLexState*>(GetStartState()); }
    CLexState* GetLexEnd() { return static_cast<CLexState*>(GetEndState()); }
    // The state of the name (borrowed), made and named when absent; null for a null name
    // or when memory runs out.
    CLexState* GetOrCreateState(const char* name);
    // The end state when its number matches, else the first listed state with the number.
    CLexState* FindStateByNumber(int16_t number);
    // 0 for a null or empty name; else the name's index among the token names (added when
    // absent) + 1. -1 when memory runs out or ids would leave the 16-bit range.
    int32_t GetTokenId(const char* name);
    // The name of the token id, borrowed from the machine; "" for an unknown id.
    const char* GetTokenName(int32_t tokenId) const;
    int32_t GetTokenNameCount() const;
    // Every listed state without a default transition, the end state and the list end
    // aside, gets an other transition to the end state delivering the token.
    void AddFinalTransitions(int16_t tokenId);

    // The byte-to-class map (256 entries, borrowed) and the number of classes; class
    // columns become classes + 1, column 0 standing for no class.
    void SetClassMap(const uint8_t* map, int classCount);
    const uint8_t* GetClassMap() const { return m_classMap; }
    int16_t GetClassColumns() const { return m_classColumns; }
    // The state's class table entry; 0 for a class outside the columns or no state.
    int16_t GetClassEntry(const CLexState* state, int classNumber) const;

    // The compile step: false when memory runs out (or numbers leave 16 bits).
    [[nodiscard]] bool NumberStates() { return m_compiled.NumberStates(*this); }
    [[nodiscard]] bool CheckDeterminism() { return m_compiled.CheckDeterminism(*this); }
    bool HasConflict() const { return m_compiled.HasConflict(); }
    const CLexCompiledTables& GetCompiled() const { return m_compiled; }
    // The compiled-table stream; false when the stream took less.
    [[nodiscard]] bool WriteCompiled(ICOByteStream* stream) const { return m_compiled.Write(*this, stream); }

    // Clears every listed state's visited flag.
    void ResetVisited();
    // Deletes the state with every transition from or into it, and forgets the numbering.
    // The start, list-end and end states stay.
    void UnlinkState(CLexState* state);
    // Takes the transition out of every list and deletes it.
    void UnlinkTransition(CLexTransition* transition);
    void Clear() override;

    // The text and listing forms; false when memory ran out and the text is incomplete.
    [[nodiscard]] bool ToText(CLQString& text);
    [[nodiscard]] bool Dump(CLQString& text);

private:
    ~CLexStateMachine() override;

    RefPtr<IBDPropBag> m_stateNames;     // name -> the state, held in a counted box
    RefPtr<IBDStringArray> m_tokenNames; // unique; id = index + 1
    CLexCompiledTables m_compiled;
    uint8_t m_classMap[256] = {};
    int16_t m_classColumns = 1;
    bool m_ready = false; // every part was made
};

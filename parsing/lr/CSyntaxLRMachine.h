#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "parsing/lr/CSyntaxLRClosure.h"
#include "parsing/states/CLQStateMachine.h"

class ISyntaxAnalysisLR;

// The LR state machine of one build: states are CSyntaxLRClosure, transitions carry the
// symbol moved over. See note [LR states] in the .cpp. The start state is state 0; the
// others are listed newest first, as the base machine lists states, and numbered in the
// order they were made.
class CSyntaxLRMachine final : public CLQStateMachine
{
public:
    // Count 1, owned by the creator. The analysis is borrowed for the machine's lifetime.
    explicit CSyntaxLRMachine(ISyntaxAnalysisLR& analysis);

    // Makes every state. Throws std::bad_alloc.
    void Construct();
    // LALR: the lookaheads of the added state join those of the existing one, and from every
    // item that gained some they travel on through gotos and closures. Throws std::bad_alloc.
    void MergeLookaheads(CSyntaxLRClosure& added, CSyntaxLRClosure& existing);

    int32_t GetNumberedCount() const { return static_cast<int32_t>(m_states.size()); }
    CSyntaxLRClosure* GetNumbered(int32_t number) const { return m_states[number]; }
    // The states in the machine's list order: state 0, then the newest first.
    std::vector<const CSyntaxLRClosure*> GetListOrder() const;

private:
    struct Propagation
    {
        CSyntaxLRClosure* m_state;
        int32_t m_item;
        std::vector<uint64_t> m_columns; // the columns the item gained
    };

    ~CSyntaxLRMachine() override;

    // Adds the closure items and seals the state; its first kernel items are its kernel.
    void Close(CSyntaxLRClosure& state, int32_t kernel);
    // The state's item of the core while it is closed, or -1.
    int32_t FindOpenItem(uint32_t core) const;
    void NoteOpenItem(uint32_t core, int32_t item);
    // Adds the closure items of the item's dot symbol, noting in grown the items up to walked
    // (those expanded already) whose lookaheads grew.
    void Expand(CSyntaxLRClosure& state, int32_t index, int32_t walked, std::vector<int32_t>& grown);
    void StepGoto(CSyntaxLRClosure& state);
    // The state's items moved over the symbol (their indexes in ring order) make the target.
    void MakeTarget(CSyntaxLRClosure& state, CSymbolVBase* symbol, const std::vector<int32_t>& items);
    CSyntaxLRClosure* FindEqual(const CSyntaxLRClosure& state) const;
    CSyntaxLRClosure* Adopt(CSyntaxLRClosure* state);
    void Link(CSyntaxLRClosure& from, CSymbolVBase* symbol, CSyntaxLRClosure& to);
    void Propagate(std::vector<Propagation>& work);

    ISyntaxAnalysisLR& m_analysis;
    std::vector<CSyntaxLRClosure*> m_states; // by number; owned through the base's list
    std::unordered_multimap<uint64_t, CSyntaxLRClosure*> m_bySignature;
    int32_t m_words;                            // of a lookahead set
    bool m_keyed;                               // states with other lookaheads stay apart
    std::vector<uint64_t> m_following;          // scratch: the lookaheads a closure passes on
    std::unique_ptr<CSyntaxLRClosure> m_kernel; // scratch: the next state's kernel
    // The items of the state being closed, by core: valid where the stamp is current.
    std::vector<int32_t> m_openItems;
    std::vector<uint32_t> m_openStamps;
    uint32_t m_stamp = 0;
    CSyntaxLRClosure* m_workHead = nullptr;
    CSyntaxLRClosure* m_workTail = nullptr;
};

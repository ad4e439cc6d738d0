/*
 * Shrinks a grammar in place before tables are computed from it. A marking walk from the start
 * symbol finds the non-terminals in use and the rest are deleted; then the productions of each
 * remaining non-terminal are compared by a byte key of their right sides. Reachability goes first,
 * so no keys are built for non-terminals that are about to go.
 */
#include "parsing/grammar/GrammarCleanup.h"

#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

#include "common/runtime/CLQDebugChannel.h"
#include "parsing/grammar/ISyntaxAnalysisImpl.h"

QXV_DEBUG_CHANNEL("parsing")

// Per entry a kind byte and the token id or the non-terminal's address.
std::string RightSideKey(const CSyntaxFormular& production)
{
    std::string key;
    for (const CSyntaxEntry& entry : production.GetEntries()) {
        const bool nonTerminal = entry.m_symbol->IsNonTerminal();
        // Separate terminal objects may share a token id, so terminals compare by id and
        // non-terminals by address. The kind byte keeps an id from matching an address of the same
        // value.
        const uintptr_t identity = nonTerminal ? reinterpret_cast<uintptr_t>(entry.m_symbol)
                                               : static_cast<uint32_t>(entry.m_symbol->GetId());
        char bytes[1 + sizeof identity];
        bytes[0] = nonTerminal ? 'n' : 't';
        std::memcpy(bytes + 1, &identity, sizeof identity);
        key.append(bytes, sizeof bytes);
    }
    return key;
}

void RemoveUnreachable(ISyntaxAnalysisImpl& analysis)
{
    std::vector<CSymbolVDNonTerminal*> work{analysis.GetStart()};
    analysis.GetStart()->SetMarked(true);
    while (!work.empty()) {
        CSymbolVDNonTerminal* current = work.back();
        work.pop_back();
        for (const CSyntaxFormular* production = current->GetFirstProduction(); production != nullptr;
             production = production->GetNext()) {
            for (const CSyntaxEntry& entry : production->GetEntries()) {
                if (!entry.m_symbol->IsNonTerminal())
                    continue;
                auto* reached = static_cast<CSymbolVDNonTerminal*>(entry.m_symbol);
                if (!reached->IsMarked()) {
                    // Marking on push rather than on pop queues each non-terminal once, so
                    // recursive rules end the walk.
                    reached->SetMarked(true);
                    work.push_back(reached);
                }
            }
        }
    }
    analysis.DeleteUnmarkedNonTerminals();
    // The marks are cleared again because the walk skips whatever is already marked.
    for (CSymbolVDNonTerminal* nonTerminal = analysis.GetStart(); nonTerminal != nullptr;
         nonTerminal = ISyntaxAnalysisImpl::NextNonTerminal(nonTerminal))
        nonTerminal->SetMarked(false);
}

void RemoveDuplicateProductions(ISyntaxAnalysisImpl& analysis)
{
    for (CSymbolVDNonTerminal* nonTerminal = ISyntaxAnalysisImpl::NextNonTerminal(analysis.GetStart());
         nonTerminal != nullptr; nonTerminal = ISyntaxAnalysisImpl::NextNonTerminal(nonTerminal)) {
        std::unordered_set<std::string> seen;
        // Gathered first and unlinked after the walk, which still follows each production's next
        // link.
        std::vector<CSyntaxFormular*> repeated;
        for (CSyntaxFormular* production = nonTerminal->GetFirstProduction(); production != nullptr;
             production = production->GetNext()) {
            // The insert fails for a key already present, so the first production met stays and
            // later equals go.
            if (!seen.insert(RightSideKey(*production)).second)
                repeated.push_back(production);
        }
        for (CSyntaxFormular* production : repeated) {
            QXV_TRACE("clear repeat %s", nonTerminal->GetName().c_str());
            (void)nonTerminal->UnlinkProduction(production);
        }
    }
}

void CleanUpGrammar(ISyntaxAnalysisImpl& analysis)
{
    RemoveUnreachable(analysis);
    RemoveDuplicateProductions(analysis);
}

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "parsing/lexgrammar/CLexGrammarNFA.h"
#include "parsing/lexgrammar/CLexProduction.h"

// A token machine of a grammar scanner: its start state's name, the value its token ends
// with, and its productions; the handle ILexScannerGrammar hands out.
class CLexTokenMachine
{
public:
    CLexTokenMachine(const char* startName, int16_t token, uint8_t pushBack, uint8_t trim)
        : m_startName(startName), m_token(token), m_pushBack(pushBack), m_trim(trim)
    {
    }

    // (token << 16) | (push-back << 8) | trim, the high half the sign of the token id.
    uint64_t GetAcceptValue() const;
    // In list order, the newest first. May throw std::bad_alloc.
    std::vector<CLexProduction> GetProductionList() const;

    std::string m_startName;
    int16_t m_token;
    uint8_t m_pushBack;
    uint8_t m_trim;
    std::vector<CLexProduction> m_productions; // in the order added
    std::unique_ptr<CLexGrammarNFA> m_nfa;     // built once
};

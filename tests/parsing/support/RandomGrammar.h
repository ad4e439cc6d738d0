#pragma once

#include <cstdint>
#include <random>
#include <string>

// A small random grammar in GrammarText form: the start symbol S and up to four more
// non-terminals A..D, terminals a..e, one to three productions each of up to four symbols
// (empty ones included). Every non-terminal but S appears on some right side often enough
// to keep most of them reachable; unreachable ones are simply deleted by the analyses.
inline std::string RandomGrammar(std::mt19937& random)
{
    const int nonTerminals = 1 + static_cast<int>(random() % 5);
    const int terminals = 2 + static_cast<int>(random() % 4);
    const std::string names = "SABCD";
    std::string text;
    for (int left = 0; left < nonTerminals; ++left) {
        text += std::string(1, names[static_cast<size_t>(left)]) + ":";
        const int productions = 1 + static_cast<int>(random() % 3);
        for (int p = 0; p < productions; ++p) {
            if (p > 0)
                text += " /";
            const int length = static_cast<int>(random() % 5);
            for (int k = 0; k < length; ++k) {
                const bool nonTerminal = random() % 3 == 0;
                text += ' ';
                if (nonTerminal)
                    text += names[random() % static_cast<unsigned>(nonTerminals)];
                else
                    text += static_cast<char>('a' + random() % static_cast<unsigned>(terminals));
            }
        }
        text += ";";
    }
    return text;
}

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "parsing/lexgrammar/CLexProduction.h"
#include "parsing/recognizers/CLexRecognizerReader.h"

class CLexGrammarToX;

// Prints the productions of a token machine as one regular expression (see note [grammar
// to expression] in the .cpp), reading each production text with the shared production
// recogniser.
class CLexGrammarToRegular final : public CLexRecognizerReader
{
public:
    // Named classes come from classes (borrowed; null: none is defined).
    explicit CLexGrammarToRegular(const CLexGrammarToX* classes) : m_classes(classes) {}

    bool Bind() override;

    // Appends the expression of the token machine (productions borrowed for the call, in
    // list order: newest first) to output. Answers the error code: 0, kLexErrorNoMemory,
    // kLexErrorGrammarState (a state that cannot be expanded), kLexErrorClass (an empty
    // class).
    int32_t Convert(const char* startName, const std::vector<CLexProduction>& productions,
                    std::string& output);

private:
    // What the expansion keeps per production.
    struct Expansion
    {
        bool m_visited = false;
        std::string m_items;   // the expression of its items
        int32_t m_parent = -1; // the production whose target led here
    };
    // A state being expanded.
    struct Frame
    {
        std::string m_state;
        int32_t m_parent;
        std::vector<size_t> m_alternatives;
        size_t m_next = 0;
        bool m_opened = false;
        bool m_mayEnd = false;
    };

    void Expand(const std::string& startName);
    // Collects the state's unvisited productions and writes what opens its expansion; false
    // when it has nothing to expand (written already).
    bool Begin(Frame& frame);
    void EndWithoutAlternatives(const Frame& frame);
    void Close(const Frame& frame);
    // Reads the production's text into its items and target; false with the error set.
    bool ReadProduction(size_t production, std::string& target);
    bool OnAction(int16_t action, const char* lexeme, int32_t length) override;

    const CLexGrammarToX* m_classes; // borrowed; may be null
    const std::vector<CLexProduction>* m_productions = nullptr;
    std::vector<Expansion> m_expansions;
    std::string* m_output = nullptr;
    std::string m_items;  // of the production being read
    std::string m_target; // of the production being read
    bool m_alternative = false;
    bool m_escaped = false;
};

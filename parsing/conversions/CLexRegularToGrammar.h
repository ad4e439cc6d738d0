#pragma once

#include <memory>
#include <string>
#include <vector>

#include "parsing/conversions/CLexGrammarFragment.h"
#include "parsing/recognizers/CLexRecognizerReader.h"

class CLexRegularToDFA;

// Prints a regular expression as regular-grammar text (see note [expression to grammar]
// in the .cpp), reading it with the shared expression recogniser.
class CLexRegularToGrammar final : public CLexRecognizerReader
{
public:
    // Named sub-expressions come from names (borrowed; null: none is defined).
    explicit CLexRegularToGrammar(const CLexRegularToDFA* names) : m_names(names) {}

    bool Bind() override;

    // The grammar text of the expression (borrowed) in text. False with the error set:
    // kLexErrorNoMemory, kLexErrorRecognizer (an undefined or failing named reference),
    // kLexErrorUnbalanced, kLexErrorClass (an empty class).
    [[nodiscard]] bool Convert(const char* expression, std::string& text);

private:
    // The finished root fragment; null with the error set. May throw std::bad_alloc.
    std::unique_ptr<CLexGrammarFragment> ConvertFragment(const char* expression);
    bool OnAction(int16_t action, const char* lexeme, int32_t length) override;
    bool OnClassAction(int16_t action, char c, bool escaped);
    bool OnGroup(char c);
    void AddQuoted(const char* text, int32_t length);
    // The top fragment, finished, joins the one below.
    void CloseGroup();
    bool OnNamedReference(const std::string& name);
    CLexGrammarFragment& Top() { return *m_fragments.back(); }

    const CLexRegularToDFA* m_names;                               // borrowed; may be null
    std::vector<std::unique_ptr<CLexGrammarFragment>> m_fragments; // one per open group
    std::string m_class;                                           // the class being collected
    bool m_escaped = false;                                        // a slash came before
};

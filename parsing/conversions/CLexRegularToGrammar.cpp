#include "parsing/conversions/CLexRegularToGrammar.h"

#include <cstring>
#include <new>

#include "LEX/LexErrors.h"
#include "parsing/recognizers/CLexStateMachines.h"
#include "parsing/recognizers/CRegularStateMachine.h"
#include "parsing/regex/CLexRegularToDFA.h"

// note [expression to grammar]
//
// An expression becomes productions "state->item(target)", one per line; an empty item is
// an empty step. Each group is a fragment with a start state S<n> and an end state D<n>
// (sharing their number), intermediate states are N<n>; the numbers come from counters of
// the library. Items are copied from the expression in the production notation: a
// character (with a slash before the characters special in productions), a class as
// written, or "."; quoted text of several characters is a group, so that a postfix
// operator repeats all of it. So «ab» gives «S0->a(N0)» and «N0->b(D0)», «a|b» gives «S0->a(D0)»
// and «S0->b(D0)», and «a*» gives «S0->a(N0)», «S0->(N1)», «N0->a(N0)», «N0->(N1)»,
// «N1->(D0)»: the item may be skipped (to N1) and read again (N0 loops). A plus repeats
// without the skip and continues from the repeating state; a group is appended as an empty
// step into its start, its text, and a line from its end. A named reference is converted on
// its own and appended as a group; an undefined one stops the conversion.

namespace {

// The production notation's form of a character.
std::string ProductionItem(char c)
{
    if (c != '\0' && std::strchr("/.|([{", c) != nullptr)
        return std::string("/") + c;
    return std::string(1, c);
}

} // namespace

bool CLexRegularToGrammar::Bind()
{
    return Attach(&CLexStateMachines::GetRegular);
}

bool CLexRegularToGrammar::Convert(const char* expression, std::string& text)
{
    try {
        std::unique_ptr<CLexGrammarFragment> root = ConvertFragment(expression);
        if (root)
            text = root->GetText();
        return root != nullptr;
    } catch (const std::bad_alloc&) {
        m_fragments.clear();
        SetError(kLexErrorNoMemory);
        return false;
    }
}

std::unique_ptr<CLexGrammarFragment> CLexRegularToGrammar::ConvertFragment(const char* expression)
{
    if (GetError() != 0)
        return nullptr;
    m_fragments.clear();
    m_fragments.push_back(std::make_unique<CLexGrammarFragment>());
    m_class.clear();
    m_escaped = false;
    if (Run(expression) && GetError() == 0 && m_fragments.size() != 1)
        SetError(kLexErrorUnbalanced); // a group left open
    std::unique_ptr<CLexGrammarFragment> root = std::move(m_fragments.front());
    m_fragments.clear();
    if (GetError() != 0)
        return nullptr;
    root->Finish();
    return root;
}

bool CLexRegularToGrammar::OnAction(int16_t action, const char* lexeme, int32_t length)
{
    const char first = length > 0 ? lexeme[0] : '\0';
    const bool escaped = m_escaped;
    m_escaped = action == kRecognizeSkip && first == '/';
    switch (action) {
    case kRecognizeAny:
        Top().AddItem(".");
        return true;
    case CRegularStateMachine::kLiteral:
        Top().AddItem(escaped ? std::string("/") + first : std::string(1, first));
        return true;
    case CRegularStateMachine::kSlash:
        Top().AddItem("//");
        Top().AddItem(ProductionItem(first));
        return true;
    case CRegularStateMachine::kQuoted:
        AddQuoted(lexeme, length);
        return true;
    case CRegularStateMachine::kOperator:
        if (first == '|')
            Top().Alternative();
        else
            Top().Repeat(first);
        return true;
    case CRegularStateMachine::kGroup:
        return OnGroup(first);
    case kRecognizeName:
        return OnNamedReference(std::string(lexeme, static_cast<size_t>(length)));
    case kRecognizeSkip:
        return true;
    default:
        return OnClassAction(action, first, escaped);
    }
}

bool CLexRegularToGrammar::OnClassAction(int16_t action, char c, bool escaped)
{
    switch (action) {
    case kRecognizeClassOpen:
        m_class.assign(1, '[');
        return true;
    case kRecognizeClassNegate:
        m_class += '^';
        return true;
    case kRecognizeClassChar:
        // Written as it stood: an escaped character keeps its slash.
        if (escaped)
            m_class += '/';
        m_class += c;
        return true;
    case kRecognizeClassEscape:
        m_class += '/';
        m_class += c;
        return true;
    case kRecognizeClassRange:
        m_class += '-';
        return true;
    case kRecognizeClassClose:
        Top().AddItem(m_class + "]");
        m_class.clear();
        return true;
    case kRecognizeClassEmpty:
        SetError(kLexErrorClass);
        return false;
    default:
        return true;
    }
}

void CLexRegularToGrammar::AddQuoted(const char* text, int32_t length)
{
    std::vector<std::string> items;
    for (int32_t i = 0; i < length; ++i) {
        char c = text[i];
        if (c == '/' && i + 1 < length && (text[i + 1] == '/' || text[i + 1] == '\''))
            c = text[++i];
        items.push_back(ProductionItem(c));
    }
    // Quoted text is one item of the expression: a postfix operator repeats all of it.
    const bool group = items.size() > 1;
    if (group)
        m_fragments.push_back(std::make_unique<CLexGrammarFragment>());
    for (const std::string& item : items)
        Top().AddItem(item);
    if (group)
        CloseGroup();
}

void CLexRegularToGrammar::CloseGroup()
{
    std::unique_ptr<CLexGrammarFragment> inner = std::move(m_fragments.back());
    m_fragments.pop_back();
    inner->Finish();
    Top().Append(*inner);
}

bool CLexRegularToGrammar::OnGroup(char c)
{
    if (c == '(') {
        m_fragments.push_back(std::make_unique<CLexGrammarFragment>());
        return true;
    }
    if (m_fragments.size() == 1) {
        SetError(kLexErrorUnbalanced);
        return false;
    }
    CloseGroup();
    return true;
}

bool CLexRegularToGrammar::OnNamedReference(const std::string& name)
{
    const char* expression = m_names != nullptr ? m_names->FindNamedText(name.c_str()) : nullptr;
    if (expression == nullptr) {
        SetError(kLexErrorRecognizer);
        return false;
    }
    // A fresh converter has no names: a reference inside a named expression is undefined.
    ReaderPtr<CLexRegularToGrammar> alone = MakeReader<CLexRegularToGrammar>(nullptr);
    if (!alone)
        throw std::bad_alloc();
    std::unique_ptr<CLexGrammarFragment> named = alone->ConvertFragment(expression);
    if (!named) {
        SetError(alone->GetError());
        return false;
    }
    Top().Append(*named);
    return true;
}

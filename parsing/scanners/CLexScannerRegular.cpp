/*
 * Collects token rules as text and compiles them into the state machine when Build is called, so a
 * malformed expression shows up there and not in AddRule. Build takes the rules newest first, has
 * the compiler make a position tree of each and passes the tree with its accept value to a DFA
 * builder, which FinishBuild completes. ToGrammarText works from the stored expressions and needs
 * no build, but uses the same compiler.
 */
#include "parsing/scanners/CLexScannerRegular.h"

#include <new>

#include "LEX/LexErrors.h"
#include "common/runtime/CLQDebugChannel.h"
#include "parsing/automata/CLexSyntaxDFABuilder.h"
#include "parsing/conversions/CLexRegularToGrammar.h"
#include "parsing/lexer/LexValue.h"

QXV_DEBUG_CHANNEL("parsing")

namespace {

// A rule's token ends on the character after it, which is read again and left out: the
// value of token id t is (t << 16) | 0x101, its high half the sign of t.
uint64_t AcceptValue(int16_t token)
{
    // Token 5 gives 0x50101. Token -2 gives 0xFFFE0101 in the low half, and the upper 32 bits must
    // be filled by hand to make 0xFFFFFFFFFFFE0101, the sign-extended form.
    const uint64_t low = MakeLexValue(token, 1, 1);
    return token < 0 ? low | 0xFFFFFFFF00000000u : low;
}

} // namespace

bool CLexScannerRegular::DefineName(const char* name, const char* expression)
{
    QXV_TRACE("%s = %s", name != nullptr ? name : "(null)", expression != nullptr ? expression : "(null)");
    if (m_error != 0 || name == nullptr || expression == nullptr)
        return false;
    return m_compiler.DefineName(name, expression) || SetError(kLexErrorNoMemory);
}

bool CLexScannerRegular::AddRule(const char* expression, int32_t tokenId)
{
    QXV_TRACE("%s: %d", expression != nullptr ? expression : "(null)", tokenId);
    if (m_error != 0 || expression == nullptr)
        return false;
    if (tokenId < INT16_MIN || tokenId > INT16_MAX)
        return SetError(kLexErrorClass);
    try {
        m_rules.push_back(Rule{static_cast<int16_t>(tokenId), expression, nullptr});
        return true;
    } catch (const std::bad_alloc&) {
        return SetError(kLexErrorNoMemory);
    }
}

bool CLexScannerRegular::Build(int32_t defaultToken, LexBuildCheck)
{
    QXV_TRACE("default token %d, %d rules", defaultToken, static_cast<int>(m_rules.size()));
    // After a successful build this return also skips the default token, so only the token given
    // to the first one takes effect. WriteTable calls Build too and may be that first call.
    if (m_built || !m_machine)
        return true;
    if (m_error != 0 || !BuildRules())
        return false;
    m_built = true;
    if (defaultToken > 0)
        m_machine->AddFinalTransitions(static_cast<int16_t>(defaultToken));
    return true;
}

bool CLexScannerRegular::BuildRules()
{
    CLexSyntaxDFABuilder builder(*m_machine);
    for (auto rule = m_rules.rbegin(); rule != m_rules.rend(); ++rule) {
        // The rule owns its tree, so the tree outlives the local builder that is given a reference
        // to it.
        if (!rule->m_tree) {
            rule->m_tree = m_compiler.Compile(rule->m_expression.c_str(), CLexPositionTree::EndMarker::Add);
            // An empty expression is no rule; the others still are.
            if (!rule->m_tree && m_compiler.GetError() == 0)
                continue;
            if (!rule->m_tree)
                return SetError(m_compiler.GetError());
        }
        if (!builder.AddRule(*rule->m_tree, AcceptValue(rule->m_token)))
            return SetError(builder.GetError());
    }
    return FinishBuild(builder);
}

char* CLexScannerRegular::ToGrammarText()
{
    if (m_error != 0)
        return nullptr;
    try {
        ReaderPtr<CLexRegularToGrammar> converter = MakeReader<CLexRegularToGrammar>(&m_compiler);
        if (!converter) {
            SetError(kLexErrorNoMemory);
            return nullptr;
        }
        std::string text;
        for (auto rule = m_rules.rbegin(); rule != m_rules.rend(); ++rule) {
            std::string grammar;
            // A failed conversion ends the loop but not the call: the text gathered so far is
            // still returned, with the error recorded. If the middle one of three rules fails, the
            // answer holds the newest rule alone.
            if (!converter->Convert(rule->m_expression.c_str(), grammar)) {
                SetError(converter->GetError());
                break;
            }
            text += (text.empty() ? "" : "\r\n\r\n") + grammar;
        }
        return CopyText(text);
    } catch (const std::bad_alloc&) {
        SetError(kLexErrorNoMemory);
        return nullptr;
    }
}

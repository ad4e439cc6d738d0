/*
 * Builds a lexer machine from grammars, one token machine per token, each with a start name and
 * its productions. The WithSpec methods read a transition text and pass its parts to the plain
 * AddMachine and AddProduction. Build turns each token machine into an NFA, gives them all as
 * rules to one DFA builder and lets the base class finish and, on request, check the result. Token
 * machines must be added before their productions, and both before Build. Running out of memory is
 * caught in these methods and kept as an error code.
 */
#include "parsing/scanners/CLexScannerGrammar.h"

#include <new>
#include <string>

#include "LEX/LexErrors.h"
#include "common/runtime/CLQDebugChannel.h"
#include "parsing/automata/CLexEpsilonDFABuilder.h"
#include "parsing/conversions/CLexGrammarToRegular.h"
#include "parsing/scanners/CLexTransitionText.h"

QXV_DEBUG_CHANNEL("parsing")

CLexScannerGrammar::CLexScannerGrammar(LexOptimize option)
    : CLexScannerT(option), m_builder(MakeReader<CLexGrammarToNFA>())
{
    if (!m_builder)
        SetError(kLexErrorNoMemory);
}

bool CLexScannerGrammar::DefineName(const char* name, const char* classText)
{
    QXV_TRACE("%s = %s", name != nullptr ? name : "(null)", classText != nullptr ? classText : "(null)");
    if (m_error != 0 || name == nullptr || classText == nullptr)
        return false;
    try {
        return m_builder->DefineName(name, classText);
    } catch (const std::bad_alloc&) {
        return SetError(kLexErrorNoMemory);
    }
}

CLexTokenMachine* CLexScannerGrammar::AddMachineWithSpec(const char* startName, const char* transitionText)
{
    if (m_error != 0)
        return nullptr;
    try {
        CLexTransitionText read;
        if (const int32_t error = read.Read(transitionText, CLexTransitionText::Pattern::Text, *m_machine);
            error != 0) {
            SetError(error);
            return nullptr;
        }
        // One look-ahead serves as both push-back and trim, and anything below 1 counts as 1: a
        // look-ahead of 3 gives 3 and 3, one of 0 gives 1 and 1. Too large a value is refused by
        // AddMachine.
        const int32_t lookAhead = read.m_lookAhead > 0 ? read.m_lookAhead : 1;
        return AddMachine(startName, read.m_token, lookAhead, lookAhead);
    } catch (const std::bad_alloc&) {
        SetError(kLexErrorNoMemory);
        return nullptr;
    }
}

CLexTokenMachine* CLexScannerGrammar::AddMachine(const char* startName, int32_t tokenId, int32_t pushBack,
                                                 int32_t trim)
{
    QXV_TRACE("%s: token %d, push-back %d, trim %d", startName != nullptr ? startName : "(null)", tokenId,
              pushBack, trim);
    if (m_error != 0 || startName == nullptr)
        return nullptr;
    // The value holds 16 bits of token id and 8 bits each of push-back and trim.
    if (tokenId < INT16_MIN || tokenId > INT16_MAX || pushBack < 0 || pushBack > UINT8_MAX || trim < 0 ||
        trim > UINT8_MAX) {
        // Refusing here keeps the casts below from changing a value without notice: a push-back of
        // 256 would become 0, and a token id of 40000 would turn negative. 255 and 32767 are the
        // largest accepted.
        SetError(kLexErrorClass);
        return nullptr;
    }
    try {
        // Each token machine has its own allocation, so the pointer handed out stays valid when
        // the vector grows. The scanner owns it; the caller only passes it back to add
        // productions.
        m_tokens.push_back(std::make_unique<CLexTokenMachine>(startName, static_cast<int16_t>(tokenId),
                                                              static_cast<uint8_t>(pushBack),
                                                              static_cast<uint8_t>(trim)));
        return m_tokens.back().get();
    } catch (const std::bad_alloc&) {
        SetError(kLexErrorNoMemory);
        return nullptr;
    }
}

bool CLexScannerGrammar::AddProductionWithSpec(CLexTokenMachine* machine, const char* stateName,
                                               const char* transitionText, const char* targetName)
{
    if (m_error != 0)
        return false;
    try {
        CLexTransitionText read;
        if (const int32_t error = read.Read(transitionText, CLexTransitionText::Pattern::Text, *m_machine);
            error != 0)
            return SetError(error);
        // The target follows the pattern in parentheses: pattern "x" with target "Rest" becomes
        // "x(Rest)". A null or empty target leaves the pattern alone.
        std::string text = read.m_pattern;
        if (targetName != nullptr && *targetName != '\0')
            text += std::string("(") + targetName + ")";
        // The action data lives in the local reader, which is fine because AddProduction stores a
        // copy.
        return AddProduction(machine, stateName, text.c_str(), &read.m_actionData);
    } catch (const std::bad_alloc&) {
        return SetError(kLexErrorNoMemory);
    }
}

bool CLexScannerGrammar::AddProduction(CLexTokenMachine* machine, const char* stateName, const char* text,
                                       const EVActionData* actionData)
{
    QXV_TRACE("%s: %s", stateName != nullptr ? stateName : "(null)", text != nullptr ? text : "(null)");
    // A null machine, or one made by another scanner, is turned away before it is dereferenced.
    // This refusal sets no error.
    if (m_error != 0 || stateName == nullptr || !IsOwn(machine))
        return false;
    try {
        // A null text is stored as an empty production, and missing action data as a default-made
        // value.
        machine->m_productions.push_back(CLexProduction{
            stateName, text != nullptr ? text : "", actionData != nullptr ? *actionData : EVActionData{}});
        return true;
    } catch (const std::bad_alloc&) {
        return SetError(kLexErrorNoMemory);
    }
}

bool CLexScannerGrammar::IsOwn(const CLexTokenMachine* machine) const
{
    // Only addresses are compared, so a pointer of unknown origin can be tested without reading
    // through it.
    for (const std::unique_ptr<CLexTokenMachine>& own : m_tokens) {
        if (own.get() == machine)
            return true;
    }
    return false;
}

bool CLexScannerGrammar::Build(int32_t, LexBuildCheck check)
{
    QXV_TRACE("check %d, %d token machines", static_cast<int>(check), static_cast<int>(m_tokens.size()));
    if (m_error != 0)
        return false;
    // After a success further calls do nothing: token machines added later stay out, and asking
    // for the determinism check then does not run it.
    if (m_built || !m_machine)
        return true;
    // The check costs extra work and runs only on request. If it fails, m_built stays false and
    // the kept error makes later calls fail at the first test.
    if (!BuildMachines() || (check == LexBuildCheck::Determinism && !CheckMachine()))
        return false;
    m_built = true;
    return true;
}

bool CLexScannerGrammar::BuildMachines()
{
    try {
        CLexEpsilonDFABuilder builder(*m_machine);
        // The last token machine added becomes the first rule; ToRegularText walks in the same
        // direction, so its alternatives match this order.
        for (auto tokens = m_tokens.rbegin(); tokens != m_tokens.rend(); ++tokens) {
            CLexTokenMachine& token = **tokens;
            // The NFA is made once and stays with its token machine.
            if (!token.m_nfa) {
                token.m_nfa = m_builder->BuildNFA(token.m_startName.c_str(), token.GetProductionList());
                if (!token.m_nfa)
                    return SetError(m_builder->GetError());
                // Splitting belongs inside this block: it changes the NFA, so it must happen once,
                // after the NFA is made and before the builder sees it.
                if (m_option == LexOptimize::On && !token.m_nfa->SplitConditions())
                    return SetError(kLexErrorNoMemory);
            }
            if (!builder.AddRule(*token.m_nfa, token.GetAcceptValue()))
                return SetError(builder.GetError());
        }
        return FinishBuild(builder);
    } catch (const std::bad_alloc&) {
        return SetError(kLexErrorNoMemory);
    }
}

char* CLexScannerGrammar::ToRegularText()
{
    if (m_error != 0)
        return nullptr;
    try {
        // The converter works with the same builder that received the DefineName definitions.
        ReaderPtr<CLexGrammarToRegular> converter = MakeReader<CLexGrammarToRegular>(m_builder.get());
        if (!converter) {
            SetError(kLexErrorNoMemory);
            return nullptr;
        }
        std::string text;
        for (auto tokens = m_tokens.rbegin(); tokens != m_tokens.rend(); ++tokens) {
            std::string expression;
            const CLexTokenMachine& token = **tokens;
            if (const int32_t error =
                    converter->Convert(token.m_startName.c_str(), token.GetProductionList(), expression);
                error != 0) {
                // A failed conversion ends the loop but not the call: the expressions joined so
                // far are still returned, so the error code, not a null result, tells of the
                // failure.
                SetError(error);
                break;
            }
            // The bar goes between expressions only. Token machines added as A, B, C, with
            // non-empty expressions, give "C|B|A"; with none added the result is an empty text,
            // not null.
            text += (text.empty() ? "" : "|") + expression;
        }
        return CopyText(text);
    } catch (const std::bad_alloc&) {
        SetError(kLexErrorNoMemory);
        return nullptr;
    }
}

/*
 * Feeds the text of a named class through a recognizer and collects its characters in the caller's
 * condition. Read lends the condition to OnAction, which the run calls for the actions it meets.
 */
#include "parsing/lexgrammar/CLexNamedCondition.h"

#include "LEX/LexErrors.h"
#include "parsing/lexer/CLexTransCondition.h"
#include "parsing/recognizers/CLexStateMachines.h"
#include "parsing/recognizers/CNamedCondStateMachine.h"
#include "parsing/recognizers/LexClassActions.h"

bool CLexNamedCondition::Bind()
{
    return Attach(&CLexStateMachines::GetNamedCondition);
}

bool CLexNamedCondition::Read(const char* text, CLexTransCondition* condition)
{
    if (text == nullptr || condition == nullptr)
        return true;
    // OnAction uses this pointer unchecked, so it has to be set before Run; it is dropped
    // afterwards because the condition is only borrowed.
    m_condition = condition;
    const bool read = Run(text);
    m_condition = nullptr;
    return read;
}

bool CLexNamedCondition::OnAction(int16_t action, const char* lexeme, int32_t length)
{
    const auto first = static_cast<uint8_t>(length > 0 ? lexeme[0] : 0);
    // Shared class actions are tried first; what remains is a single character, an empty class or
    // nothing to do.
    if (ApplyClassAction(*m_condition, action, first, LexClassEscapes::ControlCharacters))
        return true;
    if (action == CNamedCondStateMachine::kCharacter) {
        m_condition->AddChar(first);
        return true;
    }
    if (action == kRecognizeClassEmpty) {
        SetError(kLexErrorClass);
        return false;
    }
    return true; // the class brackets and the lexeme resets
}

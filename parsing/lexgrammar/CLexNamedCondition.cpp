#include "parsing/lexgrammar/CLexNamedCondition.h"

#include "LEX/LexErrors.h"
#include "parsing/lexer/CLexTransCondition.h"
#include "parsing/recognizers/CLexStateMachines.h"
#include "parsing/recognizers/CNamedCondStateMachine.h"
#include "parsing/recognizers/LexClassEscape.h"

bool CLexNamedCondition::Bind()
{
    CLexStateMachines* machines = CLexStateMachines::Get();
    return machines != nullptr && Attach(machines->GetNamedCondition());
}

bool CLexNamedCondition::Read(const char* text, CLexTransCondition* condition)
{
    if (text == nullptr || condition == nullptr)
        return true;
    m_condition = condition;
    const bool read = Run(text);
    m_condition = nullptr;
    return read;
}

bool CLexNamedCondition::OnAction(int16_t action, const char* lexeme, int32_t length)
{
    const auto first = static_cast<uint8_t>(length > 0 ? lexeme[0] : 0);
    switch (action) {
    case kRecognizeClassNegate:
        m_condition->SetNegated(true);
        return true;
    case kRecognizeClassChar:
    case CNamedCondStateMachine::kCharacter:
        m_condition->AddChar(first);
        return true;
    case kRecognizeClassEscape:
        AddEscapedCharacter(*m_condition, first);
        return true;
    case kRecognizeClassRange:
        m_condition->OpenRange();
        return true;
    case kRecognizeClassEmpty:
        SetError(kLexErrorClass);
        return false;
    default:
        return true; // the class brackets and the lexeme resets
    }
}

/*
 * Splits a transition text into its pattern line and the action fields of the lines after it. Read
 * passes each later line to ReadFields, which cuts it at the operators and has ReadField store
 * each piece. A repeated field overwrites the earlier one, and the first error stops the reading
 * with earlier fields already stored. GetValue packs the token and look-ahead afterwards.
 */
#include "parsing/scanners/CLexTransitionText.h"

#include <cstring>

#include "LEX/LexErrors.h"
#include "common/text/LQText.h"
#include "parsing/lexer/CLexStateMachine.h"
#include "parsing/lexer/LexValue.h"

namespace {

constexpr char kOperators[] = "+-=:<";

bool IsOperator(char c)
{
    // strchr also finds the terminating zero of its string, so '\0' has to be ruled out first.
    return c != '\0' && std::strchr(kOperators, c) != nullptr;
}

} // namespace

int32_t CLexTransitionText::Read(const char* transitionText, Pattern pattern, CLexStateMachine& machine)
{
    const std::string text = transitionText != nullptr ? transitionText : "";
    size_t end = text.find_first_of("\r\n");
    m_pattern = text.substr(0, end);
    if (pattern == Pattern::Conditions) {
        m_other = m_pattern.empty() || StrEqualNoCase(m_pattern.c_str(), "@other_");
    } else if (StrEqualNoCase(m_pattern.c_str(), "@null_")) {
        m_pattern.clear();
    }
    // CR LF counts as two separators with an empty line between them, which ReadFields passes over
    // without changing anything.
    while (end != std::string::npos) {
        const size_t begin = end + 1;
        end = text.find_first_of("\r\n", begin);
        if (const int32_t error = ReadFields(text.substr(begin, end - begin), machine); error != 0)
            return error;
    }
    return 0;
}

int32_t CLexTransitionText::ReadFields(const std::string& line, CLexStateMachine& machine)
{
    size_t at = 0;
    while (at < line.size() && !IsOperator(line[at]))
        ++at;
    // A line that begins with an operator leaves the action kind as it was. For "ignore+2<1" the
    // kind becomes 3, the adjustment 2 and the look-ahead 1.
    if (at > 0)
        m_actionData.m_kind = StrEqualNoCase(line.substr(0, at).c_str(), "ignore") ? 3 : 0;
    while (at < line.size()) {
        const char op = line[at++];
        const size_t begin = at;
        while (at < line.size() && !IsOperator(line[at]))
            ++at;
        if (const int32_t error = ReadField(op, line.substr(begin, at - begin), machine); error != 0)
            return error;
    }
    return 0;
}

int32_t CLexTransitionText::ReadField(char op, const std::string& field, CLexStateMachine& machine)
{
    const int number = StrToInt(field.c_str(), 0);
    switch (op) {
    case '+':
    case '-': {
        // The range is tested after the sign is applied, so "-128" fits while "+128" is refused.
        const int adjust = op == '+' ? number : -number;
        if (adjust < INT8_MIN || adjust > INT8_MAX)
            return kLexErrorClass;
        m_actionData.m_adjust = static_cast<int8_t>(adjust);
        return 0;
    }
    case '=':
        m_actionData.m_counted = 1;
        m_actionData.m_count = number;
        return 0;
    case ':': {
        const int32_t token = machine.GetTokenId(field.c_str());
        if (token < 0)
            return kLexErrorNoMemory;
        m_token = static_cast<int16_t>(token);
        return 0;
    }
    default: // '<'
        if (number < 0 || number > UINT8_MAX)
            return kLexErrorClass;
        m_lookAhead = static_cast<uint8_t>(number);
        return 0;
    }
}

uint32_t CLexTransitionText::GetValue() const
{
    return MakeLexValue(m_token, m_lookAhead, m_lookAhead);
}

#pragma once

#include "parsing/recognizers/CLexRecognizerReader.h"

class CLexTransCondition;

// Reads the text of a named class (classes and single characters, all adding to one
// condition) into a condition.
class CLexNamedCondition final : public CLexRecognizerReader
{
public:
    bool Bind() override;

    // Adds the characters of the text (borrowed) to the condition (borrowed); nothing for a
    // null or empty text or a null condition. False when the text holds an empty class:
    // the run stops and the condition keeps what was added before.
    [[nodiscard]] bool Read(const char* text, CLexTransCondition* condition);

private:
    bool OnAction(int16_t action, const char* lexeme, int32_t length) override;

    CLexTransCondition* m_condition = nullptr; // borrowed during Read
};

#pragma once

#include <cstdint>
#include <string>

#include "EV/EVActionData.h"

class CLexStateMachine;

// A transition text: lines separated by CR or LF. The first is the pattern; each
// later line holds an action word and fields, each introduced by an operator and running to
// the next operator or the line end:
//
//   | operator | field   | meaning                                                        |
//   | (none)   | word    | "ignore" (any case) sets action kind 3, another word kind 0    |
//   | +        | number  | total adjustment (action data byte 1), -128..127               |
//   | -        | number  | negative total adjustment                                      |
//   | =        | number  | a counted transition with this count                           |
//   | :        | name    | the token: the machine's id of the token name                  |
//   | <        | number  | look-ahead: push-back and trim both take it, 0..255            |
struct CLexTransitionText
{
    // How the first line is read.
    enum class Pattern : uint8_t
    {
        Conditions, // a condition text; "@other_" (any case) or nothing: an unconditional transition
        Text,       // a production text; "@null_" (any case) stands for the empty text
    };

    // Reads the transition text (borrowed; null reads as empty); token names get their ids from the
    // machine. Answers 0, kLexErrorClass for an adjustment or look-ahead out of its field,
    // kLexErrorNoMemory when a token id cannot be had. May throw std::bad_alloc.
    [[nodiscard]] int32_t Read(const char* transitionText, Pattern pattern, CLexStateMachine& machine);

    // The transition value: (token << 16) | (look-ahead x 0x101).
    uint32_t GetValue() const;

    std::string m_pattern;
    bool m_other = false; // Conditions: the pattern asks for an unconditional transition
    EVActionData m_actionData;
    int16_t m_token = 0;
    uint8_t m_lookAhead = 0;

private:
    [[nodiscard]] int32_t ReadFields(const std::string& line, CLexStateMachine& machine);
    [[nodiscard]] int32_t ReadField(char op, const std::string& field, CLexStateMachine& machine);
};

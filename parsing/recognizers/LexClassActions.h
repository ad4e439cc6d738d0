#pragma once

#include <cstdint>

class CLexTransCondition;

// What a slash before a character means inside a class when it escapes nothing special.
enum class LexClassEscapes : uint8_t
{
    Both,              // both characters (production texts)
    ControlCharacters, // "/f", "/n", "/r", "/t" are those controls, "//" a slash, others both
};

// Applies one of the class actions of the recognisers (negate, add the character, add the
// escaped character, open a range) to the condition being read. False, with nothing done,
// for any other action.
bool ApplyClassAction(CLexTransCondition& condition, int16_t action, uint8_t character,
                      LexClassEscapes escapes);

#pragma once

#include <cstdint>
#include <string>

// Turns the UTF-16 units of a window's character messages into UTF-8 texts. A character
// outside the basic plane arrives as two messages, its high surrogate first: the high
// half is kept until the low one comes and the pair is converted once, so the owner never
// sees half a character. Used on the window's thread.
class CQXVCharJoiner
{
public:
    // The text of the unit repeated count times; empty while a high surrogate waits for
    // its low half. A unit that does not complete a waiting high surrogate drops it.
    std::string Take(char16_t unit, uint32_t count);

private:
    char16_t m_high = 0; // a waiting high surrogate, 0 when none
};

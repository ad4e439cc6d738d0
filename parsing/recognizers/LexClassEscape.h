#pragma once

#include <cstdint>

class CLexTransCondition;

// Adds what a slash and the character mean in a named class or a condition text: "/f",
// "/n", "/r" and "/t" are form feed, line feed, carriage return and tab, "//" a slash, and
// a slash before any other character adds both characters.
void AddEscapedCharacter(CLexTransCondition& condition, uint8_t c);

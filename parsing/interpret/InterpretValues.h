#pragma once

#include <cstdint>

// Token values of reader robots that hold texts: a copy made with malloc, its address as
// the 64-bit value; 0 is no text and -1 a reduction node's unset value.

// A copy of length bytes (a terminator added); 0 when memory runs out.
int64_t CopyTokenText(const char* text, int32_t length);
// The text of a value; null for 0 and -1.
char* ValueText(int64_t value);
// The text of a value, or "" for none.
const char* ValueTextOrEmpty(int64_t value);
// Frees the text of a value; nothing for 0 and -1.
void FreeValueText(int64_t value);
// The value of a text (0 for null).
int64_t TextValue(char* text);

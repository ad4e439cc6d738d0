#pragma once

#include <cstddef>

// Copies at most size - 1 bytes of the text (null copies nothing) and the terminator,
// cutting before a character that would not fit whole, so a cut UTF-8 text stays valid.
void CopyBoundedText(char* destination, size_t size, const char* text);

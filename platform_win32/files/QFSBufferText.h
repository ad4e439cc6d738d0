#pragma once

#include <cstdint>
#include <string>

// Copies the text with its terminator into the caller's buffer of size bytes. A text that
// does not fit gives the empty text: a path cut short would name another item. Nothing
// happens for a null buffer or a size of 0.
void CopyWholeText(const std::string& text, char* buffer, uint32_t size);

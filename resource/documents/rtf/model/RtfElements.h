#pragma once

#include <cstdint>

class IGPDocument;

// Appending the elements of the RTF object model. A null document appends nothing.
void AppendRtfElement(IGPDocument* document, int32_t type, uintptr_t value);
// Appends a fresh copy of the text as an element of the type (the document owns it).
void AppendRtfTextCopy(IGPDocument* document, int32_t type, const char* text);
// Appends the text converted from the "chs" code page to UTF-8 as a text run.
void AppendRtfConvertedText(IGPDocument* document, const char* text);

#pragma once

#include <cstdint>

class IGPDocument;

// Appending the elements of the RTF object model. A null document appends nothing.
void AppendRtfElement(IGPDocument* document, int32_t type, uintptr_t value);
// Appends a fresh copy of the text as an element of the type (the document owns it).
void AppendRtfTextCopy(IGPDocument* document, int32_t type, const char* text);
// Appends the text converted from the code page to UTF-8 as a text run; a code page of 0
// is the "chs" code page, the reader's default when a document names none.
void AppendRtfConvertedText(IGPDocument* document, const char* text, int32_t codePage);
// The text of a paragraph end ("par": CR LF), a line break ("line": LF) or a tab ("tab").
const char* RtfBreakText(int32_t number);

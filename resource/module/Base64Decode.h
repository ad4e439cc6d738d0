#pragma once

// Decodes Base64 text into output and answers the number of bytes; a 0 byte follows them.
// The alphabet is 'A'-'Z', 'a'-'z', '0'-'9', '+' and lastChar (the readers pass '/') as the
// 64th; every other character, '=' and white space among them, is skipped. output must hold
// strlen(text) + 1 bytes: the decoder writes at most one byte per character of the text,
// then the 0 byte; it may be the text itself. A null text decodes to nothing. See note [Base64 groups] in the
// .cpp.
int Base64Decode(const char* text, unsigned char* output, char lastChar);

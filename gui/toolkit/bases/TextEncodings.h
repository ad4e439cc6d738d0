#pragma once

#include <cstdint>
#include <string>

// The conversion of the text kinds' EncodeText and SaveTextFile: a UTF-8 text as the bytes of
// an encoding (the byte-order mark kinds of TextEncoding; 0 writes the UTF-8 as it stands),
// without a byte-order mark.

// The bytes of one zero unit of the encoding: 1, 2 or 4; 0 for an unknown encoding.
int EncodedUnitSize(int32_t encoding);
// The text's bytes in the encoding; false, bytes untouched, for a null argument or an
// unknown encoding. Invalid UTF-8 converts by the common library's lenient mapping; a NUL
// byte ends the text.
bool EncodeTextAs(int32_t encoding, const char* text, std::string* bytes);

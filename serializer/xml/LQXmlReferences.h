#pragma once

#include <string>

// The text with the five predefined entity references (amp, lt, gt, quot, apos) and the
// numeric character references of valid code points (decimal "&#...;" or hexadecimal
// "&#x...;", U+0001 to U+10FFFF without the surrogates) replaced by their characters in
// UTF-8. Any other "&" stays as it stands ("&lol9;", "&#0;", "&#x110000;" are kept). Throws
// std::bad_alloc when memory runs out.
std::string DecodeXmlReferences(const char* text);

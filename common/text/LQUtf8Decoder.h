#pragma once

#include <cstddef>
#include <cstdint>

// Decodes length bytes of UTF-8 into UTF-16 by the lenient rules of note [lenient UTF-8]
// in LQUnicode.cpp, which accept any bytes; a zero byte is a unit 0 like any other.
// Writes at most length units to out (which has room for them) and answers the number
// written. See note [decoding by blocks] for how.
size_t DecodeUtf8Lenient(const uint8_t* bytes, size_t length, char16_t* out);

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Conversions between UTF-8 and UTF-16 texts. Every returned text is a new malloc block
// that the caller frees (FreeAndNull); null arguments give null. Characters outside the
// Basic Multilingual Plane travel as surrogate pairs (F0 9F 98 80 <-> D83D DE00). Invalid
// input is converted without error by the mapping of note [lenient UTF-8]; nothing is read
// past the terminator or the given count.

// The text as UTF-16, terminated; null for a null or empty text or when memory runs out.
// The block holds 2 x (byte length) + 1 units, zero beyond the text.
char16_t* Utf8ToUtf16(const char* text);
// length bytes of text as UTF-16 in a block of the units they give and a terminator, their
// number in *unitCount (unless null): the form for callers that know the length and want
// the one of the result. A zero byte is a unit 0 like any other. Null, with *unitCount 0,
// for null text, a length below 1, or when memory runs out.
char16_t* Utf8ToUtf16Counted(const char* text, int length, int* unitCount);
// count units as UTF-8 in a zero-filled block with room for extra further bytes after the
// text and its terminator. A unit 0 is written as the byte 0. Null for null units, a
// negative count or extra, or when memory runs out.
char* Utf16ToUtf8(const char16_t* units, int count, int extra);
// Utf16ToUtf8 over a terminated text.
char* Utf16TextToUtf8(const char16_t* text);
char* Utf16TextToUtf8Room(const char16_t* text, int extra);
// Stores a new copy of a terminated text in *out (null for a null text or when memory runs
// out); nothing when out is null.
void DuplicateWideText(const char16_t* text, char16_t** out);
// Whether length bytes are well-formed UTF-8: each character in its shortest form, no
// surrogate, nothing above U+10FFFF, no sequence cut short. Zero bytes count as characters.
bool IsWellFormedUtf8(const char* bytes, size_t length);
// Appends the code point (below 0x110000) to out as UTF-8, in 1 to 4 bytes.
void AppendUtf8(uint32_t code, std::string& out);

// Above every code point.
constexpr uint32_t kBeyondCodePoints = 0x110000;
// The number that length bytes of decimal or hexadecimal digits (either case) write, as a
// character reference's digits do; kBeyondCodePoints when a byte is no digit, when there
// are none, or when the number reaches kBeyondCodePoints (a long run cannot overflow).
uint32_t ReadCodePointDigits(const char* digits, size_t length, bool hexadecimal);

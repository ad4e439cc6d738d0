#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Text helpers of the common library. Texts are zero-terminated byte strings (UTF-8 or
// the system code page); a null text counts as absent. Allocated texts come from
// malloc and are given back with FreeAndNull.
//
// Windows' shell headers define macros for several of these names (StrDup, StrCat,
// StrTrim, StrToInt ...): a file that needs them does not also include this header.

int StrLen(const char* text);
// The destination must have room; null arguments do nothing.
void StrCopy(const char* source, char* destination);
// Like strncpy: no terminator when the source has n characters or more.
void StrNCopy(const char* source, int n, char* destination);
// Appends the source and its terminator; answers the source length + 1 (0 for nulls).
int StrCat(const char* source, char* destination);
// Appends at most n characters and a terminator.
void StrNCat(const char* source, int n, char* destination);
// A terminated copy of at most n characters in *out; null for a null or empty text.
void StrNDup(const char* text, int n, char** out);
// Allocates length + extra + offset + 1 zero-filled bytes, copies the text at offset and
// answers length + extra + offset. A null or empty text sets *out to null and answers 0.
int StrDup(const char* text, char** out, int extra = 0, int offset = 0);

template <typename T> void FreeAndNull(T*& block)
{
    std::free(const_cast<void*>(static_cast<const void*>(block)));
    block = nullptr;
}

// printf-style formatting; never writes more than size bytes and always terminates when
// size > 0. Answers the length written, or -1 for a null buffer or format.
int FormatString(char* buffer, size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));
// Two hex digits per byte ("%02X" with upper, else "%02x"), whole pairs only, terminated
// when size > 0, even for a count of 0. Answers the number of characters written.
int BytesToHex(const uint8_t* bytes, int count, char* buffer, size_t size, bool upper);
// The value of a hexadecimal digit in either case; any other character counts as 63.
int HexDigitValue(char c);
// Decodes digit pairs, first digit high; a character that is no hex digit counts as 63.
// *count = length / 2 (an odd last character is ignored). A null text gives count 0 and
// an empty, non-null block.
uint8_t* HexToBytes(const char* text, int* count);

// Keeps what lies between the first front and the last back characters, moves it to the
// start and zero-fills the rest of the old length. Negative counts count as 0.
void StrCut(char* text, int front, int back);
bool StrContains(const char* text, const char* needle, bool prefixOnly);
// Case-sensitive; *comparison gets -1, 0 or 1 (bytes unsigned). Either null: false and 1.
bool StrEqual(const char* a, const char* b, int* comparison = nullptr);
// ASCII letters without regard to case. Both null: true and 0; one null: false and 1.
bool StrEqualNoCase(const char* a, const char* b, int* comparison = nullptr);
bool StrNEqualNoCase(const char* a, const char* b, int n);
// Decimal as atoi, limited to the int range; null or empty gives the default.
int StrToInt(const char* text, int defaultValue);
int64_t StrToInt64(const char* text);
double StrToDouble(const char* text);

enum class TrimMode : int
{
    Leading = 1,  // removes the leading set characters
    Trailing = 2, // cuts after the last character not in the set
    Both = 3,
    All = 4, // removes every set character, keeping the order of the rest
};
// In place; any other mode, a null text or a null set does nothing.
void StrTrim(TrimMode mode, char* text, const char* set);

// The part after the last '\' or '/' that stands after the first character (a pointer
// into path); the whole path when there is none; null for null.
const char* GetFileNamePart(const char* path);

enum class TextEncoding : int
{
    None = 0,
    Utf16BigEndian = 1,
    Utf16LittleEndian = 2,
    Utf32BigEndian = 3,
    Utf32LittleEndian = 4,
    Utf8 = 5,
};
// The byte-order mark at the start of bytes; a length of -1 measures a terminated text.
// Null bytes or another negative length give None.
TextEncoding DetectTextEncoding(const uint8_t* bytes, int length);

#pragma once

#include <cstdint>

// The text and number helpers of the resource library (HsvToRgb is in
// resource/images/LQColorHsv.h, HexDigitValue in common/text/LQText.h), shared by its readers and by the
// lexer and form code built into it. Texts are byte texts; null is accepted where stated.

// Reads whole digit pairs (length / 2 of them; an odd last digit is ignored), each pair one
// byte; with lowFirst the first pair is the lowest byte, else the highest. Pairs beyond the
// fourth shift the earlier ones out. An invalid digit counts 63, as HexDigitValue says, and
// spills into the neighbouring byte (HexDigitValue, common/text/LQText.h). 0 for null.
int HexTextToInt(const char* text, bool lowFirst);
// The sum of (digit - '0') shifted left by 3 per place, from the last digit; a length of -1
// measures the text, any other length is taken as a signed 8-bit number. Digits are not
// checked. 0 for null.
int OctalTextToInt(const char* text, int length);
// The span of the text without leading and trailing TAB, LF, CR and space: *start the
// offset of its first character, *length its length. Answers whether characters were cut
// from the end. A null or empty text gives length 0 and answers false; a text of blanks
// only gives the span of its last character.
bool FindTrimmedSpan(const char* text, int* start, int* length);
// 'A'-'Z' to 'a'-'z' in place, over length characters (-1: the whole text).
void StrToLowerAscii(char* text, int length);
// The C library's decimal reading of a non-null, non-empty text, else the default.
int16_t StrToShort(const char* text, int16_t fallback);
// In every run of the character, one of each pair is dropped: a run of n keeps n / 2,
// rounded down ("a,,b" -> "a,b", "a,b" -> "ab"). Answers whether the text ended on a
// dropped character.
bool StrCollapseChar(char* text, char character);
bool MemEqual(const void* a, const void* b, int length);
// Whole 32-bit words of the value, then the remaining 1-3 bytes with its low byte.
void MemFill32(void* destination, uint32_t value, int byteCount);
// The marker of a missing pixel.
inline constexpr uint32_t kMissingPixel = 0x01010001;
inline bool IsMarkerColor(uint32_t value)
{
    return value == kMissingPixel;
}

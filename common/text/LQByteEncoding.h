#pragma once

#include <cstddef>
#include <cstdint>

// Byte blocks as text: base64 with a choosable 64th character and optional line breaks,
// and the two encodings of unique identifiers. Each call uses only its own arguments, so
// concurrent calls do not interfere. Null arguments write nothing.

enum class Base64Padding : uint8_t
{
    Omit = 0,
    Add = 1, // "=" up to 4 characters after a last group of 1 or 2 bytes
};

// The bytes Base64Encode writes for length bytes, the terminator included; 0 when the text
// would have more than INT_MAX characters, which Base64Encode refuses.
size_t Base64EncodedSize(int length, Base64Padding padding, int lineLength);
// Encodes length bytes over "A-Za-z0-9+" and lastChar as the 64th character into output
// (outputSize bytes) and terminates it. With lineLength above 0, "\r\n" follows each group
// of 4 characters that brings the line to lineLength or more, so the text may end in a
// break. Answers the characters written; 0 and "" for no bytes, and 0 with nothing written
// when output is smaller than Base64EncodedSize or that size is 0.
int Base64Encode(const void* bytes, int length, char* output, size_t outputSize, char lastChar,
                 Base64Padding padding, int lineLength);

// Two characters per byte, the low nibble first, digits "0123456789ABCDEF"; writes as many
// whole pairs as fit in outputSize, no terminator. Answers output.
char* BytesToHexLowFirst(const uint8_t* bytes, int count, char* output, size_t outputSize);
// The bytes as one bit string, most significant bit first, in groups of 5 bits over
// "abcdefghijklmnopqrstuvwxyz012345"; 1 to 4 bits left at the end give one more character
// for their value, not shifted. No terminator. Answers the characters written: 0, with
// nothing written, when output is smaller than ceil(8 x count / 5).
int BytesToBase32(const uint8_t* bytes, int count, char* output, size_t outputSize);

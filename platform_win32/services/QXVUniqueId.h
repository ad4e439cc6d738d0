#pragma once

#include <cstdint>

enum class UniqueIdForm : uint8_t
{
    Hex,    // 32 characters, each byte's low nibble first, capital digits
    Base64, // 22 characters over A-Z a-z 0-9 + -
    Base32, // 26 characters over a-z 0-5
};

// The text of a unique identifier into buffer (size bytes). uuid: the 16 bytes of a new
// UUID, or null when the system could not make one; then the text is "rand<random>@"
// and the domain. Answers the buffer, or null with nothing written when the buffer
// cannot hold the whole text and its terminator. A null buffer answers the constant
// "unknown@" text of the form.
const char* FormatUniqueId(UniqueIdForm form, const uint8_t* uuid, int random, char* buffer, uint32_t size);

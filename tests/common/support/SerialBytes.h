#pragma once

#include <cstdint>
#include <string>

// Byte strings of the serializer streams, for building expected and hostile input.

// An unsigned 32-bit value, least significant byte first.
inline std::string Le32(uint32_t value)
{
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>(value >> (8 * i));
    return bytes;
}

// A serial string: the length, then the bytes.
inline std::string Str(const std::string& text)
{
    return Le32(static_cast<uint32_t>(text.size())) + text;
}

// What ends the property records of an object-tree node.
inline const std::string kPropertiesEnd = "\xFF\xFF\xFF\xFF";

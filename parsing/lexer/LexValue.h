#pragma once

#include <cstdint>

// The low 32 bits of a lexer transition's user value:
//
//   | bits  | meaning                                                   |
//   | 16-31 | token id, signed; 0 or less: no token ends here           |
//   | 8-15  | push-back: characters read again after the token          |
//   | 0-7   | trim: trailing characters that are not part of its text   |
inline int16_t LexTokenId(uint32_t valueLow)
{
    return static_cast<int16_t>(valueLow >> 16);
}
inline uint8_t LexPushBack(uint32_t valueLow)
{
    return static_cast<uint8_t>(valueLow >> 8);
}
inline uint8_t LexTrim(uint32_t valueLow)
{
    return static_cast<uint8_t>(valueLow);
}
inline uint32_t MakeLexValue(int16_t tokenId, uint8_t pushBack, uint8_t trim)
{
    return (static_cast<uint32_t>(static_cast<uint16_t>(tokenId)) << 16) | (uint32_t{pushBack} << 8) | trim;
}

// Action data byte 0 of a lexer transition.
enum class LexActionKind : uint8_t
{
    None = 0,
    Drop = 1,     // the current character is left out of the lexeme
    Vetoable = 2, // the scan notifier may veto the transition
    Ignore = 3,   // the token is marked ignorable in the compiled tables
};

#pragma once

#include <cstdint>

// What ToCharTable leaves in the caller's table.
enum class LexCharTable : uint8_t
{
    Flags,   // entry c is 1 when byte c is a member
    Compact, // the members in ascending order at the front of the table
};

// The building interface of a lexer transition condition: a set of bytes 0-255 kept as
// ranges, possibly negated. Changes take effect at the next step of any driver. Not
// counted on its own: the condition is held through its transition interface. One thread
// at a time.
class ILexCondition
{
public:
    // AddChar for each character of the text (borrowed); null adds nothing.
    virtual void AddString(const char* text) = 0;
    // Adds the range low..high, both included, in front of the others.
    virtual void AddRange(uint8_t low, uint8_t high) = 0;
    // Closes an open range at the character, or adds the character as a range of its own.
    virtual void AddChar(uint8_t character) = 0;
    // A negated condition holds every byte outside its ranges.
    virtual void SetNegated(bool negated) = 0;
    // Fills the caller's 256-byte table. A negated condition sets every entry first; then
    // each byte of each range sets its entry to 1 (0 when negated); a condition that is not
    // negated leaves the other entries as they were. With Compact the members (entries 1)
    // are then packed in ascending order at the front and their number is answered;
    // otherwise 0 is answered.
    virtual int ToCharTable(uint8_t* table, LexCharTable form) = 0;
    // The following condition of a chain (a parsed condition text), borrowed; null at the
    // end.
    virtual ILexCondition* GetNext() = 0;

protected:
    ~ILexCondition() = default;
};

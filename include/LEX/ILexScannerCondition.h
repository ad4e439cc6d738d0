#pragma once

#include <cstdint>

#include "LEX/ForwardLex.h"

class CLQString;

// Parses condition texts into lexer conditions and keeps an alphabet partition: disjoint
// classes of bytes, refined by every condition added. A condition text holds one condition
// per character position: a character, "/" and a character, "^" and a character (every
// byte but it), "." (every byte), {name} (a named condition) or a class in brackets.
// Released with ReleaseLexScannerCondition, or with its scanner. One thread at a time.
class ILexScannerCondition
{
public:
    // A named condition for {name} (names compare without regard to case; a later one
    // hides an earlier one). Texts are borrowed and copied. False when it cannot be stored.
    virtual bool DefineCondition(const char* name, const char* text) = 0;
    // The first condition parsed from the text (borrowed), chained to the others by
    // GetNext; they are borrowed until the next Parse. Null when there are none, or on a
    // malformed text (an empty class, an undefined name).
    virtual ILexCondition* Parse(const char* text) = 0;
    // Parses the text and refines the partition by each condition. False on a malformed
    // text, or when the partition would need more than 255 classes.
    virtual bool AddToPartition(const char* text) = 0;
    // map[c] = the class number (from 1, in partition order) of every byte in a class; the
    // other entries stay. Answers the number of classes.
    virtual uint8_t FillClassMap(uint8_t* map) = 0;
    // The classes in order, borrowed until the partition changes; null after the last.
    virtual const CLexPartitionClass* FirstClass() = 0;
    virtual const CLexPartitionClass* NextClass(const CLexPartitionClass* partitionClass) = 0;
    // Empties the caller's text (borrowed) and writes the class's ranges into it:
    // characters, "low - high", separated by ", ". Answers the text.
    virtual CLQString* PrintClass(const CLexPartitionClass* partitionClass, CLQString* text) = 0;

protected:
    ~ILexScannerCondition() = default;
};

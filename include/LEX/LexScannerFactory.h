#pragma once

#include <cstdint>

#include "LEX/ForwardLex.h"

class ICOByteStream;

// Whether the builders also merge parallel transitions (and split the grammar's classes
// into characters before building, which leaves the machine the same).
enum class LexOptimize : uint8_t
{
    Off,
    On,
};

// The scanner factories of the parsing library. Each scanner holds one reference for its
// creator, given back with ReleaseLexScanner; null when memory runs out.

// A condition scanner whose partition starts empty; freed with ReleaseLexScannerCondition.
ILexScannerCondition* CreateLexScannerCondition();
ILexScannerRegular* CreateLexScannerRegular(LexOptimize option);
ILexScannerGrammar* CreateLexScannerGrammar(LexOptimize option);
// A scanner read from the lexer table stream (borrowed for the call) at its current
// position: the table kind when the header's fourth byte is the character '1', else a
// hand-made scanner holding the machine read (not yet built). Without a stream, or when the
// stream does not begin with "lex" (any case), an empty hand-made scanner. Streams are read
// as untrusted: whatever they hold, memory stays within a bound of their length.
ILexScannerManual* CreateLexScanner(ICOByteStream* stream);
// Frees a condition scanner made by CreateLexScannerCondition; null does nothing.
void ReleaseLexScannerCondition(ILexScannerCondition* scanner);
// Releases the creator's reference to a scanner of any kind; null does nothing.
void ReleaseLexScanner(ILexScanner* scanner);

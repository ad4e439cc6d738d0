#pragma once

#include <cstdint>

#include "EV/ForwardEV.h"
#include "LEX/ForwardLex.h"

class ICOByteStream;

// Whether ILexScanner::Build proves the machine deterministic.
enum class LexBuildCheck : uint8_t
{
    None,
    Determinism, // numbers the states, builds the class tables, fails on a conflict (error 3)
};

// The compiled lexical definition of one language, of any kind (hand-made states, regular
// expressions, regular-grammar productions, or a table read from a stream); robots
// tokenise text with it. Every scanner interface begins with these operations. A scanner
// keeps the first error it meets (LEX/LexErrors.h) and refuses further adding once it has
// one. Released with ReleaseLexScanner (LEX/LexScannerFactory.h); robots it made hold their
// own references and may outlive it. One thread at a time.
//
// How robots cut text into tokens: a robot reads on while some token could still match a
// longer text, and never backs up to an earlier point where a shorter token was complete.
// With the tokens "a", "b" and "abc", the text "abab" fails at its second "a": after "ab"
// only "abc" could go on, and the "a" it passed no longer counts. A token set that must
// take such text makes the prefixes of its longer tokens end tokens of their own.
class ILexScanner
{
public:
    // The machine's start state, borrowed as long as the machine has it; null for the
    // regular-expression and table kinds.
    virtual CLQState* GetStartState() = 0;
    // Builds the machine once (later calls answer true at once, also after Clear). The
    // regular-expression kind makes its rules' tokens end where no transition goes on and
    // ends a token of defaultToken (when positive) on a character a state cannot take.
    // False when an error is recorded, already or now.
    virtual bool Build(int32_t defaultToken, LexBuildCheck check) = 0;
    // A new robot over the built machine or the table, owned by the caller (its Destroy);
    // the notifier is borrowed and must outlive it. value1 and value2 are kept for the
    // caller. Null when the scanner is not built (table kind: has no table) or memory
    // runs out.
    virtual ILexRobot* CreateScanRobot(ILexScanNotifier* notifier, uintptr_t value1, uintptr_t value2) = 0;
    // Build (defaultToken, no check), then writes the lexer table stream to the stream
    // (borrowed) and moves it back to where writing began. False when nothing or not all
    // of it was written; the table kind writes nothing.
    virtual bool WriteTable(ICOByteStream* stream, int32_t defaultToken) = 0;
    // Empties the machine (the table kind releases its cells' action objects); the scanner
    // stays built.
    virtual void Clear() = 0;
    // The table-access interface, borrowed from the scanner; null for the regular-expression
    // and table kinds.
    virtual ILexScannerInformation* GetInformation() = 0;
    // The error code; 0 none (always for the table kind).
    virtual int32_t GetError() = 0;
    // Frees a text the scanner returned (ToText, Dump, ToGrammarText, ToRegularText).
    virtual void FreeText(char* text) = 0;

protected:
    ~ILexScanner() = default;
};

#pragma once

#include <cstdint>

#include "parsing/states/CLQStateMachine.h"

// Action codes that the recognisers carry in the token bits of their transition values.
// Codes 1 to 11 mean the same in every recogniser; 13 to 17 are each recogniser's own.
enum : int16_t
{
    kRecognizeSkip = 1,        // only empties the lexeme
    kRecognizeAny = 3,         // "."
    kRecognizeName = 4,        // {name}: the lexeme is the name
    kRecognizeClassOpen = 5,   // [
    kRecognizeClassNegate = 6, // ^ right after [
    kRecognizeClassChar = 7,   // the lexeme's character joins the class
    kRecognizeClassEscape = 8, // a slash before the lexeme's character
    kRecognizeClassRange = 9,  // the next character ends a range
    kRecognizeClassClose = 10, // ]
    kRecognizeClassEmpty = 11, // [] : an error
};

// A recogniser of one notation of token rules: a linked machine, built by the
// constructor, whose transition values carry an action code in their token bits (with a
// trim where the closing character is not part of the lexeme). A scan engine runs it and
// hands each code, with the lexeme collected since the previous one, to its reader. Every
// recogniser holds the name piece ({name}) and the class piece ([items]); see note
// [recognisers] in the .cpp. Counted; the machines are shared by all readers.
class CGenFAStateMachine : public CLQStateMachine
{
public:
    // False when memory ran out while building: the machine must not be used.
    bool IsComplete() const { return m_complete; }

protected:
    CGenFAStateMachine();

    CLQState* Start() { return GetStartState(); }
    CLQState* End() { return GetEndState(); }
    // A new state; null (and the machine incomplete) when memory runs out.
    CLQState* NewPieceState();
    // One transition from -> to per character of the set, carrying the action and trim.
    void On(CLQState* from, const char* characters, CLQState* to, int16_t action, uint8_t trim = 0);
    // from's transition for every other character.
    void Otherwise(CLQState* from, CLQState* to, int16_t action);

private:
    void AddNamePiece();
    void AddClassPiece();

    bool m_complete = true;
};

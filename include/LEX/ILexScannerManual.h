#pragma once

#include <cstdint>

#include "LEX/ILexScanner.h"

// How an unconditional transition that delivers a token treats the character it fires on.
enum class LexTokenEnd : uint8_t
{
    Here,   // the character is the token's last
    Before, // the token ended before it, and it is read again
};

// A scanner whose states and transitions are added by hand, or read back from a lexer
// table stream. The table kind answers these operations with null, false or nothing.
// Texts are UTF-8, borrowed for the call; states are borrowed from the scanner's machine.
class ILexScannerManual : public ILexScanner
{
public:
    virtual CLQState* GetEndState() = 0;
    // A new unnamed state; null (error 1) when it cannot be made.
    virtual CLQState* NewState() = 0;
    // Transitions from the state named fromName to the state named toName (made when
    // missing) by the transition text: its first line a condition text (one condition per character
    // position, with generated states "<from>_t<n>" between them) or "@other_" for an
    // unconditional transition; later lines the action word and fields ("ignore", "+n",
    // "-n", "=n", ":token", "<n"). False after an error, or on a malformed transition text (error 8).
    virtual bool AddPatternTransition(const char* fromName, const char* transitionText,
                                      const char* toName) = 0;
    // A conditional transition from -> to with the action data (may be null) and the value
    // tokenId << 16; answers its condition, empty, for the caller to fill (borrowed from
    // the transition). Null after an error or when memory runs out.
    virtual ILexCondition* AddConditionTransition(CLQState* from, CLQState* to,
                                                  const EVActionData* actionData, int32_t tokenId) = 0;
    // from's unconditional transition to to, delivering tokenId (none when 0). False after
    // an error.
    virtual bool AddTransition(CLQState* from, CLQState* to, int32_t tokenId, LexTokenEnd end) = 0;
    // The machine's text form and listing, freed with FreeText; null after an error.
    virtual char* ToText() = 0;
    virtual char* Dump() = 0;

protected:
    ~ILexScannerManual() = default;
};

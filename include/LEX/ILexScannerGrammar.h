#pragma once

#include <cstdint>

#include "EV/ForwardEV.h"
#include "LEX/ILexScanner.h"

// A scanner whose tokens are small machines of regular-grammar productions: from a state,
// on a character, class or named class, go to a state; the last step without a target
// completes the token, an empty text lets it end there. Named classes are defined by
// their class text. All token machines become one deterministic machine: a token runs
// while a transition goes on, and of machines matching the same text the one added first
// wins. Texts are UTF-8, borrowed and copied; token machines are borrowed from the scanner.
class ILexScannerGrammar : public ILexScanner
{
public:
    // A named class for {name} in productions. False after an error.
    virtual bool DefineName(const char* name, const char* classText) = 0;
    // AddMachine (startName, the transition text's token, n, n) with n the transition text's look-ahead
    // ("<n", at least 1); the transition text's first line is not used.
    virtual CLexTokenMachine* AddMachineWithSpec(const char* startName, const char* transitionText) = 0;
    // A token machine starting in the state of that name; its token ends with the value
    // (tokenId << 16) | (pushBack << 8) | trim. A token id beyond 16 bits, or a push-back
    // or trim beyond 0-255, is error 8. Null after an error.
    virtual CLexTokenMachine* AddMachine(const char* startName, int32_t tokenId, int32_t pushBack,
                                         int32_t trim) = 0;
    // AddProduction with the transition text's first line as text ("@null_": empty) followed by
    // "(" targetName ")" when a target name is given, and the transition text's action data.
    virtual bool AddProductionWithSpec(CLexTokenMachine* machine, const char* stateName,
                                       const char* transitionText, const char* targetName) = 0;
    // A production of the machine: from the state, the text's steps; the action data (may
    // be null) goes with its first step. False after an error or for a machine of another
    // scanner.
    virtual bool AddProduction(CLexTokenMachine* machine, const char* stateName, const char* text,
                               const EVActionData* actionData) = 0;
    // The token machines, newest first, as regular expressions separated by "|"; freed
    // with FreeText. A failing conversion sets the error and ends the text. Null after an
    // error.
    virtual char* ToRegularText() = 0;

protected:
    ~ILexScannerGrammar() = default;
};

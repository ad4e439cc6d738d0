#pragma once

#include <cstdint>

// What a parser driver implements to receive the tokens of a scan robot. A robot never
// destroys its notifier, which must outlive it. Texts are borrowed for the call; a token's
// text is length bytes and may hold any byte, NUL included (a terminator follows it).
// Called on the thread that runs the scan. A notifier with no behaviour of its own answers
// the token unchanged, true, nothing, nothing and false.
class ILexScanNotifier
{
public:
    // The token id to deliver for a token of at least one character.
    virtual int32_t FilterToken(int32_t token, const char* text, int32_t length) = 0;
    // A token of at least one character; false refuses it and stops the scan.
    virtual bool PutToken(int32_t token, const char* text, int32_t length) = 0;
    // A token was refused: its text, and the characters the scan call still had to read
    // when it was given a budget (else 0).
    virtual void OnRejected(const char* text, int32_t value) = 0;
    // A character had no transition, or the scan stopped making progress, or the input ended
    // inside a token (ILexRobot::End, or the end of a stream). text is null; the three
    // counts each give the characters stepped by the failing scan call (0 at the end).
    virtual void OnError(const char* text, int32_t count, int32_t zero, int32_t count2, int32_t count3) = 0;
    // Asked for transitions whose action kind is 2: true vetoes the transition for the
    // character.
    virtual bool Veto(int32_t input) = 0;

protected:
    ~ILexScanNotifier() = default;
};

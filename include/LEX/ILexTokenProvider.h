#pragma once

#include <cstdint>

class CLQString;
class CSGPEntity;

// A character source that a scan robot pulls from (ILexRobot::ScanSource), such as the
// elements of a rich text. The source has a current element; elements whose character
// code is 0 (marks, breaks) are not characters and are skipped. The robot owns nothing of
// the provider and calls it on the scanning thread only during ScanSource.
//
// The pull protocol, for each character:
// 1. SkipToChar: the current element becomes the next character element; false ends the
//    input (the pending token is then delivered as ILexRobot::End does).
// 2. GetChar: its code, which the machine steps (codes above 255 step as 255).
// 3. ReadChar: the character joins the current token: its element becomes the token's
//    first element when the token has none yet, and the last element read.
// 4. The machine steps the character. Back (push-back) then moves the source so that the
//    next SkipToChar lands on the character after this one (push-back 0), on this one
//    again (1), or further back.
// When a token ends, OnToken receives its number, the machine's name for it ("" when the
// machine has none), its first element and its last element (the last one read, moved
// back over the characters that trim leaves out of the token). Tokens of no character
// are not delivered. Then ClearTokenStarted: the next ReadChar starts a new token.
class ILexTokenProvider
{
public:
    // The current element's character code; 0 when it is no character.
    virtual int32_t GetChar() = 0;
    // Appends the current element's plain text to text (the robot's, borrowed for the call),
    // sets *first to the current element when it is null, and *element to it.
    virtual void ReadChar(CLQString* text, CSGPEntity** first, CSGPEntity** element) = 0;
    // Moves past the current element, then back over count character elements.
    virtual void Back(int32_t count) = 0;
    // See step 1 above.
    virtual bool SkipToChar() = 0;
    // Moves *element (borrowed) back over count character elements.
    virtual void StepBack(int32_t count, CSGPEntity** element) = 0;
    // A finished token; the name is borrowed for the call, the elements belong to the source.
    virtual void OnToken(int32_t token, const char* name, CSGPEntity* first, CSGPEntity* last) = 0;
    // The next character read starts a new token.
    virtual void ClearTokenStarted() = 0;

protected:
    virtual ~ILexTokenProvider() = default;
};

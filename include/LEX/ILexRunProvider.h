#pragma once

#include <cstdint>

#include "LEX/ILexTokenProvider.h"

// A character source that also hands out runs of characters, so that a scan robot reads
// many characters in one call instead of four calls each. A robot finds it on its source
// by a cast; a source without it is read one character at a time.
class ILexRunProvider : public ILexTokenProvider
{
public:
    // Reads up to capacity characters from the next one on, as SkipToChar, GetChar,
    // ReadChar and Back(0) would one by one, and stays on the last one read, so that
    // Back(n) then moves to the character n before the one after the run. tokenStarted:
    // whether the robot's current token has characters already (the run's characters join
    // it, as ReadChar's would). Appends each character's plain text to text (borrowed for
    // the call) and writes its code to codes[i], its element (the source's) to elements[i]
    // and text's length after it to ends[i]; the arrays are the caller's, of capacity
    // entries. Answers the characters read; 0 at the end of the input and where the source
    // wants the next character pulled alone (SkipToChar decides there): the robot then
    // pulls one character that way and asks for a run again.
    // While the robot steps a run it may end tokens (OnToken, ClearTokenStarted) and start
    // new ones of the run's characters without telling the source; the next call's
    // tokenStarted tells it where the scan stands.
    virtual int32_t ReadRun(CLQString* text, int32_t* codes, CSGPEntity** elements, int32_t* ends,
                            int32_t capacity, bool tokenStarted) = 0;

protected:
    ~ILexRunProvider() override = default;
};

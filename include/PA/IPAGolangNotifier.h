#pragma once

#include <cstdint>

// What the Go front end tells the form reader that made it. Not counted: the reader outlives
// its parser. Texts are borrowed for the call. The thread that loads the form.
class IPAGolangNotifier
{
public:
    // A fault in the script: a syntax error, text that starts no token, a construct nested too
    // deeply, or a bound that stopped the run. Lines and columns count from 1; both are 0 for
    // a fault of the run, whose message names the function it was in.
    virtual void OnScriptError(int32_t line, int32_t column, const char* message) = 0;

protected:
    ~IPAGolangNotifier() = default;
};

#pragma once

#include <cstdint>

// What the Python front end tells the form reader that made it. Not counted: the reader
// outlives its parser. Texts are borrowed for the call. The thread that loads the form.
class IPAPythonNotifier
{
public:
    // A fault that stops the script: a syntax error, text that starts no token, a construct or
    // block nested too deeply, or a bound that stopped the run. Lines and columns count from
    // 1; both are 0 for a fault of the run, whose message names the function it was in.
    virtual void OnScriptError(int32_t line, int32_t column, const char* message) = 0;
    // A block error that changes nothing else (the reading goes on): a dedent to a level no
    // open block has, or an elif or else with no open if or after an else. The line counts
    // from 1.
    virtual void OnBlockError(int32_t line, const char* message) = 0;

protected:
    ~IPAPythonNotifier() = default;
};

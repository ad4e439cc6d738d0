#pragma once

#include <cstdint>

#include "LEX/ForwardLex.h"

class ICOByteStream;

// A scan robot: runs input through a scanner's machine or table and reports each token
// to its notifier. The scan state carries over between calls, so text may come in pieces;
// End closes the input. Not counted: whoever made it destroys it, never from inside its
// own notifier's calls. One thread at a time.
class ILexRobot
{
public:
    // Pulls characters from the source (borrowed for the call; see ILexTokenProvider for
    // the protocol) to its end, delivering each token to the source and to the notifier,
    // the last pending one included. False on a scan failure.
    virtual bool ScanSource(ILexTokenProvider* source) = 0;
    // Scans the stream (borrowed) from its current position in blocks, skipping a UTF-8
    // byte-order mark at its start; NUL bytes are scanned like any other. Then scans
    // closingText (borrowed; may be null) and ends the input as End does. False when the
    // stream is null or any part of the scan fails (the closing text is then not scanned).
    virtual bool ScanStream(ICOByteStream* stream, const char* closingText) = 0;
    // Scans the text (borrowed) up to its terminator, or its first budget characters when
    // budget is positive. False for null text or a scan failure: a character without
    // transition, a refused token, or a scan that stops making progress.
    virtual bool ScanText(const char* text, int32_t budget) = 0;
    // Fires the current state's closing transition once, delivering the pending token with
    // all its characters, and starts a fresh scan. False when the state has none; when
    // characters were pending then, the input ended inside a token, and the notifier's
    // OnError hears of it first.
    virtual bool End() = 0;
    // Destroys the robot.
    virtual void Destroy() = 0;

protected:
    ~ILexRobot() = default;
};

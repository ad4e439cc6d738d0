#pragma once

#include <cstdint>

#include "LEX/ForwardLex.h"
#include "LEX/SyntaxTypes.h"

// One parse over the tables of an analysis: tokens go in one at a time, reductions go out
// to the notifier given to CreateRobot. Owned by whoever made it (Release); it refers to
// its analysis, which must outlive it. One thread at a time.
class ISyntaxRobot
{
public:
    // Takes the analysis's error code as the robot's own (the loose robot restarts at state
    // 0); true when it is SyntaxError::None.
    virtual bool Begin() = 0;
    // Feeds one token: its column in the tables and the value kept in its tree node. Does
    // nothing once the robot's error is set (the loose robot has none).
    virtual void PutToken(int32_t column, int64_t value) = 0;
    // LL robots: each byte of the text (borrowed; null feeds nothing) as a column read as a
    // signed 8-bit number, with value 0. The other robots ignore it.
    virtual void PutText(const char* text) = 0;
    // Feeds the end of the input, reports OnEnd and frees what the parse left; with Again
    // the robot is ready for another parse.
    virtual void End(SyntaxEnd again) = 0;
    // The robot's tree, borrowed for the robot's lifetime.
    virtual ISyntaxTree* GetTree() = 0;
    // Destroys the robot, freeing every node it still holds.
    virtual void Release() = 0;

protected:
    virtual ~ISyntaxRobot() = default;

public:
    // SyntaxError::None, Syntax or Refused, or the analysis's error taken by Begin; it stays
    // until Begin or the robot goes. Its slot follows the destructor's: it was added after
    // the robot's published slots.
    virtual SyntaxError GetError() = 0;
};

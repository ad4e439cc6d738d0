#pragma once

#include <cstdint>

// The error code of an analysis and of a parsing robot.
enum class SyntaxError : int32_t
{
    None = 0,
    NotBuilt = 10, // made, not yet built (also after a build that ran out of memory)
    NotLL = 11,    // the grammar cannot be made LL
    Conflict = 12, // an LR conflict the conflicter refused, or a terminal id outside the columns
    Syntax = 13,   // no action, production or goto for the input
    Refused = 14,  // a rule object refused a reduction or a symbol report
};

// Whether NewTerminal and NewNonTerminal may hand back an existing symbol.
enum class SyntaxReuse : uint8_t
{
    New,
    Reuse,
};

// Whether the characters of AddCharProduction and AddCharRangeProductions are the listed
// ones or all others.
enum class SyntaxChars : uint8_t
{
    Listed,
    Inverted,
};

// Whether DefineConditionTerminals only collects the condition or also makes the terminals.
enum class SyntaxClasses : uint8_t
{
    Collect,
    Define,
};

// Whether an LR analysis dumps its states and tables to the debugger output when built.
enum class SyntaxDumps : uint8_t
{
    Shown,
    Quiet,
};

// Whether an LR analysis expands its empty productions away before building its states, or
// builds them from the grammar as written, where an empty reduction can meet a shift in a
// cell that the conflicter settles (the script languages' grammars rely on those cells).
enum class SyntaxEmpty : uint8_t
{
    Expanded,
    Kept,
};

// Whether the LL computation keeps productions that begin with another non-terminal or
// substitutes them.
enum class SyntaxLeading : uint8_t
{
    Expand,
    Keep,
};

// The order a tree iterator walks children in: newest attached first, or grammar order
// (the right side of the production from left to right).
enum class SyntaxOrder : uint8_t
{
    Newest,
    Grammar,
};

// Whether DropValues skips children without a value.
enum class SyntaxSkip : uint8_t
{
    None,
    Empty,
};

// Whether DropValue moves to the next child.
enum class SyntaxAdvance : uint8_t
{
    Stay,
    Next,
};

// Whether a robot's End prepares it for another parse.
enum class SyntaxEnd : uint8_t
{
    Final,
    Again,
};

// A conflicter's answer for an LR table cell wanted by two actions.
enum class SyntaxResolution : int32_t
{
    Refuse = 0, // the analysis fails with SyntaxError::Conflict
    Keep = 1,   // the action already in the cell stays
    Take = 2,   // the candidate replaces it
};

// One side of an LR table conflict: for a shift or accept the column and conflict value
// 0; for a reduce the id of the last terminal of the production's right side (0 when it
// has none) and the production's conflict value.
struct SyntaxConflictEntry
{
    int32_t m_token;
    int32_t m_conflictValue;
    uint8_t m_isReduce;
};

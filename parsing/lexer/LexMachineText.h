#pragma once

class CLQString;
class CLexStateMachine;

// The text form of a lexer machine: from the start state, each state's conditional
// transitions (newest first) as alternatives, "(" a "|" b ")" when there are several; a
// transition prints its condition, then "*" for a loop to its own state, "(" the
// conditions along the loop ")*" for a transition back to a state on the current path,
// and otherwise its target state's form. A state reached along two paths prints twice.
// False when memory ran out and the text stops short.
[[nodiscard]] bool PrintLexMachineText(CLexStateMachine& machine, CLQString& text);

// The listing: breadth first from the start state, each state once, one line
// "S<serial> -> <condition>(S<serial>)" and CR LF per conditional transition.
[[nodiscard]] bool PrintLexMachineListing(CLexStateMachine& machine, CLQString& text);

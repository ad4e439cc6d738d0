#pragma once

#include "common/object/RefPtr.h"

class CLexStateMachine;
class CLQStateTable;

// The XML-like token set (XmlTokens.h) as a hand-built deterministic lexer machine: the
// start state's transitions are those of the XML reader's token machines merged, and a
// token that needs to see the next character to end reads it again (push-back with trim).
RefPtr<CLexStateMachine> MakeXmlMachine();

// The machine as a 128-column state table: each cell holds what the state selects for the
// byte, column 0 its other transition; rows follow the state list, the end state is row 0.
RefPtr<CLQStateTable> MakeMachineTable(CLexStateMachine& machine);

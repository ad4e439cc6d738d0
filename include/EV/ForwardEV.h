#pragma once

struct EVActionData;
class IEVStateDriver;
class IEVStateMachine;
class IEVStateTable;
class IEVTransAction;
class IEVTransCondition;

// The states and transitions of a linked machine travel between the builders as these
// classes of the parsing library.
class CLQState;
class CLQStateTransition;

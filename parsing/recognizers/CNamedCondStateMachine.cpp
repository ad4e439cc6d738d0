/*
 * Adds one fallback transition, from start straight to end with action kCharacter, to the
 * inherited recogniser.
 */
#include "parsing/recognizers/CNamedCondStateMachine.h"

CNamedCondStateMachine::CNamedCondStateMachine()
{
    Otherwise(Start(), End(), kCharacter);
}

/*
 * Passes the merge to the machine, whose propagation can reach other states.
 */
#include "parsing/lr/CSyntaxLALRAnalysis.h"

#include "parsing/lr/CSyntaxLRMachine.h"

void CSyntaxLALRAnalysis::MergeStates(CSyntaxLRClosure& added, CSyntaxLRClosure& existing)
{
    GetMachine().MergeLookaheads(added, existing);
}

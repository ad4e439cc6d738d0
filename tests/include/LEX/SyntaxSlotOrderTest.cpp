/*
 * Pins the virtual table layout of the syntax analysis interfaces: the analysis itself, the robot,
 * the tree with its iterator, and the two callback interfaces. Every test starts at slot 0, so
 * each list is read from the top of its table and no test depends on the row count of another. The
 * rows have to follow the declaration order of the header, since that order decides which function
 * a compiled virtual call reaches. A failing row therefore means that existing callers may reach a
 * different function, even if all sources still build.
 */
#include <gtest/gtest.h>

#include "LEX/ISyntaxAnalysis.h"
#include "LEX/ISyntaxAnalysisConflicter.h"
#include "LEX/ISyntaxAnalysisNotifier.h"
#include "LEX/ISyntaxRobot.h"
#include "LEX/ISyntaxTree.h"
#include "LEX/ISyntaxTreeIterator.h"
#include "include/support/VirtualSlot.h"

// The slot order of syntax analyses, robots, trees and notifiers; see note [virtual slots] in
// include/support/VirtualSlot.h.

namespace {

// The longest list in this group: 46 named operations in slots 0 to 45, then the destructor. Some
// fixed points help when counting: GetLLCell is 7, GetStateCount 17, DefineCharTerminals 25, Build
// 38 and Release 45.
TEST(SyntaxSlotOrderTest, ISyntaxAnalysis)
{
    // The order does not group all similar operations together. GetCondition and GetError, for
    // instance, are slots 43 and 44, after Build and SaveTables and far from the other Get
    // operations, which end at 24. Moving them up beside the others would shift every slot from 25
    // to 42 by two.
    ExpectSlotOrder<ISyntaxAnalysis>("ISyntaxAnalysis", 0,
                                     {
                                         QXV_SLOT(ISyntaxAnalysis, GetStartSymbol),
                                         QXV_SLOT(ISyntaxAnalysis, GetNextSymbol),
                                         QXV_SLOT(ISyntaxAnalysis, GetSymbolId),
                                         QXV_SLOT(ISyntaxAnalysis, GetSymbolName),
                                         QXV_SLOT(ISyntaxAnalysis, GetColumnCount),
                                         QXV_SLOT(ISyntaxAnalysis, GetFirstProduction),
                                         QXV_SLOT(ISyntaxAnalysis, GetNextProduction),
                                         QXV_SLOT(ISyntaxAnalysis, GetLLCell),
                                         QXV_SLOT(ISyntaxAnalysis, GetProductionNumber),
                                         QXV_SLOT(ISyntaxAnalysis, GetProductionText),
                                         QXV_SLOT(ISyntaxAnalysis, GetLookaheadTableCount),
                                         QXV_SLOT(ISyntaxAnalysis, GetFirstLookaheadTable),
                                         QXV_SLOT(ISyntaxAnalysis, GetNextLookaheadTable),
                                         QXV_SLOT(ISyntaxAnalysis, GetLookaheadCell),
                                         QXV_SLOT(ISyntaxAnalysis, GetLookaheadTableNumber),
                                         QXV_SLOT(ISyntaxAnalysis, GetProductionNameCount),
                                         QXV_SLOT(ISyntaxAnalysis, GetProductionName),
                                         QXV_SLOT(ISyntaxAnalysis, GetStateCount),
                                         QXV_SLOT(ISyntaxAnalysis, GetNonTerminalCount),
                                         QXV_SLOT(ISyntaxAnalysis, GetNonTerminalName),
                                         QXV_SLOT(ISyntaxAnalysis, GetActionText),
                                         QXV_SLOT(ISyntaxAnalysis, GetGotoText),
                                         QXV_SLOT(ISyntaxAnalysis, GetReductionCount),
                                         QXV_SLOT(ISyntaxAnalysis, GetReductionName),
                                         QXV_SLOT(ISyntaxAnalysis, GetReductionText),
                                         QXV_SLOT(ISyntaxAnalysis, DefineCharTerminals),
                                         QXV_SLOT(ISyntaxAnalysis, DefineConditionTerminals),
                                         QXV_SLOT(ISyntaxAnalysis, NewTerminal),
                                         QXV_SLOT(ISyntaxAnalysis, NewNonTerminal),
                                         QXV_SLOT(ISyntaxAnalysis, NewProduction),
                                         QXV_SLOT(ISyntaxAnalysis, AddCharProduction),
                                         QXV_SLOT(ISyntaxAnalysis, AddCharRangeProductions),
                                         QXV_SLOT(ISyntaxAnalysis, AppendConditionSymbols),
                                         QXV_SLOT(ISyntaxAnalysis, AppendSymbol),
                                         QXV_SLOT(ISyntaxAnalysis, SetProductionName),
                                         QXV_SLOT(ISyntaxAnalysis, SetConflicter),
                                         QXV_SLOT(ISyntaxAnalysis, SetLooseCell),
                                         QXV_SLOT(ISyntaxAnalysis, SetLooseCellExtra),
                                         QXV_SLOT(ISyntaxAnalysis, Build),
                                         QXV_SLOT(ISyntaxAnalysis, CreateRobot),
                                         QXV_SLOT(ISyntaxAnalysis, FreeSymbolData),
                                         QXV_SLOT(ISyntaxAnalysis, DumpSymbol),
                                         QXV_SLOT(ISyntaxAnalysis, SaveTables),
                                         QXV_SLOT(ISyntaxAnalysis, GetCondition),
                                         QXV_SLOT(ISyntaxAnalysis, GetError),
                                         QXV_SLOT(ISyntaxAnalysis, Release),
                                         kDestructorRow,
                                     });
}

// Getters and setters are not evenly paired, so a slot cannot be worked out from a pattern. Column
// is 3 and 4, token value 6 and 7, aux value 9 and 10, user value 11 and 12, while GetProductionId
// at 5 and GetOccurrenceValue at 8 have no setter beside them.
TEST(SyntaxSlotOrderTest, ISyntaxTree)
{
    // A setter added for one of the read-only values would have to go behind the existing rows and
    // not beside its getter. Placed right after GetOccurrenceValue, it would take slot 9 and push
    // GetAuxValue and all that follows down by one.
    ExpectSlotOrder<ISyntaxTree>("ISyntaxTree", 0,
                                 {
                                     QXV_SLOT(ISyntaxTree, GetRoot),
                                     QXV_SLOT(ISyntaxTree, GetParent),
                                     QXV_SLOT(ISyntaxTree, IsMarked),
                                     QXV_SLOT(ISyntaxTree, GetColumn),
                                     QXV_SLOT(ISyntaxTree, SetColumn),
                                     QXV_SLOT(ISyntaxTree, GetProductionId),
                                     QXV_SLOT(ISyntaxTree, GetTokenValue),
                                     QXV_SLOT(ISyntaxTree, SetTokenValue),
                                     QXV_SLOT(ISyntaxTree, GetOccurrenceValue),
                                     QXV_SLOT(ISyntaxTree, GetAuxValue),
                                     QXV_SLOT(ISyntaxTree, SetAuxValue),
                                     QXV_SLOT(ISyntaxTree, GetUserValue),
                                     QXV_SLOT(ISyntaxTree, SetUserValue),
                                     QXV_SLOT(ISyntaxTree, GetChildCount),
                                     QXV_SLOT(ISyntaxTree, SetKeep),
                                     QXV_SLOT(ISyntaxTree, SetDiscard),
                                     QXV_SLOT(ISyntaxTree, CreateIterator),
                                     QXV_SLOT(ISyntaxTree, CreateSiblingIterator),
                                     kDestructorRow,
                                 });
}

// DropValues is slot 4 and DropValue slot 6, with TakeNumber between them. The two names differ by
// one letter, so swapping them is easy to miss when reading, yet it would exchange the functions
// that compiled callers reach.
TEST(SyntaxSlotOrderTest, ISyntaxTreeIterator)
{
    // Release at slot 7 and the destructor after it are separate rows: one is a named operation,
    // the other the entry or entries that the compiler makes for the virtual destructor. Neither
    // stands in for the other in the table.
    ExpectSlotOrder<ISyntaxTreeIterator>("ISyntaxTreeIterator", 0,
                                         {
                                             QXV_SLOT(ISyntaxTreeIterator, First),
                                             QXV_SLOT(ISyntaxTreeIterator, Next),
                                             QXV_SLOT(ISyntaxTreeIterator, IsDone),
                                             QXV_SLOT(ISyntaxTreeIterator, Current),
                                             QXV_SLOT(ISyntaxTreeIterator, DropValues),
                                             QXV_SLOT(ISyntaxTreeIterator, TakeNumber),
                                             QXV_SLOT(ISyntaxTreeIterator, DropValue),
                                             QXV_SLOT(ISyntaxTreeIterator, Release),
                                             kDestructorRow,
                                         });
}

// Begin to Release hold slots 0 to 5 and the destructor follows. With GetError placed behind the
// destructor, none of those positions depends on it; moving it up next to GetTree would push
// Release and the destructor down.
TEST(SyntaxSlotOrderTest, ISyntaxRobot)
{
    // The slot of GetError depends on the ABI: it is 7 where a virtual destructor takes one table
    // entry, as in the Microsoft ABI, and 8 where it takes two, as in the Itanium ABI.
    ExpectSlotOrder<ISyntaxRobot>("ISyntaxRobot", 0,
                                  {
                                      QXV_SLOT(ISyntaxRobot, Begin),
                                      QXV_SLOT(ISyntaxRobot, PutToken),
                                      QXV_SLOT(ISyntaxRobot, PutText),
                                      QXV_SLOT(ISyntaxRobot, End),
                                      QXV_SLOT(ISyntaxRobot, GetTree),
                                      QXV_SLOT(ISyntaxRobot, Release),
                                      kDestructorRow,
                                      // Added after the published slots.
                                      QXV_SLOT(ISyntaxRobot, GetError),
                                  });
}

// With no destructor row in the list, OnFreeNode is slot 4 under either ABI, directly after OnEnd
// at 3. Code that calls through slot 4 needs an implementation built with this longer table; one
// compiled against four operations has no such entry to call.
TEST(SyntaxSlotOrderTest, ISyntaxAnalysisNotifier)
{
    ExpectSlotOrder<ISyntaxAnalysisNotifier>("ISyntaxAnalysisNotifier", 0,
                                             {
                                                 QXV_SLOT(ISyntaxAnalysisNotifier, OnSymbol),
                                                 QXV_SLOT(ISyntaxAnalysisNotifier, OnReduce),
                                                 QXV_SLOT(ISyntaxAnalysisNotifier, OnUnexpected),
                                                 QXV_SLOT(ISyntaxAnalysisNotifier, OnEnd),
                                                 // Added after the published slots.
                                                 QXV_SLOT(ISyntaxAnalysisNotifier, OnFreeNode),
                                             });
}

// Two operations only, LL at slot 0 and LR at slot 1. Exchanging them keeps the table the same
// size, so a check of the slot count alone would not notice; it takes the order of the rows to
// tell them apart.
TEST(SyntaxSlotOrderTest, ISyntaxAnalysisConflicter)
{
    // A further resolver would have to be declared after ResolveLRConflict and get its row at the
    // end, so that slots 0 and 1 stay where existing implementations have them.
    ExpectSlotOrder<ISyntaxAnalysisConflicter>("ISyntaxAnalysisConflicter", 0,
                                               {
                                                   QXV_SLOT(ISyntaxAnalysisConflicter, ResolveLLConflict),
                                                   QXV_SLOT(ISyntaxAnalysisConflicter, ResolveLRConflict),
                                               });
}

} // namespace

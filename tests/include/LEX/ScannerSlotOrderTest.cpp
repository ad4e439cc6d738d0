/*
 * Pins the virtual table layout of the scanner interfaces and of the robots, notifiers and
 * character providers around them. Each test hands ExpectSlotOrder a starting slot and the
 * operations expected from there on, in declaration order. Interfaces that start at 0 list their
 * whole table, while those with a higher start list only the rows that follow the slots before
 * them. The tests share no state, but their numbers are linked: three scanner tests start at 8,
 * which equals the number of rows listed for ILexScanner.
 */
#include <gtest/gtest.h>

#include "LEX/ILexCondition.h"
#include "LEX/ILexRobot.h"
#include "LEX/ILexRunProvider.h"
#include "LEX/ILexScanNotifier.h"
#include "LEX/ILexScanner.h"
#include "LEX/ILexScannerCondition.h"
#include "LEX/ILexScannerGrammar.h"
#include "LEX/ILexScannerInformation.h"
#include "LEX/ILexScannerManual.h"
#include "LEX/ILexScannerRegular.h"
#include "LEX/ILexTokenProvider.h"
#include "include/support/VirtualSlot.h"

// The slot order of scanners, their robots and notifiers; see note [virtual slots] in
// include/support/VirtualSlot.h.

namespace {

// The three Add operations are separate slots, 0 to 2, followed by SetNegated at 3, ToCharTable at
// 4 and GetNext at 5. Grouping or sorting the declarations differently would change these
// positions without any compile error.
TEST(ScannerSlotOrderTest, ILexCondition)
{
    ExpectSlotOrder<ILexCondition>("ILexCondition", 0,
                                   {
                                       QXV_SLOT(ILexCondition, AddString),
                                       QXV_SLOT(ILexCondition, AddRange),
                                       QXV_SLOT(ILexCondition, AddChar),
                                       QXV_SLOT(ILexCondition, SetNegated),
                                       QXV_SLOT(ILexCondition, ToCharTable),
                                       QXV_SLOT(ILexCondition, GetNext),
                                   });
}

// These eight rows, GetStartState at 0 to FreeText at 7, are the count that the manual, regular
// and grammar scanner tests use as their start. An operation added at the end of this interface
// would take slot 8, so those three starting numbers would have to become 9 in the same change.
TEST(ScannerSlotOrderTest, ILexScanner)
{
    // No destructor row is listed. A virtual destructor added to the interface would take table
    // entries as well, and would so shift whatever a derived interface declares, just as a new
    // operation does.
    ExpectSlotOrder<ILexScanner>("ILexScanner", 0,
                                 {
                                     QXV_SLOT(ILexScanner, GetStartState),
                                     QXV_SLOT(ILexScanner, Build),
                                     QXV_SLOT(ILexScanner, CreateScanRobot),
                                     QXV_SLOT(ILexScanner, WriteTable),
                                     QXV_SLOT(ILexScanner, Clear),
                                     QXV_SLOT(ILexScanner, GetInformation),
                                     QXV_SLOT(ILexScanner, GetError),
                                     QXV_SLOT(ILexScanner, FreeText),
                                 });
}

// Starting from 8, GetEndState is expected at slot 8, NewState at 9, and Dump, the seventh row, at
// 14. The first eight positions are not repeated here.
TEST(ScannerSlotOrderTest, ILexScannerManual)
{
    // The pattern, condition and plain transition calls are three slots in a row, 10 to 12. Their
    // names are close, so take care to keep the declarations and these rows in the same order when
    // editing.
    ExpectSlotOrder<ILexScannerManual>("ILexScannerManual", 8,
                                       {
                                           QXV_SLOT(ILexScannerManual, GetEndState),
                                           QXV_SLOT(ILexScannerManual, NewState),
                                           QXV_SLOT(ILexScannerManual, AddPatternTransition),
                                           QXV_SLOT(ILexScannerManual, AddConditionTransition),
                                           QXV_SLOT(ILexScannerManual, AddTransition),
                                           QXV_SLOT(ILexScannerManual, ToText),
                                           QXV_SLOT(ILexScannerManual, Dump),
                                       });
}

// DefineName is slot 8, AddRule 9 and ToGrammarText 10. Slot 9 is NewState in the manual scanner
// and AddMachineWithSpec in the grammar scanner, so from slot 8 on a position has a meaning only
// together with its interface.
TEST(ScannerSlotOrderTest, ILexScannerRegular)
{
    ExpectSlotOrder<ILexScannerRegular>("ILexScannerRegular", 8,
                                        {
                                            QXV_SLOT(ILexScannerRegular, DefineName),
                                            QXV_SLOT(ILexScannerRegular, AddRule),
                                            QXV_SLOT(ILexScannerRegular, ToGrammarText),
                                        });
}

// In both pairs the WithSpec form comes first: AddMachineWithSpec is 9 and AddMachine 10,
// AddProductionWithSpec is 11 and AddProduction 12. Putting the shorter form first would look
// natural but would swap the slots.
TEST(ScannerSlotOrderTest, ILexScannerGrammar)
{
    // The start of 8 is a plain number here, as in the other two scanner tests that use it, and
    // does not follow a change in ILexScanner by itself.
    ExpectSlotOrder<ILexScannerGrammar>("ILexScannerGrammar", 8,
                                        {
                                            QXV_SLOT(ILexScannerGrammar, DefineName),
                                            QXV_SLOT(ILexScannerGrammar, AddMachineWithSpec),
                                            QXV_SLOT(ILexScannerGrammar, AddMachine),
                                            QXV_SLOT(ILexScannerGrammar, AddProductionWithSpec),
                                            QXV_SLOT(ILexScannerGrammar, AddProduction),
                                            QXV_SLOT(ILexScannerGrammar, ToRegularText),
                                        });
}

// Unlike the three scanners before it, this interface starts at 0, so its table is listed in full
// and does not depend on the eight slots of ILexScanner. DefineCondition is slot 0 and PrintClass
// slot 6.
TEST(ScannerSlotOrderTest, ILexScannerCondition)
{
    ExpectSlotOrder<ILexScannerCondition>("ILexScannerCondition", 0,
                                          {
                                              QXV_SLOT(ILexScannerCondition, DefineCondition),
                                              QXV_SLOT(ILexScannerCondition, Parse),
                                              QXV_SLOT(ILexScannerCondition, AddToPartition),
                                              QXV_SLOT(ILexScannerCondition, FillClassMap),
                                              QXV_SLOT(ILexScannerCondition, FirstClass),
                                              QXV_SLOT(ILexScannerCondition, NextClass),
                                              QXV_SLOT(ILexScannerCondition, PrintClass),
                                          });
}

// The rows begin after 22 earlier slots: GetConditionScanner is expected at 22, WriteCompiled at
// 48, and the destructor behind it. A change in the number of slots ahead must be carried into the
// 22 by hand.
TEST(ScannerSlotOrderTest, ILexScannerInformation)
{
    // The Entry and Counted groups both end in the same six operations, from Target to PushBack,
    // in the same order and nine slots apart: GetEntryTarget is 30 and GetCountedTarget 39,
    // GetEntryPushBack is 35 and GetCountedPushBack 44. A row pasted into the wrong group still
    // compiles, so check the prefix as well as the suffix.
    ExpectSlotOrder<ILexScannerInformation>("ILexScannerInformation", 22,
                                            {
                                                QXV_SLOT(ILexScannerInformation, GetConditionScanner),
                                                QXV_SLOT(ILexScannerInformation, BuildClassMap),
                                                QXV_SLOT(ILexScannerInformation, GetClassColumns),
                                                QXV_SLOT(ILexScannerInformation, GetStateNumber),
                                                QXV_SLOT(ILexScannerInformation, GetStateName),
                                                QXV_SLOT(ILexScannerInformation, NextState),
                                                QXV_SLOT(ILexScannerInformation, GetEntryCount),
                                                QXV_SLOT(ILexScannerInformation, GetClassEntry),
                                                QXV_SLOT(ILexScannerInformation, GetEntryTarget),
                                                QXV_SLOT(ILexScannerInformation, GetEntryTargetName),
                                                QXV_SLOT(ILexScannerInformation, GetEntryTokenName),
                                                QXV_SLOT(ILexScannerInformation, GetEntryKindText),
                                                QXV_SLOT(ILexScannerInformation, GetEntryAdjust),
                                                QXV_SLOT(ILexScannerInformation, GetEntryPushBack),
                                                QXV_SLOT(ILexScannerInformation, GetCountedCount),
                                                QXV_SLOT(ILexScannerInformation, GetCountedValue),
                                                QXV_SLOT(ILexScannerInformation, GetCountedFallback),
                                                QXV_SLOT(ILexScannerInformation, GetCountedTarget),
                                                QXV_SLOT(ILexScannerInformation, GetCountedTargetName),
                                                QXV_SLOT(ILexScannerInformation, GetCountedTokenName),
                                                QXV_SLOT(ILexScannerInformation, GetCountedKindText),
                                                QXV_SLOT(ILexScannerInformation, GetCountedAdjust),
                                                QXV_SLOT(ILexScannerInformation, GetCountedPushBack),
                                                QXV_SLOT(ILexScannerInformation, GetTokenNameCount),
                                                QXV_SLOT(ILexScannerInformation, GetTokenName),
                                                QXV_SLOT(ILexScannerInformation, GetConflict),
                                                QXV_SLOT(ILexScannerInformation, WriteCompiled),
                                                kDestructorRow,
                                            });
}

// The three scan entry points come first, at slots 0 to 2, then End at 3 and Destroy at 4. Destroy
// is an ordinary named operation with its own slot, not the C++ destructor, for which this list
// has no row.
TEST(ScannerSlotOrderTest, ILexRobot)
{
    ExpectSlotOrder<ILexRobot>("ILexRobot", 0,
                               {
                                   QXV_SLOT(ILexRobot, ScanSource),
                                   QXV_SLOT(ILexRobot, ScanStream),
                                   QXV_SLOT(ILexRobot, ScanText),
                                   QXV_SLOT(ILexRobot, End),
                                   QXV_SLOT(ILexRobot, Destroy),
                               });
}

// A notifier is called back through this table, so here the implementing class and the calling
// code must agree on the order. FilterToken is slot 0, PutToken 1 and Veto 4; a new callback
// belongs after Veto if the five existing positions are to stay.
TEST(ScannerSlotOrderTest, ILexScanNotifier)
{
    ExpectSlotOrder<ILexScanNotifier>("ILexScanNotifier", 0,
                                      {
                                          QXV_SLOT(ILexScanNotifier, FilterToken),
                                          QXV_SLOT(ILexScanNotifier, PutToken),
                                          QXV_SLOT(ILexScanNotifier, OnRejected),
                                          QXV_SLOT(ILexScanNotifier, OnError),
                                          QXV_SLOT(ILexScanNotifier, Veto),
                                      });
}

// Seven operations fill slots 0 to 6 and the destructor comes next. ILexRunProvider repeats these
// eight rows, so a change here has to be made there too.
TEST(ScannerSlotOrderTest, ILexTokenProvider)
{
    ExpectSlotOrder<ILexTokenProvider>("ILexTokenProvider", 0,
                                       {
                                           QXV_SLOT(ILexTokenProvider, GetChar),
                                           QXV_SLOT(ILexTokenProvider, ReadChar),
                                           QXV_SLOT(ILexTokenProvider, Back),
                                           QXV_SLOT(ILexTokenProvider, SkipToChar),
                                           QXV_SLOT(ILexTokenProvider, StepBack),
                                           QXV_SLOT(ILexTokenProvider, OnToken),
                                           QXV_SLOT(ILexTokenProvider, ClearTokenStarted),
                                           kDestructorRow,
                                       });
}

// A run source keeps the plain source's table and adds its run after it.
TEST(ScannerSlotOrderTest, ILexRunProvider)
{
    // The start is 0 although the first eight rows match those of ILexTokenProvider, so the shared
    // part is checked again through this type. ReadRun follows the destructor: its slot is 8 where
    // a virtual destructor takes one table entry (Microsoft ABI) and 9 where it takes two (Itanium
    // ABI).
    ExpectSlotOrder<ILexRunProvider>("ILexRunProvider", 0,
                                     {
                                         QXV_SLOT(ILexRunProvider, GetChar),
                                         QXV_SLOT(ILexRunProvider, ReadChar),
                                         QXV_SLOT(ILexRunProvider, Back),
                                         QXV_SLOT(ILexRunProvider, SkipToChar),
                                         QXV_SLOT(ILexRunProvider, StepBack),
                                         QXV_SLOT(ILexRunProvider, OnToken),
                                         QXV_SLOT(ILexRunProvider, ClearTokenStarted),
                                         kDestructorRow,
                                         QXV_SLOT(ILexRunProvider, ReadRun),
                                     });
}

} // namespace

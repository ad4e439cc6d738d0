/*
 * Pins down the virtual table layout of five data library interfaces. Each test hands
 * ExpectSlotOrder an interface, its name as text, the zero-based slot where the interface's own
 * operations begin, and the rows expected from there on, one after another. The tests share no
 * state and need no order among themselves; the only common value is the start slot of the two
 * interfaces that sit on top of IBDDataObject. A caller built against an interface reaches an
 * operation by its slot number, so a changed order would make such a caller run a different
 * operation without a compile error.
 */
#include <gtest/gtest.h>

#include "BD/IBDDataAccess.h"
#include "BD/IBDRecordEditor.h"
#include "BD/IBDRecordSet.h"
#include "BD/IBDValueTable.h"
#include "BD/IBDWorkflow.h"
#include "include/support/VirtualSlot.h"

// The slot order of the data library's objects: the data access, its record sets and record
// editors, the workflow graph and the value table; see note [virtual slots] in
// include/support/VirtualSlot.h.

namespace {

// The 22 operations of IQXVObject and the nine of IBDDataObject.
constexpr int kDataObjectSlots = 31;

// The widest table among the interfaces that begin right after IQXVObject here. The order is fixed
// by position and not by theme: the ByName form stands after its partner for NewRecordEditor and
// NewRecordSet, but before it for Insert, UpdateFromSet and Update, so tidying the pairs into one
// pattern would move slots.
TEST(DataLibrarySlotOrderTest, IBDDataAccess)
{
    // Counting from 22, Open is slot 22, Query is 33, the reserved pair takes 34 and 35, and Save
    // is 36. Dropping the reserved rows would put Save at 34 and shift everything after it by two.
    // Close lands on 44, and the destructor row comes next because the destructor is virtual and
    // takes its place in the table where it is declared. LoadTable stands behind it, apart from
    // LoadTableByName at 31.
    ExpectSlotOrder<IBDDataAccess>("IBDDataAccess", 22,
                                   {
                                       QXV_SLOT(IBDDataAccess, Open),
                                       QXV_SLOT(IBDDataAccess, Reload),
                                       QXV_SLOT(IBDDataAccess, CreateTable),
                                       QXV_SLOT(IBDDataAccess, NewRecordEditor),
                                       QXV_SLOT(IBDDataAccess, NewRecordEditorByName),
                                       QXV_SLOT(IBDDataAccess, NewRecordSet),
                                       QXV_SLOT(IBDDataAccess, NewRecordSetByName),
                                       QXV_SLOT(IBDDataAccess, FindTable),
                                       QXV_SLOT(IBDDataAccess, FindIndex),
                                       QXV_SLOT(IBDDataAccess, LoadTableByName),
                                       QXV_SLOT(IBDDataAccess, CountMatches),
                                       QXV_SLOT(IBDDataAccess, Query),
                                       // Two reserved operations: one takes an argument, the other answers 0.
                                       QXV_SLOT(IBDDataAccess, Reserved1),
                                       QXV_SLOT(IBDDataAccess, Reserved2),
                                       QXV_SLOT(IBDDataAccess, Save),
                                       QXV_SLOT(IBDDataAccess, InsertByName),
                                       QXV_SLOT(IBDDataAccess, Insert),
                                       QXV_SLOT(IBDDataAccess, UpdateFromSetByName),
                                       QXV_SLOT(IBDDataAccess, UpdateFromSet),
                                       QXV_SLOT(IBDDataAccess, UpdateByName),
                                       QXV_SLOT(IBDDataAccess, Update),
                                       QXV_SLOT(IBDDataAccess, Delete),
                                       QXV_SLOT(IBDDataAccess, Close),
                                       kDestructorRow,
                                       QXV_SLOT(IBDDataAccess, LoadTable),
                                   });
}

// The record set's virtual destructor follows, in the implementation.
TEST(DataLibrarySlotOrderTest, IBDRecordSet)
{
    // The typed getters come in pairs, the At form first: GetTextAt is 24 and GetText 25, up to
    // GetBinaryAt at 34 and GetBinary at 35. The setters have no At form in this list and take one
    // slot each, 36 to 40. The 21 rows end with Add at 42, so an operation placed after Add in the
    // interface would take slot 43 and push the implementation's destructor back by one.
    ExpectSlotOrder<IBDRecordSet>("IBDRecordSet", 22,
                                  {
                                      QXV_SLOT(IBDRecordSet, GetCount),
                                      QXV_SLOT(IBDRecordSet, GetRecord),
                                      QXV_SLOT(IBDRecordSet, GetTextAt),
                                      QXV_SLOT(IBDRecordSet, GetText),
                                      QXV_SLOT(IBDRecordSet, GetIntAt),
                                      QXV_SLOT(IBDRecordSet, GetInt),
                                      QXV_SLOT(IBDRecordSet, GetInt64At),
                                      QXV_SLOT(IBDRecordSet, GetInt64),
                                      QXV_SLOT(IBDRecordSet, GetDoubleAt),
                                      QXV_SLOT(IBDRecordSet, GetDouble),
                                      QXV_SLOT(IBDRecordSet, FormatDoubleAt),
                                      QXV_SLOT(IBDRecordSet, FormatDouble),
                                      QXV_SLOT(IBDRecordSet, GetBinaryAt),
                                      QXV_SLOT(IBDRecordSet, GetBinary),
                                      QXV_SLOT(IBDRecordSet, SetText),
                                      QXV_SLOT(IBDRecordSet, SetInt),
                                      QXV_SLOT(IBDRecordSet, SetInt64),
                                      QXV_SLOT(IBDRecordSet, SetDouble),
                                      QXV_SLOT(IBDRecordSet, SetBinary),
                                      QXV_SLOT(IBDRecordSet, GetTable),
                                      QXV_SLOT(IBDRecordSet, Add),
                                  });
}

// The editor's virtual destructor follows, in the implementation.
TEST(DataLibrarySlotOrderTest, IBDRecordEditor)
{
    // Seven rows from 22: the five setters fill 22 to 26, Commit is 27 and CommitUpdate 28. The
    // first setter is called SetString here, while the record set has SetText, so rows cannot be
    // copied from one table to the other. The destructor has no row because the interface does not
    // declare it; it belongs after slot 28.
    ExpectSlotOrder<IBDRecordEditor>("IBDRecordEditor", 22,
                                     {
                                         QXV_SLOT(IBDRecordEditor, SetString),
                                         QXV_SLOT(IBDRecordEditor, SetInt),
                                         QXV_SLOT(IBDRecordEditor, SetInt64),
                                         QXV_SLOT(IBDRecordEditor, SetDouble),
                                         QXV_SLOT(IBDRecordEditor, SetBinary),
                                         QXV_SLOT(IBDRecordEditor, Commit),
                                         QXV_SLOT(IBDRecordEditor, CommitUpdate),
                                     });
}

// Covers a graph interface whose operations fall into a node group, a transition group and a final
// Clear. The two groups do not mirror each other: for nodes the name pair precedes the text pair,
// for transitions the text pair comes first and the name pair last.
TEST(DataLibrarySlotOrderTest, IBDWorkflow)
{
    // The start is 22 + 9 = 31, since the operations of IBDDataObject lie between those of
    // IQXVObject and these. The node group runs from AddNode at 31 to NewOutTransIterator at 46,
    // the transition group from AddTrans at 47 to GetTransProps at 57, and Clear is 58.
    // GetOutDegree precedes GetInDegree, yet the In iterator precedes the Out one; swapping either
    // pair to match would change slots.
    ExpectSlotOrder<IBDWorkflow>("IBDWorkflow", kDataObjectSlots,
                                 {
                                     QXV_SLOT(IBDWorkflow, AddNode),
                                     QXV_SLOT(IBDWorkflow, RemoveNode),
                                     QXV_SLOT(IBDWorkflow, GetNodeName),
                                     QXV_SLOT(IBDWorkflow, SetNodeName),
                                     QXV_SLOT(IBDWorkflow, GetNodeText),
                                     QXV_SLOT(IBDWorkflow, SetNodeText),
                                     QXV_SLOT(IBDWorkflow, GetNodeKind),
                                     QXV_SLOT(IBDWorkflow, GetNodeParam),
                                     QXV_SLOT(IBDWorkflow, SetNodeKindParam),
                                     QXV_SLOT(IBDWorkflow, GetFirstNode),
                                     QXV_SLOT(IBDWorkflow, GetSecondNode),
                                     QXV_SLOT(IBDWorkflow, GetOutDegree),
                                     QXV_SLOT(IBDWorkflow, GetInDegree),
                                     QXV_SLOT(IBDWorkflow, GetNodeProps),
                                     QXV_SLOT(IBDWorkflow, NewInTransIterator),
                                     QXV_SLOT(IBDWorkflow, NewOutTransIterator),
                                     QXV_SLOT(IBDWorkflow, AddTrans),
                                     QXV_SLOT(IBDWorkflow, RemoveTrans),
                                     QXV_SLOT(IBDWorkflow, GetTransText),
                                     QXV_SLOT(IBDWorkflow, SetTransText),
                                     QXV_SLOT(IBDWorkflow, GetTransKind),
                                     QXV_SLOT(IBDWorkflow, SetTransKind),
                                     QXV_SLOT(IBDWorkflow, GetTransName),
                                     QXV_SLOT(IBDWorkflow, SetTransName),
                                     QXV_SLOT(IBDWorkflow, GetTransSource),
                                     QXV_SLOT(IBDWorkflow, GetTransTarget),
                                     QXV_SLOT(IBDWorkflow, GetTransProps),
                                     QXV_SLOT(IBDWorkflow, Clear),
                                 });
}

// Covers a table of rows that hold values, with the row operations ahead of the value operations.
TEST(DataLibrarySlotOrderTest, IBDValueTable)
{
    // Also begins at 31, behind the data object's operations. The row operations take 31 to 34,
    // the value operations 35 to 39, and Clear is 40.
    ExpectSlotOrder<IBDValueTable>("IBDValueTable", kDataObjectSlots,
                                   {
                                       QXV_SLOT(IBDValueTable, GetRowCount),
                                       QXV_SLOT(IBDValueTable, AddRow),
                                       QXV_SLOT(IBDValueTable, InsertRow),
                                       QXV_SLOT(IBDValueTable, RemoveRow),
                                       QXV_SLOT(IBDValueTable, GetValueCount),
                                       QXV_SLOT(IBDValueTable, AddValue),
                                       QXV_SLOT(IBDValueTable, InsertValue),
                                       QXV_SLOT(IBDValueTable, GetValue),
                                       QXV_SLOT(IBDValueTable, RemoveValue),
                                       QXV_SLOT(IBDValueTable, Clear),
                                   });
}

} // namespace

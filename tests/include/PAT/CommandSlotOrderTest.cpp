/*
 * Holds four interfaces to a fixed virtual table layout, each through one list of rows that starts
 * at a given slot. Three lists start at 22 and the memento's at 0, so its rows are absolute
 * positions in the table. Inserting, removing or swapping a virtual method shifts the slots behind
 * it, and callers compiled earlier would then reach a different method without any compile error.
 */
#include <gtest/gtest.h>

#include "PAT/IPATCommand.h"
#include "PAT/IPATCommandHistory.h"
#include "PAT/IPATFactory.h"
#include "PAT/IPATMemento.h"
#include "include/support/VirtualSlot.h"

// The slot order of undoable commands, the command history, named factories and mementos;
// see note [virtual slots] in include/support/VirtualSlot.h.

namespace {

// Do belongs at 22, Undo at 23 and RemoveCommand, the last row, at 26. Undo also appears in the
// history's list, but at 27, so the two interfaces cannot stand in for each other despite the
// shared name.
TEST(CommandSlotOrderTest, IPATCommand)
{
    ExpectSlotOrder<IPATCommand>("IPATCommand", 22,
                                 {
                                     QXV_SLOT(IPATCommand, Do),
                                     QXV_SLOT(IPATCommand, Undo),
                                     QXV_SLOT(IPATCommand, IsEmpty),
                                     QXV_SLOT(IPATCommand, AddCommand),
                                     QXV_SLOT(IPATCommand, RemoveCommand),
                                 });
}

// The history's virtual destructor follows, in the implementation.
TEST(CommandSlotOrderTest, IPATCommandHistory)
{
    // Thirteen rows from 22 end with Clear at 34. A virtual method declared after Clear would take
    // slot 35 and push back the destructor that the implementation adds.
    ExpectSlotOrder<IPATCommandHistory>("IPATCommandHistory", 22,
                                        {
                                            QXV_SLOT(IPATCommandHistory, Add),
                                            QXV_SLOT(IPATCommandHistory, CreateMacro),
                                            QXV_SLOT(IPATCommandHistory, GetMaxDepth),
                                            QXV_SLOT(IPATCommandHistory, SetMaxDepth),
                                            QXV_SLOT(IPATCommandHistory, CanUndo),
                                            QXV_SLOT(IPATCommandHistory, Undo),
                                            QXV_SLOT(IPATCommandHistory, CanRedo),
                                            QXV_SLOT(IPATCommandHistory, Redo),
                                            QXV_SLOT(IPATCommandHistory, IsLocked),
                                            QXV_SLOT(IPATCommandHistory, SetLocked),
                                            QXV_SLOT(IPATCommandHistory, TestFlags),
                                            QXV_SLOT(IPATCommandHistory, SetFlags),
                                            QXV_SLOT(IPATCommandHistory, Clear),
                                        });
}

// The factory's virtual destructor follows, in the implementation.
TEST(CommandSlotOrderTest, IPATFactory)
{
    // Nine rows put GetPrototype at 22 and CreateDefault at 30. The destructor has no row because
    // it is not part of the interface's own list, and its place starts at 31.
    ExpectSlotOrder<IPATFactory>("IPATFactory", 22,
                                 {
                                     QXV_SLOT(IPATFactory, GetPrototype),
                                     QXV_SLOT(IPATFactory, SetPrototype),
                                     QXV_SLOT(IPATFactory, GetUserValue),
                                     QXV_SLOT(IPATFactory, SetUserValue),
                                     QXV_SLOT(IPATFactory, GetName),
                                     QXV_SLOT(IPATFactory, SetName),
                                     QXV_SLOT(IPATFactory, IsNameEmpty),
                                     QXV_SLOT(IPATFactory, Create),
                                     QXV_SLOT(IPATFactory, CreateDefault),
                                 });
}

// C++ does not allow the address of a destructor to be taken, so the destructor has a ready-made
// row instead of one built from a member name. It follows Destroy, which belongs at slot 2.
TEST(CommandSlotOrderTest, IPATMemento)
{
    ExpectSlotOrder<IPATMemento>("IPATMemento", 0,
                                 {
                                     // An operation taking one argument and one taking none.
                                     QXV_SLOT(IPATMemento, Record),
                                     QXV_SLOT(IPATMemento, Restore),
                                     QXV_SLOT(IPATMemento, Destroy),
                                     kDestructorRow,
                                 });
}

} // namespace

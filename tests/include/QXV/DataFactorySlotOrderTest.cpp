/*
 * Pins the virtual table layout of IQXVData. The one test lists the operations in table order;
 * ExpectSlotOrder compares the slot read from each member function pointer with a running count,
 * then checks that the table ends after the last row. An operation inserted, dropped or moved in
 * the interface alone shifts the slots behind it and fails here.
 */
#include <gtest/gtest.h>

#include "QXV/IQXVData.h"
#include "include/support/VirtualSlot.h"

// The slot order of the factory that the data library exports; see note [virtual slots] in
// include/support/VirtualSlot.h.

namespace {

TEST(DataFactorySlotOrderTest, IQXVData)
{
    // Counting starts at 0, so GetPlatform is slot 0, Reserved 2 and LoadPropBagText 20. The
    // destructor row adds two, and the table has to end at 23. A destructor declared earlier in
    // the interface would push the operations after it up by two.
    ExpectSlotOrder<IQXVData>("IQXVData", 0,
                              {
                                  QXV_SLOT(IQXVData, GetPlatform),
                                  QXV_SLOT(IQXVData, SetPlatform),
                                  // A reserved operation that answers 0.
                                  QXV_SLOT(IQXVData, Reserved),
                                  QXV_SLOT(IQXVData, NewValue),
                                  QXV_SLOT(IQXVData, NewStringValue),
                                  QXV_SLOT(IQXVData, NewIntValue),
                                  QXV_SLOT(IQXVData, NewTypedValue),
                                  QXV_SLOT(IQXVData, NewStringArray),
                                  QXV_SLOT(IQXVData, NewPropBag),
                                  QXV_SLOT(IQXVData, NewGanttTask),
                                  QXV_SLOT(IQXVData, NewWorkflow),
                                  QXV_SLOT(IQXVData, GetDataAccess),
                                  QXV_SLOT(IQXVData, NewTableData),
                                  QXV_SLOT(IQXVData, NewRecordData),
                                  QXV_SLOT(IQXVData, NewRecordDataFrom),
                                  QXV_SLOT(IQXVData, NewFieldList),
                                  QXV_SLOT(IQXVData, GetDocumentSaver),
                                  QXV_SLOT(IQXVData, ParseStringArray),
                                  QXV_SLOT(IQXVData, LoadValueTable),
                                  QXV_SLOT(IQXVData, LoadPropBag),
                                  QXV_SLOT(IQXVData, LoadPropBagText),
                                  kDestructorRow,
                              });
}

} // namespace

#include <gtest/gtest.h>

#include "CP/ICPIdentityNames.h"
#include "include/support/VirtualSlot.h"

// The slot order of the keyword and name tables of the grammar robots; see note [virtual slots] in
// include/support/VirtualSlot.h.

namespace {

TEST(IdentityNamesSlotOrderTest, ICPIdentityNames)
{
    ExpectSlotOrder<ICPIdentityNames>("ICPIdentityNames", 0,
                                      {
                                          QXV_SLOT(ICPIdentityNames, SetBagCount),
                                          QXV_SLOT(ICPIdentityNames, Add),
                                          QXV_SLOT(ICPIdentityNames, Find),
                                          QXV_SLOT(ICPIdentityNames, FindInAny),
                                          QXV_SLOT(ICPIdentityNames, GetName),
                                          QXV_SLOT(ICPIdentityNames, Destroy),
                                          kDestructorRow,
                                      });
}

} // namespace

#include <gtest/gtest.h>

#include "QCD/CQcdRunnable.h"
#include "include/support/VirtualSlot.h"

// The slot order of the exported runnable task; see note [virtual slots] in
// include/support/VirtualSlot.h.

namespace {

// Task classes derive from the exported runnable: each supplies CreateControl, the last slot.
TEST(RunnableSlotOrderTest, CQcdRunnable)
{
    ExpectSlotOrder<CQcdRunnable>("CQcdRunnable", 0,
                                  {
                                      QXV_SLOT(CQcdRunnable, AddRef),
                                      QXV_SLOT(CQcdRunnable, Release),
                                      kDestructorRow,
                                      QXV_SLOT(CQcdRunnable, GetUniqueKey),
                                      QXV_SLOT(CQcdRunnable, NeedSave),
                                      QXV_SLOT(CQcdRunnable, GetScript),
                                      QXV_SLOT(CQcdRunnable, GetClassNameW),
                                      QXV_SLOT(CQcdRunnable, Parse),
                                      QXV_SLOT(CQcdRunnable, CreateControl),
                                  });
}

} // namespace

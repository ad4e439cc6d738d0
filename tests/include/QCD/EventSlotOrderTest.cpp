#include <gtest/gtest.h>

#include "QCD/IQcdEvent.h"
#include "include/support/VirtualSlot.h"

// The slot order of the dialog library's result callback, which applications built apart
// implement; see note [virtual slots] in include/support/VirtualSlot.h.

namespace {

TEST(DialogSlotOrderTest, IQcdEvent)
{
    ExpectSlotOrder<IQcdEvent>("IQcdEvent", 0,
                               {
                                   QXV_SLOT(IQcdEvent, OnReserved),
                                   QXV_SLOT(IQcdEvent, OnFolderSelected),
                                   QXV_SLOT(IQcdEvent, OnFilesSelected),
                                   QXV_SLOT(IQcdEvent, OnCancel),
                               });
}

} // namespace

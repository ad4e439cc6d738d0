#include <gtest/gtest.h>

#include "GP/IGPDocumentSaver.h"
#include "include/support/VirtualSlot.h"

// The slot order of document savers, after the IQXVObject part; see note [virtual slots] in
// include/support/VirtualSlot.h.

namespace {

TEST(DocumentSaverSlotOrderTest, IGPDocumentSaver)
{
    ExpectSlotOrder<IGPDocumentSaver>("IGPDocumentSaver", 22,
                                      {
                                          QXV_SLOT(IGPDocumentSaver, Begin),
                                          QXV_SLOT(IGPDocumentSaver, WriteAttribute),
                                          QXV_SLOT(IGPDocumentSaver, Flush),
                                          QXV_SLOT(IGPDocumentSaver, Close),
                                      });
}

} // namespace

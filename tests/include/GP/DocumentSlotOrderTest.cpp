#include <gtest/gtest.h>

#include "GP/IGPDocument.h"
#include "include/support/VirtualSlot.h"

// The slot order of documents, after the data-object part; see note [virtual slots] in
// include/support/VirtualSlot.h.

namespace {

TEST(DocumentSlotOrderTest, IGPDocument)
{
    ExpectSlotOrder<IGPDocument>("IGPDocument", 31,
                                 {
                                     QXV_SLOT(IGPDocument, Append),
                                     QXV_SLOT(IGPDocument, Remove),
                                     QXV_SLOT(IGPDocument, Clear),
                                     QXV_SLOT(IGPDocument, MoveFirst),
                                     QXV_SLOT(IGPDocument, MoveNext),
                                     QXV_SLOT(IGPDocument, IsEnd),
                                     QXV_SLOT(IGPDocument, GetCurrent),
                                 });
}

} // namespace

#include <gtest/gtest.h>

#include "PAT/IPATPrototype.h"
#include "include/support/VirtualSlot.h"

// The slot order of the name registries of factories and prototypes; see note [virtual slots] in
// include/support/VirtualSlot.h.

namespace {

TEST(PrototypeSlotOrderTest, IPATPrototype)
{
    ExpectSlotOrder<IPATPrototype>("IPATPrototype", 22,
                                   {
                                       QXV_SLOT(IPATPrototype, RegisterPrototype),
                                       QXV_SLOT(IPATPrototype, RegisterFactory),
                                       QXV_SLOT(IPATPrototype, Unregister),
                                       QXV_SLOT(IPATPrototype, FindFactory),
                                       QXV_SLOT(IPATPrototype, FindPrototype),
                                       QXV_SLOT(IPATPrototype, Create),
                                   });
}

} // namespace

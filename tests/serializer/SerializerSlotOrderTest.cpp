/*
 * Checks the virtual slot layout of IQXVSerializer against a list written out by hand. The single
 * test gives ExpectSlotOrder one row per virtual function, in the expected order and with the
 * destructor last, so a method that is inserted, dropped or moved in the interface shows up as a
 * failure here.
 */
#include <gtest/gtest.h>

#include "QXV/IQXVSerializer.h"
#include "include/support/VirtualSlot.h"

// The slot order of the serializer library's factory, which other libraries call through
// its exported pointer; see note [virtual slots] in include/support/VirtualSlot.h.
TEST(SerializerSlotOrderTest, IQXVSerializer)
{
    // Position is what counts: Reserved keeps its row because taking it out would move
    // NewStringArraySerializer and the rows below it one place up.
    ExpectSlotOrder<IQXVSerializer>("IQXVSerializer", 0,
                                    {
                                        QXV_SLOT(IQXVSerializer, GetPlatform),
                                        QXV_SLOT(IQXVSerializer, SetPlatform),
                                        QXV_SLOT(IQXVSerializer, GetDefaultCluster),
                                        QXV_SLOT(IQXVSerializer, NewCluster),
                                        QXV_SLOT(IQXVSerializer, NewSingleCluster),
                                        QXV_SLOT(IQXVSerializer, Reserved),
                                        QXV_SLOT(IQXVSerializer, NewStringArraySerializer),
                                        QXV_SLOT(IQXVSerializer, NewPropBagSerializer),
                                        QXV_SLOT(IQXVSerializer, NewIniSerializer),
                                        QXV_SLOT(IQXVSerializer, NewCsvSerializer),
                                        QXV_SLOT(IQXVSerializer, NewXmlSerializer),
                                        QXV_SLOT(IQXVSerializer, NewTableDataSerializer),
                                        kDestructorRow,
                                    });
}

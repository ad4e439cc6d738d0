/*
 * Checks the virtual table layout of three networking interfaces, each against its own ordered
 * list of methods. The lists make no network calls: they name methods and the positions expected
 * for them. All three end with the destructor row, so a virtual method added to one of these
 * interfaces ahead of its destructor moves the destructor too, and code compiled earlier that
 * deletes through the interface would call the wrong entry.
 */
#include <gtest/gtest.h>

#include "QNA/IQnaNetSystem.h"
#include "QNA/IQnaNoder.h"
#include "QNA/IQnaSurface.h"
#include "include/support/VirtualSlot.h"

// The slot order of the network service, its sockets and nodes; see note [virtual slots] in
// include/support/VirtualSlot.h.

namespace {

// With 0 as the start, the row number is the table position: CreateSurface is at 0, CreateNoder at
// 6, and the destructor comes next at 7.
TEST(NetSlotOrderTest, IQnaNetSystem)
{
    ExpectSlotOrder<IQnaNetSystem>("IQnaNetSystem", 0,
                                   {
                                       QXV_SLOT(IQnaNetSystem, CreateSurface),
                                       QXV_SLOT(IQnaNetSystem, ReleaseSurface),
                                       QXV_SLOT(IQnaNetSystem, GetLocalAddresses),
                                       QXV_SLOT(IQnaNetSystem, IsIPv4Text),
                                       QXV_SLOT(IQnaNetSystem, ResolveHost),
                                       QXV_SLOT(IQnaNetSystem, AddressToText),
                                       QXV_SLOT(IQnaNetSystem, CreateNoder),
                                       kDestructorRow,
                                   });
}

// Release at slot 7 and the destructor from slot 8 are separate entries, and both need their rows.
// Dropping either one would leave part of the layout unchecked.
TEST(NetSlotOrderTest, IQnaSurface)
{
    ExpectSlotOrder<IQnaSurface>("IQnaSurface", 0,
                                 {
                                     QXV_SLOT(IQnaSurface, Open),
                                     QXV_SLOT(IQnaSurface, Accept),
                                     QXV_SLOT(IQnaSurface, Connect),
                                     QXV_SLOT(IQnaSurface, Send),
                                     QXV_SLOT(IQnaSurface, Receive),
                                     QXV_SLOT(IQnaSurface, Close),
                                     QXV_SLOT(IQnaSurface, FreeBuffer),
                                     QXV_SLOT(IQnaSurface, Release),
                                     kDestructorRow,
                                 });
}

// Unlike the two interfaces above, this list starts at 22, so GetAddress belongs at 22 and
// RemovePeer at 34, with the destructor after it.
TEST(NetSlotOrderTest, IQnaNoder)
{
    // The attachment pair states its signatures, which selects one exact form of each name. The
    // getter belongs at 27 and the setter at 28.
    ExpectSlotOrder<IQnaNoder>("IQnaNoder", 22,
                               {
                                   QXV_SLOT(IQnaNoder, GetAddress),
                                   QXV_SLOT(IQnaNoder, SetAddress),
                                   QXV_SLOT(IQnaNoder, ReplaceLoopback),
                                   QXV_SLOT(IQnaNoder, GetPort),
                                   QXV_SLOT(IQnaNoder, SetPort),
                                   QXV_SLOT_OF(IQnaNoder, GetAttachment, IQXVObject * ()),
                                   QXV_SLOT_OF(IQnaNoder, SetAttachment, void(IQXVObject*)),
                                   QXV_SLOT(IQnaNoder, Resolve),
                                   QXV_SLOT(IQnaNoder, IsStream),
                                   QXV_SLOT(IQnaNoder, IsAlive),
                                   QXV_SLOT(IQnaNoder, IsTcp),
                                   QXV_SLOT(IQnaNoder, GetResolvedAddress),
                                   QXV_SLOT(IQnaNoder, RemovePeer),
                                   kDestructorRow,
                               });
}

} // namespace

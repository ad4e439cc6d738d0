/*
 * Checks that virtual functions keep fixed places in their function tables, for interfaces that
 * are called by position from separately built code. Each test hands ExpectSlotOrder an interface,
 * the number of slots in front of its own operations, and those operations in table order. The
 * control interfaces start after a long inherited run, while the manager starts at the top and the
 * counted objects start after two slots. Reordering declarations would still compile, yet a binary
 * built against the earlier order would then reach the wrong function. The tests share nothing but
 * the constants, so they can run in either order.
 */
#include <gtest/gtest.h>

#include "QUI/IQuiAutonomy.h"
#include "QUI/IQuiControlReusage.h"
#include "QUI/IQuiControlSupplier.h"
#include "QUI/IQuiDemander.h"
#include "QUI/IQuiNameSpace.h"
#include "QUI/IQuiOverlay.h"
#include "QUI/IQuiOverlayListener.h"
#include "QUI/IQuiOverlayManager.h"
#include "QUI/IQuiRefrence.h"
#include "QUI/IQuiSupplier.h"
#include "QUI/IQuiSupplyRoom.h"
#include "include/support/VirtualSlot.h"

// The slot order of the organiser controls' interfaces and of the objects an application
// implements for them; see note [virtual slots] in include/support/VirtualSlot.h.

namespace {

// IQXVObject, IQuiBase and IQuiControl; IQuiControlY adds two.
constexpr int kOrganiserControlSlots = 22 + 22 + 23;
// Comes to 67 + 2 = 69, so the first own operation of such a control is the 70th entry of the
// table, against the 68th for a control without the two extra slots.
constexpr int kOrganiserControlYSlots = kOrganiserControlSlots + 2;
// AddRef and Release.
constexpr int kOrganiserCountedSlots = 2;

TEST(OrganiserSlotOrderTest, TheControlInterfaces)
{
    // With 67 slots in front, GetContent is the 68th entry and Merge the 71st.
    ExpectSlotOrder<IQuiOverlay>("IQuiOverlay", kOrganiserControlSlots,
                                 {
                                     QXV_SLOT(IQuiOverlay, GetContent),
                                     QXV_SLOT(IQuiOverlay, LoadPluginPart),
                                     QXV_SLOT(IQuiOverlay, LoadPlugin),
                                     QXV_SLOT(IQuiOverlay, Merge),
                                 });
    ExpectSlotOrder<IQuiAutonomy>("IQuiAutonomy", kOrganiserControlYSlots,
                                  {QXV_SLOT(IQuiAutonomy, GetMapManager)});
    ExpectSlotOrder<IQuiNameSpace>("IQuiNameSpace", kOrganiserControlYSlots,
                                   {QXV_SLOT(IQuiNameSpace, GetMode), QXV_SLOT(IQuiNameSpace, SetMode)});
    // The same two names occur in IQuiOverlay, but there they are the 69th and 70th entries and
    // here the 70th and 71st, so a position taken from one interface does not fit the other.
    ExpectSlotOrder<IQuiRefrence>(
        "IQuiRefrence", kOrganiserControlYSlots,
        {QXV_SLOT(IQuiRefrence, LoadPluginPart), QXV_SLOT(IQuiRefrence, LoadPlugin)});
    ExpectSlotOrder<IQuiDemander>("IQuiDemander", kOrganiserControlSlots,
                                  {
                                      QXV_SLOT(IQuiDemander, GetKind),
                                      QXV_SLOT(IQuiDemander, SetKind),
                                      QXV_SLOT(IQuiDemander, Refresh),
                                  });
    ExpectSlotOrder<IQuiSupplier>("IQuiSupplier", kOrganiserControlSlots,
                                  {
                                      QXV_SLOT(IQuiSupplier, GetSupplier),
                                      QXV_SLOT(IQuiSupplier, SetSupplier),
                                      QXV_SLOT(IQuiSupplier, Refresh),
                                  });
    // Refresh is the 70th entry in IQuiSupplier but the 74th here: the list starts two slots later
    // and the pool capacity pair comes before it.
    ExpectSlotOrder<IQuiSupplyRoom>("IQuiSupplyRoom", kOrganiserControlYSlots,
                                    {
                                        QXV_SLOT(IQuiSupplyRoom, GetSupplier),
                                        QXV_SLOT(IQuiSupplyRoom, SetSupplier),
                                        QXV_SLOT(IQuiSupplyRoom, GetPoolCapacity),
                                        QXV_SLOT(IQuiSupplyRoom, SetPoolCapacity),
                                        QXV_SLOT(IQuiSupplyRoom, Refresh),
                                        QXV_SLOT(IQuiSupplyRoom, ReleaseDemand),
                                    });
}

TEST(OrganiserSlotOrderTest, TheManagerReuseAndApplicationObjects)
{
    // A base of 0 means that no inherited slots come first, so Subscribe opens the table. The
    // destructor has a row of its own because C++ offers no pointer to a destructor; here it
    // follows the four operations.
    ExpectSlotOrder<IQuiOverlayManager>("IQuiOverlayManager", 0,
                                        {
                                            QXV_SLOT(IQuiOverlayManager, Subscribe),
                                            QXV_SLOT(IQuiOverlayManager, Unsubscribe),
                                            QXV_SLOT(IQuiOverlayManager, FindOverlay),
                                            QXV_SLOT(IQuiOverlayManager, FindOverlays),
                                            kDestructorRow,
                                        });
    // After the two counting slots, Keep is the third entry and RemoveRecent the ninth.
    ExpectSlotOrder<IQuiControlReusage>("IQuiControlReusage", kOrganiserCountedSlots,
                                        {
                                            QXV_SLOT(IQuiControlReusage, Keep),
                                            QXV_SLOT(IQuiControlReusage, Take),
                                            QXV_SLOT(IQuiControlReusage, GetCapacity),
                                            QXV_SLOT(IQuiControlReusage, SetCapacity),
                                            QXV_SLOT(IQuiControlReusage, AddRecent),
                                            QXV_SLOT(IQuiControlReusage, GetRecent),
                                            QXV_SLOT(IQuiControlReusage, RemoveRecent),
                                        });
    ExpectSlotOrder<IQuiControlSupplier>("IQuiControlSupplier", kOrganiserCountedSlots,
                                         {
                                             QXV_SLOT(IQuiControlSupplier, CreateControl),
                                             QXV_SLOT(IQuiControlSupplier, UpdateControl),
                                             QXV_SLOT(IQuiControlSupplier, MeasureItem),
                                         });
    // The caller tells these two apart by position alone, so a swap would hand each report to the
    // other's handler.
    ExpectSlotOrder<IQuiOverlayListener>(
        "IQuiOverlayListener", kOrganiserCountedSlots,
        {QXV_SLOT(IQuiOverlayListener, OnFirstReport), QXV_SLOT(IQuiOverlayListener, OnSecondReport)});
}

} // namespace

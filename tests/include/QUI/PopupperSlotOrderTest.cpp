/*
 * Pins the function tables of an interface, of the concrete class that extends it, and of a
 * separate sash interface with inherited slots in front. The interface and the class are listed in
 * full from slot 0, so the two lists must agree row for row up to the destructor, and the class
 * then adds two protected operations. Those two are reached through a helper struct whose using
 * declarations make them public, since a test outside the class could not name them. A change to
 * the interface therefore has to be made in both lists.
 */
#include <gtest/gtest.h>

#include "QUI/CQuiPopupper.h"
#include "QUI/IQuiPopupSash.h"
#include "QUI/IQuiPopupper.h"
#include "include/support/VirtualSlot.h"

// The slot order of the popupper interface, of the exported popupper class applications
// derive from, and of the popup sash; see note [virtual slots] in
// include/support/VirtualSlot.h.

namespace {

// IQXVObject's 22 and IQuiBase's 22.
constexpr int kPopupSashBaseSlots = 22 + 22;

// The protected operations of the exported class, named as a derived class names them.
struct CQuiPopupperSlots : CQuiPopupper
{
    using CQuiPopupper::NeedCheckWidget;
    using CQuiPopupper::OnPrepare;
};

TEST(PopupperSlotOrderTest, IQuiPopupper)
{
    // Counting starts at 0 because AddRef and Release are declared by the interface itself and are
    // listed as its first two rows. Sixteen operations come before the destructor, which makes it
    // the 17th row. A new operation placed ahead of it would move the destructor, and with it the
    // two rows that CQuiPopupper adds behind.
    ExpectSlotOrder<IQuiPopupper>("IQuiPopupper", 0,
                                  {
                                      QXV_SLOT(IQuiPopupper, AddRef),
                                      QXV_SLOT(IQuiPopupper, Release),
                                      QXV_SLOT(IQuiPopupper, GetGPPopupper),
                                      QXV_SLOT(IQuiPopupper, OnPopupperClosed),
                                      QXV_SLOT(IQuiPopupper, GetPopupSetting),
                                      QXV_SLOT(IQuiPopupper, GetArrangeSetting),
                                      QXV_SLOT(IQuiPopupper, IsDocking),
                                      QXV_SLOT(IQuiPopupper, SetDocking),
                                      QXV_SLOT(IQuiPopupper, IgnoreClickActive),
                                      QXV_SLOT(IQuiPopupper, SetIgnoreClickActive),
                                      QXV_SLOT(IQuiPopupper, IsExtendRB),
                                      QXV_SLOT(IQuiPopupper, SetExtendRB),
                                      QXV_SLOT(IQuiPopupper, IsDoModal),
                                      QXV_SLOT(IQuiPopupper, SetDoModal),
                                      QXV_SLOT(IQuiPopupper, Popup),
                                      QXV_SLOT(IQuiPopupper, Close),
                                      kDestructorRow,
                                  });
}

// An application's class overrides OnPrepare and NeedCheckWidget in the slots after the
// interface's.
TEST(PopupperSlotOrderTest, CQuiPopupper)
{
    // The first 17 rows repeat the interface's list under the class name, which shows that the
    // overrides took over the inherited slots and did not open new ones. OnPrepare and
    // NeedCheckWidget then follow as rows 18 and 19. They are named through CQuiPopupperSlots for
    // access only: the using declarations add no virtual functions, so the table being described
    // is still that of CQuiPopupper.
    ExpectSlotOrder<CQuiPopupper>("CQuiPopupper", 0,
                                  {
                                      QXV_SLOT(CQuiPopupper, AddRef),
                                      QXV_SLOT(CQuiPopupper, Release),
                                      QXV_SLOT(CQuiPopupper, GetGPPopupper),
                                      QXV_SLOT(CQuiPopupper, OnPopupperClosed),
                                      QXV_SLOT(CQuiPopupper, GetPopupSetting),
                                      QXV_SLOT(CQuiPopupper, GetArrangeSetting),
                                      QXV_SLOT(CQuiPopupper, IsDocking),
                                      QXV_SLOT(CQuiPopupper, SetDocking),
                                      QXV_SLOT(CQuiPopupper, IgnoreClickActive),
                                      QXV_SLOT(CQuiPopupper, SetIgnoreClickActive),
                                      QXV_SLOT(CQuiPopupper, IsExtendRB),
                                      QXV_SLOT(CQuiPopupper, SetExtendRB),
                                      QXV_SLOT(CQuiPopupper, IsDoModal),
                                      QXV_SLOT(CQuiPopupper, SetDoModal),
                                      QXV_SLOT(CQuiPopupper, Popup),
                                      QXV_SLOT(CQuiPopupper, Close),
                                      kDestructorRow,
                                      QXV_SLOT(CQuiPopupperSlots, OnPrepare),
                                      QXV_SLOT(CQuiPopupperSlots, NeedCheckWidget),
                                  });
}

TEST(PopupperSlotOrderTest, IQuiPopupSash)
{
    // Rows run left to right and then down, two to a line. SetFrameControl has no getter beside
    // it, so from there on a getter and its setter can fall on different lines: GetRect ends one
    // line and SetRect opens the next. With 22 + 22 = 44 slots in front, GetGUID is the 45th
    // entry, and the 38 rows end with SetPassToContent as the 82nd.
    ExpectSlotOrder<IQuiPopupSash>(
        "IQuiPopupSash", kPopupSashBaseSlots,
        {
            QXV_SLOT(IQuiPopupSash, GetGUID),          QXV_SLOT(IQuiPopupSash, SetGUID),
            QXV_SLOT(IQuiPopupSash, GetControl),       QXV_SLOT(IQuiPopupSash, SetControl),
            QXV_SLOT(IQuiPopupSash, SetFrameControl),  QXV_SLOT(IQuiPopupSash, GetRect),
            QXV_SLOT(IQuiPopupSash, SetRect),          QXV_SLOT(IQuiPopupSash, SetRectFrom),
            QXV_SLOT(IQuiPopupSash, ResetRect),        QXV_SLOT(IQuiPopupSash, SetPosition),
            QXV_SLOT(IQuiPopupSash, ClearPosition),    QXV_SLOT(IQuiPopupSash, SetAlignment),
            QXV_SLOT(IQuiPopupSash, ClearAlignment),   QXV_SLOT(IQuiPopupSash, GetMouserOption),
            QXV_SLOT(IQuiPopupSash, SetMouserOption),  QXV_SLOT(IQuiPopupSash, IsTopGroup),
            QXV_SLOT(IQuiPopupSash, SetTopGroup),      QXV_SLOT(IQuiPopupSash, GetCloseMode),
            QXV_SLOT(IQuiPopupSash, SetCloseMode),     QXV_SLOT(IQuiPopupSash, IsExclusive),
            QXV_SLOT(IQuiPopupSash, SetExclusive),     QXV_SLOT(IQuiPopupSash, IsNoActivate),
            QXV_SLOT(IQuiPopupSash, SetNoActivate),    QXV_SLOT(IQuiPopupSash, IsMinimized),
            QXV_SLOT(IQuiPopupSash, IsMaximized),      QXV_SLOT(IQuiPopupSash, IsVisible),
            QXV_SLOT(IQuiPopupSash, IsActive),         QXV_SLOT(IQuiPopupSash, Minimize),
            QXV_SLOT(IQuiPopupSash, Restore),          QXV_SLOT(IQuiPopupSash, Maximize),
            QXV_SLOT(IQuiPopupSash, RestoreMaximized), QXV_SLOT(IQuiPopupSash, SetVisible),
            QXV_SLOT(IQuiPopupSash, Activate),         QXV_SLOT(IQuiPopupSash, RemoveSelf),
            QXV_SLOT(IQuiPopupSash, GetIconControl),   QXV_SLOT(IQuiPopupSash, SetIconControl),
            QXV_SLOT(IQuiPopupSash, GetPassToContent), QXV_SLOT(IQuiPopupSash, SetPassToContent),
        });
}

} // namespace

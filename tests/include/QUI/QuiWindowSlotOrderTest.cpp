/*
 * Fixes the table positions of the calls that pass between a window toolkit and the application
 * windows built on it, in both directions. The event interface and the exported base class are
 * listed from slot 0 with the same fifteen events, so an edit to one list needs the same edit in
 * the other. IQuiActivity and IQuiWindow both start behind kQuiContentSlots, which makes them
 * siblings whose own operations occupy the same positions with different meanings. Starting counts
 * other than 0 come from the shared slot count header, so a wrong count there shifts the whole
 * expected list of an interface.
 */
#include <gtest/gtest.h>

#include "QUI/CQuiWindowBase.h"
#include "QUI/IQuiActivity.h"
#include "QUI/IQuiAlert.h"
#include "QUI/IQuiArrangeSetting.h"
#include "QUI/IQuiContent.h"
#include "QUI/IQuiControlBag.h"
#include "QUI/IQuiWindow.h"
#include "QUI/IQuiWindowEvent.h"
#include "include/support/QuiSlotCounts.h"
#include "include/support/VirtualSlot.h"

// The slot order of the window events and the exported window base, the window content,
// the activity, the window object, the control bag, the arrangement setting and alerts; see
// note [virtual slots] in include/support/VirtualSlot.h.

namespace {

// The window events keep their order; the virtual destructor that CQuiWindowBase adds
// after them is checked there.
TEST(QuiWindowSlotOrderTest, IQuiWindowEvent)
{
    // SlotTable::Continues goes with a list that is not the end of the matter: a derived class
    // adds its destructor after the fifteenth event. The interface has no virtual destructor of
    // its own, so deleting an object through an IQuiWindowEvent pointer would not run the derived
    // destructor. Adding one here would take a slot and alter the layout.
    ExpectSlotOrder<IQuiWindowEvent>("IQuiWindowEvent", 0,
                                     {
                                         QXV_SLOT(IQuiWindowEvent, OnLoadFromConfig),
                                         QXV_SLOT(IQuiWindowEvent, PrepareCreateWindow),
                                         QXV_SLOT(IQuiWindowEvent, OnBeforeCreateWindow),
                                         QXV_SLOT(IQuiWindowEvent, OnAfterCreateWindow),
                                         QXV_SLOT(IQuiWindowEvent, OnWindowRearrange),
                                         QXV_SLOT(IQuiWindowEvent, OnWindowActivate),
                                         QXV_SLOT(IQuiWindowEvent, OnWindowInactivate),
                                         QXV_SLOT(IQuiWindowEvent, OnWindowLeave),
                                         QXV_SLOT(IQuiWindowEvent, OnBeforeSizeChange),
                                         QXV_SLOT(IQuiWindowEvent, OnAfterSizeChange),
                                         QXV_SLOT(IQuiWindowEvent, OnBeforeDestroy),
                                         QXV_SLOT(IQuiWindowEvent, OnAfterDestroy),
                                         QXV_SLOT(IQuiWindowEvent, OnWillClose),
                                         QXV_SLOT(IQuiWindowEvent, OnClose),
                                         QXV_SLOT(IQuiWindowEvent, OnRunning),
                                     },
                                     SlotTable::Continues);
}

// Application windows derive from the exported base, whose members other than the events
// and the destructor are not virtual: a window built apart from the toolkit finds its
// overrides where the toolkit calls them.
TEST(QuiWindowSlotOrderTest, CQuiWindowBase)
{
    // The rows match IQuiWindowEvent's one for one, so the class overrides the events in place,
    // and the destructor is row 16 after fifteen events. Making another member of the base virtual
    // would add a slot to the table; a window compiled against the earlier header would not have
    // it, and anything placed behind it would move.
    ExpectSlotOrder<CQuiWindowBase>("CQuiWindowBase", 0,
                                    {
                                        QXV_SLOT(CQuiWindowBase, OnLoadFromConfig),
                                        QXV_SLOT(CQuiWindowBase, PrepareCreateWindow),
                                        QXV_SLOT(CQuiWindowBase, OnBeforeCreateWindow),
                                        QXV_SLOT(CQuiWindowBase, OnAfterCreateWindow),
                                        QXV_SLOT(CQuiWindowBase, OnWindowRearrange),
                                        QXV_SLOT(CQuiWindowBase, OnWindowActivate),
                                        QXV_SLOT(CQuiWindowBase, OnWindowInactivate),
                                        QXV_SLOT(CQuiWindowBase, OnWindowLeave),
                                        QXV_SLOT(CQuiWindowBase, OnBeforeSizeChange),
                                        QXV_SLOT(CQuiWindowBase, OnAfterSizeChange),
                                        QXV_SLOT(CQuiWindowBase, OnBeforeDestroy),
                                        QXV_SLOT(CQuiWindowBase, OnAfterDestroy),
                                        QXV_SLOT(CQuiWindowBase, OnWillClose),
                                        QXV_SLOT(CQuiWindowBase, OnClose),
                                        QXV_SLOT(CQuiWindowBase, OnRunning),
                                        kDestructorRow,
                                    });
}

TEST(QuiWindowSlotOrderTest, IQuiContent)
{
    // Reads across each line and then down, 22 rows in total, from CreateSash to RemoveTimer. The
    // lists for IQuiActivity and IQuiWindow take their start from the separate constant
    // kQuiContentSlots and not from the length of this one, so adding a row here does not carry
    // over to them by itself.
    ExpectSlotOrder<IQuiContent>(
        "IQuiContent", kQuiBaseSlots,
        {
            QXV_SLOT(IQuiContent, CreateSash),         QXV_SLOT(IQuiContent, RemoveSash),
            QXV_SLOT(IQuiContent, GetMinimizeBar),     QXV_SLOT(IQuiContent, SetMinimizeBar),
            QXV_SLOT(IQuiContent, FindSash),           QXV_SLOT(IQuiContent, Close),
            QXV_SLOT(IQuiContent, GetWindowGUID),      QXV_SLOT(IQuiContent, SetWindowGUID),
            QXV_SLOT(IQuiContent, IsActive),           QXV_SLOT(IQuiContent, SetActive),
            QXV_SLOT(IQuiContent, AddKeyHandler),      QXV_SLOT(IQuiContent, RemoveKeyHandler),
            QXV_SLOT(IQuiContent, AddNamedKeyHandler), QXV_SLOT(IQuiContent, RemoveNamedKeyHandler),
            QXV_SLOT(IQuiContent, GetTopControl),      QXV_SLOT(IQuiContent, SetFrameControl),
            QXV_SLOT(IQuiContent, GetResource),        QXV_SLOT(IQuiContent, CreateControl),
            QXV_SLOT(IQuiContent, BeginUpdate),        QXV_SLOT(IQuiContent, EndUpdate),
            QXV_SLOT(IQuiContent, AddTimer),           QXV_SLOT(IQuiContent, RemoveTimer),
        });
}

TEST(QuiWindowSlotOrderTest, IQuiActivity)
{
    // Starts at the same count as IQuiWindow, so OnPaint here and AddWindowEvent there have the
    // same slot number. A pointer of one type treated as the other would call an unrelated
    // function without any error from the compiler. Twelve handlers come first, and Finish closes
    // the list as the 13th row.
    ExpectSlotOrder<IQuiActivity>("IQuiActivity", kQuiContentSlots,
                                  {
                                      QXV_SLOT(IQuiActivity, OnPaint),
                                      QXV_SLOT(IQuiActivity, OnMouseDown),
                                      QXV_SLOT(IQuiActivity, OnMouseUp),
                                      QXV_SLOT(IQuiActivity, OnMouseDoubleClick),
                                      QXV_SLOT(IQuiActivity, OnMouseEnter),
                                      QXV_SLOT(IQuiActivity, OnMouseMove),
                                      QXV_SLOT(IQuiActivity, OnMouseLeave),
                                      QXV_SLOT(IQuiActivity, OnMouseWheel),
                                      QXV_SLOT(IQuiActivity, OnDragDrop),
                                      QXV_SLOT(IQuiActivity, OnKey),
                                      QXV_SLOT(IQuiActivity, OnText),
                                      QXV_SLOT(IQuiActivity, OnActivation),
                                      QXV_SLOT(IQuiActivity, Finish),
                                  });
}

TEST(QuiWindowSlotOrderTest, IQuiWindow)
{
    // The ordered part has 24 rows, from AddWindowEvent to HasMethod, and the two appended
    // operations are rows 25 and 26. Putting SetAccessKey next to the other setters would look
    // tidier but would push later operations down by one: inserted after SetWindowText, for
    // instance, it would move GetWindowIcon from row 11 to row 12. Appending leaves the earlier
    // positions as they were.
    ExpectSlotOrder<IQuiWindow>(
        "IQuiWindow", kQuiContentSlots,
        {
            QXV_SLOT(IQuiWindow, AddWindowEvent),
            QXV_SLOT(IQuiWindow, RemoveWindowEvent),
            QXV_SLOT(IQuiWindow, GetPopupper),
            QXV_SLOT(IQuiWindow, GetArrangeSetting),
            QXV_SLOT(IQuiWindow, GetTransparence),
            QXV_SLOT(IQuiWindow, Minimize),
            QXV_SLOT(IQuiWindow, Restore),
            QXV_SLOT(IQuiWindow, ToggleRunning),
            QXV_SLOT(IQuiWindow, GetWindowText),
            QXV_SLOT(IQuiWindow, SetWindowText),
            QXV_SLOT(IQuiWindow, GetWindowIcon),
            QXV_SLOT(IQuiWindow, SetWindowIcon),
            QXV_SLOT(IQuiWindow, GetWindowKind),
            QXV_SLOT(IQuiWindow, SetWindowKind),
            QXV_SLOT(IQuiWindow, GetUserFlag),
            QXV_SLOT(IQuiWindow, SetUserFlag),
            QXV_SLOT(IQuiWindow, IsDoModal),
            QXV_SLOT(IQuiWindow, SetDoModal),
            QXV_SLOT(IQuiWindow, GetShowFlag),
            QXV_SLOT(IQuiWindow, SetShowFlag),
            QXV_SLOT(IQuiWindow, GetContentRect),
            QXV_SLOT(IQuiWindow, SetWindowRect),
            QXV_SLOT(IQuiWindow, Show),
            QXV_SLOT(IQuiWindow, HasMethod),
            // Appended after the ordered operations: filing a control by access key and by class.
            QXV_SLOT(IQuiWindow, SetAccessKey),
            QXV_SLOT(IQuiWindow, SetControlClass),
        });
}

TEST(QuiWindowSlotOrderTest, IQuiControlBag)
{
    // The object slots come first, then six own operations. GetControl and GetControlAt are
    // neighbours with similar names, as are the two copy operations, so an accidental swap is easy
    // to overlook when reading the header; the row order is what settles which comes first.
    ExpectSlotOrder<IQuiControlBag>("IQuiControlBag", kQuiObjectSlots,
                                    {
                                        QXV_SLOT(IQuiControlBag, GetCount),
                                        QXV_SLOT(IQuiControlBag, GetControl),
                                        QXV_SLOT(IQuiControlBag, GetControlAt),
                                        QXV_SLOT(IQuiControlBag, GetDom),
                                        QXV_SLOT(IQuiControlBag, CopyKeyHandlersTo),
                                        QXV_SLOT(IQuiControlBag, CopyNamedKeyHandlersTo),
                                    });
}

TEST(QuiWindowSlotOrderTest, IQuiArrangeSetting)
{
    // Nothing is inherited in front, so SetHorzMode is the first entry and there is no AddRef and
    // Release pair ahead of it. The eight setters are followed by the destructor as the ninth row.
    ExpectSlotOrder<IQuiArrangeSetting>("IQuiArrangeSetting", 0,
                                        {
                                            QXV_SLOT(IQuiArrangeSetting, SetHorzMode),
                                            QXV_SLOT(IQuiArrangeSetting, SetVertMode),
                                            QXV_SLOT(IQuiArrangeSetting, SetRelativeTo),
                                            QXV_SLOT(IQuiArrangeSetting, SetHorzAlign),
                                            QXV_SLOT(IQuiArrangeSetting, SetVertAlign),
                                            QXV_SLOT(IQuiArrangeSetting, SetMinSize),
                                            QXV_SLOT(IQuiArrangeSetting, SetMaxSize),
                                            QXV_SLOT(IQuiArrangeSetting, SetMargins),
                                            kDestructorRow,
                                        });
}

TEST(QuiWindowSlotOrderTest, IQuiAlert)
{
    // The destructor stands after the three operations although there are inherited slots in
    // front. A destructor that overrode a virtual one in a base would reuse the base's slot, so
    // its place at the end shows that it becomes virtual in this interface.
    ExpectSlotOrder<IQuiAlert>("IQuiAlert", kQuiObjectSlots,
                               {
                                   QXV_SLOT(IQuiAlert, GetArrangeSetting),
                                   QXV_SLOT(IQuiAlert, Show),
                                   QXV_SLOT(IQuiAlert, Close),
                                   kDestructorRow,
                               });
}

} // namespace

/*
 * Checks popuppers, which show a body in a popup window of its own or in a sash of an owner
 * window, against a scripted window platform. A popupper object makes its window or sash popupper
 * when asked for one, keeps it until it is told that it closed, and then makes a new one on the
 * next request. A shown popup window closes in two steps: Close posts the closing, and the
 * script's Destroy ends the native window and lets the notice through; a sash goes within Close.
 * Further tests follow placement into window and screen coordinates, settings shared by copies,
 * and anchors held without a reference. Tooltip and toolbar popuppers, which set or fill their
 * body on request, come last.
 */
#include "QUI/CQuiPopupper.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GP/IGPWidgetPlacer.h"
#include "GP/IGPWindowObject.h"
#include "QUI/IQXVGui.h"
#include "common/object/CLQObjectIterator.h"
#include "common/object/MakeRef.h"
#include "common/values/CLQValue.h"
#include "gui/controls/behaviours/CQuiDropdown.h"
#include "gui/layouts/decorations/CLWTooltip.h"
#include "gui/layouts/focus/CLQPopupSash.h"
#include "gui/layouts/fore/CLKLayoutFore.h"
#include "gui/layouts/fore/CWidgetSeatForeNode.h"
#include "gui/layouts/menu/CLQMenu.h"
#include "gui/layouts/popups/CLQPopup.h"
#include "gui/layouts/toolbar/CLQToolbar.h"
#include "gui/toolkit/content/CQuiActivity.h"
#include "gui/toolkit/content/CQuiArrangeSetting.h"
#include "gui/toolkit/content/CQuiPopupSash.h"
#include "gui/toolkit/content/CQuiPopupperInternal.h"
#include "gui/toolkit/content/CQuiPopupperTooltip.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/controls/TestControls.h"
#include "gui/toolkit/object/ToolkitObject.h"
#include "gui/toolkit/popuppers/CQuiPopupperImpl.h"
#include "gui/toolkit/popuppers/CQuiPopupperToolbar.h"
#include "gui/toolkit/popuppers/CQuiSashPopupper.h"
#include "gui/toolkit/popuppers/CQuiWindowPopupper.h"
#include "gui/toolkit/window/CQuiWindowImpl.h"
#include "gui/toolkit/window/support/WindowScript.h"
#include "gui/widgets/arrange/SeatAxisRecord.h"
#include "gui/widgets/decorations/CLWBackground.h"
#include "gui/widgets/popups/IGPPopupSettingImpl.h"
#include "gui/widgets/popups/IGPPopupperImpl.h"
#include "gui/widgets/seats/IGPWidgetSeatBase.h"

namespace {

// A popupper object that logs the popuppers it is told went, and can run a hook then.
class HearingPopupper : public CQuiPopupper
{
public:
    HearingPopupper(bool sashMode, IQXVObject* body) : CQuiPopupper(sashMode, body, 1) {}

    // Counts first, lets the base class forget the popupper, and runs the hook last. The hook may
    // release this very object, so the method must read no member after it.
    void OnPopupperClosed(IGPPopupper* closed) override
    {
        ++closedCount;
        CQuiPopupper::OnPopupperClosed(closed);
        if (onClosed)
            onClosed();
    }
    // Not a passive look: when no popupper is held, the call makes one. That is why the tests
    // compare the answer with an earlier pointer instead of expecting null after a close, and why
    // some call it before Popup to get a popupper that is not shown yet.
    IGPPopupper* Current() { return GetGPPopupper(0, 0, nullptr); }

    // Counts each notice, also one about a popupper that is not the current one or about null.
    int closedCount = 0;
    std::function<void()> onClosed;
};

// A body that measures 30 x 20.
class SizedBody final : public TestWidget
{
public:
    // The fixed size makes the expected rectangles easy to derive: a sash whose corner is put at
    // (60, 70) must end at (90, 90).
    void MeasureSize(ArrangeContext*, int32_t* width, int32_t* height) override
    {
        *width = 30;
        *height = 20;
    }
};

class CQuiPopupperTest : public WidgetTest
{
protected:
    static void SetUpTestSuite() { GetToolkitObject()->SetPlatform(&WindowPlatform()); }
    void SetUp() override { WindowPlatform().Reset(); }
    void TearDown() override
    {
        WindowPlatform().Reset();
        WidgetTest::TearDown();
    }

    static RefPtr<CQuiWindowImpl> NewWindow()
    {
        return RefPtr<CQuiWindowImpl>::Adopt(
            static_cast<CQuiWindowImpl*>(GetToolkitObject()->CreateWindowObject(nullptr)));
    }
    // An owner window shown on a scripted native window.
    RefPtr<CQuiWindowImpl> ShownOwner()
    {
        RefPtr<CQuiWindowImpl> owner = NewWindow();
        EXPECT_EQ(owner->Show(nullptr, nullptr), 0);
        return owner;
    }
    // Closes a shown window and lets the script destroy it.
    static void CloseAndDestroy(CQuiWindowImpl* window, ScriptedWindow* native)
    {
        // Close posts the closing and Destroy carries it out. The null check is needed because
        // NativeOf answers null when no native window belongs to the window.
        window->Close(0);
        if (native != nullptr && !native->destroyed)
            native->Destroy();
    }
    static ScriptedWindow* NativeOf(CQuiWindowImpl* window)
    {
        // Searches by owner, because Last() may be a popup made later. The cast yields the
        // notifier base of the window, the same pointer type the scripted window answers as its
        // owner.
        for (const auto& made : WindowPlatform().windows)
            if (made->GetOwner() == static_cast<IGPWindowNotifier*>(window))
                return made.get();
        return nullptr;
    }

    // Opens the sash-mode popupper in the owner below and right of (40, 50)-(60, 70); its
    // sash popupper, null when none was made.
    static CQuiSashPopupper* OpenBelowRightOfAnchor(HearingPopupper& popupper, CQuiWindowImpl* owner)
    {
        // The anchor must be set before Popup, which places the sash. With side 9 the sash's top
        // left corner goes to the anchor's bottom right one, (60, 70).
        const CGPRect anchor(40, 50, 60, 70);
        popupper.GetPopupSetting()->SetAnchorRect(&anchor, 9);
        EXPECT_EQ(popupper.Popup(owner, nullptr), 0);
        return dynamic_cast<CQuiSashPopupper*>(popupper.Current());
    }

    // Made anew with each fixture object. The popuppers in a test share it, so a test that needs
    // several popups open at once gives each its own body instead.
    RefPtr<TestWidget> body = MakeRef<TestWidget>();
};

TEST_F(CQuiPopupperTest, AWindowPopupPlacesItsSizeAndGrowsByOnePixelWhenAsked)
{
    struct Case
    {
        const char* name;
        bool extend;
        bool docking;
        int32_t width;
        int32_t height;
        uint8_t activates;
    };
    // The extra pixel goes on each axis, 100 x 50 becoming 101 x 51. Docking changes nothing in
    // the size, but its window neither activates nor can own windows.
    const Case cases[] = {
        {"extend, not docking", true, false, 101, 51, 1},
        {"no extend, not docking", false, false, 100, 50, 1},
        {"extend, docking", true, true, 101, 51, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh platform per case keeps Last() and the release count about this case's window
        // alone.
        WindowPlatform().Reset();
        {
            HearingPopupper popupper(false, body.Get());
            popupper.SetExtendRB(c.extend);
            popupper.SetDocking(c.docking);
            popupper.GetArrangeSetting()->SetHorzMode(1, 100);
            popupper.GetArrangeSetting()->SetVertMode(1, 50);
            // A null rectangle is accepted; the real anchor given below replaces it.
            popupper.GetPopupSetting()->SetAnchorRect(nullptr, 0);
            auto* setting = static_cast<IGPPopupSettingImpl*>(popupper.GetPopupSetting());
            const CGPRect anchor(200, 300, 240, 320);
            setting->SetAnchorRect(&anchor, 9);
            EXPECT_EQ(popupper.Popup(nullptr, nullptr), 0);
            ScriptedWindow* native = WindowPlatform().Last();
            ASSERT_NE(native, nullptr);
            EXPECT_EQ(native->created.kind, tagQuiCreateParam::kPopup);
            EXPECT_EQ(native->created.width, c.width);
            EXPECT_EQ(native->created.height, c.height);
            EXPECT_EQ(native->created.activates, c.activates);
            EXPECT_EQ(native->created.canOwnWindows, c.activates);
            // Placed beside the anchor rectangle, not where the arrangement centred it.
            CGPPoint expected(0, 0);
            // The size goes in without the extra pixel and may be changed by Place, hence the
            // local copies. The expected corner comes from the same setting, so this shows that
            // the popup window uses the setting with the 1280 x 1024 work area, not that Place
            // itself is right.
            int32_t width = 100;
            int32_t height = 50;
            setting->Place(CGPRect(0, 0, 1280, 1024), nullptr, &width, &height, &expected);
            EXPECT_EQ(native->created.left, expected.x);
            EXPECT_EQ(native->created.top, expected.y);
            auto* windowPopupper = dynamic_cast<CQuiWindowPopupper*>(popupper.Current());
            ASSERT_NE(windowPopupper, nullptr);
            EXPECT_EQ(windowPopupper->GetGPPopupper(0, 0, nullptr), windowPopupper);
            EXPECT_TRUE(windowPopupper->IsRunning());
            popupper.Close();
            // Close has only posted the closing at this point; the popupper is forgotten after the
            // Destroy below.
            EXPECT_TRUE(native->closePosted);
            native->Destroy();
            EXPECT_EQ(popupper.Current() == windowPopupper, false) << "forgotten once the window went";
            // The native window must be released exactly once, although both the popupper and the
            // window object take part in the closing.
            EXPECT_EQ(WindowPlatform().ReleaseCount(native), 1);
        }
    }
}

// The window's arrangement gives the whole content to the body.
TEST_F(CQuiPopupperTest, APopupWindowsBodyFillsItsContent)
{
    HearingPopupper popupper(false, body.Get());
    popupper.GetArrangeSetting()->SetHorzMode(1, 100);
    popupper.GetArrangeSetting()->SetVertMode(1, 50);
    EXPECT_EQ(popupper.Popup(nullptr, nullptr), 0);
    auto* windowPopupper = dynamic_cast<CQuiWindowPopupper*>(popupper.Current());
    ASSERT_NE(windowPopupper, nullptr);
    CQuiWindowImpl* window = windowPopupper->GetWindow();
    ASSERT_NE(window, nullptr);
    // The paint is what arranges the content, so without it there are no rectangles to compare.
    // The client area is the 100 x 50 popup with its extra pixel on each axis.
    window->OnPaint(window->GetGPWindow(), 0, CGPRect(0, 0, 1280, 1024), CGPRect(0, 0, 101, 51));
    CGPRect content;
    window->GetContentRect(&content);
    // Without this check, two empty rectangles would compare equal and the test would pass without
    // a layout.
    ASSERT_FALSE(content.IsEmpty());
    IGPWidgetSeatImpl* bodySeat = body->GetEnclosingSeat();
    ASSERT_NE(bodySeat, nullptr);
    CGPRect bodyRect;
    bodySeat->GetRectInWindow(nullptr, &bodyRect);
    EXPECT_EQ(bodyRect, content);
    popupper.Close();
    WindowPlatform().Last()->Destroy();
}

TEST_F(CQuiPopupperTest, PopupReusesItsPopupperUntilClosedThenMakesANewWindow)
{
    HearingPopupper popupper(false, body.Get());
    EXPECT_EQ(popupper.Popup(nullptr, nullptr), 0);
    IGPPopupper* first = popupper.Current();
    ASSERT_NE(first, nullptr);
    ScriptedWindow* firstNative = WindowPlatform().Last();
    // A second Popup while the window is up is no error: it answers 0, keeps the same popupper and
    // makes no further native window.
    EXPECT_EQ(popupper.Popup(nullptr, nullptr), 0) << "the window already shows";
    EXPECT_EQ(popupper.Current(), first);
    EXPECT_EQ(WindowPlatform().windows.size(), 1u);

    popupper.Close();
    // The closed notice needs the native window to be destroyed; after it the object is ready to
    // make another popupper.
    firstNative->Destroy();
    EXPECT_EQ(popupper.closedCount, 1);
    EXPECT_EQ(popupper.Popup(nullptr, nullptr), 0);
    // The platform's list still has the destroyed window, so the size counts the windows made
    // since the last Reset, not those that are open.
    EXPECT_EQ(WindowPlatform().windows.size(), 2u) << "a new popup window";
    ASSERT_NE(popupper.Current(), nullptr);
    popupper.Close();
    WindowPlatform().Last()->Destroy();
    EXPECT_EQ(popupper.closedCount, 2);
}

TEST_F(CQuiPopupperTest, AWindowPopupperIsSingleUse)
{
    HearingPopupper popupper(false, body.Get());
    // Current makes the popupper without showing it. The RefPtr adds a reference of the test's
    // own, which keeps the popupper alive past its closing.
    RefPtr<IGPPopupper> kept(popupper.Current());
    ASSERT_TRUE(kept);
    auto* windowPopupper = dynamic_cast<CQuiWindowPopupper*>(kept.Get());
    ASSERT_NE(windowPopupper, nullptr);
    EXPECT_TRUE(kept->Close(0)) << "closed before it was shown: the window and its event object go";
    EXPECT_EQ(windowPopupper->GetWindow(), nullptr);
    // Start on a closed popupper answers 0 as well, so the empty window list is the real proof
    // that nothing was shown.
    EXPECT_EQ(kept->Start(nullptr, nullptr), 0);
    EXPECT_TRUE(WindowPlatform().windows.empty());
    EXPECT_EQ(popupper.closedCount, 0) << "kept here";
    // The notice is sent when the popupper itself goes. As long as the test holds it the count
    // stays 0, and dropping this last reference makes it 1.
    kept = nullptr;
    EXPECT_EQ(popupper.closedCount, 1) << "the window object went, then its popupper told the provider";
    EXPECT_EQ(popupper.Current() == windowPopupper, false);
}

TEST_F(CQuiPopupperTest, GetGPPopupperAnswersTheSashAndWindowPopuppersThemselves)
{
    HearingPopupper windowMode(false, body.Get());
    IGPPopupper* windowPopupper = windowMode.Current();
    ASSERT_NE(dynamic_cast<CQuiWindowPopupper*>(windowPopupper), nullptr);
    EXPECT_EQ(windowPopupper->GetGPPopupper(1, 2, nullptr), windowPopupper);
    // The popup window answers its popupper as its "popuper@" attachment once made.
    CQuiWindowImpl* popupWindow = dynamic_cast<CQuiWindowPopupper*>(windowPopupper)->GetWindow();
    // The attachment name matches in either case: upper case here, lower case in the query below.
    // The cast to IQXVObject is needed because the attachment is answered as that base, whose
    // address can differ from the IGPPopupper one.
    EXPECT_EQ(popupWindow->GetAttachment("POPUPER@qxvsoft.com"), dynamic_cast<IQXVObject*>(windowPopupper));
    EXPECT_EQ(popupWindow->QueryPopupper("popuper@qxvsoft.com"), windowPopupper);
    EXPECT_EQ(popupWindow->GetPopupper(), windowPopupper);

    // The owner is not shown. A sash popup needs the owner's activity, not a native window, so
    // several sash tests can leave out the show and destroy steps.
    RefPtr<CQuiWindowImpl> owner = NewWindow();
    HearingPopupper sashMode(true, body.Get());
    EXPECT_EQ(sashMode.Popup(owner.Get(), nullptr), 0);
    IGPPopupper* sashPopupper = sashMode.Current();
    ASSERT_NE(dynamic_cast<CQuiSashPopupper*>(sashPopupper), nullptr);
    EXPECT_EQ(sashPopupper->GetGPPopupper(1, 2, nullptr), sashPopupper);
    CQuiPopupSash* sash = dynamic_cast<CQuiSashPopupper*>(sashPopupper)->GetSash();
    EXPECT_EQ(sash->GetAttachment("popuper@qxvsoft.com"), dynamic_cast<IQXVObject*>(sashPopupper));
    EXPECT_EQ(sash->GetPopupper(), sashPopupper);
    // The body's widgets find the sash popupper as theirs: a popup anchored there nests.
    EXPECT_EQ(body->GetPopupper(), sashPopupper);

    // The base class answers null where the sash and window popuppers answer themselves, so a new
    // kind of popupper must override the method to be found this way.
    RefPtr<IGPPopupperImpl> base = RefPtr<IGPPopupperImpl>::Adopt(new IGPPopupperImpl());
    EXPECT_EQ(base->GetGPPopupper(1, 2, nullptr), nullptr);
    sashMode.Close();
    // This popup was not shown, so there is no native window to destroy after the Close.
    windowMode.Close();
}

TEST_F(CQuiPopupperTest, ASashPopupTakesTheSettingsOfItsPopupper)
{
    struct Case
    {
        const char* name;
        bool docking;
        bool modal;
        bool ignoreClickActive;
        uint8_t closeMode;
    };
    // Docking decides two things in the sash: it is not exclusive, and its close mode is remove
    // instead of none. Modal decides another, whether the sash is in the top group.
    const Case cases[] = {
        {"docking", true, false, true, CQuiPopupSash::kCloseRemove},
        {"not docking, modal", false, true, false, CQuiPopupSash::kCloseNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<CQuiWindowImpl> owner = NewWindow();
        auto related = MakeRef<TestWidget>();
        {
            HearingPopupper popupper(true, body.Get());
            popupper.SetDocking(c.docking);
            popupper.SetDoModal(c.modal);
            popupper.SetIgnoreClickActive(c.ignoreClickActive);
            popupper.GetArrangeSetting()->SetHorzMode(1, 120);
            popupper.GetArrangeSetting()->SetVertAlign(3);
            popupper.GetArrangeSetting()->SetMinSize(false, 4);
            popupper.GetArrangeSetting()->SetMargins(1, 2, 3, 4);
            popupper.GetPopupSetting()->SetDelay(7);
            // The comparison is relative to this count because the owner already has its main
            // sash.
            const int32_t before = owner->GetActivity()->GetSashCount();
            EXPECT_EQ(popupper.Popup(owner.Get(), nullptr), 0);
            EXPECT_EQ(owner->GetActivity()->GetSashCount(), before + 1);
            auto* sashPopupper = dynamic_cast<CQuiSashPopupper*>(popupper.Current());
            ASSERT_NE(sashPopupper, nullptr);
            CQuiPopupSash* sash = sashPopupper->GetSash();
            ASSERT_NE(sash, nullptr);
            EXPECT_EQ(sash->GetSashWidget()->GetInnerWidget(), body.Get());
            EXPECT_EQ(sash->IsExclusive(), !c.docking);
            EXPECT_EQ(sash->IsNoActivate(), c.ignoreClickActive);
            EXPECT_EQ(sash->GetCloseMode(), c.closeMode);
            EXPECT_EQ(sash->IsTopGroup(), c.modal);
            EXPECT_TRUE(sash->IsVisible()) << "shown by the popup";
            // The delay is read from the sash popupper's setting, not from the object it was set
            // on, which shows that Popup handed the setting over.
            EXPECT_EQ(sashPopupper->GetSetting().GetDelay(), 7);
            IGPWidgetSeatImpl* seat = sash->GetSeat();
            ASSERT_NE(seat, nullptr);
            // The seat counts its axes 0 for horizontal and 1 for vertical, while the setters take
            // true and false: SetMinSize(false, 4) is read back as GetMinSize(1).
            EXPECT_EQ(seat->GetArrangeType(0), 1);
            EXPECT_EQ(seat->GetFixedValue(0), 120);
            EXPECT_EQ(seat->GetAlign(false), 3);
            EXPECT_EQ(seat->GetMinSize(1), 4);
            auto* fore = dynamic_cast<CWidgetSeatForeNode*>(seat);
            ASSERT_NE(fore, nullptr);
            const uint8_t* insets = fore->GetInsets();
            // The insets are four bytes in the order of the SetMargins arguments.
            EXPECT_EQ(std::vector<int>(insets, insets + 4), (std::vector<int>{1, 2, 3, 4}));
            popupper.Close();
            // The sash is gone right after Close, with no script step in between, and the closed
            // notice has already arrived too.
            EXPECT_EQ(owner->GetActivity()->GetSashCount(), before) << "the sash removed itself";
            EXPECT_EQ(popupper.Current() == sashPopupper, false);
            EXPECT_EQ(popupper.closedCount, 1);
        }
    }
}

TEST_F(CQuiPopupperTest, ARelatedControlGivesTheSashSeatItsSizeAxis)
{
    RefPtr<CQuiWindowImpl> owner = NewWindow();
    HearingPopupper popupper(true, body.Get());
    auto* setting = dynamic_cast<CQuiArrangeSetting*>(popupper.GetArrangeSetting());
    ASSERT_NE(setting, nullptr);
    // Mode 15 without a control leaves the axis widgetless: the seat keeps the number mode.
    setting->SetRelativeTo(true, nullptr, 1);
    EXPECT_EQ(popupper.Popup(owner.Get(), nullptr), 0);
    auto* sashPopupper = dynamic_cast<CQuiSashPopupper*>(popupper.Current());
    ASSERT_NE(sashPopupper, nullptr);
    EXPECT_EQ(sashPopupper->GetSash()->GetSeat()->GetArrangeType(0), CQuiArrangeSetting::kModeRelative);
    popupper.Close();
}

TEST_F(CQuiPopupperTest, ASashModePopupperWithoutOwnerWindowShowsAPopupWindow)
{
    // Sash mode is a preference: with neither an owner window nor a control to find one through,
    // the popupper falls back to a popup window.
    HearingPopupper popupper(true, body.Get());
    // A control-less anchor widget has no window either.
    EXPECT_EQ(popupper.Popup(nullptr, nullptr), 0);
    auto* windowPopupper = dynamic_cast<CQuiWindowPopupper*>(popupper.Current());
    ASSERT_NE(windowPopupper, nullptr);
    ASSERT_NE(WindowPlatform().Last(), nullptr);
    EXPECT_EQ(WindowPlatform().Last()->created.kind, tagQuiCreateParam::kPopup);
    EXPECT_EQ(windowPopupper->GetWindow()->GetWindowKind(), 1);
    popupper.Close();
    WindowPlatform().Last()->Destroy();
}

// Kind "none" gives the sash no rectangle and an anchor rectangle puts it beside the anchor.
// An anchor that names nothing (an alert's setting word 0: a widget never given) puts its
// measured size where the seat's alignment puts it in the layout, as a popup window starts
// where its arrangement puts it.
TEST_F(CQuiPopupperTest, ASashPopupStandsBesideItsAnchorOrWhereItsAlignmentPutsIt)
{
    RefPtr<CQuiWindowImpl> owner = ShownOwner();
    ScriptedWindow* ownerNative = NativeOf(owner.Get());
    // The paint comes before the popup because a sash without an anchor is placed by the size of
    // the owner's layout, which is 320 x 240 from here on.
    owner->OnPaint(ownerNative, 0, CGPRect(0, 0, 1280, 1024), CGPRect(0, 0, 320, 240));
    const CGPRect anchor(40, 50, 60, 70);
    const auto none = [](IGPPopupSettingImpl&) {};
    const auto nextToAnchor = [&anchor](IGPPopupSettingImpl& setting) { setting.SetAnchorRect(&anchor, 9); };
    const auto wordZero = [](IGPPopupSettingImpl& setting) { setting.SetWord(0); };
    struct Case
    {
        const char* name;
        std::function<void(IGPPopupSettingImpl&)> setAnchor;
        uint8_t align;
        CGPRect expected; // in the 320 x 240 layout
    };
    // With a 30 x 20 body, centring gives (320 - 30) / 2 = 145 and (240 - 20) / 2 = 110, and the
    // end gives 290 and 220. With an anchor rectangle the alignment has no say: both anchored
    // rows, centred and at the end, expect the same rectangle.
    const Case cases[] = {
        {"kind none", none, 2, CGPRect()},
        {"anchor rectangle", nextToAnchor, 2, CGPRect(60, 70, 90, 90)},
        {"anchor rectangle, aligned at the end", nextToAnchor, 3, CGPRect(60, 70, 90, 90)},
        {"no anchor, centred", wordZero, 2, CGPRect(145, 110, 175, 130)},
        {"no anchor, centred not before the start", wordZero, 7, CGPRect(145, 110, 175, 130)},
        {"no anchor, at the end", wordZero, 3, CGPRect(290, 220, 320, 240)},
        {"no anchor, at the start", wordZero, 1, CGPRect(0, 0, 30, 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The temporary RefPtr ends with this statement, so the body lives on through the
        // popupper's own reference.
        HearingPopupper popupper(true, MakeRef<SizedBody>().Get());
        c.setAnchor(*static_cast<IGPPopupSettingImpl*>(popupper.GetPopupSetting()));
        popupper.GetArrangeSetting()->SetHorzAlign(c.align);
        popupper.GetArrangeSetting()->SetVertAlign(c.align);
        EXPECT_EQ(popupper.Popup(owner.Get(), nullptr), 0);
        auto* sashPopupper = dynamic_cast<CQuiSashPopupper*>(popupper.Current());
        ASSERT_NE(sashPopupper, nullptr);
        CQuiPopupSash* sash = sashPopupper->GetSash();
        auto* fore = dynamic_cast<CWidgetSeatForeNode*>(sash->GetSeat());
        ASSERT_NE(fore, nullptr);
        // Checked before the next paint: this is the rectangle the placement wrote. The paint
        // below then shows that arranging the window does not move it.
        EXPECT_EQ(fore->FloatRect(), c.expected);
        EXPECT_TRUE(sash->IsVisible());
        // Kind none leaves a null rectangle, so there is no fixed place that the arrangement could
        // keep.
        if (!c.expected.IsNull()) {
            owner->OnPaint(ownerNative, 0, CGPRect(0, 0, 1280, 1024), CGPRect(0, 0, 320, 240));
            CGPRect arranged;
            fore->GetRectInWindow(nullptr, &arranged);
            EXPECT_EQ(arranged, c.expected) << "where the window's arrangement keeps it";
        }
        popupper.Close();
    }
    CloseAndDestroy(owner.Get(), ownerNative);
}

// The arrangement keeps the sash where the placement put it, whatever its seat's alignment.
TEST_F(CQuiPopupperTest, ASashPopupStaysBesideItsAnchorWhenTheWindowArranges)
{
    RefPtr<CQuiWindowImpl> owner = ShownOwner();
    ScriptedWindow* ownerNative = NativeOf(owner.Get());
    owner->OnPaint(ownerNative, 0, CGPRect(0, 0, 1280, 1024), CGPRect(0, 0, 320, 240));
    HearingPopupper sashMode(true, MakeRef<SizedBody>().Get());
    CQuiSashPopupper* sashPopupper = OpenBelowRightOfAnchor(sashMode, owner.Get());
    ASSERT_NE(sashPopupper, nullptr);
    // This second paint is the point of the test: the first one ran before the sash existed, and
    // this one arranges the window with the sash in it.
    owner->OnPaint(ownerNative, 0, CGPRect(0, 0, 1280, 1024), CGPRect(0, 0, 320, 240));
    IGPWidgetSeatImpl* sashSeat = sashPopupper->GetSash()->GetSeat();
    CGPRect sashRect;
    sashSeat->GetRectInWindow(nullptr, &sashRect);
    EXPECT_EQ(sashRect, CGPRect(60, 70, 90, 90)) << "below and right of the anchor, 30 x 20";
    sashMode.Close();
    CloseAndDestroy(owner.Get(), ownerNative);
}

// The widget's rectangle is in its window; the popup window is placed on the screen.
TEST_F(CQuiPopupperTest, APopupWindowAnchoredAtAWidgetIsPlacedBesideItOnTheScreen)
{
    RefPtr<CQuiWindowImpl> owner = ShownOwner();
    ScriptedWindow* ownerNative = NativeOf(owner.Get());
    IQuiControl* control = TestBoxControl::Create(nullptr);
    IGPWidgetImpl* widget = WidgetFromControl(control);
    owner->GetActivity()->GetMainSash()->GetSashWidget()->SetInnerWidget(widget);
    owner->GetActivity()->GetMainSash()->SetAlignment(7, true);
    owner->OnPaint(ownerNative, 0, CGPRect(0, 0, 1280, 1024), CGPRect(0, 0, 320, 240));
    CGPRect widgetRect;
    widget->GetRectInWindow(nullptr, &widgetRect);
    // The expected numbers below rest on this: the widget covers the whole client area, so its
    // bottom left corner is at (0, 240) in the window.
    ASSERT_EQ(widgetRect, CGPRect(0, 0, 320, 240));
    auto* popupper = new CQuiPopupperInternal(false, MakeRef<TestWidget>().Get(), 1);
    popupper->SetAnchorWeak(widget, 6);
    // With the extra pixel off, the window is exactly 80 x 40.
    popupper->SetExtendRB(false);
    popupper->GetArrangeSetting()->SetHorzMode(1, 80);
    popupper->GetArrangeSetting()->SetVertMode(1, 40);
    IGPPopupper* gp = popupper->GetGPPopupper(0, 0, widget);
    ASSERT_NE(gp, nullptr);
    // The rectangle is passed in the owner's client coordinates together with the owner's native
    // window, through which it can be moved onto the screen.
    gp->Start(ownerNative, &widgetRect);
    ScriptedWindow* native = WindowPlatform().Last();
    // The scripted window moves client rectangles by (100, 100) onto the screen: below the
    // widget, from its left edge.
    EXPECT_EQ(native->created.left, 100);
    // The widget's bottom edge, 240, plus the script's shift of 100.
    EXPECT_EQ(native->created.top, 340);
    EXPECT_EQ(native->created.width, 80);
    EXPECT_EQ(native->created.height, 40);
    popupper->Close();
    native->Destroy();
    // The popupper was made with new and is given back by hand, while the widget it is weakly
    // anchored at is still alive.
    popupper->Release();
    // The widget is taken out of the sash before the control's reference is dropped and the owner
    // goes.
    owner->GetActivity()->GetMainSash()->GetSashWidget()->SetInnerWidget(nullptr);
    control->Release();
    CloseAndDestroy(owner.Get(), ownerNative);
}

// A drop-down anchored below a frame around its owner and sized at the frame: the popup
// window stands on the screen at the frame's bottom-left corner, its top row on the frame's
// bottom edge (top margin 1), as wide as the frame (the pixel the popup adds comes off with
// right margin -1) or as its body, whichever the relative flag asks.
TEST_F(CQuiPopupperTest, APopupBelowAFrameAroundItsOwnerStandsAtTheFramesCornerAtItsWidth)
{
    class WideBody final : public TestWidget
    {
    public:
        explicit WideBody(int32_t width) : m_width(width) {}
        void MeasureSize(ArrangeContext*, int32_t* width, int32_t* height) override
        {
            *width = m_width;
            *height = 20;
        }

    private:
        int32_t m_width;
    };
    struct Case
    {
        const char* name;
        uint8_t flag;
        int32_t bodyWidth;
        int32_t width;
    };
    // The reference is the frame, 150 wide. Flag 0 takes its width whatever the body measures.
    // Flag 1 takes the larger one: 150 against a body of 30, but 220 against a body of 220.
    const Case cases[] = {
        {"the frame's width", 0, 30, 150},
        {"at least the frame's width, the body narrower", 1, 30, 150},
        {"at least the frame's width, the body wider", 1, 220, 220},
        {"the frame's width, the body wider", 0, 220, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<CQuiWindowImpl> owner = ShownOwner();
        ScriptedWindow* ownerNative = NativeOf(owner.Get());
        auto adopt = [](IQuiControl* control) { return RefPtr<IQuiControl>::Adopt(control); };
        RefPtr<IQuiControl> outer = adopt(TestBoxControl::Create(nullptr));
        RefPtr<IQuiControl> frame = adopt(TestBoxControl::Create(nullptr));
        RefPtr<IQuiControl> inner = adopt(TestBoxControl::Create(nullptr));
        outer->AddChild(adopt(TestBoxControl::Create(nullptr)).Get(), false);
        // AddChild answers the new seat, which is also the placer through which the frame gets its
        // fixed 150 x 24.
        auto* frameSeat = dynamic_cast<IGPWidgetPlacer*>(outer->AddChild(frame.Get(), false));
        ASSERT_NE(frameSeat, nullptr);
        frameSeat->SetHorzMode(1, 150);
        frameSeat->SetVertMode(1, 24);
        ASSERT_NE(frame->AddChild(inner.Get(), false), nullptr);
        IGPWidgetImpl* outerWidget = WidgetFromControl(outer.Get());
        owner->GetActivity()->GetMainSash()->GetSashWidget()->SetInnerWidget(outerWidget);
        owner->GetActivity()->GetMainSash()->SetAlignment(7, true);
        owner->OnPaint(ownerNative, 0, CGPRect(0, 0, 1280, 1024), CGPRect(0, 0, 640, 480));
        CGPRect frameRect;
        WidgetFromControl(frame.Get())->GetRectInWindow(nullptr, &frameRect);
        ASSERT_EQ(frameRect.Width(), 150);
        auto* popupper = new CQuiPopupperInternal(false, MakeRef<WideBody>(c.bodyWidth).Get(), 1);
        IGPWidgetImpl* innerWidget = WidgetFromControl(inner.Get());
        // The order matters: the weak anchor names the owner first, and the frame given next
        // replaces it as the anchor. Because the frame holds that owner, the setting keeps the
        // frame without a reference, and so does the arrangement below.
        popupper->SetAnchorWeak(innerWidget, 6);
        popupper->GetPopupSetting()->SetAnchorWidget(WidgetFromControl(frame.Get()), 6);
        IQuiArrangeSetting* arrangement = popupper->GetArrangeSetting();
        arrangement->SetRelativeTo(true, frame.Get(), c.flag);
        arrangement->SetVertMode(8, 0);
        arrangement->SetMargins(0, 1, -1, 0);
        IGPPopupper* gp = popupper->GetGPPopupper(0, 0, innerWidget);
        ASSERT_NE(gp, nullptr);
        // No caller rectangle is passed; the place comes from the anchor widget in the setting.
        gp->Start(ownerNative, nullptr);
        ScriptedWindow* native = WindowPlatform().Last();
        // If Start had made no window, Last() would still be the owner's, and the checks below
        // would read the wrong one.
        ASSERT_NE(native, ownerNative);
        // The scripted window moves client rectangles by (100, 100) onto the screen.
        EXPECT_EQ(native->created.left, 100 + frameRect.left);
        EXPECT_EQ(native->created.top, 100 + frameRect.bottom - 1);
        EXPECT_EQ(native->created.width, c.width);
        EXPECT_EQ(native->created.height, 21);
        popupper->Close();
        native->Destroy();
        popupper->Release();
        // The control tree leaves the sash while this pass's references still hold it, and then
        // the owner is closed.
        owner->GetActivity()->GetMainSash()->GetSashWidget()->SetInnerWidget(nullptr);
        CloseAndDestroy(owner.Get(), ownerNative);
    }
}

TEST_F(CQuiPopupperTest, ContainsTakesScreenPoints)
{
    // A window popupper on its content edges, and without a native window.
    HearingPopupper windowMode(false, body.Get());
    // The size is set before Current makes the window popupper, since that call copies the
    // settings into it.
    windowMode.GetArrangeSetting()->SetHorzMode(1, 100);
    windowMode.GetArrangeSetting()->SetVertMode(1, 50);
    auto* windowPopupper = dynamic_cast<CQuiWindowPopupper*>(windowMode.Current());
    ASSERT_NE(windowPopupper, nullptr);
    EXPECT_FALSE(windowPopupper->Contains(CGPPoint(100, 100))) << "no native window yet";
    EXPECT_EQ(windowMode.Popup(nullptr, nullptr), 0);
    CQuiWindowImpl* window = windowPopupper->GetWindow();
    ASSERT_NE(window, nullptr);
    // Until the window is arranged there is no content rectangle to test points against.
    window->OnPaint(window->GetGPWindow(), 0, CGPRect(0, 0, 1280, 1024), CGPRect(0, 0, 101, 51));
    CGPRect content;
    window->GetContentRect(&content);
    ASSERT_FALSE(content.IsEmpty());
    // The scripted window moves client rectangles by (100, 100) onto the screen.
    EXPECT_TRUE(windowPopupper->Contains(CGPPoint(content.left + 100, content.top + 100)));
    // The right and bottom edges count as inside. With the shift of 100, right + 100 is the edge
    // itself and right + 101 is the first column outside.
    EXPECT_TRUE(windowPopupper->Contains(CGPPoint(content.right + 100, content.bottom + 100)));
    EXPECT_FALSE(windowPopupper->Contains(CGPPoint(content.right + 101, content.bottom + 100)));
    windowMode.Close();
    WindowPlatform().Last()->Destroy();

    // A sash popupper over its widget and beside it.
    RefPtr<CQuiWindowImpl> owner = ShownOwner();
    ScriptedWindow* ownerNative = NativeOf(owner.Get());
    owner->OnPaint(ownerNative, 0, CGPRect(0, 0, 1280, 1024), CGPRect(0, 0, 320, 240));
    HearingPopupper sashMode(true, MakeRef<SizedBody>().Get());
    CQuiSashPopupper* sashPopupper = OpenBelowRightOfAnchor(sashMode, owner.Get());
    ASSERT_NE(sashPopupper, nullptr);
    // The seat as the arrangement leaves it: (60, 70)-(90, 90) in the window.
    IGPWidgetSeatImpl* sashSeat = sashPopupper->GetSash()->GetSeat();
    // The owner is not painted again after the popup, so the seat's rectangle is set by hand to
    // where the arrangement would put it.
    sashSeat->SetOwnRect(CGPRect(60, 70, 90, 90));
    CGPRect sashRect;
    sashSeat->GetRectInWindow(nullptr, &sashRect);
    ASSERT_FALSE(sashRect.IsEmpty());
    // 101 is the shift of 100 plus one pixel into the sash; the 150 used below is 50 pixels past
    // its right edge.
    EXPECT_TRUE(sashPopupper->Contains(CGPPoint(sashRect.left + 101, sashRect.top + 101)));
    EXPECT_FALSE(sashPopupper->Contains(CGPPoint(sashRect.right + 150, sashRect.top + 101)));
    sashMode.Close();
    EXPECT_FALSE(sashPopupper == sashMode.Current());
    CloseAndDestroy(owner.Get(), ownerNative);
}

TEST_F(CQuiPopupperTest, ADockingPopupWindowClosesWhenItLosesActivationOutsideItsChain)
{
    struct Case
    {
        const char* name;
        bool overParent;
        bool chainBit;
        bool closed;
        bool parentClosed;
    };
    // An ordinary loss of activation closes the docking popup and leaves its parent open. A cursor
    // over the parent keeps the child open as well, and the chain-close bit takes both down.
    const Case cases[] = {
        {"cursor outside", false, false, true, false},
        {"cursor over the parent popup", true, false, false, false},
        {"chain-close bit", false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowPlatform().Reset();
        HearingPopupper parent(false, MakeRef<TestWidget>().Get());
        parent.GetArrangeSetting()->SetHorzMode(1, 100);
        parent.GetArrangeSetting()->SetVertMode(1, 50);
        EXPECT_EQ(parent.Popup(nullptr, nullptr), 0);
        auto* parentPopupper = dynamic_cast<CQuiWindowPopupper*>(parent.Current());
        ASSERT_NE(parentPopupper, nullptr);
        ScriptedWindow* parentNative = WindowPlatform().Last();
        CQuiWindowImpl* parentWindow = parentPopupper->GetWindow();
        // The parent has to be arranged, or it could not tell whether the cursor is over it.
        parentWindow->OnPaint(parentNative, 0, CGPRect(0, 0, 1280, 1024), CGPRect(0, 0, 101, 51));

        HearingPopupper child(false, body.Get());
        child.SetDocking(true);
        // Docking and the flag are set before Current makes the child's window popupper, which
        // takes its own copy of the settings.
        child.GetPopupSetting()->SetDelayFlag(c.chainBit);
        auto* childPopupper = dynamic_cast<CQuiWindowPopupper*>(child.Current());
        ASSERT_NE(childPopupper, nullptr);
        // Links the child to its parent before it is shown. Both the check for a cursor over the
        // parent and the closing of the chain go along this link.
        childPopupper->SetAnchorService(parentPopupper);
        EXPECT_EQ(child.Popup(nullptr, nullptr), 0);
        ScriptedWindow* childNative = WindowPlatform().Last();
        // With the script's shift of 100, (150, 120) is (50, 20) in the parent's client area and
        // so inside its 101 x 51, while (900, 900) is outside both windows.
        childNative->cursor = c.overParent ? CGPPoint(150, 120) : CGPPoint(900, 900);
        // Called directly, in place of the platform reporting that the window lost its activation.
        childPopupper->GetWindow()->OnDeactivated(childNative);
        EXPECT_EQ(childNative->closePosted, c.closed);
        EXPECT_EQ(parentNative->closePosted, c.parentClosed);
        // Both windows go for the next case.
        if (!childNative->closePosted)
            child.Close();
        // Destroying is what sends the closed notice, whether the closing was posted by the lost
        // activation or by the Close just above. Each object must hear of it exactly once.
        childNative->Destroy();
        if (!parentNative->closePosted)
            parent.Close();
        parentNative->Destroy();
        EXPECT_EQ(child.closedCount, 1);
        EXPECT_EQ(parent.closedCount, 1);
    }
}

TEST_F(CQuiPopupperTest, ADockingPopupWindowSwallowsThePressOutsideIt)
{
    for (bool docking : {true, false}) {
        SCOPED_TRACE(docking ? "docking" : "not docking");
        HearingPopupper popupper(false, body.Get());
        popupper.SetDocking(docking);
        auto* windowPopupper = dynamic_cast<CQuiWindowPopupper*>(popupper.Current());
        ASSERT_NE(windowPopupper, nullptr);
        EXPECT_EQ(popupper.Popup(nullptr, nullptr), 0);
        CQuiWindowImpl* window = windowPopupper->GetWindow();
        // True means that the window takes the press outside it for itself; a popup that is not
        // docking lets the press through.
        EXPECT_EQ(window->QueryLeave(), docking);
        popupper.Close();
        WindowPlatform().Last()->Destroy();
    }
}

TEST_F(CQuiPopupperTest, AnotherPopupperClosingForgetsNothing)
{
    HearingPopupper popupper(false, body.Get());
    IGPPopupper* current = popupper.Current();
    ASSERT_NE(current, nullptr);
    RefPtr<IGPPopupperImpl> other = RefPtr<IGPPopupperImpl>::Adopt(new IGPPopupperImpl());
    // Notices about a stranger or about null must leave the current popupper in place, because
    // forgetting it here would lose a popup that is still open.
    popupper.OnPopupperClosed(other.Get());
    popupper.OnPopupperClosed(nullptr);
    EXPECT_EQ(popupper.Current(), current);
    popupper.Close();
}

TEST_F(CQuiPopupperTest, DestroyingAPopupperClosesItsOpenPopupFirst)
{
    RefPtr<CQuiWindowImpl> owner = NewWindow();
    RefPtr<IGPPopupper> kept;
    {
        HearingPopupper popupper(true, body.Get());
        EXPECT_EQ(popupper.Popup(owner.Get(), nullptr), 0);
        // The extra reference lets the test look at the sash popupper after the object that made
        // it is destroyed.
        kept = RefPtr<IGPPopupper>(popupper.Current());
        ASSERT_TRUE(kept);
        // The main sash and the popup's.
        EXPECT_EQ(owner->GetActivity()->GetSashCount(), 2);
    }
    // The sash went with the popup; the popupper kept here reports to nobody when it goes.
    EXPECT_EQ(owner->GetActivity()->GetSashCount(), 1);
    auto* sashPopupper = dynamic_cast<CQuiSashPopupper*>(kept.Get());
    ASSERT_NE(sashPopupper, nullptr);
    EXPECT_EQ(sashPopupper->GetSash(), nullptr);
    // The way back to the provider must be cleared when the provider goes, since a popupper
    // reports its closing there when its last reference is dropped.
    EXPECT_EQ(sashPopupper->GetOwner(), nullptr);
    kept = nullptr;
}

TEST_F(CQuiPopupperTest, CopiesShareTheRecordAndTheLastFreesIt)
{
    RefPtr<CQuiWindowImpl> owner = NewWindow();
    auto* first = new HearingPopupper(true, body.Get());
    // The copy shares the settings and the open popup, but closedCount is a member of the test
    // class and is copied by value, so each object counts its own notices.
    auto* second = new HearingPopupper(*first);
    HearingPopupper third(false, nullptr);
    third = *second;
    // The third object was made for windows with no body; the assignment gives up that record for
    // the shared one, and the sash mode comes with it.
    EXPECT_TRUE(third.IsSashMode());
    first->SetDocking(true);
    // Set through the first and read through the second: there is one record, not two equal ones.
    EXPECT_TRUE(second->IsDocking());
    EXPECT_EQ(first->Popup(owner.Get(), nullptr), 0);
    IGPPopupper* current = first->Current();
    EXPECT_EQ(second->Current(), current);
    // The popupper that made the popup goes: the link passes to a holder that stays.
    delete first;
    auto* shared = dynamic_cast<IGPPopupperImpl*>(current);
    ASSERT_NE(shared, nullptr);
    // A null owner here would mean that the closed notice was lost with the first holder.
    EXPECT_NE(shared->GetOwner(), nullptr);
    third.Close();
    EXPECT_EQ(third.Current() == current, false);
    // One of the two remaining holders gets the notice, and not both. Which of them gets it is
    // left open on purpose, hence the sum.
    EXPECT_EQ(second->closedCount + third.closedCount, 1);
    delete second;
    EXPECT_EQ(owner->GetActivity()->GetSashCount(), 1);
}

TEST_F(CQuiPopupperTest, APopupWindowWhoseEventObjectDeletesItselfLeavesNoDanglingUse)
{
    RefPtr<CQuiWindowImpl> kept;
    {
        HearingPopupper popupper(false, body.Get());
        EXPECT_EQ(popupper.Popup(nullptr, nullptr), 0);
        auto* windowPopupper = dynamic_cast<CQuiWindowPopupper*>(popupper.Current());
        ASSERT_NE(windowPopupper, nullptr);
        // The reference keeps the window object, and through it the popupper, alive past the end
        // of the native window.
        kept = RefPtr<CQuiWindowImpl>(windowPopupper->GetWindow());
        popupper.Close();
        ScriptedWindow* native = WindowPlatform().Last();
        // The event object deletes itself in OnAfterDestroy; OnClosed still reaches the
        // window object, which the test keeps alive here.
        native->Destroy();
        EXPECT_EQ(WindowPlatform().ReleaseCount(native), 1);
        EXPECT_EQ(popupper.closedCount, 0) << "the window object, and its popupper, still live";
        // Released inside the scope, while the popupper object still exists to receive the notice
        // that follows.
        kept = nullptr;
        EXPECT_EQ(popupper.closedCount, 1);
    }
}

TEST_F(CQuiPopupperTest, ReleasingThePopupperInsideItsClosingNoticeIsSafe)
{
    auto* popupper = new HearingPopupper(false, body.Get());
    // The release runs inside OnPopupperClosed and drops the creator's reference, so everything
    // above it on the stack must do without the object afterwards.
    popupper->onClosed = [popupper] { popupper->Release(); };
    EXPECT_EQ(popupper->Popup(nullptr, nullptr), 0);
    // The object still exists after this call, because Close only posts the closing. After the
    // Destroy below the pointer must not be used again.
    popupper->Close();
    WindowPlatform().Last()->Destroy(); // the notice releases the last reference
}

TEST_F(CQuiPopupperTest, BadInputShowsNothingAndCrashesNothing)
{
    // A body that is neither control nor widget is no body.
    RefPtr<CLQValue> value = MakeRef<CLQValue>("text", CLQValue::Flag::Clear);
    HearingPopupper valueBody(false, value.Get());
    // Preset to something that is not null, so the check below proves that BodyHaveSet wrote null
    // and did not just leave the variable alone.
    void* stored = &valueBody;
    EXPECT_FALSE(valueBody.BodyHaveSet(&stored));
    EXPECT_EQ(stored, nullptr);
    EXPECT_EQ(valueBody.Popup(nullptr, nullptr), 0) << "an empty popup window";
    valueBody.Close();
    WindowPlatform().Last()->Destroy();

    // A platform that makes no native window: the popup window's Show answers -1.
    WindowPlatform().makeNone = true;
    HearingPopupper noWindow(false, body.Get());
    // The failure of the window's Show reaches the caller of Popup, and the Close below must cope
    // with a popup that has no native window.
    EXPECT_EQ(noWindow.Popup(nullptr, nullptr), -1);
    noWindow.Close();
    // The platform object is shared by the whole suite, so the switch goes back before another
    // test asks for a window.
    WindowPlatform().makeNone = false;
}

TEST_F(CQuiPopupperTest, PopupsTenDeepCloseFromEitherEnd)
{
    for (bool innermostFirst : {true, false}) {
        SCOPED_TRACE(innermostFirst ? "innermost first" : "outermost first");
        WindowPlatform().Reset();
        std::vector<std::unique_ptr<HearingPopupper>> chain;
        std::vector<ScriptedWindow*> natives;
        for (int i = 0; i < 10; ++i) {
            // Each level has a body of its own, because a widget cannot fill ten open windows at
            // once. The chain is destroyed at the end of each pass, before the next Reset.
            chain.push_back(std::make_unique<HearingPopupper>(false, MakeRef<TestWidget>().Get()));
            auto* windowPopupper = dynamic_cast<CQuiWindowPopupper*>(chain.back()->Current());
            ASSERT_NE(windowPopupper, nullptr);
            // Each popup is anchored to the one before it ahead of being shown, which makes a
            // chain of ten; the first has no parent.
            if (i > 0)
                windowPopupper->SetAnchorService(chain[i - 1]->Current());
            EXPECT_EQ(chain.back()->Popup(nullptr, nullptr), 0);
            natives.push_back(WindowPlatform().Last());
        }
        for (int i = 0; i < 10; ++i) {
            // Gives 9, 8 down to 0 for innermost first, and 0 up to 9 otherwise. In the second
            // order each popup loses its parent while it is still open itself.
            const int at = innermostFirst ? 9 - i : i;
            chain[at]->Close();
            natives[at]->Destroy();
        }
        // One notice each: closing a parent must not report its child a second time, nor leave it
        // out.
        for (const auto& popupper : chain)
            EXPECT_EQ(popupper->closedCount, 1);
    }
}

TEST_F(CQuiPopupperTest, AWeakAnchorIsHeldWithoutAReferenceByEveryCopy)
{
    RefPtr<IQuiControl> control = RefPtr<IQuiControl>::Adopt(TestBoxControl::Create(nullptr));
    IGPWidgetImpl* widget = WidgetFromControl(control.Get());
    const int before = CountOf(widget);
    {
        CQuiPopupperInternal popupper(false, body.Get(), 1);
        popupper.SetAnchorWeak(widget, 8);
        auto* arrangement = static_cast<CQuiArrangeSetting*>(popupper.GetArrangeSetting());
        arrangement->SetRelativeToWeak(true, control.Get(), 1);
        // Two places now point at the widget, the popup setting and the horizontal axis, and
        // neither has added to its count.
        EXPECT_EQ(CountOf(widget), before);
        auto* setting = static_cast<IGPPopupSettingImpl*>(popupper.GetPopupSetting());
        EXPECT_TRUE(setting->IsAnchorWeak());
        EXPECT_EQ(setting->GetAnchorWidget(), widget);
        EXPECT_EQ(setting->GetSide(), 8);
        EXPECT_EQ(arrangement->GetAxis(true).HeldWidget(), widget);
        // The popup window's popupper and arrangement take copies: still uncounted.
        auto* windowPopupper = dynamic_cast<CQuiWindowPopupper*>(popupper.GetGPPopupper(0, 0, nullptr));
        ASSERT_NE(windowPopupper, nullptr);
        EXPECT_TRUE(windowPopupper->GetSetting().IsAnchorWeak());
        EXPECT_EQ(windowPopupper->GetWindow()->GetWindowArrange().GetAxis(true).HeldWidget(), widget);
        EXPECT_EQ(CountOf(widget), before);
        // The counted forms stay the default for a widget that does not hold the owner.
        RefPtr<IQuiControl> other = RefPtr<IQuiControl>::Adopt(TestBoxControl::Create(nullptr));
        const int otherBefore = CountOf(WidgetFromControl(other.Get()));
        // The counted call turns the weak state off and adds one reference for the setting. The
        // arrangement still points at the first widget, so the second gains one and not two.
        popupper.SetAnchor(WidgetFromControl(other.Get()), 8);
        EXPECT_EQ(CountOf(WidgetFromControl(other.Get())), otherBefore + 1);
        EXPECT_FALSE(setting->IsAnchorWeak());
        popupper.Close();
        popupper.SetAnchor(nullptr, 8);
    }
    // Also unchanged after everything is destroyed: a weak holder that released what it did not
    // count would leave the number too low.
    EXPECT_EQ(CountOf(widget), before);
}

// A popup's owner holds the popup; a widget that holds the owner, given as the anchor or as
// the width's reference, would hold itself through it and never go. The settings keep such a
// widget without a reference, and answer the owner once it was taken out of it.
TEST_F(CQuiPopupperTest, AWidgetHoldingThePopupsOwnerIsKeptWithoutAReference)
{
    auto adopt = [](IQuiControl* control) { return RefPtr<IQuiControl>::Adopt(control); };
    RefPtr<IQuiControl> outer = adopt(TestBoxControl::Create(nullptr));
    RefPtr<IQuiControl> frame = adopt(TestBoxControl::Create(nullptr));
    RefPtr<IQuiControl> owner = adopt(TestBoxControl::Create(nullptr));
    RefPtr<IQuiControl> outside = adopt(TestBoxControl::Create(nullptr));
    ASSERT_NE(outer->AddChild(frame.Get(), false), nullptr);
    ASSERT_NE(frame->AddChild(owner.Get(), false), nullptr);
    IGPWidgetImpl* ownerWidget = WidgetFromControl(owner.Get());
    struct Case
    {
        const char* name;
        IQuiControl* anchor;
        int added;
    };
    // The outside widget gains two references, one from the popup setting and one from the
    // arrangement. The others gain none, since a reference on any of them would close a circle:
    // frame holds owner, owner holds popup, popup holds frame.
    const Case cases[] = {
        {"the owner itself", owner.Get(), 0},
        {"the frame around it", frame.Get(), 0},
        {"the frame's parent", outer.Get(), 0},
        {"a widget outside", outside.Get(), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IGPWidgetImpl* anchor = WidgetFromControl(c.anchor);
        const int before = CountOf(anchor);
        {
            CQuiPopupperInternal popupper(false, body.Get(), 1);
            // Names the owner first. Whether a widget given later holds that owner can be judged
            // only once the owner is known.
            popupper.SetAnchorWeak(ownerWidget, 6);
            auto* setting = static_cast<IGPPopupSettingImpl*>(popupper.GetPopupSetting());
            auto* arrangement = static_cast<CQuiArrangeSetting*>(popupper.GetArrangeSetting());
            setting->SetAnchorWidget(anchor, 6);
            arrangement->SetRelativeTo(true, c.anchor, 0);
            EXPECT_EQ(CountOf(anchor), before + c.added);
            EXPECT_EQ(setting->GetAnchorWidget(), anchor);
            EXPECT_EQ(arrangement->GetAxis(true).HeldWidget(), anchor);
            EXPECT_EQ(setting->GetSide(), 6);
        }
        // The settings give back exactly what they took: two references for the outside widget and
        // none for the others.
        EXPECT_EQ(CountOf(anchor), before);
    }
    // Taken out of the frame, the owner is what the popup opens beside and measures against.
    CQuiPopupperInternal popupper(false, body.Get(), 1);
    popupper.SetAnchorWeak(ownerWidget, 6);
    auto* setting = static_cast<IGPPopupSettingImpl*>(popupper.GetPopupSetting());
    auto* arrangement = static_cast<CQuiArrangeSetting*>(popupper.GetArrangeSetting());
    setting->SetAnchorWidget(WidgetFromControl(frame.Get()), 6);
    arrangement->SetRelativeTo(true, frame.Get(), 0);
    // No setter is called after this, yet both answers change from the frame to the owner. The
    // settings therefore check on reading whether the frame still holds the owner, and do not rely
    // on what was true when it was set.
    frame->RemoveSeat(owner->GetSeat());
    EXPECT_EQ(setting->GetAnchorWidget(), ownerWidget);
    EXPECT_EQ(arrangement->GetAxis(true).HeldWidget(), ownerWidget);
}

// A drop-down's popupper taken and kept by someone else (a reference of its own) outlives
// the drop-down, its owner. Its settings then hold no pointer into the gone widget: an
// anchor or width reference given later is walked from nothing and counted as usual.
TEST_F(CQuiPopupperTest, APopupperKeptAfterItsOwnerWentHoldsNothingOfIt)
{
    struct Case
    {
        const char* name;
        void (*letGo)(CLQPopup* dropdown);
    };
    const Case cases[] = {
        {"the drop-down goes", [](CLQPopup* dropdown) { dropdown->Release(); }},
        {"the drop-down takes another popupper",
         [](CLQPopup* dropdown) {
             // The drop-down gets a replacement and then goes too, so both cases end with the
             // widget gone. What differs is when it lets go of the kept popupper: on the exchange
             // or in its own end.
             auto other = RefPtr<CQuiPopupperInternal>::Adopt(new CQuiPopupperInternal(false, 1));
             dropdown->SetPopupper(other.Get());
             dropdown->Release();
         }},
    };
    auto adopt = [](IQuiControl* control) { return RefPtr<IQuiControl>::Adopt(control); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLQPopup* dropdown = CQuiDropdown::NewDropdownWidget(false);
        ASSERT_NE(dropdown, nullptr);
        // A counted reference of the test's own, without which the popupper would go with the
        // drop-down. The setting and arrangement pointers below point into it and are good for as
        // long as it is kept.
        RefPtr<CQuiPopupper> kept(dynamic_cast<CQuiPopupper*>(dropdown->GetPopupService()));
        ASSERT_TRUE(kept);
        auto* setting = static_cast<IGPPopupSettingImpl*>(kept->GetPopupSetting());
        auto* arrangement = static_cast<CQuiArrangeSetting*>(kept->GetArrangeSetting());
        c.letGo(dropdown);
        EXPECT_FALSE(setting->IsAnchorWeak());
        EXPECT_EQ(setting->GetAnchorWidget(), nullptr);
        // Anchored anew, as an application anchors a kept palette at its button.
        RefPtr<IQuiControl> button = adopt(TestBoxControl::Create(nullptr));
        IGPWidgetImpl* buttonWidget = WidgetFromControl(button.Get());
        const int before = CountOf(buttonWidget);
        // Starts from a kind that holds no widget, so the anchor given next is a change of kind
        // and not just of widget.
        setting->SetAnchorCallerRect(6);
        setting->SetAnchorWidget(buttonWidget, 6);
        arrangement->SetRelativeTo(true, button.Get(), 0);
        EXPECT_EQ(setting->GetAnchorWidget(), buttonWidget);
        EXPECT_EQ(arrangement->GetAxis(true).HeldWidget(), buttonWidget);
        // One reference from the popup setting and one from the arrangement. With the old owner
        // gone there is nothing the button could hold in a circle.
        EXPECT_EQ(CountOf(buttonWidget), before + 2);
        // Moving the anchor to the caller's rectangle and the width to a mode without a widget
        // must each give back its one reference.
        setting->SetAnchorCallerRect(6);
        arrangement->SetHorzMode(7, 0);
        EXPECT_EQ(CountOf(buttonWidget), before);
    }
}

// A clone of a drop-down shares its popupper without owning it: the clone going leaves the
// popup anchored at the drop-down.
TEST_F(CQuiPopupperTest, ADropdownsCloneGoingLeavesThePopupAnchoredAtTheDropdown)
{
    CLQPopup* dropdown = CQuiDropdown::NewDropdownWidget(false);
    ASSERT_NE(dropdown, nullptr);
    auto* popupper = dynamic_cast<CQuiPopupper*>(dropdown->GetPopupService());
    ASSERT_NE(popupper, nullptr);
    auto* setting = static_cast<IGPPopupSettingImpl*>(popupper->GetPopupSetting());
    IQXVObject* clone = dropdown->Clone(0);
    ASSERT_NE(clone, nullptr);
    clone->Release();
    // Just the drop-down that owns the popupper may clear the weak anchor when it goes. If the
    // clone did the same, the drop-down's popup would lose its anchor while the drop-down is still
    // in use.
    EXPECT_TRUE(setting->IsAnchorWeak());
    EXPECT_EQ(setting->GetAnchorWidget(), dropdown);
    dropdown->Release();
}

TEST_F(CQuiPopupperTest, AThousandControlsWithTheirOwnWeaklyAnchoredPopuppersAllGo)
{
    // The counter covers the whole program, so the test compares with its value at the start and
    // not with zero.
    const int32_t live = CQuiPopupper::GetLiveCount();
    for (int i = 0; i < 1000; ++i) {
        IQuiControl* control = TestBoxControl::Create(nullptr);
        auto* popupper = new CQuiPopupperInternal(false, MakeRef<TestWidget>().Get(), 1);
        popupper->SetAnchorWeak(WidgetFromControl(control), 8);
        // The popup is really opened and closed each time, so the popup window's own copies of the
        // settings are part of what has to go.
        ASSERT_EQ(popupper->Popup(nullptr, control), 0);
        popupper->Close();
        WindowPlatform().Last()->Destroy();
        // Just the popupper of this round may be alive. One held back by its window or its anchor
        // would show up in the round after it, not after the whole thousand.
        ASSERT_EQ(CQuiPopupper::GetLiveCount(), live + 1) << "at " << i << ": the earlier ones went";
        // The control goes with its popupper (LeakSanitizer: nothing left).
        popupper->Release();
        control->Release();
    }
    EXPECT_EQ(CQuiPopupper::GetLiveCount(), live);
    // The platform still lists the thousand destroyed windows; this drops them at once.
    WindowPlatform().Reset();
}

TEST_F(CQuiPopupperTest, TheTooltipPopupperShowsTheTipOfTheTooltipItIsAskedFor)
{
    RefPtr<CLWTooltip> tooltip = RefPtr<CLWTooltip>::Adopt(new CLWTooltip());
    auto* tips = new CQuiPopupperTooltip();
    // Takes its reference explicitly after new, matched by the one Release at the end; the
    // CQuiPopupperInternal objects above are released without such a call.
    tips->AddRef();
    EXPECT_EQ(tips->GetGPPopupper(0, 0, nullptr), nullptr) << "without a tooltip none is made";
    // The third argument names the tooltip that asks, and its tip becomes the body. Once a popup
    // exists, asking with null answers that same popup.
    auto* shown = dynamic_cast<CQuiWindowPopupper*>(tips->GetGPPopupper(0, 0, tooltip.Get()));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetSetting().GetAnchorKind(), IGPPopupSettingImpl::kAnchorCallerRect);
    // Preset to a pointer that is not a body, so that a null tip widget is seen to be written and
    // not just left over. The same is done again after the close.
    void* tipBody = tips;
    EXPECT_TRUE(tips->BodyHaveSet(&tipBody));
    EXPECT_EQ(tipBody, tooltip->GetTipWidget()) << "no tip text: no body";
    EXPECT_EQ(tips->GetGPPopupper(0, 0, nullptr), shown);
    // An empty rectangle, that is a point. The setting is of the caller-rectangle kind, so the
    // place comes from what Start is given and not from a widget.
    const CGPRect point(30, 40, 30, 40);
    EXPECT_EQ(shown->Start(nullptr, &point), 0);
    ASSERT_NE(WindowPlatform().Last(), nullptr);
    // Without an owner the point stays as given: the tip at its bottom right.
    EXPECT_EQ(WindowPlatform().Last()->created.left, 31);
    EXPECT_EQ(WindowPlatform().Last()->created.top, 41);
    EXPECT_EQ(WindowPlatform().Last()->created.activates, 0);
    shown->Close(0);
    WindowPlatform().Last()->Destroy();
    tipBody = tips;
    // The answer stays true while the body is null, so a caller has to look at the pointer as well
    // as at the result.
    EXPECT_TRUE(tips->BodyHaveSet(&tipBody));
    EXPECT_EQ(tipBody, nullptr) << "the body cleared when the tip went";
    EXPECT_EQ(tips->GetGPPopupper(0, 0, nullptr), nullptr);
    tips->Release();
}

// The window shows one tip. A second tooltip asking while the first one's tip is up closes
// it and gets a popup of its own showing its own tip; the first asking again while its tip
// is up gets the same popup; a popup closed while a tooltip still holds it (a closed popup
// window never shows again) is not handed out again.
TEST_F(CQuiPopupperTest, TheTooltipPopupperGivesEachTooltipItsOwnTipOneAtATime)
{
    RefPtr<CLWTooltip> first = RefPtr<CLWTooltip>::Adopt(new CLWTooltip());
    RefPtr<CLWTooltip> second = RefPtr<CLWTooltip>::Adopt(new CLWTooltip());
    RefPtr<SizedBody> firstBody = MakeRef<SizedBody>();
    RefPtr<SizedBody> secondBody = MakeRef<SizedBody>();
    first->SetTipWidget(firstBody.Get());
    second->SetTipWidget(secondBody.Get());
    auto* tips = new CQuiPopupperTooltip();
    tips->AddRef();
    const auto bodyOf = [tips] {
        void* body = nullptr;
        (void)tips->BodyHaveSet(&body);
        return body;
    };
    const CGPRect point(30, 40, 30, 40);

    // Held by the test as a tooltip holds its popup, so that it stays valid after the popupper has
    // moved on to another one.
    RefPtr<IGPPopupper> firstTip(tips->GetGPPopupper(0, 0, first.Get()));
    ASSERT_TRUE(firstTip);
    EXPECT_EQ(firstTip->Start(nullptr, &point), 0);
    auto* firstShared = dynamic_cast<IGPPopupperImpl*>(firstTip.Get());
    ASSERT_NE(firstShared, nullptr);
    ASSERT_TRUE(firstShared->IsRunning());
    ScriptedWindow* firstNative = WindowPlatform().Last();
    EXPECT_EQ(tips->GetGPPopupper(0, 0, first.Get()), firstTip.Get()) << "its own tip stays";
    EXPECT_TRUE(firstShared->IsRunning());

    // The request alone closes the first tip, before the second one is started. It is no longer
    // running at once, though its native window is destroyed a few lines further down.
    RefPtr<IGPPopupper> secondTip(tips->GetGPPopupper(0, 0, second.Get()));
    ASSERT_TRUE(secondTip);
    EXPECT_NE(secondTip.Get(), firstTip.Get()) << "a popup of its own";
    EXPECT_FALSE(firstShared->IsRunning()) << "the first tip closed";
    EXPECT_EQ(bodyOf(), secondBody.Get());
    firstNative->Destroy();
    EXPECT_EQ(secondTip->Start(nullptr, &point), 0);
    EXPECT_EQ(WindowPlatform().windows.size(), 2u);
    EXPECT_EQ(tips->GetGPPopupper(0, 0, nullptr), secondTip.Get());

    // Closed by its window while the second tooltip still holds it.
    secondTip->Close(0);
    WindowPlatform().Last()->Destroy();
    // The popupper must notice that the popup it remembers has closed even though a tooltip's
    // reference keeps it alive, and must make another one in its place.
    RefPtr<IGPPopupper> again(tips->GetGPPopupper(0, 0, first.Get()));
    ASSERT_TRUE(again);
    EXPECT_NE(again.Get(), secondTip.Get()) << "the closed popup is not handed out";
    EXPECT_EQ(bodyOf(), firstBody.Get());
    EXPECT_EQ(again->Start(nullptr, &point), 0);
    EXPECT_EQ(WindowPlatform().windows.size(), 3u) << "shown in a new window";

    // The held popups go without touching the popupper's body.
    firstTip = nullptr;
    // By now the body belongs to the third popup. A closed popup that goes late must not clear it;
    // only the end of the current popup may, as the last check shows.
    secondTip = nullptr;
    EXPECT_EQ(bodyOf(), firstBody.Get());
    again->Close(0);
    WindowPlatform().Last()->Destroy();
    again = nullptr;
    EXPECT_EQ(bodyOf(), nullptr) << "the body cleared when the shown tip went";
    tips->Release();
}

// A toolbar popupper whose tools come from a list instead of a toolbar.
class ListedToolsPopupper final : public CQuiPopupperToolbar
{
public:
    explicit ListedToolsPopupper(std::vector<RefPtr<IGPWidgetImpl>> tools)
        : CQuiPopupperToolbar(false, nullptr), m_tools(std::move(tools))
    {
    }

protected:
    // The one step that differs from the real toolbar popupper: where the tools come from. Copying
    // them into the menu and emptying it again stay with the base class.
    IQXVObjectIterator* NewItemIterator() override { return new ListedTools(m_tools); }

private:
    class ListedTools final : public CLQObjectIterator
    {
    public:
        explicit ListedTools(const std::vector<RefPtr<IGPWidgetImpl>>& tools) : m_tools(tools) {}
        void First(uint32_t) override { m_at = 0; }
        void Next() override { ++m_at; }
        bool IsEnd(uint32_t) override { return m_at >= m_tools.size(); }
        // Answers null past the end. The pointer leaves as void*, so whoever takes it has to cast
        // it back to IGPWidgetImpl, the type it was made from.
        void* GetCurrent() override { return m_at < m_tools.size() ? m_tools[m_at].Get() : nullptr; }

    private:
        // A reference to the popupper's own list and not a copy, so the iterator must not outlive
        // the popupper.
        const std::vector<RefPtr<IGPWidgetImpl>>& m_tools;
        size_t m_at = 0;
    };

    std::vector<RefPtr<IGPWidgetImpl>> m_tools;
};

TEST_F(CQuiPopupperTest, TheToolbarPopupCopiesTheOverflowToolsAndEmptiesWhenClosed)
{
    std::vector<RefPtr<IGPWidgetImpl>> tools;
    for (uint32_t id : {7u, 8u, 9u}) {
        tools.push_back(MakeRef<TestWidget>());
        // The ids tell the copies apart: row 0 must hold id 7, row 1 id 8 and row 2 id 9, which
        // checks the order as well.
        tools.back()->SetId(id);
    }
    auto* popupper = new ListedToolsPopupper(tools);
    popupper->AddRef();
    auto* menu = dynamic_cast<CLQMenu*>(popupper->GetMenuWidget());
    ASSERT_NE(menu, nullptr);
    // The body: a border around a background around the menu.
    void* bodyWidget = nullptr;
    EXPECT_TRUE(popupper->BodyHaveSet(&bodyWidget));
    // The body comes out as void*, which a dynamic_cast cannot start from. It is first turned back
    // into IGPWidgetImpl and then checked for its real type.
    auto* border = dynamic_cast<CLQWidgetBuddy*>(static_cast<IGPWidgetImpl*>(bodyWidget));
    ASSERT_NE(border, nullptr);
    auto* background = dynamic_cast<CLWBackground*>(border->GetWrappedWidget());
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->GetWrappedWidget(), menu);

    // Asking for the popupper is what fills the menu. No window is shown in this test.
    IGPPopupper* made = popupper->GetGPPopupper(0, 0, nullptr);
    ASSERT_NE(made, nullptr);
    ASSERT_EQ(menu->GetRowCount(), 3) << "one row per tool";
    for (int32_t row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        IGPWidgetImpl* content = menu->GetCellWidget(row, 1);
        ASSERT_NE(content, nullptr);
        EXPECT_NE(content, tools[static_cast<size_t>(row)].Get()) << "a copy";
        EXPECT_EQ(content->GetId(), 7u + static_cast<uint32_t>(row)) << "in order";
    }
    // Asking again while the popupper is held must not add the tools a second time, or the menu
    // would have six rows.
    EXPECT_EQ(popupper->GetGPPopupper(0, 0, nullptr), made) << "no second filling";
    EXPECT_EQ(menu->GetRowCount(), 3);

    auto* menuSeat = dynamic_cast<IGPWidgetSeatBase*>(menu->GetSeat(false));
    ASSERT_NE(menuSeat, nullptr);
    menuSeat->MarkDirty(false);
    popupper->Close();
    // The copies go with the popup, so the next opening starts from an empty menu and takes the
    // tools as they are then. That the popup was not shown makes no difference.
    EXPECT_EQ(menu->GetRowCount(), 0) << "emptied when the popup went";
    EXPECT_TRUE(menuSeat->GetHorzMark() && menuSeat->GetVertMark()) << "measured anew";
    popupper->Release();
}

// The overflow popupper keeps the arrangement's defaults: fill on both axes, centred. A
// popup window then takes the monitor's work area as its size, placed below the overflow
// button and cut to the room left there: the pixel more each way stays inside the area.
TEST_F(CQuiPopupperTest, TheToolbarsOverflowWindowFillsTheRoomBelowItsButton)
{
    RefPtr<CQuiWindowImpl> owner = ShownOwner();
    ScriptedWindow* ownerNative = NativeOf(owner.Get());
    auto toolbar = RefPtr<CLQToolbar>::Adopt(new CLQToolbar());
    // Twenty tools of 30 pixels need 600, far more than the 320 of the client area, so some must
    // overflow.
    for (int i = 0; i < 20; ++i)
        toolbar->InsertChild(MakeRef<SizedBody>().Get(), false);
    ASSERT_NE(toolbar->GetOverflowButton(), nullptr);
    // The button gets a 30 x 20 content; without a width of its own the check below could not show
    // that it was placed.
    toolbar->GetOverflowButton()->SetInnerWidget(MakeRef<SizedBody>().Get());
    owner->GetActivity()->GetMainSash()->GetSashWidget()->SetInnerWidget(toolbar.Get());
    owner->GetActivity()->GetMainSash()->SetAlignment(7, true);
    owner->OnPaint(ownerNative, 0, CGPRect(0, 0, 1280, 1024), CGPRect(0, 0, 320, 240));
    CGPRect button;
    toolbar->GetOverflowButton()->GetRectInWindow(nullptr, &button);
    ASSERT_GT(button.Width(), 0) << "the tools do not fit: the overflow button is placed";

    auto* popupper = new CQuiPopupperToolbar(false, toolbar.Get());
    popupper->AddRef();
    auto* arrange = dynamic_cast<CQuiArrangeSetting*>(popupper->GetArrangeSetting());
    ASSERT_NE(arrange, nullptr);
    for (const bool horizontal : {true, false}) {
        EXPECT_EQ(arrange->GetAxis(horizontal).mode, 7) << "fill";
        EXPECT_EQ(arrange->GetAxis(horizontal).alignment, 2);
    }
    IGPPopupper* gp = popupper->GetGPPopupper(0, 0, toolbar->GetOverflowButton());
    ASSERT_NE(gp, nullptr);
    // The button's rectangle is in the owner's client coordinates, and the owner's native window
    // goes along to move it onto the screen.
    gp->Start(ownerNative, &button);
    ScriptedWindow* native = WindowPlatform().Last();
    ASSERT_NE(native, owner->GetGPWindow());
    // The button on the screen (the script moves client rectangles by 100, 100).
    CGPRect onScreen = button;
    onScreen.Offset(100, 100);
    IGPPopupSettingImpl placing;
    // A copy of the popupper's setting, so that giving it a rectangle here leaves the popupper's
    // own anchor alone.
    placing = *static_cast<IGPPopupSettingImpl*>(popupper->GetPopupSetting());
    placing.SetAnchorRect(&onScreen, 8);
    // Place reads and changes these: they go in as the whole work area and come out cut to the
    // room at the anchor.
    int32_t width = 1280;
    int32_t height = 1024;
    CGPPoint corner;
    placing.Place(CGPRect(0, 0, 1280, 1024), nullptr, &width, &height, &corner);
    EXPECT_EQ(native->created.left, corner.x);
    EXPECT_EQ(native->created.top, corner.y);
    EXPECT_EQ(native->created.width, width);
    EXPECT_EQ(native->created.height, height);
    // The button ends at 240 or above in the window, which is 340 on the screen, so at least 1024
    // - 340 = 684 pixels are left below it. A window sized by its menu alone would not show this.
    EXPECT_GT(native->created.height, 500) << "down to the work area's bottom, not the menu's height";
    popupper->Close();
    native->Destroy();
    popupper->Release();
    // The toolbar leaves the sash before the owner is closed, while the test's own reference still
    // holds it.
    owner->GetActivity()->GetMainSash()->GetSashWidget()->SetInnerWidget(nullptr);
    CloseAndDestroy(owner.Get(), ownerNative);
}

} // namespace

/*
 * Drives the alert control and the alert window against a scripted window platform and checks
 * their reference counts, timers, placement and closing. The fixture shows one window whose main
 * sash holds an anchor control, which gives the anchor the window and seat an alert needs. A shown
 * control alert is registered with the alert manager under that seat, so the tests ask the manager
 * by seat whether one is up. Time moves when a test ticks the scripted window's publisher, which
 * makes expiry exact to the millisecond. Alert windows come from the toolkit object and show their
 * content in a popup window or in an extra sash of the owner.
 */
#include "gui/toolkit/popuppers/CQuiAlert.h"

#include <gtest/gtest.h>

#include "QUI/CQuiPopupper.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQuiControl.h"
#include "QUI/IQuiControlY.h"
#include "common/object/MakeRef.h"
#include "gui/layouts/focus/CLQPopupSash.h"
#include "gui/toolkit/content/CQuiActivity.h"
#include "gui/toolkit/content/CQuiArrangeSetting.h"
#include "gui/toolkit/content/CQuiPopupSash.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/controls/TestControls.h"
#include "gui/toolkit/object/ToolkitObject.h"
#include "gui/toolkit/popuppers/CQuiWindowPopupper.h"
#include "gui/toolkit/window/CQuiWindowImpl.h"
#include "gui/toolkit/window/support/WindowScript.h"
#include "gui/widgets/buddy/CLQWidgetBuddy.h"
#include "gui/widgets/popups/IGPPopupSettingImpl.h"
#include "gui/widgets/registry/CGPAlertManager.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/seats/IGPWidgetSeatBase.h"

namespace {

// A shown window whose main sash holds the anchor control; the content is another control.
class CQuiAlertTest : public WidgetTest
{
protected:
    // The platform is set once for the suite, ahead of the first SetUp, because the window created
    // there must get a scripted native window that the tests can inspect and tick.
    static void SetUpTestSuite() { GetToolkitObject()->SetPlatform(&WindowPlatform()); }
    void SetUp() override
    {
        WindowPlatform().Reset();
        window = RefPtr<CQuiWindowImpl>::Adopt(
            static_cast<CQuiWindowImpl*>(GetToolkitObject()->CreateWindowObject(nullptr)));
        anchor = RefPtr<IQuiControl>::Adopt(TestBoxControl::Create(nullptr));
        content = RefPtr<IQuiControl>::Adopt(TestBoxControl::Create(nullptr));
        window->GetActivity()->GetMainSash()->SetControl(anchor.Get());
        ASSERT_EQ(window->Show(nullptr, nullptr), 0);
        // A plain pointer to a window the platform keeps in its list. It is good until the next
        // Reset, so TearDown uses it before resetting.
        native = WindowPlatform().Last();
    }
    void TearDown() override
    {
        // Close comes first and the script's Destroy after it; the destroyed flag keeps a window
        // that already went from being destroyed twice.
        window->Close(0);
        if (native != nullptr && !native->destroyed)
            native->Destroy();
        window = nullptr;
        anchor = nullptr;
        content = nullptr;
        WindowPlatform().Reset();
        WidgetTest::TearDown();
    }
    // Returns a raw pointer with the creator's reference, which the caller must release. A null
    // argument means the fixture's anchor, so an alert with no anchor at all has to be constructed
    // directly, as BadInputShowsNothing does.
    CQuiAlertControl* NewAlert(int16_t seconds, IQuiControl* on = nullptr)
    {
        return new CQuiAlertControl(on != nullptr ? on : anchor.Get(), content.Get(), seconds);
    }
    IGPWidgetSeatBase* AnchorSeat()
    {
        // The manager is asked by this seat. It is looked up on each call instead of being stored,
        // so it is the seat the anchor has at that moment.
        return dynamic_cast<IGPWidgetSeatBase*>(WidgetFromControl(anchor.Get())->GetSeat(true));
    }
    CGPAlertManager* Manager() { return GetWidgetRegistry()->GetAlertManager(); }
    // Advances the clock and publishes the new absolute time. Tick(0) publishes the time
    // unchanged, which gives a fresh timer its starting point: Tick(0), Tick(3000), Tick(1) send
    // 1000000, 1003000 and 1003001.
    void Tick(uint64_t milliseconds) { native->m_publisher.Tick(m_clock += milliseconds); }

    RefPtr<CQuiWindowImpl> window;
    RefPtr<IQuiControl> anchor;
    RefPtr<IQuiControl> content;
    ScriptedWindow* native = nullptr;
    // Milliseconds. Each test runs on a fresh fixture object and so starts again from this value;
    // within a test the clock does not go back.
    uint64_t m_clock = 1000000;
};

TEST_F(CQuiAlertTest, AnAlertClosesItselfAfterItsDurationAndFreesItself)
{
    ASSERT_NE(AnchorSeat(), nullptr);
    CQuiAlertControl* alert = NewAlert(3);
    alert->AddRef(); // the test's look at it
    EXPECT_EQ(alert->Show(), 0);
    EXPECT_EQ(Manager()->Get(AnchorSeat()), alert->GetBuddy());
    EXPECT_TRUE(alert->IsTimerRunning());
    // Creator, test and showing made three references, so giving up the test's own answers 2.
    EXPECT_EQ(alert->Release(), 2) << "the creator's reference and the showing one";
    Tick(0); // arms
    // The timer was armed at 1000000, so 1003000 is exactly the duration. The alert closes when
    // more than its duration has passed, which takes the extra millisecond below.
    Tick(3000);
    EXPECT_EQ(Manager()->IndexOf(AnchorSeat()), 0) << "exactly 3000 ms: still shown";
    Tick(1);
    EXPECT_EQ(Manager()->IndexOf(AnchorSeat()), -1) << "closed after 3000 ms";
    // Reading the alert after it closed is allowed here because the creator's reference is still
    // held; the next test has given that one up.
    EXPECT_FALSE(alert->IsTimerRunning());
    // Nothing else holds it now but its creator: the last release frees it (LeakSanitizer).
    EXPECT_EQ(alert->Release(), 0);
}

TEST_F(CQuiAlertTest, AnAlertReleasedByAllButItsShowingFreesItselfInsideItsTimer)
{
    CQuiAlertControl* alert = NewAlert(1);
    EXPECT_EQ(alert->Show(), 0);
    EXPECT_EQ(alert->Release(), 1) << "only the showing reference left";
    Tick(0);
    Tick(1001); // the close inside the timer's callback drops the last reference (ASan)
    // The alert has freed itself by now, so the check goes through the manager and the seat and
    // leaves the pointer alone.
    EXPECT_EQ(Manager()->IndexOf(AnchorSeat()), -1);
}

TEST_F(CQuiAlertTest, OneAlertPerSeatAndShowCloseShowAgain)
{
    CQuiAlertControl* first = NewAlert(0);
    CQuiAlertControl* second = NewAlert(0);
    EXPECT_EQ(first->Close(), -1) << "not shown: the manager's negative answer";
    EXPECT_EQ(first->Show(), 0);
    // Show answers 0 even when the seat is taken, so its result does not tell whether the alert is
    // up; the manager does.
    EXPECT_EQ(second->Show(), 0);
    EXPECT_EQ(Manager()->Get(AnchorSeat()), first->GetBuddy()) << "the second shows nothing";
    EXPECT_EQ(second->Close(), -1) << "the seat's alert is not the second's to close";
    EXPECT_EQ(Manager()->Get(AnchorSeat()), first->GetBuddy());
    // Duration 0 never closes by itself.
    EXPECT_FALSE(first->IsTimerRunning());
    Tick(0);
    Tick(100000);
    EXPECT_EQ(Manager()->Get(AnchorSeat()), first->GetBuddy());
    // The answer 1 comes while the creator's reference is still there. A second Close answers -1
    // and must take no reference, or the release at the end would be one too many.
    EXPECT_EQ(first->Close(), 1) << "the showing reference released";
    EXPECT_EQ(Manager()->IndexOf(AnchorSeat()), -1);
    EXPECT_EQ(first->Close(), -1);
    EXPECT_EQ(first->Show(), 0);
    EXPECT_EQ(Manager()->Get(AnchorSeat()), first->GetBuddy()) << "shown again";
    EXPECT_EQ(first->Close(), 1);
    first->Release();
    second->Release();
}

TEST_F(CQuiAlertTest, TheArrangementPlacesTheContentInTheBuddy)
{
    CQuiAlertControl* alert = NewAlert(0);
    IGPWidgetSeatImpl* seat = alert->GetBuddy()->GetPrivateSeat();
    ASSERT_NE(seat, nullptr);
    EXPECT_EQ(alert->GetBuddy()->GetWrappedWidget(), WidgetFromControl(content.Get()));
    EXPECT_EQ(seat->GetAlign(true), 2);
    EXPECT_EQ(seat->GetAlign(false), 2);
    IQuiArrangeSetting* setting = alert->GetArrangeSetting();
    // The setters go straight to the buddy's private seat, with no Show in between. The setters'
    // true is the horizontal axis and the seat's index 0, false the vertical axis and index 1:
    // SetMinSize(true, 5) is read back by GetMinSize(0), SetMaxSize(false, 50) by GetMaxSize(1).
    setting->SetHorzMode(1, 40);
    setting->SetVertAlign(3);
    setting->SetMinSize(true, 5);
    setting->SetMaxSize(false, 50);
    setting->SetMargins(9, 9, 9, 9);
    EXPECT_EQ(seat->GetArrangeType(0), 1);
    EXPECT_EQ(seat->GetFixedValue(0), 40);
    EXPECT_EQ(seat->GetAlign(false), 3);
    EXPECT_EQ(seat->GetMinSize(0), 5);
    EXPECT_EQ(seat->GetMaxSize(1), 50);
    // The alert was not shown, so the creator's reference is the last one.
    alert->Release();
}

TEST_F(CQuiAlertTest, BadInputShowsNothing)
{
    // Anchors without window or seat, and none at all.
    RefPtr<IQuiControl> loose = RefPtr<IQuiControl>::Adopt(TestBoxControl::Create(nullptr));
    struct Case
    {
        const char* name;
        IQuiControl* on;
        int16_t seconds;
    };
    const Case cases[] = {
        {"anchor without window or seat", loose.Get(), 3},
        {"no anchor", nullptr, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Constructed directly, since NewAlert would replace the null anchor with the fixture's.
        auto* alert = new CQuiAlertControl(c.on, content.Get(), c.seconds);
        EXPECT_EQ(alert->Show(), 0);
        EXPECT_FALSE(alert->IsTimerRunning());
        EXPECT_EQ(alert->Close(), -1);
        // Zero left proves that the failed Show kept no showing reference, although it answered 0.
        EXPECT_EQ(alert->Release(), 0);
    }
    // Durations of -1 (no timer) and 32767 (32,767,000 ms, within 32 bits).
    for (int16_t seconds : {int16_t{-1}, int16_t{32767}}) {
        SCOPED_TRACE(seconds);
        CQuiAlertControl* alert = NewAlert(seconds);
        EXPECT_EQ(alert->Show(), 0);
        EXPECT_EQ(alert->IsTimerRunning(), seconds > 0);
        Tick(0);
        // 32767 seconds are 32,767,000 ms: at this tick the long alert is exactly at its duration
        // and still up, and one millisecond later it is gone.
        Tick(32767000);
        EXPECT_EQ(Manager()->IndexOf(AnchorSeat()), 0);
        Tick(1);
        EXPECT_EQ(Manager()->IndexOf(AnchorSeat()) == 0, seconds < 0);
        // The alert without a timer must be closed by hand. Otherwise it would keep the seat, and
        // the 32767 alert of the next pass would not show.
        if (seconds < 0) {
            EXPECT_EQ(alert->Close(), 1);
        }
        EXPECT_EQ(alert->Release(), 0);
    }
    // A content that is no control: an empty buddy.
    auto* empty = new CQuiAlertControl(anchor.Get(), nullptr, 0);
    EXPECT_EQ(empty->Show(), 0);
    EXPECT_EQ(empty->Close(), 1);
    EXPECT_EQ(empty->Release(), 0);
}

TEST_F(CQuiAlertTest, AnAlertWindowIsAModalCentredPopupOfItsContent)
{
    IQXVGui* gui = GetToolkitObject();
    const uint32_t word = 0x00055901; // vertical, side 9, kind 5, delay 5 s
    // The owner travels as an integer, so it is first cast to IQuiWindow: that base may lie at
    // another address than the implementation object. The last argument false asks for a popup
    // window instead of a sash.
    CQuiAlertWindow* alert = gui->CreateAlertWindow(
        reinterpret_cast<uintptr_t>(static_cast<IQuiWindow*>(window.Get())), content.Get(), word, false);
    ASSERT_NE(alert, nullptr);
    CQuiPopupper* popupper = alert->GetPopupper();
    ASSERT_NE(popupper, nullptr);
    EXPECT_EQ(alert->GetArrangeSetting(), popupper->GetArrangeSetting());
    auto* arrangement = dynamic_cast<CQuiArrangeSetting*>(popupper->GetArrangeSetting());
    ASSERT_NE(arrangement, nullptr);
    for (bool horizontal : {true, false}) {
        EXPECT_EQ(arrangement->GetAxis(horizontal).mode, 8);
        EXPECT_EQ(arrangement->GetAxis(horizontal).value, 0);
        EXPECT_EQ(arrangement->GetAxis(horizontal).alignment, 2);
    }
    EXPECT_FALSE(popupper->IsExtendRB());
    EXPECT_TRUE(popupper->IsDoModal());
    EXPECT_FALSE(popupper->IsSashMode());
    EXPECT_EQ(static_cast<IGPPopupSettingImpl*>(popupper->GetPopupSetting())->GetWord(), word);
    void* body = nullptr;
    (void)popupper->BodyHaveSet(&body);
    EXPECT_EQ(body, WidgetFromControl(content.Get()));

    // The owner's native window is already in the list, so the popup is found by the growth of
    // one.
    const size_t before = WindowPlatform().windows.size();
    // A modal popup: the scripted modal step closes it.
    WindowPlatform().onRelease = nullptr;
    EXPECT_EQ(alert->Show(), 0);
    ASSERT_EQ(WindowPlatform().windows.size(), before + 1);
    ScriptedWindow* popup = WindowPlatform().Last();
    EXPECT_EQ(popup->created.kind, tagQuiCreateParam::kPopup);
    EXPECT_EQ(alert->Close(), 0);
    // The window may already be gone after the modal run and the Close; it is destroyed here just
    // when it is not.
    if (!popup->destroyed)
        popup->Destroy();
    EXPECT_EQ(alert->Release(), 0);

    // The alert on a control from the toolkit object: the argument is the duration.
    CQuiAlertControl* onControl = gui->CreateAlertControl(anchor.Get(), content.Get(), 2);
    ASSERT_NE(onControl, nullptr);
    EXPECT_EQ(onControl->Show(), 0);
    EXPECT_TRUE(onControl->IsTimerRunning());
    EXPECT_EQ(onControl->Close(), 1);
    EXPECT_EQ(onControl->Release(), 0);
}

// A button of id 15 closes the alert shown in a sash of the owner when clicked, though the
// face inside it raises the click; another id, or none, leaves it (a sash closes on 15 only).
TEST_F(CQuiAlertTest, AButtonOfId15ClosesTheAlertInASash)
{
    struct Case
    {
        const char* name;
        int32_t buttonId;
        bool closes;
    };
    const Case cases[] = {
        {"id 15", 15, true},
        {"id 2", 2, false},
        {"no id", 0, false},
    };
    IQXVGui* gui = GetToolkitObject();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto face = RefPtr<IQuiControl>::Adopt(TestBoxControl::Create(nullptr));
        auto button = RefPtr<IQuiControl>::Adopt(gui->CreateControlByKind("button", "ok", nullptr));
        ASSERT_NE(dynamic_cast<IQuiControlY*>(button.Get()), nullptr);
        dynamic_cast<IQuiControlY*>(button.Get())->SetControl(face.Get());
        button->SetID(c.buttonId);
        // The last argument true puts the alert in a sash of the owner, so the test counts the
        // owner's sashes and looks for no new native window.
        CQuiAlertWindow* alert = gui->CreateAlertWindow(
            reinterpret_cast<uintptr_t>(static_cast<IQuiWindow*>(window.Get())), button.Get(), 0, true);
        ASSERT_NE(alert, nullptr);
        const int32_t sashes = window->GetActivity()->GetSashCount();
        EXPECT_EQ(alert->Show(), 0);
        ASSERT_EQ(window->GetActivity()->GetSashCount(), sashes + 1);
        // As the button raises its click: from its face.
        IGPWidgetImpl* faceWidget = WidgetFromControl(face.Get());
        (void)faceWidget->FireEvent(faceWidget, 2, nullptr, true);
        // The event starts at the face, which has no id of its own set here; the id that decides
        // is the one on the button around it.
        EXPECT_EQ(window->GetActivity()->GetSashCount(), sashes + (c.closes ? 0 : 1));
        EXPECT_EQ(alert->GetPopupper()->GetOpenPopupper() == nullptr, c.closes);
        // Close answers 0 even when the button has already closed the alert, and in both
        // situations the owner is back at its earlier sash count for the next case.
        EXPECT_EQ(alert->Close(), 0);
        EXPECT_EQ(window->GetActivity()->GetSashCount(), sashes);
        EXPECT_EQ(alert->Release(), 0);
    }
}

} // namespace

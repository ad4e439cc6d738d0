/*
 * Exercises the dropdown, popup and emerger controls, from the defaults their creators set to what
 * is really on screen or in memory after opening and closing. An open travels from a click, a
 * hover or a direct call on the popup widget to a popupper, which shows its body either as a sash
 * of the control's window or as a popup window of its own. Two popuppers defined here take the
 * application's part: one derives from the toolkit class and fills its body before each popup, the
 * other implements the bare interface and forwards. Running counts of sashes, windows and live
 * popuppers reveal objects made needlessly or left behind.
 */
#include <climits>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "GP/IGPPopupper.h"
#include "QUI/CQuiPopupper.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQuiDropdown.h"
#include "QUI/IQuiEmerger.h"
#include "QUI/IQuiPopup.h"
#include "QUI/IQuiWindow.h"
#include "common/graphics/CGPRect.h"
#include "gui/controls/support/ControlKit.h"
#include "gui/layouts/focus/CLQPopupSash.h"
#include "gui/layouts/popups/CLQPopup.h"
#include "gui/toolkit/content/CQuiActivity.h"
#include "gui/toolkit/content/CQuiPopupSash.h"
#include "gui/toolkit/content/CQuiPopupperInternal.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/object/ToolkitObject.h"
#include "gui/toolkit/popuppers/CQuiSashPopupper.h"
#include "gui/toolkit/popuppers/CQuiWindowPopupper.h"
#include "gui/toolkit/window/CQuiWindowImpl.h"
#include "gui/widgets/decorations/CLQEmerger.h"
#include "gui/widgets/popups/IGPPopupSettingImpl.h"

namespace {

const CGPRect kPopupRect{10, 10, 110, 50};
// The centre of kPopupRect, where clicks and hovers are sent.
const CGPPoint kPopupInside{60, 30};

// Null for a control whose widget is not a popup, such as an emerger.
CLQPopup* PopupWidgetOf(IQuiControl* control)
{
    return dynamic_cast<CLQPopup*>(WidgetFromControl(control));
}

CQuiPopupper* PopupperOf(IQuiControl* control)
{
    CLQPopup* popup = PopupWidgetOf(control);
    // Finds toolkit popuppers alone: the cast gives null when the widget has no popupper or has
    // one that merely implements the interface. The pointer is borrowed.
    return popup != nullptr ? dynamic_cast<CQuiPopupper*>(popup->GetPopupService()) : nullptr;
}

class PopupControlsTest : public ControlKitTest
{
protected:
    RefPtr<IQuiControl> MakeDropdown(const std::vector<RefPtr<IBDValue>>& values = {})
    {
        return MakeKitControlByCreator("CreateDropdown", "drop", values);
    }

    // A toolkit window, never shown, whose main sash holds the control: a sash-mode popup of
    // the control opens as a sash of this window.
    static RefPtr<CQuiWindowImpl> HostInWindow(IQuiControl* control)
    {
        // Adopt takes over the reference that came with the new window. The caller must keep the
        // returned RefPtr for as long as the control is to have a window, because releasing it
        // destroys the window.
        auto window = RefPtr<CQuiWindowImpl>::Adopt(
            static_cast<CQuiWindowImpl*>(GetToolkitObject()->CreateWindowObject(nullptr)));
        window->GetActivity()->GetMainSash()->GetSashWidget()->SetInnerWidget(WidgetFromControl(control));
        return window;
    }
};

// The sashes and popup windows popuppers made since the count was taken.
std::pair<int32_t, int32_t> MadeSince(const CQuiPopupper::MadeCount& before)
{
    // The counts are shared by all popuppers and carry over from one test to the next, so
    // differences are compared and not totals.
    const CQuiPopupper::MadeCount now = CQuiPopupper::GetMadeCount();
    return {now.sashes - before.sashes, now.windows - before.windows};
}

// An application's popupper, derived from the toolkit's exported class: OnPrepare fills its
// body, a box, with one face more before each new popup.
class FillingPopupper final : public CQuiPopupper
{
public:
    // The box is handed to the base as the body and also kept here, so that OnPrepare can add to
    // the very control the popup shows.
    FillingPopupper(bool sashMode, IQuiControl* box) : CQuiPopupper(sashMode, box, 1), m_box(box) {}

    int m_prepared = 0;

protected:
    void OnPrepare() override
    {
        ++m_prepared;
        // The faces are kept as well as added. Nothing removes them, so after n preparations the
        // box has n children, which lets a test read the number of preparations off the popup
        // itself.
        m_faces.push_back(MakeKitFace(0xFF00FF00));
        m_box->AddChild(m_faces.back().Get(), false);
    }

private:
    // Private, so that the popupper can end through its reference count but not as a local
    // variable or by a plain delete.
    ~FillingPopupper() override = default;

    IQuiControl* m_box; // the body, held by the popupper's record
    std::vector<RefPtr<IQuiControl>> m_faces;
};

// A popupper of the interface alone, not of the toolkit's class: it hands on to a toolkit
// popupper and counts what it is asked for the platform popupper.
class ForwardingPopupper final : public IQuiPopupper
{
public:
    explicit ForwardingPopupper(CQuiPopupper* inner) : m_inner(inner) {}

    void AddRef() override { ++m_count; }
    // Counts without deleting, as the object lives on a test's stack. The count starts at 1, and
    // returning to 1 means that a control gave back what it took.
    int Release() override { return --m_count; }
    IGPPopupper* GetGPPopupper(uint32_t a, int32_t b, IGPWidget* anchor) override
    {
        // Counted before forwarding, so a request is seen even if the inner popupper answers with
        // null.
        ++m_asked;
        return m_inner->GetGPPopupper(a, b, anchor);
    }
    void OnPopupperClosed(IGPPopupper* closed) override { m_inner->OnPopupperClosed(closed); }
    IGPPopupSetting* GetPopupSetting() override { return m_inner->GetPopupSetting(); }
    IQuiArrangeSetting* GetArrangeSetting() override { return m_inner->GetArrangeSetting(); }
    bool IsDocking() override { return m_inner->IsDocking(); }
    void SetDocking(bool docking) override { m_inner->SetDocking(docking); }
    bool IgnoreClickActive() override { return m_inner->IgnoreClickActive(); }
    void SetIgnoreClickActive(bool ignore) override { m_inner->SetIgnoreClickActive(ignore); }
    bool IsExtendRB() override { return m_inner->IsExtendRB(); }
    void SetExtendRB(bool extend) override { m_inner->SetExtendRB(extend); }
    bool IsDoModal() override { return m_inner->IsDoModal(); }
    void SetDoModal(bool modal) override { m_inner->SetDoModal(modal); }
    int32_t Popup(IQuiWindow* owner, IQuiControl* anchor) override { return m_inner->Popup(owner, anchor); }
    void Close() override { m_inner->Close(); }

    int m_count = 1;
    int m_asked = 0;

private:
    CQuiPopupper* m_inner; // not counted: outlives this
};

TEST_F(PopupControlsTest, TheDropdownCreatorMakesItsOwnPopupperAnchoredBelowTheWidget)
{
    struct Case
    {
        const char* name;
        std::vector<RefPtr<IBDValue>> values;
        bool sashMode;
    };
    // An empty list behaves like an explicit false; sash mode has to be asked for.
    const Case cases[] = {
        {"true: sash mode", {KitBool(true)}, true},
        {"false: window mode", {KitBool(false)}, false},
        {"nothing: window mode", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<IQuiControl> control = MakeDropdown(c.values);
        auto* dropdown = dynamic_cast<IQuiDropdown*>(control.Get());
        ASSERT_NE(dropdown, nullptr);
        auto* popupper = dynamic_cast<CQuiPopupperInternal*>(dropdown->GetPopupper());
        ASSERT_NE(popupper, nullptr);
        EXPECT_EQ(popupper->IsSashMode(), c.sashMode);
        auto* setting = static_cast<IGPPopupSettingImpl*>(dropdown->GetPopupSetting());
        EXPECT_EQ(setting->GetAnchorKind(), IGPPopupSettingImpl::kAnchorWidget);
        EXPECT_EQ(setting->GetSide(), 6);
        // The anchor is the dropdown's own widget, set by the creator without any call from the
        // application.
        EXPECT_EQ(setting->GetAnchorWidget(), WidgetFromControl(control.Get()));
        // The same object is expected from both, so a change made through the dropdown reaches the
        // popupper it opens with.
        EXPECT_EQ(dropdown->GetArrangeSetting(), popupper->GetArrangeSetting());
        EXPECT_FALSE(dropdown->IsOpenOnHover());
        EXPECT_EQ(dropdown->GetBodyControl(), nullptr);
    }
}

// Creators run with a null list when forms load.
TEST_F(PopupControlsTest, EveryPopupKindIsMadeWithItsDefaultsFromANullList)
{
    // The third argument is the creator's list. Null must give the same defaults as an empty one,
    // here window mode.
    RefPtr<IQuiControl> dropdown = MakeKitControl("dropdown", "d", nullptr);
    ASSERT_NE(dynamic_cast<IQuiDropdown*>(dropdown.Get()), nullptr);
    EXPECT_FALSE(PopupperOf(dropdown.Get())->IsSashMode());

    RefPtr<IQuiControl> popup = MakeKitControl("popup", "p", nullptr);
    auto* popupInterface = dynamic_cast<IQuiPopup*>(popup.Get());
    ASSERT_NE(popupInterface, nullptr);
    EXPECT_EQ(popupInterface->GetPopupper(), nullptr);
    EXPECT_EQ(popupInterface->GetPopupValue(), 0);
    EXPECT_FALSE(popupInterface->GetOpenCheck());
    EXPECT_FALSE(popupInterface->IsOpenOnHover());

    RefPtr<IQuiControl> emerger = MakeKitControl("emerger", "e", nullptr);
    auto* emergerInterface = dynamic_cast<IQuiEmerger*>(emerger.Get());
    ASSERT_NE(emergerInterface, nullptr);
    EXPECT_FALSE(emergerInterface->IsShown());
    EXPECT_FALSE(emergerInterface->GetSpareFlag());
    // A marker that is never dereferenced: finding null afterwards shows that GetReference cleared
    // it. A new emerger reports kind 3 and no widget.
    IGPWidget* reference = reinterpret_cast<IGPWidget*>(1);
    EXPECT_EQ(emergerInterface->GetReference(&reference), 3);
    EXPECT_EQ(reference, nullptr);
    // The seat is there from the start, before the emerger has been shown or given a reference.
    EXPECT_NE(emergerInterface->GetEmergerSeat(), nullptr);
    for (const char* creator : {"CreateDropdown", "CreatePopup", "CreateEmerger"}) {
        SCOPED_TRACE(creator);
        EXPECT_NE(MakeKitControlByCreator(creator, "named").Get(), nullptr);
    }
}

TEST_F(PopupControlsTest, OpenOnHoverSetsTheHoverDelayAndOpensAfterIt)
{
    RefPtr<IQuiControl> control = MakeDropdown();
    auto* dropdown = dynamic_cast<IQuiDropdown*>(control.Get());
    CLQPopup* widget = PopupWidgetOf(control.Get());
    Seat(control.Get(), kPopupRect);
    dropdown->SetOpenOnHover(true);
    EXPECT_TRUE(dropdown->IsOpenOnHover());
    // Opening on hover is carried by the widget's hover delay: 6 units of 60 ms make 360 ms.
    EXPECT_EQ(widget->GetHoverDelay(), 6);
    EXPECT_TRUE(Enter(kPopupInside));
    // The delay is counted from this tick, so 1359 is 359 ms in and 1361 is 361 ms, one on either
    // side of the limit.
    Tick(1000);
    Tick(1359);
    EXPECT_EQ(PopupperOf(control.Get())->GetOpenPopupper(), nullptr) << "not before 360 ms";
    Tick(1361);
    EXPECT_NE(PopupperOf(control.Get())->GetOpenPopupper(), nullptr);
    EXPECT_TRUE(dropdown->ClosePopup());
    dropdown->SetOpenOnHover(false);
    EXPECT_FALSE(dropdown->IsOpenOnHover());
    // Switching the option off puts the delay back to 0.
    EXPECT_EQ(widget->GetHoverDelay(), 0);
}

TEST_F(PopupControlsTest, ClosingADropdownNeverOpenedMakesNothing)
{
    RefPtr<IQuiControl> control = MakeDropdown();
    auto* dropdown = dynamic_cast<IQuiDropdown*>(control.Get());
    Seat(control.Get(), kPopupRect);
    // The result tells whether something was closed: false before the first open, true for the
    // open popup, and false again once it is gone.
    EXPECT_FALSE(dropdown->ClosePopup());
    EXPECT_FALSE(dropdown->ClosePopup());
    EXPECT_TRUE(Click(kPopupInside));
    IGPPopupper* open = PopupperOf(control.Get())->GetOpenPopupper();
    ASSERT_NE(open, nullptr) << "a click opens it";
    // Placed beside the widget's rectangle: the popup shown carries the widget as its anchor.
    auto* shown = dynamic_cast<CQuiWindowPopupper*>(open);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetSetting().GetAnchorKind(), IGPPopupSettingImpl::kAnchorWidget);
    EXPECT_EQ(shown->GetSetting().GetAnchorWidget(), WidgetFromControl(control.Get()));
    EXPECT_EQ(shown->GetSetting().GetSide(), 6);
    EXPECT_TRUE(dropdown->ClosePopup());
    EXPECT_EQ(PopupperOf(control.Get())->GetOpenPopupper(), nullptr);
    EXPECT_FALSE(dropdown->ClosePopup()) << "closed already";
}

// A close that asked the popupper for its platform popupper would make a sash or a popup
// window only to close it, or leave it hidden for nobody to free; a close makes none. Beside
// what an open makes, so that the count is seen to move.
TEST_F(PopupControlsTest, ClosingADropdownNeverOpenedMakesNoSashOrWindow)
{
    struct Case
    {
        const char* name;
        bool sashMode;
        std::pair<int32_t, int32_t> opening; // sashes, windows
    };
    const Case cases[] = {
        {"sash mode", true, {1, 0}},
        {"window mode", false, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<IQuiControl> control = MakeDropdown({KitBool(c.sashMode)});
        auto* dropdown = dynamic_cast<IQuiDropdown*>(control.Get());
        RefPtr<CQuiWindowImpl> host = HostInWindow(control.Get());
        // The sash case depends on this. A control outside any window opens a popup window even in
        // sash mode, which would give {0, 1} where {1, 0} is expected.
        ASSERT_EQ(dynamic_cast<IQuiWindow*>(control->GetWindow()), static_cast<IQuiWindow*>(host.Get()));
        // The host has sashes of its own, so its count is compared with this starting value and
        // not with 0.
        const int32_t sashes = host->GetActivity()->GetSashCount();
        const CQuiPopupper::MadeCount before = CQuiPopupper::GetMadeCount();
        EXPECT_FALSE(dropdown->ClosePopup());
        EXPECT_FALSE(dropdown->ClosePopup());
        EXPECT_EQ(MadeSince(before), std::make_pair(0, 0)) << "closing made one";
        EXPECT_EQ(host->GetActivity()->GetSashCount(), sashes);

        IGPPopupper* open = nullptr;
        // Opened directly at the widget, as the control sits in the host window and not in the one
        // the kit sends clicks to.
        ASSERT_TRUE(PopupWidgetOf(control.Get())->OpenPopup(&open));
        EXPECT_EQ(MadeSince(before), c.opening);
        // The first member is 1 in sash mode and 0 in window mode, so this one line checks that
        // the host gains a sash in the first case and none in the second.
        EXPECT_EQ(host->GetActivity()->GetSashCount(), sashes + c.opening.first);
        EXPECT_TRUE(dropdown->ClosePopup());
        EXPECT_FALSE(dropdown->ClosePopup());
        // The counts still stand at what the open made: neither the close that worked nor the one
        // that found nothing added to them.
        EXPECT_EQ(MadeSince(before), c.opening) << "closing made another";
        EXPECT_EQ(host->GetActivity()->GetSashCount(), sashes) << "the sash went with its close";
    }
}

TEST_F(PopupControlsTest, TheBodyAndFlagsGoToTheDropdownsPopupper)
{
    RefPtr<IQuiControl> control = MakeDropdown();
    auto* dropdown = dynamic_cast<IQuiDropdown*>(control.Get());
    RefPtr<IQuiControl> body = MakeKitFace(0xFF00FF00);
    dropdown->SetBodyControl(body.Get());
    EXPECT_EQ(dropdown->GetBodyControl(), body.Get());
    // The body is handed out as a plain void pointer, so it is compared with the address of the
    // body's IGPWidgetImpl and with no other base of that object.
    void* bodyWidget = nullptr;
    EXPECT_TRUE(PopupperOf(control.Get())->BodyHaveSet(&bodyWidget));
    EXPECT_EQ(bodyWidget, static_cast<void*>(WidgetFromControl(body.Get())));
    Seat(control.Get(), kPopupRect);
    EXPECT_TRUE(Click(kPopupInside));
    auto* shown = dynamic_cast<CQuiWindowPopupper*>(PopupperOf(control.Get())->GetOpenPopupper());
    ASSERT_NE(shown, nullptr);
    // Walks from the popup's window down to the widget its main sash shows, which proves that the
    // body was really placed there and not just remembered.
    EXPECT_EQ(shown->GetWindow()->GetActivity()->GetMainSash()->GetSashWidget()->GetInnerWidget(),
              WidgetFromControl(body.Get()))
        << "the body shows in the popup";
    EXPECT_TRUE(dropdown->ClosePopup());
    // Both values are tried so that a flag stuck at either one fails, and each is read from the
    // dropdown and from its popupper.
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        dropdown->SetExtendRB(on);
        dropdown->SetDocking(on);
        EXPECT_EQ(dropdown->IsExtendRB(), on);
        EXPECT_EQ(PopupperOf(control.Get())->IsExtendRB(), on);
        EXPECT_EQ(dropdown->IsDocking(), on);
        EXPECT_EQ(PopupperOf(control.Get())->IsDocking(), on);
    }
    dropdown->SetBodyControl(nullptr);
    EXPECT_EQ(dropdown->GetBodyControl(), nullptr);
}

TEST_F(PopupControlsTest, APopupWithoutPopupperOpensNothing)
{
    RefPtr<IQuiControl> control = MakeKitControl("popup", "p", nullptr);
    auto* popup = dynamic_cast<IQuiPopup*>(control.Get());
    Seat(control.Get(), kPopupRect);
    // The click still counts as handled although there is nothing to open.
    EXPECT_TRUE(Click(kPopupInside));
    EXPECT_FALSE(popup->ClosePopup());
}

TEST_F(PopupControlsTest, APopupKeepsTheApplicationsPopupperAndChecksItsSettingWhenAsked)
{
    RefPtr<IQuiControl> control = MakeKitControl("popup", "p", nullptr);
    auto* popup = dynamic_cast<IQuiPopup*>(control.Get());
    Seat(control.Get(), kPopupRect);
    auto popupper = RefPtr<CQuiPopupperInternal>::Adopt(new CQuiPopupperInternal(false, 1));
    popup->SetPopupper(popupper.Get());
    // Setting the popupper it already has must leave it in place.
    popup->SetPopupper(popupper.Get());
    EXPECT_EQ(popup->GetPopupper(), popupper.Get());
    // The most negative int must come back unchanged: the value is stored as it is, not clamped or
    // narrowed.
    popup->SetPopupValue(INT_MIN);
    EXPECT_EQ(popup->GetPopupValue(), INT_MIN);

    // With the open check set, a setting whose close flag is set refuses.
    popup->SetOpenCheck(true);
    EXPECT_TRUE(popup->GetOpenCheck());
    static_cast<IGPPopupSettingImpl*>(popupper->GetPopupSetting())->SetCloseFlag(true);
    // A refused open still handles the click, so the return value says nothing about the popup and
    // the popupper has to be asked.
    EXPECT_TRUE(Click(kPopupInside));
    EXPECT_EQ(popupper->GetOpenPopupper(), nullptr);
    EXPECT_FALSE(popup->ClosePopup());

    // The close flag stays set on the setting. The popup opens all the same, which shows that the
    // flag counts only while the open check is on.
    popup->SetOpenCheck(false);
    EXPECT_TRUE(Click(kPopupInside));
    EXPECT_NE(popupper->GetOpenPopupper(), nullptr);
    EXPECT_TRUE(popup->ClosePopup());

    popup->SetPopupper(nullptr);
    EXPECT_EQ(popup->GetPopupper(), nullptr);
}

// The popup control keeps whatever popupper it is given and opens it on a click: the
// toolkit's docking one, one of IQXVGui::CreatePopupper, one of an application's class
// derived from the exported one (each was taken as none but the first), and one of the
// interface alone, which its close asks for its platform popupper as the click did.
TEST_F(PopupControlsTest, APopupOpensAnyPopupperItIsGiven)
{
    // Every popupper gets a box of its own, so no body is shared between two of them.
    const auto bodyOf = [] { return MakeKitControl("box", "body", nullptr); };
    RefPtr<IQuiControl> bodies[4] = {bodyOf(), bodyOf(), bodyOf(), bodyOf()};
    auto internal = RefPtr<CQuiPopupper>::Adopt(new CQuiPopupperInternal(false, bodies[0].Get(), 1));
    auto made = RefPtr<CQuiPopupper>::Adopt(GetToolkitObject()->CreatePopupper(false, bodies[1].Get()));
    auto derived = RefPtr<CQuiPopupper>::Adopt(new FillingPopupper(false, bodies[2].Get()));
    auto inner = RefPtr<CQuiPopupper>::Adopt(new CQuiPopupper(false, bodies[3].Get(), 1));
    // Holds the inner popupper without a reference and is therefore declared after it, so that the
    // inner one is destroyed later.
    ForwardingPopupper forwarding(inner.Get());
    struct Case
    {
        const char* name;
        IQuiPopupper* given;
        // Differs from the popupper given in the last case alone: there the control gets the
        // forwarding object, but the popup appears on the toolkit popupper behind it.
        CQuiPopupper* shows; // the toolkit popupper that opens
    };
    const Case cases[] = {
        {"the toolkit's docking popupper", internal.Get(), internal.Get()},
        {"IQXVGui::CreatePopupper's", made.Get(), made.Get()},
        {"an application's derived class", derived.Get(), derived.Get()},
        {"the interface alone", &forwarding, inner.Get()},
    };
    RefPtr<IQuiControl> control = MakeKitControl("popup", "p", nullptr);
    auto* popup = dynamic_cast<IQuiPopup*>(control.Get());
    Seat(control.Get(), kPopupRect);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round replaces the popupper of the round before, which has been closed by then.
        popup->SetPopupper(c.given);
        EXPECT_EQ(popup->GetPopupper(), c.given);
        EXPECT_TRUE(Click(kPopupInside));
        EXPECT_NE(c.shows->GetOpenPopupper(), nullptr) << "the click opened it";
        EXPECT_TRUE(popup->ClosePopup());
        EXPECT_EQ(c.shows->GetOpenPopupper(), nullptr);
    }
    // One request comes from the click and at least one from the close. The bound is a minimum
    // because the exact number of requests is not part of what is promised.
    EXPECT_GE(forwarding.m_asked, 2) << "opened and closed through the interface";
    popup->SetPopupper(nullptr);
    EXPECT_EQ(forwarding.m_count, 1) << "the reference taken is given back";
}

// An application's popupper fills its body in OnPrepare before each new popup, shown by
// Popup or by the popup widget alike; a popup already open is not prepared again. In sash
// mode, so that a close removes the sash at once and the next popup is a new one.
TEST_F(PopupControlsTest, OnPrepareRunsBeforeEachNewPopup)
{
    RefPtr<IQuiControl> anchor = MakeKitControl("popup", "anchor", nullptr);
    RefPtr<IQuiControl> body = MakeKitControl("box", "body", nullptr);
    auto popupper = RefPtr<FillingPopupper>::Adopt(new FillingPopupper(true, body.Get()));
    dynamic_cast<IQuiPopup*>(anchor.Get())->SetPopupper(popupper.Get());
    // The anchor needs a window before the first open, because sash mode has a sash to add only
    // inside one.
    RefPtr<CQuiWindowImpl> host = HostInWindow(anchor.Get());
    // Looks at what the popup shows and not at the box itself. The answer is -1 when nothing is
    // open, when the popup is not a sash or when it shows another widget, so none of these can
    // pass for a count of children.
    const auto bodyChildren = [&] {
        auto* sash = dynamic_cast<CQuiSashPopupper*>(popupper->GetOpenPopupper());
        IGPWidgetImpl* shown = sash != nullptr ? sash->GetSash()->GetSashWidget()->GetInnerWidget() : nullptr;
        return shown == WidgetFromControl(body.Get()) ? shown->GetSeatCount() : -1;
    };
    struct Step
    {
        const char* name;
        // A plain function pointer: the steps capture nothing and get the popupper, the window and
        // the anchor as arguments.
        void (*open)(FillingPopupper&, IQuiWindow*, IQuiControl*);
        int prepared;
        int32_t children; // of the body the open popup shows
    };
    // The steps share one popupper and each begins with the popup the step before left open, so
    // their order matters. The numbers are running totals: the second open finds a popup and
    // leaves 1, while the two that close first raise it to 2 and then 3.
    const Step steps[] = {
        {"Popup", [](FillingPopupper& p, IQuiWindow* w, IQuiControl*) { EXPECT_EQ(p.Popup(w, nullptr), 0); },
         1, 1},
        {"Popup while open",
         [](FillingPopupper& p, IQuiWindow* w, IQuiControl*) { EXPECT_EQ(p.Popup(w, nullptr), 0); }, 1, 1},
        {"the popup widget opening it after a close",
         [](FillingPopupper& p, IQuiWindow*, IQuiControl* a) {
             // Closing first is what makes the next open a new popup; without it the preparation
             // would be skipped as in the step before.
             p.Close();
             IGPPopupper* open = nullptr;
             EXPECT_TRUE(dynamic_cast<CLQPopup*>(WidgetFromControl(a))->OpenPopup(&open));
         },
         2, 2},
        {"Popup after a close",
         [](FillingPopupper& p, IQuiWindow* w, IQuiControl*) {
             p.Close();
             EXPECT_EQ(p.Popup(w, nullptr), 0);
         },
         3, 3},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.open(*popupper, host.Get(), anchor.Get());
        EXPECT_EQ(popupper->m_prepared, step.prepared);
        EXPECT_EQ(bodyChildren(), step.children) << "the body the open sash shows, as prepared";
    }
    // The last step leaves its popup open, so it is closed before the popupper is taken off the
    // anchor.
    popupper->Close();
    dynamic_cast<IQuiPopup*>(anchor.Get())->SetPopupper(nullptr);
}

TEST_F(PopupControlsTest, EmergerMarginsAreClampedAndItDrawsOnlyWhileShown)
{
    RefPtr<IQuiControl> face;
    RefPtr<IQuiControl> control = MakeKitWrapping("emerger", 0xFF00FF00, &face);
    auto* emerger = dynamic_cast<IQuiEmerger*>(control.Get());
    auto* widget = dynamic_cast<CLQEmerger*>(WidgetFromControl(control.Get()));
    ASSERT_NE(widget, nullptr);
    struct Case
    {
        int32_t left, top, right, bottom;
        int16_t expected[4];
    };
    // Margins are kept within -8192 to 8191, and each side is clamped by itself: -9000 becomes
    // -8192, 9000 becomes 8191, and INT_MIN and INT_MAX end at the same limits without wrapping.
    // Values already in range, such as -1 and 8191, stay as they are.
    const Case cases[] = {
        {-9000, 0, 9000, 0, {-8192, 0, 8191, 0}},
        {INT_MIN, INT_MAX, -1, 8191, {-8192, 8191, -1, 8191}},
    };
    for (const Case& c : cases) {
        emerger->SetMargins(c.left, c.top, c.right, c.bottom);
        int16_t margins[4] = {};
        widget->GetPlaceMargins(margins);
        EXPECT_EQ(std::vector<int16_t>(margins, margins + 4),
                  std::vector<int16_t>(c.expected, c.expected + 4));
    }
    emerger->SetMarginsHV(3, 4);

    // Drawn over the window after the normal tree, only while shown.
    RefPtr<IQuiControl> reference = MakeKitFace(0xFF0000FF);
    Seat(reference.Get(), kPopupRect);
    // Seated well away from the reference, so that the two do not overlap in the normal tree.
    Seat(control.Get(), CGPRect(200, 200, 210, 210));
    emerger->SetReference(0, WidgetFromControl(reference.Get()));
    // The draw counter belongs to the face widget inside the kit's control, so the control has to
    // be unwrapped to read it.
    auto* faceWidget = dynamic_cast<KitFaceControl*>(OuterFromInterface(face.Get()))->Face();
    Redraw();
    // The emerger has a seat and a reference by now and still draws nothing, so neither of them is
    // enough without Show.
    EXPECT_EQ(faceWidget->m_draws, 0) << "hidden";
    emerger->Show();
    EXPECT_TRUE(emerger->IsShown());
    Redraw();
    EXPECT_EQ(faceWidget->m_draws, 1);
    emerger->Hide();
    Redraw();
    // The count stays at 1 after another redraw, so hiding takes effect from the next one.
    EXPECT_EQ(faceWidget->m_draws, 1);
}

TEST_F(PopupControlsTest, AnEmergerIsRegisteredUnderItsReferenceWidgetOnly)
{
    RefPtr<IQuiControl> control = MakeKitControl("emerger", "e", nullptr);
    auto* emerger = dynamic_cast<IQuiEmerger*>(control.Get());
    auto* widget = dynamic_cast<CLQEmerger*>(WidgetFromControl(control.Get()));
    RefPtr<IQuiControl> reference = MakeKitFace(0xFF0000FF);
    Seat(reference.Get(), kPopupRect);
    Seat(control.Get(), CGPRect(200, 200, 210, 210));
    Redraw();
    IGPWidgetImpl* referenceWidget = WidgetFromControl(reference.Get());
    // Kind 0 refers to a widget. Setting it with one also lists the emerger under the seat that
    // encloses that widget, which the next checks read back.
    emerger->SetReference(0, referenceWidget);
    IGPWidget* held = nullptr;
    EXPECT_EQ(emerger->GetReference(&held), 0);
    EXPECT_EQ(held, static_cast<IGPWidget*>(referenceWidget));
    EXPECT_EQ(widget->GetListedSeat(), static_cast<IGPWidgetSeatBase*>(referenceWidget->GetEnclosingSeat()));

    const CGPRect fixed(1, 2, 3, 4);
    emerger->SetReferenceRect(&fixed);
    // A fixed rectangle is reported as kind 7. It replaces the widget completely: the out
    // parameter is cleared and the listing dropped.
    EXPECT_EQ(emerger->GetReference(&held), 7);
    EXPECT_EQ(held, nullptr);
    EXPECT_EQ(widget->GetListedSeat(), nullptr) << "unregistered";

    // Kind 0 without a widget: the kind alone, listed nowhere.
    emerger->SetReference(0, nullptr);
    // The out pointer may be null when the kind alone is wanted.
    EXPECT_EQ(emerger->GetReference(nullptr), 0);
    EXPECT_EQ(widget->GetListedSeat(), nullptr);
    // Kinds the place cannot hold change nothing; null rectangles are ignored.
    emerger->SetReference(-1, referenceWidget);
    emerger->SetReference(INT_MAX, nullptr);
    emerger->SetReferenceRect(nullptr);
    // The kind is still 0 after a negative kind, one too large and a null rectangle, so each of
    // those calls was refused as a whole.
    EXPECT_EQ(emerger->GetReference(nullptr), 0);
}

// The popupper points back at its widget without a reference: the control, its widget and
// its popupper all go with the last release, an open popup closed first (LeakSanitizer and
// ASan watch). Every other dropdown is named, which parks its name outside a window: it
// keeps nothing.
TEST_F(PopupControlsTest, AThousandDropdownsOpenedOnceAllGo)
{
    // Other popuppers may be alive already, so the loop compares with this number and not with 0.
    const int32_t live = CQuiPopupper::GetLiveCount();
    for (int i = 0; i < 1000; ++i) {
        // Name and mode run through all four pairs in each group of four: 0 is named in sash mode,
        // 1 named in window mode, 2 unnamed in sash mode and 3 unnamed in window mode.
        const char* name = i % 4 < 2 ? "named" : "";
        RefPtr<IQuiControl> control = MakeKitControlByCreator("CreateDropdown", name, {KitBool(i % 2 == 0)});
        ASSERT_NE(control.Get(), nullptr);
        // Checked in every round, so a popupper left behind is noticed in the round after it and
        // not just at the end of the thousand.
        ASSERT_EQ(CQuiPopupper::GetLiveCount(), live + 1) << "the last one's went with it";
        auto* dropdown = dynamic_cast<IQuiDropdown*>(control.Get());
        IGPPopupper* open = nullptr;
        EXPECT_TRUE(PopupWidgetOf(control.Get())->OpenPopup(&open));
        EXPECT_EQ(PopupperOf(control.Get())->GetOpenPopupper(), open);
        // Every third dropdown is closed by hand and the others go with their popup open. As 3 and
        // 4 share no factor, each of the four pairs is met in both ways.
        if (i % 3 == 0) {
            EXPECT_TRUE(dropdown->ClosePopup());
        }
    }
    EXPECT_EQ(CQuiPopupper::GetLiveCount(), live);
}

// A control outside any window opens its popup as a popup window without an owner, in sash
// mode too; a control whose window was destroyed is such a control and keeps nothing of the
// window it had.
TEST_F(PopupControlsTest, AControlWhoseWindowIsGoneOpensAPopupWindowWithoutOwner)
{
    for (bool sashMode : {true, false}) {
        SCOPED_TRACE(sashMode);
        RefPtr<IQuiControl> control = MakeDropdown({KitBool(sashMode)});
        auto* dropdown = dynamic_cast<IQuiDropdown*>(control.Get());
        {
            // The window lives for this block alone. It is destroyed at the closing brace while
            // the control lives on.
            RefPtr<CQuiWindowImpl> host = HostInWindow(control.Get());
            ASSERT_NE(control->GetWindow(), nullptr);
        }
        EXPECT_EQ(control->GetWindow(), nullptr);
        // The widget must be detached from the window's tree as well, or it would keep a pointer
        // to a parent that is gone.
        EXPECT_EQ(WidgetFromControl(control.Get())->GetParent(), nullptr);
        const CQuiPopupper::MadeCount before = CQuiPopupper::GetMadeCount();
        IGPPopupper* open = nullptr;
        ASSERT_TRUE(PopupWidgetOf(control.Get())->OpenPopup(&open));
        // No sash and one window in both modes: with no window to add a sash to, sash mode falls
        // back to a popup window.
        EXPECT_EQ(MadeSince(before), std::make_pair(0, 1));
        auto* shown = dynamic_cast<CQuiWindowPopupper*>(open);
        ASSERT_NE(shown, nullptr);
        // The popup is still placed by the dropdown's own widget, although that widget now stands
        // outside any window.
        EXPECT_EQ(shown->GetSetting().GetAnchorWidget(), WidgetFromControl(control.Get()));
        EXPECT_TRUE(dropdown->ClosePopup());
    }
}

TEST_F(PopupControlsTest, BadInputChangesNothing)
{
    RefPtr<IQuiControl> control = MakeDropdown();
    auto* dropdown = dynamic_cast<IQuiDropdown*>(control.Get());
    dropdown->SetBodyControl(nullptr);
    EXPECT_EQ(dropdown->GetBodyControl(), nullptr);
    RefPtr<IQuiControl> popupControl = MakeKitControl("popup", "p", nullptr);
    auto* popup = dynamic_cast<IQuiPopup*>(popupControl.Get());
    popup->SetPopupper(nullptr);
    EXPECT_EQ(popup->GetPopupper(), nullptr);
    // The option is kept even though there is no popupper to open, so it can be set before the
    // application supplies one.
    popup->SetOpenOnHover(true);
    EXPECT_TRUE(popup->IsOpenOnHover());
    EXPECT_FALSE(popup->ClosePopup());
}

} // namespace

/*
 * Takes a toolkit window through showing, painting, commands, calls by name, access keys and
 * closing, on a scripted platform that stands in for native windows. A test makes its window bare
 * with NewWindow or through a LoggingWindow base, and event objects append to one shared log that
 * is compared with an expected order. Show makes a ScriptedWindow, found with
 * WindowPlatform().Last(). For a modeless window Close only posts the end; the test then calls
 * Destroy on the scripted window, which runs the remaining events and the release. The platform is
 * shared state, so the fixture resets it around each test.
 */
#include "gui/toolkit/window/CQuiWindowImpl.h"

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GP/IGPResource.h"
#include "GP/IGPWindowObject.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQXVGuiPlugin.h"
#include "QUI/IQuiArrangeSetting.h"
#include "QUI/IQuiControlY.h"
#include "QUI/IQuiMenu.h"
#include "QUI/IQuiStatic.h"
#include "QUI/IQuiTable.h"
#include "QUI/IQuiWindowEvent.h"
#include "common/object/MakeRef.h"
#include "common/support/ReferenceCount.h"
#include "common/values/CLQBDPropBag.h"
#include "common/values/CLQValue.h"
#include "common/values/CLQValueList.h"
#include "gui/layouts/focus/CLQFocuser.h"
#include "gui/layouts/focus/CLQPopupSash.h"
#include "gui/layouts/fore/CLKLayoutFore.h"
#include "gui/layouts/splitter/CLKLayoutSplitter.h"
#include "gui/layouts/table/CLKLayoutTable.h"
#include "gui/toolkit/content/CQuiActivity.h"
#include "gui/toolkit/content/CQuiControlBag.h"
#include "gui/toolkit/content/CQuiPopupSash.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/controls/TestControls.h"
#include "gui/toolkit/object/NullResource.h"
#include "gui/toolkit/object/ToolkitObject.h"
#include "gui/toolkit/window/support/WindowScript.h"
#include "gui/widgets/root/CLKLayoutRooter.h"

namespace {

using Log = std::vector<std::string>;

// A bare event object: logs "<name>.<event>" and runs the test's hooks.
class ProbeEvent final : public IQuiWindowEvent
{
public:
    // The log is borrowed and has to outlive the probe. Several probes may write to one log, so
    // the order in which they are told shows as the order of its lines.
    ProbeEvent(Log* log, std::string name) : m_log(log), m_name(std::move(name)) {}

    void OnLoadFromConfig(ICOPlatform*) override { Note("Load"); }
    void PrepareCreateWindow(ICOPlatform*, void**) override { Note("Prepare"); }
    void OnBeforeCreateWindow(IGPWindow*, const CGPRect&, tagQuiCreateParam&, ICOPlatform*) override
    {
        Note("Before");
    }
    void OnAfterCreateWindow(IGPWindow*, ICOPlatform*, void*) override { Note("After"); }
    // Copies the rectangle and the record as they are during the event. What the window changes in
    // the record afterwards does not reach the copy, so a test can compare the two states.
    void OnWindowRearrange(IGPWindow*, const CGPRect& rect, tagQuiCreateParam& record) override
    {
        Note("Rearrange");
        rearrangeRect = rect;
        rearrangeRecord = record;
    }
    void OnWindowActivate(IGPWindow*) override { Note("Activate"); }
    void OnWindowInactivate(IGPWindow*) override { Note("Inactivate"); }
    // The answer can be set because a true one ends the window's walk over its event objects,
    // while false passes the question on.
    bool OnWindowLeave() override
    {
        Note("Leave");
        return leaveAnswer;
    }
    void OnBeforeSizeChange(const CGPRect&, const CGPRect&) override { Note("SizeBefore"); }
    void OnAfterSizeChange(const CGPRect&, const CGPRect&, bool) override { Note("SizeAfter"); }
    void OnBeforeDestroy() override { Note("BeforeDestroy"); }
    // Logs before it runs the hook, so the line is present even when the hook gives up the
    // caller's last reference to the window.
    void OnAfterDestroy() override
    {
        Note("AfterDestroy");
        if (onAfterDestroy)
            onAfterDestroy();
    }
    // The close code becomes part of the line: a close with 0 from a probe named E reads
    // "E.WillClose0".
    void OnWillClose(IGPWindow*, uint32_t code) override { Note("WillClose" + std::to_string(code)); }
    // The line comes before the hook because a hook may remove event objects or show the window
    // again, and the lines that causes belong after this one.
    void OnClose() override
    {
        Note("Close");
        if (onClose)
            onClose();
    }
    void OnRunning() override { Note("Running"); }

    bool leaveAnswer = false;
    CGPRect rearrangeRect;
    tagQuiCreateParam rearrangeRecord;
    // Both hooks are optional: an empty one is skipped.
    std::function<void()> onClose;
    std::function<void()> onAfterDestroy;

private:
    void Note(const std::string& what) { m_log->push_back(m_name + "." + what); }

    Log* m_log;
    std::string m_name;
};

class NamedPlugin final : public IQXVGuiPlugin
{
public:
    // The text that the attachment test expects back from a window made with this plug-in. The
    // other members do nothing, as no test here makes a control through it.
    const char* GetPluginName() override { return "TestPlugin"; }
    IQXVObject* ReservedA() override { return nullptr; }
    IQuiControl* CreateControl(const char*, uintptr_t) override { return nullptr; }
    void ReservedB(uintptr_t, uintptr_t, uintptr_t) override {}
    void AttachControl(IQXVObject*, const char*) override {}
};

class CQuiWindowImplTest : public WidgetTest
{
protected:
    // The toolkit object comes from a global accessor, so setting its platform once serves the
    // whole suite: windows made through it then get their native windows from the scripted
    // platform.
    static void SetUpTestSuite() { GetToolkitObject()->SetPlatform(&WindowPlatform()); }
    // Empties the lists of made and released windows, so that Last() and the counts in a test
    // speak of that test's own windows.
    void SetUp() override { WindowPlatform().Reset(); }
    void TearDown() override
    {
        WindowPlatform().Reset();
        WidgetTest::TearDown();
    }

    // An unchecked downcast: it relies on the base's window object being a CQuiWindowImpl. A base
    // without a window gives null, so a test that doubts it has to check GetQuiWindow first.
    static CQuiWindowImpl* Impl(CQuiWindowBase& window)
    {
        return static_cast<CQuiWindowImpl*>(window.GetQuiWindow());
    }
    // Adopts the reference that CreateWindowObject hands out, so the count starts at 1. A
    // successful Show adds one for the native window, which stays until that window is destroyed.
    static RefPtr<CQuiWindowImpl> NewWindow(IQXVGuiPlugin* plugin = nullptr)
    {
        return RefPtr<CQuiWindowImpl>::Adopt(
            static_cast<CQuiWindowImpl*>(GetToolkitObject()->CreateWindowObject(plugin)));
    }
    // A widget with the id in the window's main sash, clicked (event code 2).
    static bool Click(CQuiWindowImpl* window, uint32_t id, IBDPropBag* data = nullptr)
    {
        // The new widget takes the place of the sash's inner widget, so a test that still needs
        // its own content there cannot click this way. The event is fired at the widget and the
        // window answers it: true for a command id such as 15, false for 7.
        auto widget = MakeRef<TestWidget>();
        widget->SetId(id);
        window->GetActivity()->GetMainSash()->GetSashWidget()->SetInnerWidget(widget.Get());
        return widget->FireEvent(widget.Get(), 2, data, false);
    }

    // A member of the fixture rather than a local, so it outlives the windows and probes of a
    // test, which keep a pointer to it.
    Log log;
};

TEST_F(CQuiWindowImplTest, AModelessWindowClosedByAControlTellsItsLifeCycleInOrder)
{
    // LoggingWindow logs the user data as text, so this has to be a terminated string; it comes
    // back as "After:data" in the expected log.
    char data[] = "data";
    {
        LoggingWindow window(&log, "");
        ASSERT_NE(window.GetQuiWindow(), nullptr);
        EXPECT_EQ(window.Show(nullptr, data, true), 0);
        ScriptedWindow* native = WindowPlatform().Last();
        ASSERT_NE(native, nullptr);
        EXPECT_EQ(native->shows, 1);
        EXPECT_EQ(window.GetGPWindow(), native);
        EXPECT_EQ(Impl(window)->GetActivity()->GetRoot()->GetGPWindow(), native) << "the root is bound";

        // Id 15 is a closing command, and the id of the clicked widget becomes the close code:
        // hence "WillClose:window:15" below.
        EXPECT_TRUE(Click(Impl(window), 15));
        EXPECT_TRUE(native->closePosted);
        EXPECT_EQ(window.GetGPWindow(), nullptr) << "forgotten at Close";
        // Close drops the window's pointer but may not hand the native object back yet, since that
        // object still has to call back with its end.
        EXPECT_TRUE(WindowPlatform().released.empty()) << "kept until OnClosed";
        // Plays the end of the native window. Its callbacks tell the last three events and then
        // release the native object, once; a second release would show in the count below.
        native->Destroy();
        EXPECT_EQ(WindowPlatform().ReleaseCount(native), 1);
        EXPECT_EQ(WindowPlatform().released.size(), 1u);
        EXPECT_EQ(Impl(window)->GetPendingNativeCount(), 0);
        // Show had raised the count to 2. The one reference left belongs to the LoggingWindow,
        // which gives it up at the end of this block.
        EXPECT_EQ(ReferenceCountOf(window.GetQuiWindow()), 1) << "the native window's reference went";
    }
    // Prepare and Load come before the creation record is shown to the handlers, and After once
    // the native window exists. WillClose is told at Close, the last three lines not before
    // Destroy.
    const Log expected = {"Prepare",       "Load",         "Before", "After:data", "WillClose:window:15",
                          "BeforeDestroy", "AfterDestroy", "Close"};
    EXPECT_EQ(log, expected);
}

TEST_F(CQuiWindowImplTest, TheCreationRecordCarriesTheWindowsSettings)
{
    LoggingWindow window(&log, "");
    IQuiWindow* object = window.GetQuiWindow();
    object->SetWindowText("Title");
    object->SetWindowIcon("app.ico");
    object->SetWindowKind(2);
    // The handler's edit must reach the platform, while beforeRecord is compared with the computed
    // width further down. The two checks hold together because beforeRecord is copied before this
    // edit is applied.
    window.editRecord = [](tagQuiCreateParam& record) { record.width = 500; };
    char data[] = "d";
    ASSERT_EQ(window.Show(nullptr, data, false), 0);

    // What the arrangement makes of the first fill for the work area and the empty content.
    tagQuiCreateParam expected;
    // Has to equal the work area that the scripted platform reports, or the computed rectangle
    // will not match the window's.
    const CGPRect workArea(0, 0, 1280, 1024);
    int32_t width = 0;
    int32_t height = 0;
    // The expected rectangle is worked out rather than written down: the same fore layout is
    // measured, and a fresh CQuiWindowArrange has the same default settings as the window's, which
    // this test leaves untouched. A change of the defaults therefore does not break the test.
    Impl(window)->GetActivity()->GetForeLayout()->MeasureSize(nullptr, &width, &height);
    CQuiWindowArrange().ComputeWindowRect(&workArea, width, height, &expected);

    const tagQuiCreateParam& seen = window.beforeRecord;
    EXPECT_EQ(seen.left, expected.left);
    EXPECT_EQ(seen.top, expected.top);
    EXPECT_EQ(seen.width, expected.width);
    EXPECT_EQ(seen.height, expected.height);
    // The event gets edges and the record a position with a size, so the right edge is left +
    // width and the bottom edge top + height.
    EXPECT_EQ(window.beforeRect,
              CGPRect(seen.left, seen.top, seen.left + seen.width, seen.top + seen.height));
    EXPECT_EQ(seen.kind, 2);
    EXPECT_STREQ(seen.title, "Title");
    EXPECT_STREQ(seen.icon, "app.ico");
    EXPECT_EQ(seen.activates, 0) << "the show flag given to Show";
    EXPECT_EQ(seen.topmost, 0);
    EXPECT_EQ(seen.canOwnWindows, 1);
    EXPECT_EQ(seen.userData, data);

    ScriptedWindow* native = WindowPlatform().Last();
    EXPECT_EQ(native->created.width, 500) << "the handler's change reaches the platform";
    EXPECT_EQ(native->createdTitle, "Title");
    EXPECT_EQ(WindowPlatform().lastTransparence, window.GetTransparence());
    // Close and Destroy belong together: without Destroy the native window's reference would keep
    // the window object alive after its base is gone.
    window.Close();
    native->Destroy();
}

TEST_F(CQuiWindowImplTest, AUserDataChangedInPrepareReachesTheRecordAndTheAfterEvent)
{
    LoggingWindow window(&log, "");
    char given[] = "given";
    char prepared[] = "prepared";
    // The prepare event gets the address of the user data pointer and may replace it. From then on
    // the record and the after-create event have to carry the new pointer, not the one given to
    // Show.
    window.preparedData = prepared;
    ASSERT_EQ(window.Show(nullptr, given, true), 0);
    EXPECT_EQ(window.beforeRecord.userData, prepared);
    EXPECT_NE(std::find(log.begin(), log.end(), "After:prepared"), log.end());
    window.Close();
    WindowPlatform().Last()->Destroy();
}

// An application that only hands its control to the main sash and shows the window sees
// it drawn over the whole client area, as first drawn and after a resize: the main sash
// fills its window from the start, without CenterWindow.
TEST_F(CQuiWindowImplTest, APaintArrangesAndDrawsTheMainSashOverTheClientRectangle)
{
    LoggingWindow window(&log, "");
    ASSERT_EQ(window.Show(nullptr, nullptr, true), 0);
    ScriptedWindow* native = WindowPlatform().Last();
    CQuiWindowImpl* impl = Impl(window);
    // A log of its own for drawing, so that the size events in the fixture's log can be compared
    // without draw lines between them.
    RootLog drawLog;
    auto leaf = MakeRef<RootLeaf>(&drawLog, "leaf");
    CQuiPopupSash* sash = impl->GetActivity()->GetMainSash();
    sash->GetSashWidget()->SetInnerWidget(leaf.Get());
    // Show has already logged the creation events; the comparison below is about the paint alone.
    log.clear();

    const CGPRect monitor(0, 0, 1280, 1024);
    const CGPRect client(0, 0, 320, 240);
    // The first paint is also the first arrangement. The window tells one event before the change
    // and two after it, which differ in the flag that closes the logged name: 0, then 1.
    impl->OnPaint(native, 0, monitor, client);
    const Log firstPaint = {"SizeBefore", "SizeAfter0", "SizeAfter1"};
    EXPECT_EQ(log, firstPaint);
    ASSERT_EQ(window.sizeRects.size(), 1u);
    EXPECT_EQ(window.sizeRects[0], client) << "the client rectangle, not the monitor's";
    CGPRect content;
    impl->GetContentRect(&content);
    EXPECT_EQ(content, client);
    EXPECT_FALSE(native->m_surface.calls.empty()) << "drawn on the window's surface";

    log.clear();
    // The same client rectangle again: a paint may announce a size change just when the rectangle
    // differs from the one last arranged.
    impl->OnPaint(native, 0, monitor, client);
    EXPECT_TRUE(log.empty()) << "no size change on the second paint: " << ::testing::PrintToString(log);

    struct Case
    {
        const char* name;
        CGPRect client;
    };
    // The first case repeats the size already arranged. The others move the two sides in opposite
    // directions, 320 x 240 to 500 x 130 and then to 90 x 400, so a sash that follows growth but
    // not shrinking, or one side but not the other, is caught.
    const Case cases[] = {
        {"as created", client},
        {"wider and lower", CGPRect(0, 0, 500, 130)},
        {"narrower and taller", CGPRect(0, 0, 90, 400)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        impl->OnPaint(native, 0, monitor, c.client);
        CGPRect placed;
        sash->GetRect(&placed);
        EXPECT_EQ(placed, c.client);
        ASSERT_FALSE(leaf->m_drawClips.empty()) << ::testing::PrintToString(drawLog);
        // The last clip counts, since the leaf collects one more with each paint that draws it.
        EXPECT_EQ(leaf->m_drawClips.back(), c.client) << "the control is drawn over the whole client area";
    }

    // Placed by hand, the sash keeps its place until CenterWindow makes it fill again.
    sash->SetRect(10, 20, 50, 40);
    impl->OnPaint(native, 0, monitor, client);
    CGPRect placed;
    sash->GetRect(&placed);
    // SetRect takes a position and a size, CGPRect holds edges: 10 + 50 = 60 and 20 + 40 = 60. The
    // paint before this check arranged the window at 320 x 240 and still had to leave the sash
    // there.
    EXPECT_EQ(placed, CGPRect(10, 20, 60, 60));
    window.CenterWindow();
    // The place is read after another paint, because it is the paint that arranges the sash in the
    // client rectangle.
    impl->OnPaint(native, 0, monitor, client);
    sash->GetRect(&placed);
    EXPECT_EQ(placed, client);
    // Locals end in reverse order, so leaf and drawLog go before the window. The sash has to let
    // go of the leaf here, or it would keep a widget whose log no longer exists.
    sash->GetSashWidget()->SetInnerWidget(nullptr);
    window.Close();
    native->Destroy();
}

// Frames and dialogs reach the window's main sash as the window's parent, to host their
// control in it and give it a place; a window answering no parent drew nothing of theirs.
TEST_F(CQuiWindowImplTest, AWindowsParentIsItsMainSashWhichHostsAControl)
{
    RefPtr<CQuiWindowImpl> window = NewWindow();
    CQuiPopupSash* main = window->GetActivity()->GetMainSash();
    IQuiControl* parent = window->GetParent();
    ASSERT_NE(parent, nullptr);
    // The parent is handed out as a control; the cast across to the sash interface is how callers
    // get at SetControl and GetControl, so the object has to carry both interfaces.
    auto* sash = dynamic_cast<IQuiPopupSash*>(parent);
    EXPECT_EQ(sash, static_cast<IQuiPopupSash*>(main));
    EXPECT_EQ(window->GetActivity()->GetParent(), parent);
    ASSERT_NE(sash, nullptr);

    RefPtr<IQuiControl> control = RefPtr<IQuiControl>::Adopt(TestBoxControl::Create(nullptr));
    sash->SetControl(control.Get());
    // The control set through the interface has to arrive as the inner widget of the sash's own
    // widget, which is where arranging and drawing find it.
    EXPECT_EQ(main->GetSashWidget()->GetInnerWidget(), WidgetFromControl(control.Get()));
    EXPECT_EQ(sash->GetControl(), control.Get());

    // Both faces count one object.
    const int before = ReferenceCountOf(sash);
    parent->AddRef();
    EXPECT_EQ(ReferenceCountOf(sash), before + 1);
    EXPECT_EQ(ReferenceCountOf(parent), before + 1);
    parent->Release();
    EXPECT_EQ(ReferenceCountOf(sash), before);
    EXPECT_EQ(parent->GetSeat(), main->GetSeat()) << "the sash's seat in the fore layout";
    // Starts at 7 so that the zero written by GetEventHandler can be told from a variable left
    // alone.
    uintptr_t context = 7;
    EXPECT_EQ(parent->GetEventHandler(&context), nullptr);
    EXPECT_EQ(context, 0u);
    sash->SetControl(nullptr);
}

TEST_F(CQuiWindowImplTest, EventObjectsAreToldNewestFirstAndMayLeaveDuringAWalk)
{
    auto window = NewWindow();
    ProbeEvent a(&log, "A");
    ProbeEvent b(&log, "B");
    window->AddWindowEvent(&a);
    window->AddWindowEvent(&b);
    // A null event object must not enter the list, or the walk in the next line would call through
    // it.
    window->AddWindowEvent(nullptr);
    window->OnActivated(nullptr);
    // A was added first and B second, and the walk runs from the newest to the oldest.
    EXPECT_EQ(log, (Log{"B.Activate", "A.Activate"}));
    log.clear();
    window->RemoveWindowEvent(&a);
    window->RemoveWindowEvent(nullptr);
    // A is already out and null was never in: both removals have to leave B in the list.
    window->RemoveWindowEvent(&a);
    window->OnActivated(nullptr);
    EXPECT_EQ(log, (Log{"B.Activate"}));

    struct Case
    {
        const char* name;
        // Who leaves during OnClose: 0 itself, 1 the object after it, 2 the one before it.
        int leaver;
        Log expected;
    };
    // Z was added last and is told first, then Y, then X. When Z removes Y, Y has not been reached
    // and gets no line. When Y removes Z, Z has already been told, so all three lines stand.
    const Case cases[] = {
        {"itself", 0, {"Z.Close", "Y.Close", "X.Close"}},
        {"the next", 1, {"Z.Close", "X.Close"}},
        {"the one told", 2, {"Z.Close", "Y.Close", "X.Close"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto fresh = NewWindow();
        ProbeEvent x(&log, "X");
        ProbeEvent y(&log, "Y");
        ProbeEvent z(&log, "Z");
        fresh->AddWindowEvent(&x);
        fresh->AddWindowEvent(&y);
        fresh->AddWindowEvent(&z);
        // A plain pointer for the hooks, so that capturing the window adds no reference to it.
        CQuiWindowImpl* raw = fresh.Get();
        // Here an object leaves the list while the window is calling it; the walk must neither
        // stop nor skip the next one.
        if (c.leaver == 0)
            z.onClose = [raw, &z] { raw->RemoveWindowEvent(&z); };
        else if (c.leaver == 1)
            z.onClose = [raw, &y] { raw->RemoveWindowEvent(&y); };
        else
            y.onClose = [raw, &z] { raw->RemoveWindowEvent(&z); };
        ASSERT_EQ(fresh->Show(nullptr, nullptr), 0);
        // Creation told all three objects; just the lines of the closing are wanted.
        log.clear();
        fresh->Close(0);
        WindowPlatform().Last()->Destroy();
        Log closes;
        // The search text starts with the dot, so "Z.Close" matches while "Z.WillClose0" does not.
        for (const std::string& line : log)
            if (line.find(".Close") != std::string::npos)
                closes.push_back(line);
        EXPECT_EQ(closes, c.expected);
        log.clear();
        // A second walk, with another event, shows that the removal lasts beyond the one it
        // happened in: two of the three objects answer.
        fresh->OnActivated(nullptr);
        EXPECT_EQ(log.size(), 2u) << "the removed one stays out";
    }
}

TEST_F(CQuiWindowImplTest, TheLastReferenceReleasedInAfterDestroyStillLetsOnClosedFinish)
{
    // A plain pointer on purpose: the single reference held here is given up inside the hook, and
    // a RefPtr would release it a second time.
    IQuiWindow* window = GetToolkitObject()->CreateWindowObject(nullptr);
    ASSERT_NE(window, nullptr);
    ProbeEvent event(&log, "E");
    // After Show the count is 2, one for this test and one for the native window. This release
    // leaves the native window's, which must carry the object through the remaining E.Close until
    // OnClosed is done.
    event.onAfterDestroy = [window] { window->Release(); };
    window->AddWindowEvent(&event);
    ASSERT_EQ(window->Show(nullptr, nullptr), 0);
    ScriptedWindow* native = WindowPlatform().Last();
    window->Close(0);
    native->Destroy(); // ASan: OnClosed reaches a live object; LeakSanitizer: then freed
    const Log expected = {"E.Prepare",    "E.Load",          "E.Before",       "E.After",
                          "E.WillClose0", "E.BeforeDestroy", "E.AfterDestroy", "E.Close"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(WindowPlatform().ReleaseCount(native), 1);
}

TEST_F(CQuiWindowImplTest, ShowAnswersByTheWindowsState)
{
    struct Case
    {
        const char* name;
        bool makeNone;
        bool failCreate;
        int32_t expected;
        size_t windowsMade;
        size_t released;
    };
    // With makeNone there is no object to hand back. With failCreate one was made, so it has to be
    // released at once even though Show answers -1. A window that is shown stays unreleased until
    // it is destroyed.
    const Case cases[] = {
        {"no native window made", true, false, -1, 0, 0},
        {"Create fails", false, true, -1, 1, 1},
        {"made and shown", false, false, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The switches and the counts are shared by the cases, so each case starts from a clean
        // platform before it sets its own.
        WindowPlatform().Reset();
        WindowPlatform().makeNone = c.makeNone;
        WindowPlatform().failCreate = c.failCreate;
        auto window = NewWindow();
        EXPECT_EQ(window->Show(nullptr, nullptr), c.expected);
        EXPECT_EQ(WindowPlatform().windows.size(), c.windowsMade);
        EXPECT_EQ(WindowPlatform().released.size(), c.released);
        // The additional reference belongs to a native window that really came up; a failed Show
        // must not leave one behind, or the object would never end.
        EXPECT_EQ(ReferenceCountOf(window.Get()), c.expected == 0 ? 2 : 1);
        if (c.expected == 0) {
            // Showing a window that is already up succeeds without a second native window or a
            // second show call.
            EXPECT_EQ(window->Show(nullptr, nullptr), 0) << "a shown window";
            EXPECT_EQ(WindowPlatform().windows.size(), 1u);
            EXPECT_EQ(WindowPlatform().Last()->shows, 1);
            window->Close(0);
            WindowPlatform().Last()->Destroy();
        } else {
            EXPECT_EQ(window->GetGPWindow(), nullptr);
        }
    }

    // A phony window has to answer 0 both modeless and modal. As it makes no native window there
    // is no close code to answer in the modal case either.
    auto bag = RefPtr<CQuiControlBag>::Adopt(GetToolkitObject()->CreateControlBag());
    WindowPlatform().Reset();
    EXPECT_EQ(bag->GetPhonyWindow()->Show(nullptr, nullptr), 0);
    bag->GetPhonyWindow()->SetDoModal(true);
    EXPECT_EQ(bag->GetPhonyWindow()->Show(nullptr, nullptr), 0);
    EXPECT_TRUE(WindowPlatform().windows.empty()) << "a phony window makes no native window";
}

TEST_F(CQuiWindowImplTest, AModalShowAnswersTheCloseCodeAndUnbinds)
{
    LoggingWindow window(&log, "");
    CQuiWindowImpl* impl = Impl(window);
    bool boundWhileRunning = false;
    // The scripted window runs this inside ShowModal, as the loop level would run input.
    auto step = [&](ScriptedWindow* native) {
        boundWhileRunning = window.GetGPWindow() == native;
        // A click on id 2 closes the window from within the modal loop, and the same 2 has to come
        // out as Popup's answer.
        EXPECT_TRUE(Click(impl, 2));
    };
    // Install the step on creation: the after-create event hands over the native window.
    struct AfterCreateHook final : public IQuiWindowEvent
    {
        std::function<void(ScriptedWindow*)> step;
        void OnLoadFromConfig(ICOPlatform*) override {}
        void PrepareCreateWindow(ICOPlatform*, void**) override {}
        void OnBeforeCreateWindow(IGPWindow*, const CGPRect&, tagQuiCreateParam&, ICOPlatform*) override {}
        void OnAfterCreateWindow(IGPWindow* created, ICOPlatform*, void*) override
        {
            // Popup returns only after the window has closed, and before it there is no native
            // window to give the step to. This event lies between the two. The cast holds because
            // the windows of the test platform are ScriptedWindow objects.
            static_cast<ScriptedWindow*>(created)->modalStep = step;
        }
        void OnWindowRearrange(IGPWindow*, const CGPRect&, tagQuiCreateParam&) override {}
        void OnWindowActivate(IGPWindow*) override {}
        void OnWindowInactivate(IGPWindow*) override {}
        bool OnWindowLeave() override { return false; }
        void OnBeforeSizeChange(const CGPRect&, const CGPRect&) override {}
        void OnAfterSizeChange(const CGPRect&, const CGPRect&, bool) override {}
        void OnBeforeDestroy() override {}
        void OnAfterDestroy() override {}
        void OnWillClose(IGPWindow*, uint32_t) override {}
        void OnClose() override {}
        void OnRunning() override {}
    } hook;
    hook.step = step;
    impl->AddWindowEvent(&hook);
    // No Destroy follows here: when a modal show returns, the native window has to be closed,
    // forgotten and released already, as the checks below ask.
    EXPECT_EQ(window.Popup(nullptr, nullptr), 2);
    EXPECT_TRUE(boundWhileRunning);
    EXPECT_EQ(window.GetGPWindow(), nullptr) << "unbound afterwards";
    ASSERT_EQ(WindowPlatform().windows.size(), 1u);
    EXPECT_EQ(WindowPlatform().ReleaseCount(WindowPlatform().Last()), 1);
    EXPECT_EQ(ReferenceCountOf(impl), 1);
    // The hook is a local declared after the window and ends first, so it has to leave the
    // window's event list before that.
    impl->RemoveWindowEvent(&hook);
}

TEST_F(CQuiWindowImplTest, CloseBeforeShowOnlyTellsWillClose)
{
    LoggingWindow window(&log, "");
    window.Close();
    // Close without an argument uses code 0. With no native window the event is told with null,
    // and no later event follows because nothing is there to be destroyed.
    EXPECT_EQ(log, (Log{"WillClose:null:0"}));
    EXPECT_TRUE(WindowPlatform().windows.empty());
    EXPECT_TRUE(WindowPlatform().released.empty());
}

TEST_F(CQuiWindowImplTest, ClicksOnCommandIdsBecomeWindowCommands)
{
    struct Case
    {
        uint32_t id;
        bool handled;
        const char* effect;
    };
    // Ids 1, 2 and 15 close with their own number as the code. Id 7 is no window command, so its
    // click has to come back unhandled and change nothing.
    const Case cases[] = {
        {1, true, "close1"},       {2, true, "close2"},   {15, true, "close15"},
        {11, true, "minimize"},    {12, true, "restore"}, {13, true, "maximize"},
        {14, true, "restoreSeat"}, {19, true, "running"}, {7, false, "nothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Last() and the closePosted check must refer to this case's window, so the platform is
        // emptied for each id.
        WindowPlatform().Reset();
        log.clear();
        LoggingWindow window(&log, "");
        CQuiWindowImpl* impl = Impl(window);
        ASSERT_EQ(window.Show(nullptr, nullptr, true), 0);
        ScriptedWindow* native = WindowPlatform().Last();
        log.clear();
        // Travels with the click as its data. Minimizing is expected to set "disable_mouse_state"
        // in it, and the other commands to leave it unset.
        CLQBDPropBag data(CaseFold::On);
        CLKLayoutFore* fore = impl->GetActivity()->GetForeLayout();
        IGPWidgetSeatImpl* mainSeat = impl->GetActivity()->GetMainSash()->GetSeat();
        // Restoring a seat shows no effect unless the seat was maximized before, so this case
        // starts from there, with the same value 7 that the check below asks about.
        if (c.id == 14)
            fore->MaximizeSeat(mainSeat, 7);
        EXPECT_EQ(Click(impl, c.id, &data), c.handled);
        const std::string effect = c.effect;
        // rfind with position 0 tests whether the text begins with "close"; substr(5) then leaves
        // the code, "15" for "close15".
        if (effect.rfind("close", 0) == 0) {
            EXPECT_TRUE(native->closePosted);
            EXPECT_EQ(log, (Log{"WillClose:window:" + effect.substr(5)}));
            // The click has already closed the window, so only the end of the native window is
            // left to play. The checks after this branch are for windows that are still open.
            native->Destroy();
            continue;
        }
        EXPECT_FALSE(native->closePosted);
        EXPECT_EQ(native->minimized, effect == "minimize" ? 1 : 0);
        EXPECT_EQ(data.GetBool("disable_mouse_state"), effect == "minimize");
        EXPECT_EQ(native->restored, effect == "restore" ? 1 : 0);
        // For id 14 this proves the restore, as that seat was maximized above; for the other ids
        // except 13 it shows that the seat was left alone.
        EXPECT_EQ(fore->IsSeatMaximized(mainSeat, 7), effect == "maximize");
        EXPECT_EQ(log, effect == "running" ? Log{"Running"} : Log{});
        window.Close();
        native->Destroy();
    }
}

TEST_F(CQuiWindowImplTest, TheRunningCommandTogglesARunningSplitterInstead)
{
    LoggingWindow window(&log, "");
    CQuiWindowImpl* impl = Impl(window);
    auto splitter = RefPtr<CLKLayoutSplitter>::Adopt(new CLKLayoutSplitter(0, 1));
    // The window looks for the splitter by this name. Once it is renamed further down, the same
    // splitter no longer counts and the command falls back to OnRunning.
    splitter->SetName("splitter_running@tables.qxv");
    impl->GetActivity()->GetMainSash()->GetSashWidget()->SetInnerWidget(splitter.Get());
    // Read rather than assumed, so the test checks for a change whatever state a new splitter
    // starts in. Pane 0 is the second side and pane 1 the first, so the index is not the order of
    // the sides.
    const bool shown = splitter->IsPaneShown(0);
    // Called directly, without a click, since Click would put its widget in the sash in place of
    // the splitter. The window needs no native window for this.
    impl->ToggleRunning();
    EXPECT_NE(splitter->IsPaneShown(0), shown) << "the second side toggled";
    EXPECT_EQ(splitter->IsPaneShown(1), true) << "the first side stays";
    EXPECT_TRUE(log.empty()) << "no OnRunning with a running splitter";
    splitter->SetName("other");
    impl->ToggleRunning();
    EXPECT_EQ(log, (Log{"Running"}));
    impl->GetActivity()->GetMainSash()->GetSashWidget()->SetInnerWidget(nullptr);
}

TEST_F(CQuiWindowImplTest, APhonyWindowAnswersEveryCommandAndDoesNothing)
{
    auto bag = RefPtr<CQuiControlBag>::Adopt(GetToolkitObject()->CreateControlBag());
    CQuiWindowImpl* phony = bag->GetPhonyWindow();
    ProbeEvent event(&log, "P");
    phony->AddWindowEvent(&event);
    // An ordinary window leaves 7 unhandled, but a phony one claims every id here, so 7 and 1000
    // are among them next to real commands.
    for (int32_t id : {1, 7, 11, 15, 19, 1000})
        EXPECT_TRUE(phony->OnClick(id, nullptr, nullptr)) << id;
    phony->Close(2);
    phony->OnActivated(nullptr);
    EXPECT_FALSE(phony->QueryLeave());
    EXPECT_TRUE(log.empty()) << "a phony window tells no event object";
    phony->RemoveWindowEvent(&event);
}

// The values passed in are usually temporaries that end with the calling expression, so this
// relies on the list keeping its own reference to each value it is given.
RefPtr<IBDValueList> Arguments(std::initializer_list<RefPtr<CLQValue>> values)
{
    auto list = MakeRef<CLQValueList>();
    for (const RefPtr<CLQValue>& value : values)
        list->AddTail(value.Get());
    return list;
}

// The kind is fixed when the value is made and calls by name check it: SetWindowID accepts this 5
// and refuses the text "5".
RefPtr<CLQValue> IntValue(int32_t number)
{
    auto value = RefPtr<CLQValue>::Adopt(new CLQValue(CLQValue::Flag::Clear, kValueInt));
    value->SetInt(&number);
    return value;
}

// A value of the text kind, to be accepted by the text setters and refused where a number or an
// object is asked for.
RefPtr<CLQValue> TextValue(const char* text)
{
    return RefPtr<CLQValue>::Adopt(new CLQValue(text, CLQValue::Flag::Clear));
}

TEST_F(CQuiWindowImplTest, CallsByNameFollowTheWindowTable)
{
    auto window = NewWindow();
    struct Case
    {
        const char* name;
        RefPtr<IBDValueList> arguments;
        int expected;
    };
    // The status speaks of the method name and of the number and kind of arguments, not of what a
    // text contains: "a,b,c,d" is no rectangle and still answers kCallDone. A null list counts as
    // too few arguments, and method names are matched with their case.
    const Case cases[] = {
        {"SetWindowID", Arguments({IntValue(5)}), kCallDone},
        {"SetWindowID", Arguments({TextValue("5")}), kCallBadArgumentKind},
        {"SetWindowID", Arguments({IntValue(5), IntValue(6)}), kCallBadArgumentCount},
        {"SetWindowID", nullptr, kCallBadArgumentCount},
        {"SetWindowText", Arguments({TextValue("Called")}), kCallDone},
        {"SetWindowName", Arguments({TextValue("main")}), kCallDone},
        {"SetWindowGUID", Arguments({TextValue("{guid}")}), kCallDone},
        {"SetWindowIcon", Arguments({TextValue("icon.ico")}), kCallDone},
        {"SetWindowRect", Arguments({TextValue("1,2,3")}), kCallDone},
        {"SetWindowRect", Arguments({TextValue("a,b,c,d")}), kCallDone},
        {"SetCaptionControl", Arguments({TextValue("x")}), kCallBadArgumentKind},
        {"SetBodyControl", Arguments({}), kCallBadArgumentCount},
        {"NoSuchMethod", Arguments({IntValue(1)}), kCallNoMethod},
        {"setwindowid", Arguments({IntValue(1)}), kCallNoMethod},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(window->Call(c.name, c.arguments.Get(), nullptr, nullptr, 0), c.expected);
    }
    // The cases ran on one window in turn. The refused calls came after the accepted one and must
    // not have changed its 5; had "setwindowid" been matched, the id would now be 1.
    EXPECT_EQ(window->GetID(), 5);
    EXPECT_STREQ(window->GetWindowText(), "Called");
    EXPECT_STREQ(window->GetName(), "main");
    EXPECT_STREQ(window->GetWindowGUID(), "{guid}");
    EXPECT_STREQ(window->GetWindowIcon(), "icon.ico") << "without a resource manager, the name itself";

    // Made as an int on purpose: the call has to replace the kind of the result along with its
    // content, which the check for kValueObject shows.
    auto result = RefPtr<CLQValue>::Adopt(new CLQValue(CLQValue::Flag::Clear, kValueInt));
    EXPECT_EQ(window->Call("GetMainSash", nullptr, result.Get(), nullptr, 0), kCallDone);
    EXPECT_EQ(result->GetType(), kValueObject);
    EXPECT_EQ(result->GetObject(), static_cast<IQuiPopupSash*>(window->GetActivity()->GetMainSash()));

    EXPECT_TRUE(window->HasMethod("SetWindowText"));
    EXPECT_FALSE(window->HasMethod("NoSuchMethod"));
    EXPECT_FALSE(window->HasMethod(nullptr));
}

TEST_F(CQuiWindowImplTest, PropertiesByNameSetTheWindowAndReachTheNativeTitle)
{
    auto window = NewWindow();
    struct Case
    {
        const char* name;
        RefPtr<CLQValue> value;
        int expected;
    };
    // A null value is refused as a wrong kind for a known property. An unknown property is
    // reported as such, even with a usable value.
    const Case cases[] = {
        {"text", TextValue("T"), kCallDone},          {"id", IntValue(9), kCallDone},
        {"id", TextValue("9"), kCallBadArgumentKind}, {"name", nullptr, kCallBadArgumentKind},
        {"rect", TextValue("1,2,3,4"), kCallDone},    {"icon", TextValue("i.ico"), kCallDone},
        {"unknown", TextValue("x"), kCallNoProperty},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(window->SetPropertyByName(c.name, c.value.Get(), 0), c.expected);
    }
    EXPECT_STREQ(window->GetWindowText(), "T");
    EXPECT_EQ(window->GetID(), 9);
    EXPECT_STREQ(window->GetWindowIcon(), "i.ico");

    ASSERT_EQ(window->Show(nullptr, nullptr), 0);
    ScriptedWindow* native = WindowPlatform().Last();
    EXPECT_EQ(window->SetPropertyByName("text", TextValue("Shown").Get(), 0), kCallDone);
    // The earlier "T" is missing from the list because it went in with the creation record. Just a
    // change made while the window is up is sent to the native window.
    EXPECT_EQ(native->titles, (std::vector<std::string>{"Shown"}));
    window->SetWindowIcon("other.ico");
    // The same holds for icons: "i.ico" was set before Show, so the list begins with the later
    // one.
    EXPECT_EQ(native->icons, (std::vector<std::string>{"other.ico"}));
    window->Close(0);
    native->Destroy();
}

// Resolves a bitmap name into "Bitmaps/<name>", except the name "missing".
class BitmapFolderResource final : public NullResource
{
public:
    const char* ResolveBitmapPath(const char* name, char* buffer) override
    {
        // Null means the name is not known, and the window then keeps the name as it was given.
        if (std::string(name) == "missing")
            return nullptr;
        // Writes into the caller's buffer, which needs room for kGPResourcePathBuffer characters.
        // snprintf cuts a longer path there and still terminates it.
        std::snprintf(buffer, kGPResourcePathBuffer, "Bitmaps/%s", name);
        return buffer;
    }
};

// An icon named by method or property is resolved through the toolkit's resource manager,
// and the path it answers reaches the native window; a name it does not know stays.
TEST_F(CQuiWindowImplTest, AnIconNameIsResolvedThroughTheResourceManager)
{
    auto resource = MakeRef<BitmapFolderResource>();
    // The resource manager belongs to the shared toolkit object. This reference keeps the earlier
    // one alive while it is replaced, so that it can be put back at the end for the tests that
    // follow.
    RefPtr<IGPResource> before(GetToolkitObject()->GetResource());
    GetToolkitObject()->SetResource(resource.Get());
    auto window = NewWindow();
    ASSERT_EQ(window->Show(nullptr, nullptr), 0);
    ScriptedWindow* native = WindowPlatform().Last();
    struct Case
    {
        const char* name;
        bool byProperty;
        const char* icon;
    };
    // The two ways of setting an icon must share the resolving step. "missing" is answered with
    // null by the resolver, and the bare name has to reach the native window.
    const Case cases[] = {
        {"main.ico", false, "Bitmaps/main.ico"},
        {"app.ico", true, "Bitmaps/app.ico"},
        {"missing", false, "missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int status = c.byProperty ? window->SetPropertyByName("icon", TextValue(c.name).Get(), 0)
                                        : window->Call("SetWindowIcon", Arguments({TextValue(c.name)}).Get(),
                                                       nullptr, nullptr, 0);
        EXPECT_EQ(status, kCallDone);
        EXPECT_STREQ(window->GetWindowIcon(), c.icon);
        ASSERT_FALSE(native->icons.empty());
        // The list grows with each case, so the newest entry is the one this case caused.
        EXPECT_EQ(native->icons.back(), c.icon);
    }
    window->Close(0);
    native->Destroy();
    GetToolkitObject()->SetResource(before.Get());
}

TEST_F(CQuiWindowImplTest, AttachmentsAnswerTheWindowsNamedObjects)
{
    NamedPlugin plugin;
    auto bare = NewWindow();
    auto withPlugin = NewWindow(&plugin);
    struct Case
    {
        CQuiWindowImpl* window;
        const char* name;
        const char* text;
    };
    // The upper-case spelling in the second row shows that names are matched without regard to
    // case. A window without a plug-in still answers a value object, just one with no text.
    const Case cases[] = {
        {bare.Get(), "plugin_name@qxvsoft.com", ""},
        {withPlugin.Get(), "PLUGIN_NAME@QXVSOFT.COM", "TestPlugin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* value = dynamic_cast<IBDValue*>(c.window->GetAttachment(c.name));
        ASSERT_NE(value, nullptr);
        // A null string and an empty one both count as no text here; EXPECT_STREQ would treat them
        // as different.
        EXPECT_STREQ(value->GetString() != nullptr ? value->GetString() : "", c.text);
        EXPECT_STREQ(c.window->QueryText("plugin_name@qxvsoft.com"), c.text);
    }
    bare->SetName("main window");
    auto* name = dynamic_cast<IBDValue*>(bare->GetAttachment("window_name@qxvsoft.com"));
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name->GetString(), "main window");
    EXPECT_STREQ(bare->QueryText("window_name@qxvsoft.com"), "main window");
    EXPECT_EQ(bare->QueryText("other@qxvsoft.com"), nullptr);
    EXPECT_EQ(bare->GetAttachment("POPUPER@qxvsoft.com"), nullptr) << "no popupper made";
    EXPECT_EQ(bare->QueryPopupper("popuper@qxvsoft.com"), nullptr);

    auto first = MakeRef<TestWidget>();
    auto second = MakeRef<TestWidget>();
    // Taken before the widget is attached, so that the checks speak of the attachment's reference
    // alone, whatever the widget starts with.
    const int firstCount = ReferenceCountOf(first.Get());
    bare->SetAttachment("dom@qxvsoft.com", first.Get());
    EXPECT_EQ(ReferenceCountOf(first.Get()), firstCount + 1);
    // The name differs in case only, so this has to replace the entry and release the first
    // widget, not add a second entry beside it.
    bare->SetAttachment("DOM@qxvsoft.com", second.Get());
    EXPECT_EQ(ReferenceCountOf(first.Get()), firstCount) << "the first released";
    EXPECT_EQ(bare->GetAttachment("dom@qxvsoft.com"), second.Get());
    bare->SetAttachment("anything", first.Get());
    EXPECT_EQ(bare->GetAttachment("ANYTHING"), first.Get());
    EXPECT_EQ(bare->GetAttachment(nullptr), nullptr);

    struct KindCase
    {
        uint8_t horizontal;
        uint8_t vertical;
        bool sizeable;
    };
    // Mode 7 in both directions is the one pair here that makes the window not sizeable. Another
    // mode in either direction is enough: 8/7 differs across, 7/10 and 7/12 differ down.
    const KindCase kinds[] = {{7, 10, true}, {7, 7, false}, {8, 7, true}, {7, 12, true}};
    for (const KindCase& k : kinds) {
        bare->GetArrangeSetting()->SetHorzMode(k.horizontal, 0);
        bare->GetArrangeSetting()->SetVertMode(k.vertical, 0);
        EXPECT_EQ(bare->IsKindOf("qui_window_sizeable"), k.sizeable)
            << int(k.horizontal) << "/" << int(k.vertical);
        EXPECT_EQ(bare->IsKindOf("QUI_WINDOW_SIZEABLE"), k.sizeable);
        EXPECT_FALSE(bare->IsKindOf("other"));
        EXPECT_FALSE(bare->IsKindOf(nullptr));
    }
}

TEST_F(CQuiWindowImplTest, ARearrangeMeasuresComputesTellsAndAddsMargins)
{
    auto window = NewWindow();
    ProbeEvent event(&log, "R");
    window->AddWindowEvent(&event);
    // Both directions are set to 7 here and in the reference arrangement below, so the margins are
    // the one setting in which the two differ.
    window->GetArrangeSetting()->SetHorzMode(7, 0);
    window->GetArrangeSetting()->SetVertMode(7, 0);
    window->GetArrangeSetting()->SetMargins(1, 2, 3, 4);
    tagQuiCreateParam record;
    const CGPRect monitor(0, 0, 1280, 1024);
    // Called directly in place of the native window's callback. The record is filled in by the
    // window and read again after the margins.
    window->OnRearrange(nullptr, monitor, record);

    tagQuiCreateParam expected;
    int32_t width = 0;
    int32_t height = 0;
    window->GetActivity()->GetForeLayout()->MeasureSize(nullptr, &width, &height);
    // Has the same modes but no margins, so it gives the rectangle from before the margins: the
    // one the event object must have been told.
    CQuiWindowArrange arrange;
    arrange.SetHorzMode(7, 0);
    arrange.SetVertMode(7, 0);
    arrange.ComputeWindowRect(&monitor, width, height, &expected);
    EXPECT_EQ(log, (Log{"R.Rearrange"}));
    EXPECT_EQ(event.rearrangeRecord.width, expected.width) << "told before the margins";
    EXPECT_EQ(event.rearrangeRect, CGPRect(expected.left, expected.top, expected.left + expected.width,
                                           expected.top + expected.height));
    // Left and top move outwards by their margins, 1 and 2. Width and height grow by 3 and 4 as
    // they stand, not by the sum of two opposite margins.
    EXPECT_EQ(record.left, expected.left - 1);
    EXPECT_EQ(record.top, expected.top - 2);
    EXPECT_EQ(record.width, expected.width + 3);
    EXPECT_EQ(record.height, expected.height + 4);
    window->RemoveWindowEvent(&event);
}

TEST_F(CQuiWindowImplTest, QueryLeaveStopsAtTheFirstTrueAnswer)
{
    auto window = NewWindow();
    ProbeEvent first(&log, "1");
    ProbeEvent second(&log, "2");
    ProbeEvent third(&log, "3");
    first.leaveAnswer = false;
    second.leaveAnswer = true;
    third.leaveAnswer = true;
    // Added in reverse, because the newest is asked first: the walk then runs 1, 2, 3.
    window->AddWindowEvent(&third);
    window->AddWindowEvent(&second);
    window->AddWindowEvent(&first);
    EXPECT_TRUE(window->QueryLeave());
    // The first answers false and passes the question on, the second answers true and ends the
    // walk, so the third is never asked.
    EXPECT_EQ(log, (Log{"1.Leave", "2.Leave"}));
    second.leaveAnswer = false;
    third.leaveAnswer = false;
    log.clear();
    EXPECT_FALSE(window->QueryLeave());
    // With no true answer all three have to be asked before the window may answer false.
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(CQuiWindowImplTest, CopiesOfAWindowBaseEachHoldAReference)
{
    for (bool originalFirst : {true, false}) {
        SCOPED_TRACE(originalFirst);
        // Allocated by hand so that the loop can delete original and copy in either order; neither
        // may depend on the other being alive.
        auto* original = new LoggingWindow(&log, "");
        IQuiWindow* object = original->GetQuiWindow();
        object->AddRef(); // the test's own, to watch the count
        auto* copy = new LoggingWindow(*original);
        EXPECT_EQ(copy->GetQuiWindow(), object);
        // One reference each for the original, the copy and this test.
        EXPECT_EQ(ReferenceCountOf(object), 3);
        LoggingWindow assigned(&log, "");
        IQuiWindow* replaced = assigned.GetQuiWindow();
        // Keeps the window that the assignment below drops alive, so that its count can still be
        // read.
        replaced->AddRef();
        assigned = *copy;
        EXPECT_EQ(ReferenceCountOf(replaced), 1) << "the old window released";
        replaced->Release();
        // Self-assignment: releasing the held window before taking the new reference could free it
        // here. The count has to stay as it was.
        assigned = assigned;
        // The original, the copy, the assigned base and this test hold one each.
        EXPECT_EQ(ReferenceCountOf(object), 4);
        if (originalFirst) {
            delete original;
            delete copy;
        } else {
            delete copy;
            delete original;
        }
        // The assigned base and this test are left.
        EXPECT_EQ(ReferenceCountOf(object), 2);
        log.clear();
        static_cast<CQuiWindowImpl*>(object)->OnActivated(nullptr);
        // The assigned base still shares this window and stays silent too: copying or assigning
        // takes a reference but does not enter the base as an event object.
        EXPECT_TRUE(log.empty()) << "the deleted base left the event list";
        object->Release();
    }
}

// The window an assigned base held may live on (another reference, its native window):
// it must no longer call the base, which may be freed. A base assigned from one of its own
// window stays that window's event object.
TEST_F(CQuiWindowImplTest, AnAssignedBaseLeavesTheEventsOfTheWindowItHeld)
{
    enum class Source
    {
        AnotherWindow,
        ACopySharingItsWindow,
        Itself,
    };
    struct Case
    {
        const char* name;
        Source source;
        Log expected; // what the first window tells after the assignment
    };
    // After taking over another window the base must hear nothing from the first. In the other two
    // cases the window stays the same, so it has to remain listed, and once only: a copy that
    // entered itself as well would log a second line.
    const Case cases[] = {
        {"a base of another window", Source::AnotherWindow, {}},
        {"a copy sharing its window", Source::ACopySharingItsWindow, {"A.Activate"}},
        {"itself", Source::Itself, {"A.Activate"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Allocated by hand because it has to be deleted while the first window lives on.
        auto* assigned = new LoggingWindow(&log, "A.");
        // Keeps the first window alive after the base has let go of it, which is the situation in
        // question.
        RefPtr<CQuiWindowImpl> first(Impl(*assigned));
        {
            LoggingWindow other(&log, "B.");
            LoggingWindow copy(*assigned);
            const LoggingWindow* source = c.source == Source::AnotherWindow           ? &other
                                          : c.source == Source::ACopySharingItsWindow ? &copy
                                                                                      : assigned;
            *assigned = *source;
            // Drops what the assignment may have logged, so that the comparison covers the
            // activation alone.
            log.clear();
            first->OnActivated(nullptr);
            EXPECT_EQ(log, c.expected);
        }
        delete assigned;
        log.clear();
        first->OnActivated(nullptr); // a freed base still listed is a use after free
        EXPECT_TRUE(log.empty()) << ::testing::PrintToString(log);
    }
}

TEST_F(CQuiWindowImplTest, BadInputNeitherCrashesNorLeaks)
{
    auto window = NewWindow();
    window->AddWindowEvent(nullptr);
    window->RemoveWindowEvent(nullptr);
    window->SetWindowText(nullptr);
    // A null text is stored as an empty one, so the getter still answers a readable string.
    EXPECT_STREQ(window->GetWindowText(), "");
    window->SetWindowIcon(nullptr);
    EXPECT_STREQ(window->GetWindowIcon(), "");
    window->SetName(nullptr);
    window->SetWindowGUID(nullptr);
    window->SetWindowRect(nullptr);
    window->GetContentRect(nullptr);
    window->SetAttachment(nullptr, nullptr);
    EXPECT_EQ(window->Call(nullptr, nullptr, nullptr, nullptr, 0), kCallNoMethod);
    EXPECT_EQ(window->SetPropertyByName(nullptr, nullptr, 0), kCallNoProperty);

    // The title has no fixed room: 65536 characters have to come back whole, and reach the
    // creation record whole as well.
    const std::string huge(64 * 1024, 'x');
    window->SetWindowText(huge.c_str());
    window->SetWindowIcon(huge.c_str());
    EXPECT_EQ(std::string(window->GetWindowText()), huge);
    // As a rectangle this is one long number without commas. The call still reports kCallDone,
    // since the argument is of the right kind.
    const std::string longText(200, '9');
    EXPECT_EQ(
        window->Call("SetWindowRect", Arguments({TextValue(longText.c_str())}).Get(), nullptr, nullptr, 0),
        kCallDone);
    EXPECT_EQ(
        window->Call("SetWindowName", Arguments({TextValue(longText.c_str())}).Get(), nullptr, nullptr, 0),
        kCallDone);
    // Unlike the title, the name is kept in limited room: of the 200 characters 128 remain.
    EXPECT_EQ(std::string(window->GetName()).size(), 128u) << "cut to the name's room";

    ASSERT_EQ(window->Show(nullptr, nullptr), 0);
    ScriptedWindow* native = WindowPlatform().Last();
    EXPECT_EQ(native->createdTitle, huge);
    window->Close(0);
    // Callbacks after Close: the window forgot its native window.
    const CGPPoint point(5, 5);
    // The native object lives until Destroy and can still call in after Close. These callbacks
    // have to cope with a window that no longer points to it.
    window->OnPaint(native, 0, CGPRect(0, 0, 1280, 1024), CGPRect(0, 0, 320, 240));
    EXPECT_FALSE(window->OnMouseDown(native, point, 1));
    window->OnMouseMove(native, point);
    window->OnKey(native, 0x7f000041, 0, 1);
    window->OnText(native, nullptr);
    window->OnActivation(native, true);
    window->Minimize();
    // Minimize finds no native window any more, so the call must not reach the closed one.
    EXPECT_EQ(native->minimized, 0);
    native->Destroy();
    EXPECT_EQ(WindowPlatform().ReleaseCount(native), 1);
}

TEST_F(CQuiWindowImplTest, ShowFromOnCloseAndTheLastReleaseInOnCloseAreSafe)
{
    {
        auto window = NewWindow();
        ProbeEvent again(&log, "A");
        CQuiWindowImpl* raw = window.Get();
        bool shown = false;
        // The flag lets the event show the window again just once. Without it the second close
        // would open a third window.
        again.onClose = [raw, &shown] {
            if (!shown) {
                shown = true;
                EXPECT_EQ(raw->Show(nullptr, nullptr), 0);
            }
        };
        window->AddWindowEvent(&again);
        ASSERT_EQ(window->Show(nullptr, nullptr), 0);
        ScriptedWindow* first = WindowPlatform().Last();
        window->Close(0);
        first->Destroy();
        // The second window came up inside first->Destroy(), while the first was still ending. The
        // window therefore has to keep the closing native object apart from the current one.
        ASSERT_EQ(WindowPlatform().windows.size(), 2u);
        ScriptedWindow* second = WindowPlatform().Last();
        // The release that follows OnClose must hit the first native window and not the one that
        // has since become current.
        EXPECT_EQ(WindowPlatform().ReleaseCount(first), 1) << "the closed one handed back";
        EXPECT_EQ(WindowPlatform().ReleaseCount(second), 0);
        EXPECT_EQ(window->GetGPWindow(), second);
        window->Close(0);
        second->Destroy();
        EXPECT_EQ(WindowPlatform().ReleaseCount(second), 1);
        window->RemoveWindowEvent(&again);
    }
    {
        IQuiWindow* window = GetToolkitObject()->CreateWindowObject(nullptr);
        ProbeEvent last(&log, "L");
        // One event later than the release in AfterDestroy: OnClose is the last event told, and
        // the native window's reference has to keep the object alive until the callback around it
        // returns.
        last.onClose = [window] { window->Release(); };
        window->AddWindowEvent(&last);
        ASSERT_EQ(window->Show(nullptr, nullptr), 0);
        ScriptedWindow* native = WindowPlatform().Last();
        window->Close(0);
        native->Destroy(); // LeakSanitizer: freed once OnClosed ends
        EXPECT_EQ(WindowPlatform().ReleaseCount(native), 1);
    }
}

// Access keys and class names list the widgets filed under them, once each, without
// holding them: a control that ends leaves no entry, and a window that ends first leaves
// nothing for the widget's end to touch.
TEST_F(CQuiWindowImplTest, AccessKeysAndClassesFileWidgetsWithoutHoldingThem)
{
    using FileOperation = void (IQuiWindow::*)(const char*, IQuiControl*);
    using Filing = const CQuiWidgetFiling& (CQuiWindowImpl::*)() const;
    // Member pointers let the same steps run on both lists, which are expected to behave alike.
    struct Case
    {
        const char* name;
        FileOperation file;
        Filing filed;
    };
    const Case cases[] = {
        {"access key", &IQuiWindow::SetAccessKey, &CQuiWindowImpl::GetAccessKeys},
        {"class", &IQuiWindow::SetControlClass, &CQuiWindowImpl::GetControlClasses},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<CQuiWindowImpl> window = NewWindow();
        IQuiWindow* face = window.Get();
        RefPtr<IQuiControl> first = RefPtr<IQuiControl>::Adopt(TestBoxControl::Create(nullptr));
        RefPtr<IQuiControl> second = RefPtr<IQuiControl>::Adopt(TestBoxControl::Create(nullptr));
        // The count before filing, to be found unchanged after it.
        const int held = ReferenceCountOf(first.Get());
        (face->*c.file)("k", first.Get());
        (face->*c.file)("k", second.Get());
        (face->*c.file)("k", first.Get());
        (face->*c.file)("other", second.Get());
        (face->*c.file)("", first.Get());
        (face->*c.file)(nullptr, first.Get());
        (face->*c.file)("k", nullptr);
        // The first control was filed under "k" twice and stays once, at its first place. An empty
        // or null name and a null control file nothing.
        const CQuiWidgetFiling& filing = (window.Get()->*c.filed)();
        EXPECT_EQ(filing.GetFiled("k"), (std::vector<IGPWidgetImpl*>{WidgetFromControl(first.Get()),
                                                                     WidgetFromControl(second.Get())}));
        EXPECT_EQ(filing.GetFiled("other"), std::vector<IGPWidgetImpl*>{WidgetFromControl(second.Get())});
        EXPECT_TRUE(filing.GetFiled("").empty());
        EXPECT_TRUE(filing.GetFiled("K").empty()) << "names are kept as written";
        EXPECT_EQ(ReferenceCountOf(first.Get()), held) << "filing takes no reference";

        // Drops the last reference, so the control ends and its entry has to disappear by itself;
        // filing holds no reference that could keep it alive.
        first = nullptr;
        EXPECT_EQ(filing.GetFiled("k"), std::vector<IGPWidgetImpl*>{WidgetFromControl(second.Get())});
        RefPtr<IQuiControl> third = RefPtr<IQuiControl>::Adopt(TestBoxControl::Create(nullptr));
        (face->*c.file)("k", third.Get());
        // A new control goes to the end of the list, after those that are left.
        EXPECT_EQ(filing.GetFiled("k"), (std::vector<IGPWidgetImpl*>{WidgetFromControl(second.Get()),
                                                                     WidgetFromControl(third.Get())}));
        // Now the window ends before the controls filed with it. The filing reference and the face
        // pointer above are dead from here on and may not be used again.
        window = nullptr;
        second = nullptr; // the sanitizers see that the gone window's slots are not written
        third = nullptr;
    }
}

// A form whose controls take access keys: a static "&Name" before a focused edit, a button
// (5), a button (6) captioned by a static "&Run", a menu of "&Open" (7) and "&Close" (42),
// and a table whose first cell's static "&Sum" stands before a focused edit in the second
// cell.
struct AccessKeyForm
{
    // Adopts the reference that a Create call hands out, so the form holds one per control and
    // gives it back when it ends.
    static RefPtr<IQuiControl> Made(IQuiControl* control) { return RefPtr<IQuiControl>::Adopt(control); }
    // Answers the focuser and not the edit inside it, because the focuser is what takes the focus
    // and what Focused asks. The local reference to the edit ends here, so the focuser has to hold
    // its own.
    static RefPtr<IQuiControl> FocusedEdit(IQXVGui* gui, const char* name)
    {
        RefPtr<IQuiControl> focuser = Made(gui->CreateFocuser(name));
        RefPtr<IQuiControl> edit = Made(gui->CreateEdit("", nullptr));
        dynamic_cast<IQuiControlY*>(focuser.Get())->SetControl(edit.Get());
        return focuser;
    }
    // A control whose widget is no focuser counts as not focused rather than failing.
    static bool Focused(IQuiControl* focuser)
    {
        auto* widget = dynamic_cast<CLQFocuser*>(WidgetFromControl(focuser));
        return widget != nullptr && widget->IsFocused();
    }

    explicit AccessKeyForm(IQXVGui* gui)
    {
        box = Made(gui->CreateBox("box", 1));
        // The character given here marks the access letter in the text: in "&Name" it is the N.
        label = Made(gui->CreateStatic("label", '&', nullptr));
        dynamic_cast<IQuiStatic*>(label.Get())->SetText("&Name");
        nameFocus = FocusedEdit(gui, "name");
        button = Made(gui->CreateButton("go"));
        // The ids 5 and 6, like the item numbers 7 and 42 of the menu, come back as the click
        // values that the cases compare.
        button->SetID(5);
        runButton = Made(gui->CreateButton("run"));
        runButton->SetID(6);
        runCaption = Made(gui->CreateStatic("run_caption", '&', nullptr));
        dynamic_cast<IQuiStatic*>(runCaption.Get())->SetText("&Run");
        dynamic_cast<IQuiControlY*>(runButton.Get())->SetControl(runCaption.Get());
        menu = Made(gui->CreateMenu("menu"));
        auto* items = dynamic_cast<IQuiMenu*>(menu.Get());
        items->AddTextItem(7, "&Open", nullptr, nullptr);
        items->AddTextItem(42, "&Close", nullptr, nullptr);
        table = Made(gui->CreateTable("table", 1, 2, false));
        auto* layout = dynamic_cast<CLKLayoutTable*>(WidgetFromControl(table.Get()));
        (void)layout->SetSize(1, 2);
        sumFocus = FocusedEdit(gui, "sum");
        // The first cell's seat is made by a widget that the cell's static then replaces.
        RefPtr<IQuiControl> placeholder = Made(gui->CreateStatic("", 0, nullptr));
        layout->SetCellWidget(0, 0, WidgetFromControl(placeholder.Get()));
        layout->SetCellWidget(0, 1, WidgetFromControl(sumFocus.Get()));
        // Replaces the placeholder's widget and answers the new static, which is not adopted
        // because the cell owns it. The static stands in cell 0 and the focuser in cell 1, so the
        // focuser is the next one after it.
        sumLabel = dynamic_cast<IQuiTable*>(table.Get())->SetCellText(0, 0, "&Sum");
        // The order matters: a static passes the focus to the focuser after it, so the label comes
        // directly before nameFocus. runCaption and sumFocus are left out, as they already sit
        // inside the button and the table.
        for (IQuiControl* child :
             {label.Get(), nameFocus.Get(), button.Get(), runButton.Get(), menu.Get(), table.Get()})
            (void)box->AddChild(child, false);
    }

    // Held by the form so that a test can reach the inner controls directly and read their state
    // after a key.
    RefPtr<IQuiControl> box, label, nameFocus, button, runButton, runCaption, menu, table, sumFocus;
    IQuiControl* sumLabel = nullptr; // held by its cell
};

// Access keys filed with the window reach their controls on Alt and the typed letter, in
// either case; a key-up or a letter without Alt does not. A button clicks, and so does the
// button whose caption is filed; a menu chooses the item whose caption marks the letter,
// and a static, in the box or in a table cell, gives the focus to the focuser after it.
TEST_F(CQuiWindowImplTest, AccessKeysReachTheirControlsOnAltAndTheLetter)
{
    struct Case
    {
        const char* name;
        uint32_t code;
        uint32_t modifiers;
        uint32_t state;
        std::vector<int32_t> buttonClicks;
        std::vector<int32_t> menuClicks;
        bool nameFocused;
        bool sumFocused;
    };
    // By the names of the rows, 0x10 in the modifiers is Alt and 0x20 is Shift: 0xB0 is 0x90 with
    // Shift added, and 0x80 is the same without Alt. State 1 is the key going down, 2 its release.
    // The last row shows that a letter filed for nothing has no effect.
    const Case cases[] = {
        {"Alt+g clicks the button", 'g', 0x90, 1, {5}, {}, false, false},
        {"Alt+Shift+G clicks it too", 'G', 0xB0, 1, {5}, {}, false, false},
        {"g without Alt", 'g', 0x80, 1, {}, {}, false, false},
        {"the key-up of Alt+G", 'G', 0x10, 2, {}, {}, false, false},
        {"Alt+r, filed for the caption, clicks its button", 'r', 0x90, 1, {6}, {}, false, false},
        {"Alt+c chooses Close", 'c', 0x90, 1, {}, {42}, false, false},
        {"Alt+n focuses the edit after the static", 'n', 0x90, 1, {}, {}, true, false},
        {"Alt+s focuses the edit after the cell's static", 's', 0x90, 1, {}, {}, false, true},
        {"Alt+x, filed for nothing", 'x', 0x90, 1, {}, {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new window and form for each case, because a focus given in one case would still be
        // set in the next.
        RefPtr<CQuiWindowImpl> window = NewWindow();
        AccessKeyForm form(GetToolkitObject());
        ASSERT_NE(form.sumLabel, nullptr);
        window->GetActivity()->GetMainSash()->SetControl(form.box.Get());
        window->SetAccessKey("n", form.label.Get());
        // Filed as "G" although the first row types 'g', while the others are filed in lower case.
        // Filing keeps names as written, so it is the key handling that has to accept both cases.
        window->SetAccessKey("G", form.button.Get());
        window->SetAccessKey("c", form.menu.Get());
        window->SetAccessKey("s", form.sumLabel);
        // Files the caption inside the button, not the button itself; the click still has to come
        // from the button, with its id 6.
        window->SetAccessKey("r", form.runCaption.Get());
        RecordingHandler buttonHeard;
        RecordingHandler menuHeard;
        // Both buttons share one recorder. The value of the click tells them apart, and a click on
        // the wrong button shows up as a wrong number.
        form.button->AddEventHandler(&buttonHeard, 0, 2, false);
        form.runButton->AddEventHandler(&buttonHeard, 0, 2, false);
        form.menu->AddEventHandler(&menuHeard, 0, 2, false);
        ASSERT_EQ(window->Show(nullptr, nullptr), 0);
        ScriptedWindow* native = WindowPlatform().Last();

        const bool taken = window->OnKey(native, c.code, c.modifiers, static_cast<int>(c.state));
        std::vector<int32_t> buttonClicks;
        // The recorder also keeps calls of other kinds, so just the clicks are picked out.
        for (const RecordingHandler::Call& call : buttonHeard.calls)
            if (call.operation == "OnClick")
                buttonClicks.push_back(call.value);
        std::vector<int32_t> menuClicks;
        for (const RecordingHandler::Call& call : menuHeard.calls)
            if (call.operation == "OnClick")
                menuClicks.push_back(call.value);
        EXPECT_EQ(buttonClicks, c.buttonClicks);
        EXPECT_EQ(menuClicks, c.menuClicks);
        EXPECT_EQ(AccessKeyForm::Focused(form.nameFocus.Get()), c.nameFocused);
        EXPECT_EQ(AccessKeyForm::Focused(form.sumFocus.Get()), c.sumFocused);
        const bool acted = !c.buttonClicks.empty() || !c.menuClicks.empty() || c.nameFocused || c.sumFocused;
        // Reads as "if it acted, it was taken". A key that is taken without any visible effect is
        // allowed.
        EXPECT_TRUE(taken || !acted) << "a key that acted is handled";

        // The recorders are locals that end before the form and the window, so the controls have
        // to drop them first.
        form.button->RemoveEventHandler(&buttonHeard);
        form.runButton->RemoveEventHandler(&buttonHeard);
        form.menu->RemoveEventHandler(&menuHeard);
        window->Close(0);
        native->Destroy();
        window->GetActivity()->GetMainSash()->SetControl(nullptr);
    }
}

} // namespace

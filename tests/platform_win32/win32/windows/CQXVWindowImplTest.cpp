/*
 * Tests the native window object by feeding it window messages and comparing what its owner is
 * told, what the screen shows and what Windows reports. Most cases go through a fixture that
 * creates a popup, pumps the creation's messages and clears the owner's record, after which
 * messages are sent straight to the window procedure and the owner's recorded lines are compared
 * with expected text. Painting tests install a paint callback, force a redraw and copy the client
 * area back. Timers, mouse tracking and drops need more than sent messages: a pump, messages
 * queued beforehand, or OLE started on the thread. The keyboard state belongs to the thread and
 * outlives a test, so tests that depend on it set it themselves.
 */
#include "platform_win32/win32/windows/CQXVWindowImpl.h"

#include <windows.h>

#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "EV/IEVPublisher.h"
#include "EV/IEVSubsciber.h"
#include "GP/IGPDragSourceCallback.h"
#include "GP/IGPSurface.h"
#include "GP/IGPWindow.h"
#include "GP/IGPWindowDragger.h"
#include "WindowTestSupport.h"
#include "common/graphics/CGPBrush.h"
#include "common/graphics/CGPCursor.h"
#include "common/object/MakeRef.h"
#include "common/values/CLQBDPropBag.h"
#include "platform_win32/win32/Win32Handles.h"
#include "platform_win32/win32/WindowClasses.h"
#include "platform_win32/win32/gdi/GdiObjects.h"
#include "platform_win32/win32/support/PngWriter.h"
#include "platform_win32/win32/transfer/CQXVDropTarget.h"
#include "platform_win32/win32/windows/CQXVWindowManager.h"
#include "platform_win32/win32/windows/WindowCursor.h"
#include "resource/images/CLQImageData.h"

// These tests drive windows with sent and posted messages and run no loop level: the
// loop tests of the window manager need a process where no level ran before them.

namespace {

// A window made directly on the test thread, released with the fixture.
struct WindowFixture
{
    // The owner must stay declared above the window: members are initialised in that order, and
    // the window's initialiser takes the owner's address.
    RecordingOwner owner;
    CQXVWindowImpl* window = MakeWindow(&owner);

    explicit WindowFixture(uint8_t kind = tagQuiCreateParam::kPopup)
    {
        tagQuiCreateParam record;
        record.left = 20;
        record.top = 30;
        record.width = 120;
        record.height = 80;
        record.kind = kind;
        window->Create(&record, nullptr);
        // Runs what creation left in the queue and then forgets the calls it caused, so a test's
        // exact comparison starts from an empty record.
        PumpFor(20);
        owner.Clear();
    }
    ~WindowFixture()
    {
        // A window that is already gone has a null handle and is not destroyed twice, but the
        // object itself is still released to the manager.
        if (window->GetHwnd() != nullptr)
            ::DestroyWindow(window->GetHwnd());
        CQXVWindowManager::Get()->ReleaseWindow(window);
    }
    HWND Handle() const { return window->GetHwnd(); }
    // Sending to a window of the same thread runs its procedure before returning, so the owner's
    // lines can be read at once without pumping.
    LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam) const
    {
        return ::SendMessageW(Handle(), message, wParam, lParam);
    }
};

// Replaces the thread's whole key table: the high bit 0x80 marks a key as down, and keys not named
// here become up. The state lasts until it is set again, so a test that holds keys has to release
// them at its end.
void SetHeldKeys(bool alt, bool shift, bool ctrl)
{
    BYTE keys[256] = {};
    keys[VK_MENU] = alt ? 0x80 : 0;
    keys[VK_SHIFT] = shift ? 0x80 : 0;
    keys[VK_CONTROL] = ctrl ? 0x80 : 0;
    ::SetKeyboardState(keys);
}

TEST(CQXVWindowImplTest, KeysAndCharactersReachTheOwner)
{
    struct Message
    {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    struct Case
    {
        const char* name;
        std::vector<Message> messages;
        std::vector<std::string> expected;
    };
    // A key down reports its code with 7f000000 added, a key up the bare code. One plain typed
    // letter is an OnKey call with 80, but a repeat count of 2 turns it into text with the letter
    // twice. Text is UTF-8: 0xE9 becomes c3 a9, and the halves D83D and DE00 join to U+1F600, f0
    // 9f 98 80, with no call for the first half alone. Bit 29 of lParam is the Alt context bit and
    // yields 10 although no key is held.
    const Case kCases[] = {
        {"key down of A", {{WM_KEYDOWN, 0x41, 1}}, {"OnKey 7f000041 0 1"}},
        {"key up of A", {{WM_KEYUP, 0x41, 1}}, {"OnKey 41 0 2"}},
        {"typed a", {{WM_CHAR, 'a', 1}}, {"OnKey 61 80 1"}},
        {"e acute", {{WM_CHAR, 0xE9, 1}}, {"OnText c3 a9"}},
        {"surrogate pair", {{WM_CHAR, 0xD83D, 1}, {WM_CHAR, 0xDE00, 1}}, {"OnText f0 9f 98 80"}},
        {"typed a twice", {{WM_CHAR, 'a', 2}}, {"OnText 61 61"}},
        {"enter after its key", {{WM_CHAR, 13, 1}}, {}},
        {"context bit", {{WM_SYSKEYDOWN, 0x46, 1 | (1 << 29)}}, {"OnKey 7f000046 10 1"}},
    };
    WindowFixture fixture;
    // A modifier still held from elsewhere would change the second number of the expected OnKey
    // lines.
    SetHeldKeys(false, false, false);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        fixture.owner.Clear();
        for (const Message& m : c.messages)
            fixture.Send(m.message, m.wParam, m.lParam);
        EXPECT_EQ(fixture.owner.Lines(), c.expected);
    }
}

TEST(CQXVWindowImplTest, HeldModifiersGoOnKeyCallsOnly)
{
    struct Case
    {
        const char* name;
        bool alt;
        bool shift;
        bool ctrl;
        const char* expected;
    };
    // Alt adds 10, shift 20 and ctrl 40 to the key call, while the wheel line expected below is
    // the same for the three cases.
    constexpr Case kCases[] = {
        {"alt", true, false, false, "OnKey 7f000041 10 1"},
        {"shift", false, true, false, "OnKey 7f000041 20 1"},
        {"ctrl", false, false, true, "OnKey 7f000041 40 1"},
    };
    WindowFixture fixture;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        SetHeldKeys(c.alt, c.shift, c.ctrl);
        fixture.owner.Clear();
        fixture.Send(WM_KEYDOWN, 0x41, 1);
        // The wheel distance sits in the high word and reaches the owner with its sign turned
        // round: 120 arrives as -120.
        fixture.Send(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), MAKELPARAM(5, 5));
        EXPECT_EQ(fixture.owner.Lines(), (std::vector<std::string>{c.expected, "OnMouseWheel -120"}));
    }
    SetHeldKeys(false, false, false);
}

TEST(CQXVWindowImplTest, PointerMessagesReachTheOwner)
{
    struct Message
    {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    struct Case
    {
        const char* name;
        std::vector<Message> messages;
        std::vector<std::string> expected;
    };
    // Buttons are numbered 1 for left, 2 for middle and 3 for right. Coordinates and wheel
    // distances are signed 16-bit values, so -2 packed into the low word has to come back as -2
    // and not 65534. The first move raises both an enter and a move, and a repeated point raises
    // nothing.
    const Case kCases[] = {
        {"wheel toward the user",
         {{WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), MAKELPARAM(3, 4)}},
         {"OnMouseWheel 120"}},
        {"right button",
         {{WM_RBUTTONDOWN, 0, MAKELPARAM(6, 7)}, {WM_RBUTTONUP, 0, MAKELPARAM(6, 7)}},
         {"OnMouseDown 6,7 3", "OnMouseUp 6,7 3"}},
        {"middle button", {{WM_MBUTTONDOWN, 0, MAKELPARAM(1, 2)}}, {"OnMouseDown 1,2 2"}},
        {"left double click", {{WM_LBUTTONDBLCLK, 0, MAKELPARAM(-2, 9)}}, {"OnMouseDoubleClick -2,9 1"}},
        {"enter, horizontal move, same point",
         {{WM_MOUSEMOVE, 0, MAKELPARAM(10, 10)},
          {WM_MOUSEMOVE, 0, MAKELPARAM(11, 10)},
          {WM_MOUSEMOVE, 0, MAKELPARAM(11, 10)}},
         {"OnMouseEnter 10,10", "OnMouseMove 10,10", "OnMouseMove 11,10"}},
        {"leave", {{WM_MOUSELEAVE, 0, 0}}, {"OnMouseLeave"}},
    };
    // One window serves the whole table, so the order of the cases counts: the leave follows the
    // case that entered, and the move after the loop relies on that leave.
    WindowFixture fixture;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        fixture.owner.Clear();
        for (const Message& m : c.messages)
            fixture.Send(m.message, m.wParam, m.lParam);
        EXPECT_EQ(fixture.owner.Lines(), c.expected);
    }
    fixture.owner.Clear();
    fixture.Send(WM_MOUSEMOVE, 0, MAKELPARAM(12, 10)); // armed again after the leave
    EXPECT_EQ(fixture.owner.Lines(), (std::vector<std::string>{"OnMouseEnter 12,10", "OnMouseMove 12,10"}));
}

TEST(CQXVWindowImplTest, SizeAndMovePaintWithTheirReasons)
{
    WindowFixture fixture;
    ::SetWindowPos(fixture.Handle(), nullptr, 0, 0, 150, 90, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_TRUE(fixture.owner.Has("OnPaint 2"));
    fixture.owner.Clear();
    PumpFor(20); // the posted relayout ends the pause
    ::SetWindowPos(fixture.Handle(), nullptr, 40, 40, 150, 90, SWP_NOZORDER | SWP_NOACTIVATE);
    // The size is given again as 150 by 90, so only the position changes and the paint carries
    // reason 1, without the 2 that a new size brings.
    EXPECT_TRUE(fixture.owner.Has("OnPaint 1"));
    EXPECT_FALSE(fixture.owner.Has("OnPaint 2"));
}

// What the screen shows of the client area, row by row, as COLORREFs: one BitBlt of the
// window's device context into a section.
std::vector<COLORREF> ClientPixels(HWND window, int width, int height)
{
    MemoryDC memory(CountMade(::CreateCompatibleDC(nullptr)));
    uint32_t* pixels = nullptr;
    GdiBitmap section = CreateTopDownDib(memory.Get(), width, height, &pixels);
    // An empty result on failure cannot equal the expected pixels, so the caller's comparison
    // fails instead of reading through a null pointer.
    if (!section)
        return {};
    {
        // The bitmap is selected only within this block. GDI may batch its calls, so the flush at
        // the block's end is needed before the section's memory is read directly.
        SelectGuard selected(memory.Get(), section.Get());
        HDC dc = ::GetDC(window);
        ::BitBlt(memory.Get(), 0, 0, width, height, dc, 0, 0, SRCCOPY);
        ::ReleaseDC(window, dc);
        ::GdiFlush();
    }
    std::vector<COLORREF> shown;
    // The section stores red in bits 16 to 23 while a COLORREF keeps it in the lowest byte:
    // 0x00C8280A becomes RGB(200, 40, 10).
    for (int i = 0; i < width * height; ++i)
        shown.push_back(RGB(pixels[i] >> 16 & 0xFF, pixels[i] >> 8 & 0xFF, pixels[i] & 0xFF));
    return shown;
}

// Each paint hands the owner the whole client area and shows it wherever the system let
// the paint through: an invalid rectangle (also one reaching past the client area) takes
// the new paint, the rest of the window keeps the last; a whole invalid window takes it
// all.
TEST(CQXVWindowImplTest, APaintShowsTheOwnersDrawingWhereTheWindowWasInvalid)
{
    WindowFixture fixture;
    int paints = 0;
    std::vector<CGPRect> areas;
    const COLORREF colors[] = {RGB(200, 40, 10), RGB(10, 160, 90), RGB(30, 60, 220), RGB(250, 250, 0)};
    // Four parts split at an irregular place, each paint turning their colours on by one,
    // so a copy from the wrong place shows.
    constexpr int kSplitX = 53;
    constexpr int kSplitY = 37;
    // Numbers the parts 0 to 3, adding 1 for the right side and 2 for the lower half, and shifts
    // by the paint's number. In paint 1 the point 60,40 gives 1 + 1 + 2 = 4, which wraps to the
    // first colour.
    auto colorAt = [&](int paint, int x, int y) {
        return colors[(paint + (x < kSplitX ? 0 : 1) + (y < kSplitY ? 0 : 2)) % 4];
    };
    fixture.owner.onPaint = [&](IGPWindow* painted, uintptr_t, const CGPRect& area) {
        for (int part = 0; part < 4; ++part) {
            // Each part is coloured by its own top left corner. That works because the area starts
            // left of and above the split, as the whole client area does; part 3 starts at 53,37.
            int x = part % 2 == 0 ? area.left : kSplitX;
            int y = part < 2 ? area.top : kSplitY;
            COLORREF color = colorAt(paints, x, y);
            // The brush takes opaque alpha on top and then blue, green, red downwards, so RGB(200,
            // 40, 10) becomes 0xFF0A28C8.
            CGPBrush brush(0xFF000000 | GetBValue(color) << 16 | GetGValue(color) << 8 | GetRValue(color));
            painted->GetSurface()->FillRect(x, y, part % 2 == 0 ? kSplitX : area.right,
                                            part < 2 ? kSplitY : area.bottom, &brush);
        }
        // Counted after the drawing, so the paint now on the screen has the number paints - 1,
        // which the expected pixels use.
        ++paints;
        areas.push_back(area);
    };
    ::ShowWindow(fixture.Handle(), SW_SHOWNOACTIVATE);
    ::RedrawWindow(fixture.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_NOERASE);
    // Showing the window may already have painted it before the forced redraw, so the count can be
    // more than one.
    ASSERT_GE(paints, 1);
    RECT client{};
    ::GetClientRect(fixture.Handle(), &client);
    // A model of the screen, filled from the latest paint and later patched rectangle by rectangle
    // in step with the window.
    std::vector<COLORREF> shown;
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x)
            shown.push_back(colorAt(paints - 1, x, y));
    ASSERT_EQ(ClientPixels(fixture.Handle(), client.right, client.bottom), shown);
    // The empty first entry stands for the whole window and is passed as a null rectangle. The
    // last one runs to 200,130, past a window made 120 by 80.
    const RECT invalid[] = {{0, 0, 0, 0}, {30, 20, 70, 50}, {0, 0, 1, 1}, {100, 60, 200, 130}};
    for (const RECT& r : invalid) {
        SCOPED_TRACE(r.left);
        areas.clear();
        bool whole = r.right == 0;
        ::RedrawWindow(fixture.Handle(), whole ? nullptr : &r, nullptr,
                       RDW_INVALIDATE | RDW_UPDATENOW | RDW_NOERASE);
        ASSERT_EQ(areas.size(), 1u);
        // The owner is given the full client area even when a single pixel is invalid; limiting
        // what shows is not its task.
        EXPECT_EQ(areas[0], CGPRect(0, 0, client.right, client.bottom));
        // Only points inside the invalid rectangle, right and bottom edges excluded, take the new
        // paint's colour. The others keep what earlier rounds left, so errors would carry over and
        // show in later rounds too.
        for (int y = 0; y < client.bottom; ++y)
            for (int x = 0; x < client.right; ++x)
                if (whole || (x >= r.left && x < r.right && y >= r.top && y < r.bottom))
                    shown[static_cast<size_t>(y) * client.right + x] = colorAt(paints - 1, x, y);
        EXPECT_EQ(ClientPixels(fixture.Handle(), client.right, client.bottom), shown);
    }
    // The last screen for a person: the four parts of the whole paint with the patches of
    // the partial ones.
    std::vector<uint32_t> last;
    // Turns each COLORREF back into a value with red in bits 16 to 23, the reverse of the
    // conversion in ClientPixels.
    for (COLORREF color : ClientPixels(fixture.Handle(), client.right, client.bottom))
        last.push_back(static_cast<uint32_t>(GetRValue(color)) << 16 | GetGValue(color) << 8 |
                       GetBValue(color));
    EXPECT_TRUE(SavePngToTestResults("window-partial-paints", last.data(), client.right, client.bottom));
}

// A partial paint starts from a cleared buffer wherever it shows: inside the invalid
// rectangle what the owner leaves undrawn is black, and the rest of the window keeps the
// whole paint before it. The undrawn hole straddles the rectangle's corner, so a clear
// short of the rectangle or shifted from it shows.
TEST(CQXVWindowImplTest, APartialPaintShowsBlackWhereTheOwnerLeftTheInvalidRectangleUndrawn)
{
    WindowFixture fixture;
    constexpr COLORREF kFirst = RGB(200, 40, 10);
    constexpr COLORREF kSecond = RGB(10, 160, 90);
    const RECT invalid{30, 20, 70, 50};
    // The hole and the invalid rectangle overlap in columns 60 to 69 and rows 40 to 49. Only that
    // 10 by 10 patch should turn black; the rest of the hole lies outside what the partial paint
    // may show.
    const RECT hole{60, 40, 90, 65};
    int paints = 0;
    fixture.owner.onPaint = [&](IGPWindow* painted, uintptr_t, const CGPRect& area) {
        COLORREF color = paints == 0 ? kFirst : kSecond;
        CGPBrush brush(0xFF000000 | GetBValue(color) << 16 | GetGValue(color) << 8 | GetRValue(color));
        IGPSurface* surface = painted->GetSurface();
        if (paints == 0) {
            surface->FillRect(area.left, area.top, area.right, area.bottom, &brush);
        } else {
            // Four fills surround the hole: full width above it, then left and right of it down to
            // the bottom, and last the strip beneath it.
            surface->FillRect(area.left, area.top, area.right, hole.top, &brush);
            surface->FillRect(area.left, hole.top, hole.left, area.bottom, &brush);
            surface->FillRect(hole.right, hole.top, area.right, area.bottom, &brush);
            surface->FillRect(hole.left, hole.bottom, hole.right, area.bottom, &brush);
        }
        ++paints;
    };
    ::ShowWindow(fixture.Handle(), SW_SHOWNOACTIVATE);
    ::RedrawWindow(fixture.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_NOERASE);
    ASSERT_GE(paints, 1);
    // Set to one however often showing the window painted, so the next paint takes the branch with
    // the hole and the count after it must be exactly 2.
    paints = 1;
    ::RedrawWindow(fixture.Handle(), &invalid, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_NOERASE);
    ASSERT_EQ(paints, 2);
    RECT client{};
    ::GetClientRect(fixture.Handle(), &client);
    // The hole must lie inside the client area, or the fills to its right and below it would be
    // empty or reversed.
    ASSERT_GT(client.right, hole.right);
    ASSERT_GT(client.bottom, hole.bottom);
    std::vector<COLORREF> shown = ClientPixels(fixture.Handle(), client.right, client.bottom);
    // Also catches the empty result of a failed capture before the loop indexes into it.
    ASSERT_EQ(shown.size(), static_cast<size_t>(client.right) * client.bottom);
    for (int y = 0; y < client.bottom; ++y) {
        for (int x = 0; x < client.right; ++x) {
            POINT at{x, y};
            // The invalid rectangle is tested first, since outside it the hole has no effect.
            // Point 35,25 takes the second colour, 65,45 is black, and 80,45, in the hole but
            // outside the rectangle, keeps the first.
            COLORREF expected = !::PtInRect(&invalid, at) ? kFirst
                                : ::PtInRect(&hole, at)   ? RGB(0, 0, 0)
                                                          : kSecond;
            ASSERT_EQ(shown[static_cast<size_t>(y) * client.right + x], expected) << "at " << x << "," << y;
        }
    }
}

TEST(CQXVWindowImplTest, ActivationIsReportedAndCompanionDeactivationIsNot)
{
    WindowFixture fixture;
    // Puts the window in the inactive state first, so that the activation that follows is a real
    // change whatever creation left behind.
    fixture.Send(WM_ACTIVATE, WA_INACTIVE, 0);
    fixture.owner.Clear();
    fixture.Send(WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_TRUE(fixture.owner.Has("OnActivation 1"));
    EXPECT_TRUE(fixture.owner.Has("OnActivated"));
    // The state bit has to follow the reports: set after the activation here, and clear after the
    // deactivation below.
    EXPECT_NE(fixture.window->GetState() & CQXVWindowImpl::kActive, 0u);
    fixture.owner.Clear();
    fixture.Send(WM_ACTIVATE, WA_INACTIVE, 0);
    EXPECT_TRUE(fixture.owner.Has("OnActivation 0"));
    EXPECT_TRUE(fixture.owner.Has("OnDeactivated"));
    EXPECT_EQ(fixture.window->GetState() & CQXVWindowImpl::kActive, 0u);
}

TEST(CQXVWindowImplTest, NonClientDoubleClickTwiceRestoresTheRectangle)
{
    WindowFixture fixture;
    RECT before{};
    ::GetWindowRect(fixture.Handle(), &before);
    fixture.Send(WM_NCLBUTTONDBLCLK, HTCAPTION, 0);
    RECT zoomed{};
    ::GetWindowRect(fixture.Handle(), &zoomed);
    // Without a changed width here the final comparison would prove nothing, as a window that
    // ignored both double clicks would also end with its first rectangle.
    EXPECT_NE(zoomed.right - zoomed.left, before.right - before.left);
    fixture.Send(WM_NCLBUTTONDBLCLK, HTCAPTION, 0);
    RECT after{};
    ::GetWindowRect(fixture.Handle(), &after);
    EXPECT_TRUE(::EqualRect(&before, &after));
}

// Counts the "timer" events it hears; subscribed from another thread.
class TickCounter final : public IEVSubsciber
{
public:
    void OnEvent(const char*, const char* eventName, IBDPropBag* parameters) override
    {
        // The name is compared as text, not by pointer, and an event without parameters is not
        // counted, so a counted tick has carried a property bag.
        if (std::string(eventName) == "timer" && parameters != nullptr)
            ++ticks;
    }
    // A plain int without a lock; the test reads it on the thread that pumps the window.
    int ticks = 0;
};

TEST(CQXVWindowImplTest, TimerSubscriptionFromAnotherThreadPublishesTicksUntilTheLastGoes)
{
    WindowFixture fixture;
    TickCounter counter;
    IEVPublisher* publisher = fixture.window->GetPublisher();
    // Joined at once, so the subscription call has returned before the pump starts, and the
    // counter captured by reference cannot be left behind.
    std::thread([&] { publisher->SubscribeEvent("timer", &counter); }).join();
    EXPECT_TRUE(PumpUntil([&] { return counter.ticks >= 3; })) << "the window's timer ticks";
    std::thread([&] { publisher->UnsubscribeEvent("timer", &counter); }).join();
    // Ticks already on their way may still arrive in this pause. The count is taken after it, and
    // the longer pump that follows must add none.
    PumpFor(100);
    int stopped = counter.ticks;
    PumpFor(300);
    EXPECT_EQ(counter.ticks, stopped);
}

TEST(CQXVWindowImplTest, CenterOfAWindowLargerThanTheWorkAreaStartsAtItsLeft)
{
    WindowFixture fixture;
    RECT work{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    ::SetWindowPos(fixture.Handle(), nullptr, 0, 0, work.right - work.left + 200, 50,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The window is 200 pixels wider than the work area, so plain centring would put its left edge
    // 100 pixels before the area's start. The result must be held at the start instead.
    fixture.window->Center();
    RECT at{};
    ::GetWindowRect(fixture.Handle(), &at);
    EXPECT_EQ(at.left, work.left);
}

TEST(CQXVWindowImplTest, CursorValuesBecomeSystemCursors)
{
    WindowFixture fixture;
    CGPCursor hand;
    hand.SetStandard(10);
    fixture.window->SetCursorImage(&hand);
    // Loading a system cursor with a null instance gives the same shared handle each time, so
    // comparing handles is enough to recognise it.
    EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, IDC_HAND));
    CGPCursor arrow;
    fixture.window->SetCursorImage(&arrow);
    EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, IDC_ARROW));
    auto image = MakeRef<CLQImageData>(16, 16, 0xFFFF0000);
    CGPCursor picture(image.Get());
    fixture.window->SetCursorImage(&picture);
    HCURSOR shown = ::GetCursor();
    EXPECT_NE(shown, nullptr);
    EXPECT_NE(shown, ::LoadCursorW(nullptr, IDC_ARROW)) << "an icon cursor of the image";
    // A property bag is an object but no image; the window must fall back to the arrow and not
    // keep the picture cursor set just before.
    auto other = MakeRef<CLQBDPropBag>(CaseFold::Off);
    CGPCursor notImage(other.Get());
    fixture.window->SetCursorImage(&notImage);
    EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, IDC_ARROW));
}

// Records the dragger calls.
class RecordingDragger final : public IGPWindowDragger
{
public:
    bool Begin(IGPWindow*, const CGPPoint& start, uintptr_t, uintptr_t) override
    {
        lines.push_back("Begin " + std::to_string(start.x) + "," + std::to_string(start.y));
        return true;
    }
    // The false answer does not stop the drag: the cases below still reach End after a Move.
    bool Move(IGPWindow*, const CGPPoint&, const CGPPoint& point, const CGPPoint&, uintptr_t,
              uintptr_t) override
    {
        lines.push_back("Move " + std::to_string(point.x) + "," + std::to_string(point.y));
        return false;
    }
    void End(IGPWindow*, const CGPPoint& last, const CGPPoint& end, const CGPPoint&, uintptr_t,
             uintptr_t) override
    {
        // Writes the last point moved to and then the end point, so a drag ended by a key can be
        // told from one ended by the button.
        lines.push_back("End " + std::to_string(last.x) + "," + std::to_string(last.y) + " " +
                        std::to_string(end.x) + "," + std::to_string(end.y));
    }
    std::vector<std::string> lines;
};

TEST(CQXVWindowImplTest, TrackDragFollowsTheMouseUntilItEnds)
{
    struct Message
    {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    struct Case
    {
        const char* name;
        std::vector<Message> messages;
        std::vector<std::string> expected;
    };
    // Escape leaves no line and the drag goes on to the button's release at 8,9. A letter key
    // carries no position, so the drag ends with the last point given twice. A quit message stops
    // the drag without End.
    const Case kCases[] = {
        {"escape swallowed, button up ends",
         {{WM_MOUSEMOVE, 0, MAKELPARAM(5, 6)},
          {WM_KEYDOWN, VK_ESCAPE, 0},
          {WM_LBUTTONUP, 0, MAKELPARAM(8, 9)}},
         {"Begin 1,2", "Move 5,6", "End 5,6 8,9"}},
        {"letter ends at the last point",
         {{WM_MOUSEMOVE, 0, MAKELPARAM(3, 3)}, {WM_KEYDOWN, 'Q', 0}},
         {"Begin 1,2", "Move 3,3", "End 3,3 3,3"}},
        {"quit ends without the end call", {{WM_QUIT, 0, 0}}, {"Begin 1,2"}},
    };
    WindowFixture fixture;
    SetHeldKeys(false, false, false);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        RecordingDragger dragger;
        // The messages are queued before TrackDrag because it reads them in a loop of its own and
        // returns only when the drag is over. Quit goes through PostQuitMessage, since it belongs
        // to the thread and not to a window.
        for (const Message& m : c.messages) {
            if (m.message == WM_QUIT)
                ::PostQuitMessage(0);
            else
                ::PostMessageW(fixture.Handle(), m.message, m.wParam, m.lParam);
        }
        fixture.window->TrackDrag(1, 2, &dragger, 0, 0);
        EXPECT_EQ(dragger.lines, c.expected);
        // However the drag ended, the mouse capture must have been given back.
        EXPECT_EQ(::GetCapture(), nullptr);
    }
    // TrackDrag consumed the quit and has to post it again for the loop outside it. Removing it
    // here also keeps it from ending a pump in a later test.
    MSG quit;
    EXPECT_TRUE(::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)); // posted again
}

TEST(CQXVWindowImplTest, TrackDragWhileAnotherWindowHoldsTheCaptureCallsNothing)
{
    WindowFixture fixture;
    WindowFixture other;
    ::SetCapture(other.Handle());
    // The other window took the capture first, so TrackDrag must return before even calling Begin.
    // No message is queued to end a drag, as none may start.
    RecordingDragger dragger;
    fixture.window->TrackDrag(1, 2, &dragger, 0, 0);
    EXPECT_TRUE(dragger.lines.empty());
    ::ReleaseCapture();
}

TEST(CQXVWindowImplTest, OperationsWithoutAWindowDoNothing)
{
    RecordingOwner owner;
    // Not followed by Create, so the object has no window handle. The calls must leave their
    // arguments alone, answer zero, null or false, and tell the owner nothing.
    CQXVWindowImpl* window = MakeWindow(&owner);
    window->SetTitle("x");
    window->SetIconFile("x.ico");
    window->Minimize();
    window->Center();
    window->AnimateIcon(3, 10);
    CGPPoint point(7, 7);
    window->ClientToScreenPoint(&point);
    EXPECT_EQ(point.x, 7);
    EXPECT_EQ(window->Flash(1, 10), 0);
    EXPECT_EQ(window->GetDCSurface(), nullptr);
    EXPECT_FALSE(window->IsVisible());
    EXPECT_EQ(window->Show(SW_SHOW), 0);
    EXPECT_TRUE(owner.Lines().empty());
    CQXVWindowManager::Get()->ReleaseWindow(window);
}

// A drop target that accepts nothing: only offered to RegisterDragDrop to see whether
// the window is registered already.
class RefusingDropTarget final : public IDropTarget
{
public:
    STDMETHODIMP QueryInterface(REFIID, void** out) override
    {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    // The constant counts mean the object's lifetime is not managed through references; it lives
    // on the test's stack.
    STDMETHODIMP_(ULONG) AddRef() override { return 1; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP DragEnter(IDataObject*, DWORD, POINTL, DWORD* effect) override { return Refuse(effect); }
    STDMETHODIMP DragOver(DWORD, POINTL, DWORD* effect) override { return Refuse(effect); }
    STDMETHODIMP DragLeave() override { return S_OK; }
    STDMETHODIMP Drop(IDataObject*, DWORD, POINTL, DWORD* effect) override { return Refuse(effect); }

private:
    static HRESULT Refuse(DWORD* effect)
    {
        *effect = DROPEFFECT_NONE;
        return S_OK;
    }
};

// The window procedure finds the window object in the window's extra bytes, where reading
// costs no trip to the window server under Wine, and the named property keeps it too; both
// go with the window.
TEST(CQXVWindowImplTest, TheWindowObjectSitsInTheExtraBytesAndTheProperty)
{
    RecordingOwner owner;
    CQXVWindowImpl* window = MakeWindow(&owner);
    tagQuiCreateParam record;
    record.width = 120;
    record.height = 80;
    record.kind = tagQuiCreateParam::kPopup;
    window->Create(&record, nullptr);
    HWND handle = window->GetHwnd();
    ASSERT_NE(handle, nullptr);
    // Both places hold the bare address of the window object, so neither keeps it alive; the
    // object is released only after the handle has been destroyed.
    EXPECT_EQ(::GetWindowLongPtrW(handle, kNativeWindowObjectSlot), reinterpret_cast<LONG_PTR>(window));
    EXPECT_EQ(::GetPropW(handle, L"QXV_RES_WINDOW_UNIQUE_TAG"), static_cast<HANDLE>(window));
    // Drops the calls caused by creation, so the single key line can be compared exactly.
    owner.Clear();
    ::SendMessageW(handle, WM_KEYUP, 0x41, 1);
    EXPECT_EQ(owner.Lines(), std::vector<std::string>{"OnKey 41 0 2"}) << "the procedure reached the owner";
    ::DestroyWindow(handle);
    CQXVWindowManager::Get()->ReleaseWindow(window);
}

TEST(CQXVWindowImplTest, DropTargetIsRegisteredWhenAskedAndRevokedWithTheWindow)
{
    // RegisterDragDrop needs OLE initialised on the calling thread. The matching uninitialise
    // comes after the loop, when the windows of both cases are gone.
    ASSERT_TRUE(SUCCEEDED(::OleInitialize(nullptr)));
    const struct
    {
        const char* name;
        bool beforeCreate;
    } cases[] = {{"asked before Create: pending, registered at its end", true},
                 {"asked after Create: registered at once", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingOwner owner;
        CQXVWindowImpl* window = MakeWindow(&owner);
        // There is no handle to register yet, so the request has to be remembered until Create has
        // made one.
        if (c.beforeCreate)
            window->EnableDropTarget();
        tagQuiCreateParam record;
        record.width = 120;
        record.height = 80;
        record.kind = tagQuiCreateParam::kPopup;
        window->Create(&record, nullptr);
        PumpFor(20);
        if (!c.beforeCreate)
            window->EnableDropTarget();
        HWND handle = window->GetHwnd();
        ASSERT_NE(handle, nullptr);
        // OLE allows one drop target per window, so the refusal of this second one proves that the
        // window's own is registered with the system and not merely noted in the object.
        RefusingDropTarget probe;
        EXPECT_EQ(::RegisterDragDrop(handle, &probe), DRAGDROP_E_ALREADYREGISTERED);
        EXPECT_TRUE(window->DropTarget());
        ::DestroyWindow(handle);
        // Asked between destroying the handle and releasing the object, the one moment when the
        // revocation can be seen.
        EXPECT_FALSE(window->DropTarget()) << "revoked when the window went";
        CQXVWindowManager::Get()->ReleaseWindow(window);
    }
    ::OleUninitialize();
}

// A drag source's callback that chooses one cursor value (0: none).
class CursorChoosingCallback final : public IGPDragSourceCallback
{
public:
    explicit CursorChoosingCallback(uint32_t value) : m_value(value) {}
    void OnDropped(IBDDragData*, uint32_t) override {}
    void OnCancelled(IBDDragData*, uint32_t) override {}
    void GiveFeedback(IBDDragData*, uint32_t, CGPCursor* cursor) override
    {
        // With 0 the cursor is left as it was passed in, which stands for a callback that makes no
        // choice.
        if (m_value != 0)
            cursor->SetStandard(m_value);
    }

private:
    uint32_t m_value;
};

TEST(CQXVWindowImplTest, DragFeedbackShowsTheCursorTheCallbackChooses)
{
    WindowFixture fixture;
    CursorChoosingCallback none(0);
    CursorChoosingCallback hand(10);
    EXPECT_FALSE(ShowDragFeedback(nullptr, nullptr, 1)) << "no callback: the default cursors";
    EXPECT_FALSE(ShowDragFeedback(&none, nullptr, 1)) << "an empty cursor: the default cursors";
    // True means a cursor was set, false that the default ones are to be used. Value 10 is the
    // standard cursor that shows as the system hand.
    EXPECT_TRUE(ShowDragFeedback(&hand, nullptr, 1));
    EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, IDC_HAND));
}

} // namespace

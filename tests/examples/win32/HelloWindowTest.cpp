#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform_win32/win32/support/HostProcess.h"
#include "platform_win32/win32/support/PngWriter.h"
#include "platform_win32/win32/support/ScreenCapture.h"

// The example application of README.md's "Writing an application", started as a user
// starts it: the host program in a process of its own, given the application's name. Its
// window is read from this process, saved as example_hello_window.png in the test results,
// and closed as a user closes it.

namespace {

// Only stops a hang: each wait ends as soon as what it waits for happens.
constexpr DWORD kHangLimitMs = 120000;
constexpr int kSettleRounds = 50;

// The client area once two reads, each after the window's loop answered, agree: what it
// shows when it has nothing left to draw.
std::vector<uint32_t> SettledClient(HWND window, int* width, int* height)
{
    std::vector<uint32_t> last;
    for (int round = 0; round < kSettleRounds; ++round) {
        DWORD_PTR answer = 0;
        if (!::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_BLOCK, kHangLimitMs, &answer))
            return {};
        RECT client{};
        ::GetClientRect(window, &client);
        *width = client.right;
        *height = client.bottom;
        std::vector<uint32_t> pixels = CaptureClient(window, client.right, client.bottom);
        if (!pixels.empty() && pixels == last)
            return pixels;
        last = std::move(pixels);
        ::Sleep(100);
    }
    return last;
}

bool IsWhite(uint32_t pixel)
{
    return IsNearScreenColour(pixel & 0xFFFFFF, RGB(255, 255, 255));
}

// Ink: dark on every channel, as text is drawn.
bool IsInk(uint32_t pixel)
{
    return (pixel & 0xFF) < 0x80 && ((pixel >> 8) & 0xFF) < 0x80 && ((pixel >> 16) & 0xFF) < 0x80;
}

// Client rows of the column, as the example places it: 8 pixels of background around a
// static 24 high, then the framed edit 24 high.
struct Band
{
    const char* name;
    int top;
    int bottom;
    bool inked; // holds dark pixels on white; else white throughout
};
constexpr int kStaticTop = 8;
constexpr int kEditTop = 32;
constexpr int kEditBottom = 56;

struct BandCount
{
    int ink = 0;
    int white = 0;
    int other = 0;
};

BandCount CountBand(const std::vector<uint32_t>& pixels, int width, int height, int top, int bottom)
{
    BandCount count;
    for (int y = top; y < bottom && y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint32_t pixel = pixels[static_cast<size_t>(y) * width + x];
            if (IsInk(pixel))
                ++count.ink;
            else if (IsWhite(pixel))
                ++count.white;
            else
                ++count.other;
        }
    }
    return count;
}

// A left click at a client point and then characters, posted as the window's input.
void ClickAndType(HWND window, int x, int y, const wchar_t* text)
{
    ::PostMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    ::PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    ::PostMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    for (const wchar_t* character = text; *character != 0; ++character)
        ::PostMessageW(window, WM_CHAR, *character, 1);
}

TEST(HelloWindowTest, TheHostShowsTheStaticAndAnEditThatTakesTypedText)
{
    HostProcess host = StartHost(L"HelloWindow");
    ASSERT_TRUE(host.started);
    HWND window = WaitForProcessWindow(host, kHangLimitMs);
    int width = 0;
    int height = 0;
    std::vector<uint32_t> shown;
    std::vector<uint32_t> typed;
    wchar_t title[64] = {};
    if (window != nullptr) {
        ::GetWindowTextW(window, title, 64);
        shown = SettledClient(window, &width, &height);
        ClickAndType(window, 300, (kEditTop + kEditBottom) / 2, L"Ada Byron");
        typed = SettledClient(window, &width, &height);
        ::PostMessageW(window, WM_CLOSE, 0, 0);
    }
    bool ended = false;
    const DWORD exitCode = FinishHost(&host, kHangLimitMs, &ended);

    ASSERT_NE(window, nullptr) << "the host showed no window";
    EXPECT_TRUE(ended) << "the host ended when its window closed";
    EXPECT_EQ(exitCode, 0u) << "QXVUI_Main's answer, the host's exit status";
    EXPECT_STREQ(title, L"Hello");
    // The place and size OnBeforeCreateWindow gave: the whole window is client area.
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 140);
    ASSERT_EQ(shown.size(), static_cast<size_t>(width) * height);
    ASSERT_EQ(typed.size(), shown.size());
    EXPECT_TRUE(SavePngToTestResults("example_hello_window", shown.data(), width, height));
    EXPECT_TRUE(SavePngToTestResults("example_hello_window_typed", typed.data(), width, height));

    const Band bands[] = {
        {"the margin above", 0, kStaticTop, false},
        {"the static's text", kStaticTop, kEditTop, true},
        {"the edit's frame and text", kEditTop, kEditBottom, true},
        {"the background below", kEditBottom, height, false},
    };
    for (const Band& band : bands) {
        SCOPED_TRACE(band.name);
        const BandCount count = CountBand(shown, width, height, band.top, band.bottom);
        EXPECT_GT(count.white, 0) << "drawn on white, not left black";
        if (band.inked) {
            EXPECT_GE(count.ink, 20);
        } else {
            EXPECT_EQ(count.ink + count.other, 0);
        }
    }
    // The click takes the focus, which chooses the edit's whole text, and the typed text
    // replaces it: the edit's rows change, still inked, and nothing above them does.
    const auto editRows = [&](const std::vector<uint32_t>& pixels) {
        return std::vector<uint32_t>(pixels.begin() + static_cast<ptrdiff_t>(kEditTop) * width,
                                     pixels.begin() + static_cast<ptrdiff_t>(kEditBottom) * width);
    };
    EXPECT_FALSE(editRows(typed) == editRows(shown)) << "the typed text shows";
    EXPECT_GE(CountBand(typed, width, height, kEditTop, kEditBottom).ink, 20);
    EXPECT_TRUE(
        std::equal(shown.begin(), shown.begin() + static_cast<ptrdiff_t>(kEditTop) * width, typed.begin()))
        << "the static unchanged";
}

} // namespace

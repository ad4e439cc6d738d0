#include "platform_win32/win32/transfer/CLQClipboard.h"

#include <windows.h>

#include <cstring>
#include <string>
#include <thread>

#include "platform_win32/win32/transfer/DragFormatRegistry.h"
#include "platform_win32/win32/transfer/TransferDoubles.h"

#include <gtest/gtest.h>

namespace {

// Puts one global-memory item of the format on the clipboard, nothing else.
void PlaceOnly(UINT format, const void* bytes, size_t size)
{
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    ::SetClipboardData(format, GlobalOf(bytes, size));
    ::CloseClipboard();
}

std::string ClipboardText()
{
    CLQClipboard clipboard;
    char* text = clipboard.GetText();
    std::string copy = text != nullptr ? text : "(null)";
    clipboard.FreeText(text);
    return copy;
}

TEST(CLQClipboardTest, TextRoundTrip)
{
    CLQClipboard clipboard;
    const char* text = "h\xc3\xa9llo \xe4\xb8\xad";
    ASSERT_TRUE(clipboard.SetText(text));
    EXPECT_TRUE(clipboard.HasText());
    char* read = clipboard.GetText();
    ASSERT_NE(read, nullptr);
    EXPECT_STREQ(read, text);
    clipboard.FreeText(read);
    clipboard.FreeText(nullptr);
}

TEST(CLQClipboardTest, RefusedTextLeavesClipboard)
{
    CLQClipboard clipboard;
    ASSERT_TRUE(clipboard.SetText("kept"));
    EXPECT_FALSE(clipboard.SetText(nullptr));
    EXPECT_FALSE(clipboard.SetText(""));
    EXPECT_EQ(ClipboardText(), "kept");
}

// A clipboard another thread holds open makes both directions fail at once: they come
// back while the holder still has it, without waiting for it to let go.
TEST(CLQClipboardTest, BusyClipboardFailsWithoutWaiting)
{
    CLQClipboard clipboard;
    ASSERT_TRUE(clipboard.SetText("before"));
    HANDLE opened = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE done = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    bool held = false;
    DWORD holderWait = WAIT_FAILED;
    std::thread holder([&] {
        HWND window =
            ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
        held = ::OpenClipboard(window) != FALSE;
        ::SetEvent(opened);
        // Only a watchdog: the calls below take milliseconds even on a loaded machine, and
        // 60 s is far more than 20 times that. A call that waited for the clipboard would
        // keep it shut past the limit, and the holder would note the time-out.
        holderWait = ::WaitForSingleObject(done, 60000);
        if (held)
            ::CloseClipboard();
        ::DestroyWindow(window);
    });
    EXPECT_EQ(::WaitForSingleObject(opened, 60000), static_cast<DWORD>(WAIT_OBJECT_0));
    EXPECT_FALSE(clipboard.SetText("after"));
    EXPECT_EQ(clipboard.GetText(), nullptr);
    ::SetEvent(done);
    holder.join();
    EXPECT_TRUE(held) << "the other thread opened the clipboard";
    EXPECT_EQ(holderWait, static_cast<DWORD>(WAIT_OBJECT_0))
        << "both calls came back while the clipboard was held";
    ::CloseHandle(opened);
    ::CloseHandle(done);
    EXPECT_EQ(ClipboardText(), "before");
}

// The system offers ANSI text as Unicode text too (a synthesized format), so it is read.
TEST(CLQClipboardTest, AnsiTextOnlyIsReadThroughTheSystemsConversion)
{
    PlaceOnly(CF_TEXT, "ansi", 5);
    CLQClipboard clipboard;
    EXPECT_TRUE(clipboard.HasText());
    EXPECT_EQ(ClipboardText(), "ansi");
}

TEST(CLQClipboardTest, NoTextOnTheClipboard)
{
    const uint8_t bits[] = {1, 2, 3};
    PlaceOnly(::RegisterClipboardFormatW(L"a private format of the test"), bits, sizeof bits);
    CLQClipboard clipboard;
    EXPECT_FALSE(clipboard.HasText());
    EXPECT_EQ(clipboard.GetText(), nullptr);
}

// A text without terminator is read up to the end of its memory.
TEST(CLQClipboardTest, UnterminatedTextEndsWithItsMemory)
{
    const char16_t units[] = {u'a', u'b', u'c'};
    PlaceOnly(CF_UNICODETEXT, units, sizeof units);
    std::string text = ClipboardText();
    // The system's clipboard may end the block on its last unit; nothing beyond the
    // letters is ever read.
    EXPECT_TRUE(text == "abc" || text == "ab") << text;
}

TEST(DragFormatRegistryTest, SameNumberOnEveryCall)
{
    uint32_t first = RegisterDragClipboardFormat();
    ASSERT_NE(first, 0u);
    EXPECT_EQ(RegisterDragClipboardFormat(), first);
    EXPECT_NE(::RegisterClipboardFormatW(L"another format of the test"), first);
    EXPECT_EQ(RegisterDragClipboardFormat(), first);
    wchar_t name[128] = {};
    ASSERT_GT(::GetClipboardFormatNameW(first, name, 128), 0);
    EXPECT_STREQ(name, L"636167_custom_321123@qxv.transfer.1");
    DestroyDragFormatRegistry();
    EXPECT_EQ(RegisterDragClipboardFormat(), first); // the system keeps the number
}

} // namespace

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

// A clipboard another thread holds open makes both directions fail at once.
TEST(CLQClipboardTest, BusyClipboardFailsWithoutWaiting)
{
    CLQClipboard clipboard;
    ASSERT_TRUE(clipboard.SetText("before"));
    HANDLE opened = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE done = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::thread holder([&] {
        HWND window =
            ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
        bool open = ::OpenClipboard(window) != FALSE;
        ::SetEvent(opened);
        ::WaitForSingleObject(done, 10000);
        if (open)
            ::CloseClipboard();
        ::DestroyWindow(window);
    });
    ::WaitForSingleObject(opened, 10000);
    DWORD start = ::GetTickCount();
    EXPECT_FALSE(clipboard.SetText("after"));
    EXPECT_EQ(clipboard.GetText(), nullptr);
    EXPECT_LT(::GetTickCount() - start, 2000u);
    ::SetEvent(done);
    holder.join();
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

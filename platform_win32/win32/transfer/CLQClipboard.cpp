/*
 * Exchanges UTF-8 text with the system clipboard, which holds it as UTF-16. Both directions open
 * the clipboard through a scope guard, so every return path closes it again. Text given out is
 * allocated with malloc and must come back through FreeText.
 */
#include "platform_win32/win32/transfer/CLQClipboard.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "common/runtime/CLQDebugChannel.h"
#include "common/text/LQUnicode.h"
#include "platform_win32/transfer/QXVTransferBlocks.h"
#include "platform_win32/win32/transfer/GlobalMemory.h"

QXV_DEBUG_CHANNEL("platform")

namespace {

// The clipboard open for the desktop window while it lives.
class OpenClipboardGuard
{
public:
    OpenClipboardGuard() : m_open(::OpenClipboard(::GetDesktopWindow()) != FALSE) {}
    ~OpenClipboardGuard()
    {
        if (m_open)
            ::CloseClipboard();
    }
    OpenClipboardGuard(const OpenClipboardGuard&) = delete;
    OpenClipboardGuard& operator=(const OpenClipboardGuard&) = delete;

    bool IsOpen() const { return m_open; }

private:
    bool m_open;
};

} // namespace

// Windows converts between these two formats on request, so either one lets GetText find
// CF_UNICODETEXT.
bool CLQClipboard::HasText()
{
    return ::IsClipboardFormatAvailable(CF_UNICODETEXT) || ::IsClipboardFormatAvailable(CF_TEXT);
}

bool CLQClipboard::SetText(const char* text)
{
    QXV_TRACE("text %s", text != nullptr ? text : "(null)");
    // Receives the length without the terminator: "hi" gives 2, and the block below takes (2 + 1)
    // * 2 = 6 bytes.
    int units = 0;
    char16_t* wide =
        text != nullptr ? Utf8ToUtf16Counted(text, static_cast<int>(std::strlen(text)), &units) : nullptr;
    if (wide == nullptr)
        return false;
    OpenClipboardGuard clipboard;
    if (!clipboard.IsOpen()) {
        std::free(wide);
        return false;
    }
    // The memory is had before the clipboard is emptied: a failure leaves it as it was.
    OwnedGlobal memory(wide, (static_cast<size_t>(units) + 1) * sizeof(char16_t));
    std::free(wide);
    if (memory.Get() == nullptr)
        return false;
    ::EmptyClipboard();
    // Ownership passes only on success, so Release must wait for this check.
    if (::SetClipboardData(CF_UNICODETEXT, memory.Get()) == nullptr)
        return false;
    (void)memory.Release(); // the clipboard owns it now
    return true;
}

char* CLQClipboard::GetText()
{
    if (!::IsClipboardFormatAvailable(CF_UNICODETEXT))
        return nullptr;
    OpenClipboardGuard clipboard;
    if (!clipboard.IsOpen())
        return nullptr;
    // Declared after the guard and so destroyed before it: the handle belongs to the clipboard and
    // must not be used once that is closed.
    LockedGlobal data(::GetClipboardData(CF_UNICODETEXT));
    if (data.GetBytes() == nullptr)
        return nullptr;
    std::string text = ReadWideText(data.GetBytes(), data.GetSize());
    // Empty text yields a one-byte string, not null.
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    if (copy != nullptr)
        std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

void CLQClipboard::FreeText(char* text)
{
    std::free(text);
}

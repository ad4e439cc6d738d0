/*
 * Joins and cuts path texts and converts them between UTF-8 and UTF-16, freeing each converter's
 * buffer once its text is copied.
 */
#include "platform_win32/files/QFSPath.h"

#include "common/text/LQText.h"
#include "common/text/LQUnicode.h"

std::u16string JoinPath(const std::u16string& folder, const std::u16string& name)
{
    std::u16string joined = folder;
    // An empty folder gets the separator too, so the name "a" becomes "\a".
    if (joined.empty() || (joined.back() != u'\\' && joined.back() != u'/'))
        joined += u'\\';
    joined += name;
    return joined;
}

std::u16string ToUtf16(const char* text)
{
    char16_t* units = Utf8ToUtf16(text);
    if (units == nullptr)
        return std::u16string();
    std::u16string wide(units);
    FreeAndNull(units);
    return wide;
}

std::string ToUtf8(const std::u16string& text)
{
    char* bytes = Utf16ToUtf8(text.c_str(), static_cast<int>(text.size()), 0);
    if (bytes == nullptr)
        return std::string();
    std::string narrow(bytes);
    FreeAndNull(bytes);
    return narrow;
}

std::string ParentFolderOf(const std::string& folder)
{
    // For a shorter text, size() - 2 below would wrap around.
    if (folder.size() < 2)
        return folder;
    // Starting at the second-last character skips a trailing separator; "C:\" then has none left
    // and returns itself.
    size_t separator = folder.find_last_of("\\/", folder.size() - 2);
    if (separator == std::string::npos)
        return folder;
    return folder.substr(0, separator + 1);
}

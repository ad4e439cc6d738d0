/*
 * Decides whether a text may be opened by the shell and in what form. The text is first screened
 * for control characters, then turned into a candidate according to its kind, and the candidate as
 * a whole is tested against the allowed links and the refused program extensions. The caller's
 * string is assigned only at the end, so a refusal at any step leaves it as it was.
 */
#include "platform_win32/services/QXVShellTarget.h"

#include <cstring>

#include "common/text/LQText.h"

namespace {

// Extensions the shell would run rather than open.
constexpr const char* kProgramExtensions[] = {
    "appref-ms", "application", "bat", "chm", "cmd", "com", "cpl", "dll", "exe", "gadget",
    "hta",       "inf",         "ins", "isp", "jar", "js",  "jse", "lnk", "msc", "msi",
    "msp",       "pif",         "ps1", "reg", "scf", "scr", "sct", "shb", "sys", "url",
    "vb",        "vbe",         "vbs", "ws",  "wsc", "wsf", "wsh",
};

bool StartsWithNoCase(const char* text, const char* prefix)
{
    return StrNEqualNoCase(text, prefix, StrLen(prefix));
}

bool HasControlCharacters(const char* text)
{
    // Without the cast, bytes from 0x80 up would be negative where char is signed, and text
    // outside ASCII would count as control characters.
    for (const char* p = text; *p != '\0'; ++p)
        if (static_cast<unsigned char>(*p) < 0x20 || *p == 0x7F)
            return true;
    return false;
}

// A scheme is letters, digits, '+', '-' or '.' before a ':'; one letter is a drive.
bool HasScheme(const char* text)
{
    const char* colon = std::strchr(text, ':');
    // In "C:\a.txt" the colon is at offset 1, so this is a drive; in "file:x" it is at offset 4
    // and the characters before it decide.
    if (colon == nullptr || colon - text < 2)
        return false;
    for (const char* p = text; p < colon; ++p) {
        char c = *p;
        bool schemeChar = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                          c == '+' || c == '-' || c == '.';
        if (!schemeChar)
            return false;
    }
    return true;
}

bool IsProgramPath(const char* path)
{
    const char* name = GetFileNamePart(path);
    std::string trimmed(name);
    // The system ignores trailing dots and blanks: "x.exe. " runs x.exe.
    while (!trimmed.empty() && (trimmed.back() == '.' || trimmed.back() == ' '))
        trimmed.pop_back();
    if (trimmed.find(':') != std::string::npos)
        return true; // an alternate data stream names something other than the file
    // Only the last extension counts: "a.txt.exe" is a program, "a.exe.txt" is not. The trimming
    // above means the name cannot end in a dot, so the extension found is not empty.
    size_t dot = trimmed.rfind('.');
    if (dot == std::string::npos)
        return false;
    const char* extension = trimmed.c_str() + dot + 1;
    for (const char* program : kProgramExtensions)
        if (StrEqualNoCase(extension, program))
            return true;
    return false;
}

bool IsAllowedTarget(const char* text)
{
    if (StartsWithNoCase(text, "http://") || StartsWithNoCase(text, "https://") ||
        StartsWithNoCase(text, "mailto:"))
        return true;
    return !HasScheme(text) && !IsProgramPath(text);
}

} // namespace

bool MakeShellTarget(int kind, const char* text, std::string& target)
{
    if (text == nullptr || *text == '\0' || HasControlCharacters(text))
        return false;
    std::string candidate;
    if (kind == 0)
        candidate = text;
    else if (kind == 1)
        candidate = StartsWithNoCase(text, "mailto:") ? std::string(text) : std::string("mailto:") + text;
    else
        return false;
    // A kind 1 candidate begins with "mailto:" by now, so this test really decides kind 0.
    if (!IsAllowedTarget(candidate.c_str()))
        return false;
    target = std::move(candidate);
    return true;
}

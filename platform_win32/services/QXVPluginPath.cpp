/*
 * Builds the path of a plug-in from a home folder, a prefix and a name. The prefix and the name
 * are checked piece by piece before anything is joined, so the output is written only once both
 * have passed.
 */
#include "platform_win32/services/QXVPluginPath.h"

#include <cstring>

namespace {

bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

// "..", a drive or stream colon, or a leading separator (after the one that is dropped)
// would leave the home folder.
bool LeavesFolder(const char* text)
{
    if (std::strchr(text, ':') != nullptr || IsSeparator(text[0]))
        return true;
    const char* segment = text;
    for (const char* p = text;; ++p) {
        // The terminator closes a segment just as a separator does, so a final ".." is caught too:
        // in "a\.." the last segment starts at offset 2 and is 2 long.
        if (*p == '\0' || IsSeparator(*p)) {
            if (p - segment == 2 && segment[0] == '.' && segment[1] == '.')
                return true;
            if (*p == '\0')
                return false;
            segment = p + 1;
        }
    }
}

} // namespace

bool MakePluginPath(const char* homeFolder, const char* prefix, const char* name, std::string& path)
{
    if (homeFolder == nullptr || *homeFolder == '\0' || name == nullptr || *name == '\0')
        return false;
    if (prefix == nullptr)
        prefix = "";
    // Dropped before the check, so "\plug\" passes as "plug\", while "\\plug" still begins with a
    // separator and is refused.
    if (IsSeparator(prefix[0]))
        ++prefix;
    if (LeavesFolder(prefix) || LeavesFolder(name) || std::strpbrk(name, "\\/") != nullptr)
        return false;
    // The pieces are joined as they stand: "C:\app\", "plug\" and "x" give "C:\app\plug\x.dll".
    path = std::string(homeFolder) + prefix + name + ".dll";
    return true;
}

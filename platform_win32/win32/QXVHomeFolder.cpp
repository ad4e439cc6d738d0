#include "platform_win32/win32/QXVHomeFolder.h"

#include <windows.h>

#include <string>
#include <vector>

#include "common/text/LQText.h"
#include "common/text/LQUnicode.h"

namespace {

std::string s_home;
bool s_computed = false;

std::string ExecutableFolder()
{
    std::vector<wchar_t> path(MAX_PATH);
    for (;;) {
        DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return std::string();
        if (length < path.size())
            break;
        path.resize(path.size() * 2);
    }
    char* utf8 = Utf16TextToUtf8(reinterpret_cast<const char16_t*>(path.data()));
    if (utf8 == nullptr)
        return std::string();
    std::string folder(utf8, GetFileNamePart(utf8) - utf8);
    FreeAndNull(utf8);
    return folder;
}

} // namespace

const char* GetHomeFolder()
{
    if (!s_computed) {
        s_home = ExecutableFolder();
        s_computed = true;
    }
    return s_home.c_str();
}

bool SetHomeFolder(const char* path)
{
    if (s_computed || path == nullptr || *path == '\0')
        return false;
    s_home = path;
    s_computed = true;
    return true;
}

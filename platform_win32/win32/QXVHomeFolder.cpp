/*
 * Works out the executable's folder and passes that function to one shared object, which the three
 * public calls forward to.
 */
#include "platform_win32/win32/QXVHomeFolder.h"

#include <windows.h>

#include <string>
#include <vector>

#include "common/text/LQText.h"
#include "common/text/LQUnicode.h"
#include "platform_win32/files/CQFSHomeFolder.h"

namespace {

std::string ExecutableFolder()
{
    std::vector<wchar_t> path(MAX_PATH);
    for (;;) {
        DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return std::string();
        // A length equal to the buffer size means the path was cut, so the buffer doubles, 260 to
        // 520 units, and the call repeats.
        if (length < path.size())
            break;
        path.resize(path.size() * 2);
    }
    char* utf8 = Utf16TextToUtf8(reinterpret_cast<const char16_t*>(path.data()));
    if (utf8 == nullptr)
        return std::string();
    // The file name is cut off but the separator stays: "C:\app\x.exe" gives "C:\app\".
    std::string folder(utf8, GetFileNamePart(utf8) - utf8);
    FreeAndNull(utf8);
    return folder;
}

CQFSHomeFolder s_home(ExecutableFolder);

} // namespace

const char* GetHomeFolder()
{
    return s_home.GetHome();
}

const char* GetHomeParent()
{
    return s_home.GetParent();
}

bool SetHomeFolder(const char* path)
{
    return s_home.Set(path);
}

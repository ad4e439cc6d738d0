// The host program: not part of the system. It starts an application the way the
// system expects (load the platform library, make the platform, start the application,
// publish the exit event, unload) as far as the libraries exist.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "CO/ICOPlatform.h"
#include "GP/IGPResource.h"
#include "QXV/QXVResourceExports.h"
#include "host/QXVHostExit.h"

namespace {

std::wstring ExecutableFolder()
{
    wchar_t path[MAX_PATH] = {};
    DWORD length = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, length);
    size_t separator = folder.find_last_of(L"\\/");
    return separator == std::wstring::npos ? std::wstring() : folder.substr(0, separator + 1);
}

std::string ToUtf8(const std::wstring& text)
{
    const int length = ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string utf8(length > 0 ? static_cast<size_t>(length) : 1, '\0');
    if (length > 0)
        ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, utf8.data(), length, nullptr, nullptr);
    utf8.resize(std::strlen(utf8.c_str()));
    return utf8;
}

template <typename Function> Function FindExport(HMODULE library, const char* name)
{
    return reinterpret_cast<Function>(reinterpret_cast<void*>(::GetProcAddress(library, name)));
}

// The resource library: its process-wide manager learns the platform and the host's
// folder as the application root. The toolkit receives the manager once it exists.
HMODULE StartResources(ICOPlatform* platform)
{
    std::wstring path = ExecutableFolder() + L"QXVResource.dll";
    HMODULE library = ::LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (library == nullptr) {
        std::printf("Could not load QXVResource.dll.\n");
        return nullptr;
    }
    auto instance = FindExport<GPResourceInstanceFunction>(library, kGPResourceInstance);
    IGPResource* resources = instance != nullptr ? instance() : nullptr;
    if (resources != nullptr) {
        resources->SetPlatform(platform, nullptr);
        resources->SetRootFolder(ToUtf8(ExecutableFolder()).c_str(), nullptr);
    }
    return library;
}

void StopResources(HMODULE library)
{
    if (library == nullptr)
        return;
    if (auto detach = FindExport<QXVResourceProcessDetachFunction>(library, kQXVResourceProcessDetach))
        detach();
    ::FreeLibrary(library);
}

int Run(ICOPlatform* platform, const char* application)
{
    if (application == nullptr) {
        std::printf("The platform library loaded; no application is built yet.\n");
        return 0;
    }
    if (platform->LoadGuiPlugin(nullptr, "", application) == nullptr) {
        std::printf("Could not start the application \"%s\".\n", application);
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    std::wstring path = ExecutableFolder() + L"QXVPlatformWin32.dll";
    HMODULE library = ::LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (library == nullptr) {
        std::printf("Could not load QXVPlatformWin32.dll.\n");
        return 1;
    }
    auto getPlatform = reinterpret_cast<GetQXVPlatformWin32Function>(
        reinterpret_cast<void*>(::GetProcAddress(library, kGetQXVPlatformWin32)));
    ICOPlatform* platform = getPlatform != nullptr ? getPlatform() : nullptr;
    int status = 1;
    if (platform != nullptr) {
        HMODULE resources = StartResources(platform);
        status = Run(platform, argc > 1 ? argv[1] : nullptr);
        PublishExit(platform);
        StopResources(resources);
    } else {
        std::printf("The platform library made no platform.\n");
    }
    ::FreeLibrary(library);
    if (status == 0)
        std::printf("The platform library unloaded cleanly.\n");
    return status;
}

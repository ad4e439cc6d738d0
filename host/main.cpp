// The host program: not part of the system. It starts an application the way the
// system expects (load the platform library, make the platform, load the toolkit and hand
// it the platform, start the application, publish the exit event, free the toolkit object,
// unload) as far as the libraries exist.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>

#include "CO/ICOPlatform.h"
#include "GP/IGPResource.h"
#include "QUI/IQXVGui.h"
#include "QXV/QXVGuiExports.h"
#include "QXV/QXVPluginEntry.h"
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

std::wstring ToWide(const char* text)
{
    const int length = ::MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    std::wstring wide(length > 0 ? static_cast<size_t>(length) : 1, L'\0');
    if (length > 0)
        ::MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), length);
    wide.resize(std::wcslen(wide.c_str()));
    return wide;
}

template <typename Function> Function FindExport(HMODULE library, const char* name)
{
    return reinterpret_cast<Function>(reinterpret_cast<void*>(::GetProcAddress(library, name)));
}

// The host's options: "--root <folder>" names the application root (the host's own folder
// when absent); the first other argument names the application, and what follows it is the
// application's own (it reads its command line).
struct HostOptions
{
    std::wstring root;
    const char* application = nullptr;
};

// An option without its value is refused (false).
bool ReadHostOptions(int argc, char** argv, HostOptions* options)
{
    options->root = ExecutableFolder();
    for (int index = 1; index < argc; ++index) {
        if (std::strcmp(argv[index], "--root") == 0) {
            if (index + 1 >= argc)
                return false;
            options->root = ToWide(argv[++index]);
            if (!options->root.empty() && options->root.back() != L'\\' && options->root.back() != L'/')
                options->root += L'\\';
        } else {
            options->application = argv[index];
            break;
        }
    }
    return true;
}

// The resource library: its process-wide manager learns the platform and the root folder,
// then goes to the toolkit. The root's data folder is made when missing: the designer keeps
// its file database there.
HMODULE StartResources(ICOPlatform* platform, IQXVGui* gui, const std::wstring& root)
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
        resources->SetRootFolder(ToUtf8(root).c_str(), nullptr);
        ::CreateDirectoryW((root + L"Data").c_str(), nullptr);
        if (gui != nullptr)
            gui->SetResource(resources);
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

// The toolkit library, whose object gets the platform before anything else is made.
HMODULE StartToolkit(ICOPlatform* platform, IQXVGui** gui)
{
    *gui = nullptr;
    std::wstring path = ExecutableFolder() + L"QXVGui.dll";
    HMODULE library = ::LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (library == nullptr) {
        std::printf("Could not load QXVGui.dll.\n");
        return nullptr;
    }
    auto getGui = FindExport<GetQXVGuiPtrFunction>(library, kGetQXVGuiPtr);
    *gui = getGui != nullptr ? getGui() : nullptr;
    if (*gui != nullptr)
        (*gui)->SetPlatform(platform);
    return library;
}

void StopToolkit(HMODULE library)
{
    if (library == nullptr)
        return;
    if (auto freeGui = FindExport<FreeQXVGuiPtrFunction>(library, kFreeQXVGuiPtr))
        freeGui();
    if (auto detach = FindExport<QXVGuiProcessDetachFunction>(library, kQXVGuiProcessDetach))
        detach();
    ::FreeLibrary(library);
    if (::GetModuleHandleW(L"QXVGui.dll") == nullptr)
        std::printf("The toolkit library unloaded.\n");
}

// Loads the application's plug-in with the toolkit object and runs its QXVUI_Main when it
// exports one; the loaded library stays with the platform.
int Run(ICOPlatform* platform, IQXVGui* gui, const char* application)
{
    if (application == nullptr) {
        std::printf("The platform library loaded; no application is built yet.\n");
        return 0;
    }
    if (platform->LoadGuiPlugin(gui, "", application) == nullptr) {
        std::printf("Could not start the application \"%s\".\n", application);
        return 1;
    }
    HMODULE module = ::GetModuleHandleW((ToWide(application) + L".dll").c_str());
    auto runMain = module != nullptr ? FindExport<QXVUI_MainFunction>(module, kQXVUI_Main) : nullptr;
    const int status = runMain != nullptr ? runMain(platform, gui) : 0;
    // Its main has returned and its windows are gone: the application's library goes before
    // the toolkit, so that the toolkit it links is not kept loaded.
    if (module != nullptr && ::FreeLibrary(module) &&
        ::GetModuleHandleW((ToWide(application) + L".dll").c_str()) == nullptr)
        std::printf("The application library unloaded.\n");
    return status;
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
    HostOptions options;
    if (!ReadHostOptions(argc, argv, &options)) {
        std::printf("Usage: QXVHost [--root <folder>] [application [arguments...]]\n");
    } else if (platform != nullptr) {
        IQXVGui* gui = nullptr;
        HMODULE toolkit = StartToolkit(platform, &gui);
        HMODULE resources = StartResources(platform, gui, options.root);
        status = Run(platform, gui, options.application);
        if (gui != nullptr)
            gui->SetResource(nullptr);
        PublishExit(platform);
        StopToolkit(toolkit);
        StopResources(resources);
    } else {
        std::printf("The platform library made no platform.\n");
    }
    ::FreeLibrary(library);
    if (status == 0)
        std::printf("The platform library unloaded cleanly.\n");
    return status;
}

#include <windows.h>
#include <ole2.h>

#include <string>

#include <gtest/gtest.h>

#include "CO/ICOPlatform.h"
#include "platform_win32/win32/support/ProgramFolder.h"

namespace {

bool IsClassRegistered(HINSTANCE instance, const wchar_t* name)
{
    WNDCLASSEXW info{};
    info.cbSize = sizeof info;
    return ::GetClassInfoExW(instance, name, &info) != 0;
}

// OLE is initialised on this thread when a further initialisation only counts up.
bool IsOleInitialised()
{
    HRESULT result = ::OleInitialize(nullptr);
    ::OleUninitialize();
    return result == S_FALSE;
}

TEST(PlatformLibraryTest, LoadRegistersClassesAndInitialisesOle)
{
    ASSERT_FALSE(IsOleInitialised());
    HMODULE library = ::LoadLibraryW(L"QXVPlatformWin32.dll");
    ASSERT_NE(library, nullptr);
    HINSTANCE instance = library;
    EXPECT_TRUE(IsClassRegistered(instance, L"QuiWindowOfQXVSoft"));
    EXPECT_TRUE(IsClassRegistered(instance, L"QuiAddinOfQXVSoft"));
    EXPECT_TRUE(IsOleInitialised());

    auto getPlatform = reinterpret_cast<GetQXVPlatformWin32Function>(
        reinterpret_cast<void*>(::GetProcAddress(library, "GetQXVPlatformWin32")));
    ASSERT_NE(getPlatform, nullptr);
    ICOPlatform* platform = getPlatform();
    ASSERT_NE(platform, nullptr);
    EXPECT_EQ(getPlatform(), platform);
    EXPECT_STREQ(platform->GetName(), "win32");

    ::FreeLibrary(library);
    EXPECT_FALSE(IsClassRegistered(instance, L"QuiWindowOfQXVSoft"));
    EXPECT_FALSE(IsClassRegistered(instance, L"QuiAddinOfQXVSoft"));
    EXPECT_FALSE(IsOleInitialised());
}

// A program that ends while the library runs a threader's thread and the root timer
// returns promptly: at process exit the system has already ended those threads, so the
// library waits for none of them; FreeLibrary ends them and waits.
TEST(PlatformLibraryTest, AProgramEndsPromptlyWithAThreaderAndTheTimerRunning)
{
    struct Case
    {
        const char* name;
        const wchar_t* mode;
    };
    const Case cases[] = {{"process exit with the library loaded", L"exit"},
                          {"FreeLibrary, then exit", L"unload"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::wstring command = L"\"" + ProgramFolder() + L"qxv_test_end_with_threader.exe\" " + c.mode;
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process{};
        ASSERT_TRUE(::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                     &startup, &process));
        ::CloseHandle(process.hThread);
        DWORD waited = ::WaitForSingleObject(process.hProcess, 60000);
        if (waited != WAIT_OBJECT_0)
            ::TerminateProcess(process.hProcess, 99);
        EXPECT_EQ(waited, WAIT_OBJECT_0) << "the program hung at exit";
        DWORD exitCode = 1;
        ::GetExitCodeProcess(process.hProcess, &exitCode);
        EXPECT_EQ(exitCode, 0u);
        ::CloseHandle(process.hProcess);
    }
}

} // namespace

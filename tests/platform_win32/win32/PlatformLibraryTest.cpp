#include <windows.h>
#include <ole2.h>

#include <gtest/gtest.h>

#include "CO/ICOPlatform.h"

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

} // namespace

#include <windows.h>

#include "win32_hook/HookTestSupport.h"

#include <gtest/gtest.h>

namespace {

// The functions and names of the library's export directory (the linker may write an empty
// one), read from its loaded image.
DWORD ExportedEntryCount(HMODULE library)
{
    const auto* base = reinterpret_cast<const BYTE*>(library);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& entry = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    if (entry.Size == 0)
        return 0;
    const auto* exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + entry.VirtualAddress);
    return exports->NumberOfFunctions + exports->NumberOfNames;
}

} // namespace

TEST(QXVWin32HookLibraryTest, LoadsAndUnloadsExportingNothingAndTouchingNoHook)
{
    HHOOK unrelated = InstallTestHook(WH_GETMESSAGE);
    ASSERT_NE(unrelated, nullptr);
    ASSERT_EQ(::GetModuleHandleW(L"QXVWin32Hook.dll"), nullptr);

    HMODULE library = ::LoadLibraryW(L"QXVWin32Hook.dll");
    ASSERT_NE(library, nullptr);
    // The entry stored this handle; with no export, the loader's own lookup shows it.
    EXPECT_EQ(::GetModuleHandleW(L"QXVWin32Hook.dll"), library);
    EXPECT_EQ(ExportedEntryCount(library), 0u);
    for (const char* name : {"DllMain", "ReleaseHookRecord", "SetHookRecord", "GetHookRecord",
                             "StoreHookModule", "GetHookModule", "_Z17ReleaseHookRecordv"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(::GetProcAddress(library, name), nullptr);
    }
    EXPECT_TRUE(::FreeLibrary(library));
    EXPECT_EQ(::GetModuleHandleW(L"QXVWin32Hook.dll"), nullptr);
    EXPECT_TRUE(RemoveTestHook(unrelated)) << "unloading without a record removes no hook";
}

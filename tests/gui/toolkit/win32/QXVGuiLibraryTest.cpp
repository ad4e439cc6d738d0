#include <windows.h>

#include <gtest/gtest.h>

#include "QXV/QXVGuiExports.h"

namespace {

TEST(QXVGuiLibraryTest, LoadsDetachesTwiceAndUnloads)
{
    HMODULE library = ::LoadLibraryW(L"QXVGui.dll");
    ASSERT_NE(library, nullptr);
    auto detach = reinterpret_cast<QXVGuiProcessDetachFunction>(
        reinterpret_cast<void*>(::GetProcAddress(library, kQXVGuiProcessDetach)));
    ASSERT_NE(detach, nullptr);
    detach();
    detach();
    EXPECT_TRUE(::FreeLibrary(library));
    EXPECT_EQ(::GetModuleHandleW(L"QXVGui.dll"), nullptr);
}

TEST(QXVGuiLibraryTest, UnloadsWithoutADetachCall)
{
    HMODULE library = ::LoadLibraryW(L"QXVGui.dll");
    ASSERT_NE(library, nullptr);
    EXPECT_TRUE(::FreeLibrary(library));
    EXPECT_EQ(::GetModuleHandleW(L"QXVGui.dll"), nullptr);
}

} // namespace

/*
 * Loads the painter library at run time, finds its two exports by name and checks the factory's
 * life from first request to unload.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "GP/IGPPainter.h"
#include "QXV/IQXVPainter.h"
#include "QXV/QXVPainterExports.h"

namespace {

struct PainterLibraryExports
{
    GetQXVPainterPtrFunction get;
    QXVPainterProcessDetachFunction detach;
};

// GetProcAddress answers null for a missing name, so a caller must check both pointers before
// calling them.
PainterLibraryExports FindPainterExports(HMODULE library)
{
    return {reinterpret_cast<GetQXVPainterPtrFunction>(
                reinterpret_cast<void*>(::GetProcAddress(library, kGetQXVPainterPtr))),
            reinterpret_cast<QXVPainterProcessDetachFunction>(
                reinterpret_cast<void*>(::GetProcAddress(library, kQXVPainterProcessDetach)))};
}

TEST(QXVPainterLibraryTest, HandsOutOneFactoryUntilDetached)
{
    HMODULE library = ::LoadLibraryW(L"QXVPainter.dll");
    ASSERT_NE(library, nullptr);
    const PainterLibraryExports exports = FindPainterExports(library);
    ASSERT_NE(exports.get, nullptr);
    ASSERT_NE(exports.detach, nullptr);
    IQXVPainter* factory = exports.get();
    ASSERT_NE(factory, nullptr);
    EXPECT_EQ(exports.get(), factory);
    EXPECT_EQ(factory->Reserved(0), nullptr);
    EXPECT_EQ(factory->GetPainterByName("tree", 0), nullptr);
    EXPECT_EQ(factory->NewTabPageBackgroundPainter(5, 1), nullptr);
    IGPPainter* grid = factory->GetPainterByName("grid.form", 0);
    ASSERT_NE(grid, nullptr);
    EXPECT_STREQ(grid->GetTypeName(), "grid.form");
    exports.detach();
    // After the detach, factory and grid are not touched again; a new request has to give a
    // working factory.
    IQXVPainter* next = exports.get();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->Reserved(0), nullptr);
    exports.detach();
    // With no factory requested since the last detach, a repeated call must do no harm.
    exports.detach();
    EXPECT_TRUE(::FreeLibrary(library));
    EXPECT_EQ(::GetModuleHandleW(L"QXVPainter.dll"), nullptr);
}

TEST(QXVPainterLibraryTest, UnloadsWithoutADetachCall)
{
    HMODULE library = ::LoadLibraryW(L"QXVPainter.dll");
    ASSERT_NE(library, nullptr);
    // The trailing call runs the export itself, so a factory has been handed out when the library
    // unloads.
    ASSERT_NE(FindPainterExports(library).get(), nullptr);
    EXPECT_TRUE(::FreeLibrary(library));
    EXPECT_EQ(::GetModuleHandleW(L"QXVPainter.dll"), nullptr);
}

} // namespace

/*
 * Loads QXVGui.dll at run time and checks its unloading and two factories, looked up by export
 * name. Each test pairs its own load with a FreeLibrary, and whatever a factory makes is released
 * in between, because its code lives in the library.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "GP/IGPAnimatorFactory.h"
#include "GP/IGPFader.h"
#include "GP/IGPSimpleBrushStyle.h"
#include "GP/IGPStyleFactory.h"
#include "QXV/QXVGuiExports.h"

namespace {

TEST(QXVGuiLibraryTest, LoadsDetachesTwiceAndUnloads)
{
    HMODULE library = ::LoadLibraryW(L"QXVGui.dll");
    ASSERT_NE(library, nullptr);
    // The step through void* avoids compiler warnings about casting between unrelated function
    // pointer types.
    auto detach = reinterpret_cast<QXVGuiProcessDetachFunction>(
        reinterpret_cast<void*>(::GetProcAddress(library, kQXVGuiProcessDetach)));
    ASSERT_NE(detach, nullptr);
    detach();
    // Nothing is returned to check; a repeated call passes by coming back.
    detach();
    EXPECT_TRUE(::FreeLibrary(library));
    // GetModuleHandleW adds no reference, so null shows the module really left the process;
    // FreeLibrary also succeeds when it merely lowers the count.
    EXPECT_EQ(::GetModuleHandleW(L"QXVGui.dll"), nullptr);
}

TEST(QXVGuiLibraryTest, UnloadsWithoutADetachCall)
{
    HMODULE library = ::LoadLibraryW(L"QXVGui.dll");
    ASSERT_NE(library, nullptr);
    EXPECT_TRUE(::FreeLibrary(library));
    EXPECT_EQ(::GetModuleHandleW(L"QXVGui.dll"), nullptr);
}

TEST(QXVGuiLibraryTest, AnswersOneAnimatorFactory)
{
    HMODULE library = ::LoadLibraryW(L"QXVGui.dll");
    ASSERT_NE(library, nullptr);
    auto getFactory = reinterpret_cast<GetAnimatorFactoryFunction>(
        reinterpret_cast<void*>(::GetProcAddress(library, kGetAnimatorFactory)));
    ASSERT_NE(getFactory, nullptr);
    IGPAnimatorFactory* factory = getFactory();
    ASSERT_NE(factory, nullptr);
    // Both calls must give the same pointer, and neither is released here.
    EXPECT_EQ(getFactory(), factory);
    IGPFader* fader = factory->CreateFaderHorz(0, 0);
    ASSERT_NE(fader, nullptr);
    EXPECT_EQ(fader->GetRepeatCount(), 1);
    EXPECT_EQ(fader->Release(), 0);
    EXPECT_TRUE(::FreeLibrary(library));
}

TEST(QXVGuiLibraryTest, AnswersOneStyleFactory)
{
    HMODULE library = ::LoadLibraryW(L"QXVGui.dll");
    ASSERT_NE(library, nullptr);
    auto getFactory = reinterpret_cast<GetStyleFactoryFunction>(
        reinterpret_cast<void*>(::GetProcAddress(library, kGetStyleFactory)));
    ASSERT_NE(getFactory, nullptr);
    IGPStyleFactory* factory = getFactory();
    ASSERT_NE(factory, nullptr);
    EXPECT_EQ(getFactory(), factory);
    IGPSimpleBrushStyle* style = factory->CreateSimpleBrushStyle(false, false);
    ASSERT_NE(style, nullptr);
    EXPECT_NE(style->GetNormalBrush(), nullptr);
    // Zero means no reference remains, so the brush read above must not be used afterwards.
    EXPECT_EQ(style->Release(), 0);
    EXPECT_TRUE(::FreeLibrary(library));
}

} // namespace

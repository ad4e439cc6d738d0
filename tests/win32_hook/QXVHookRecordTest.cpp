/*
 * Checks the hook record and the module entry against real Windows hooks. The tests install hooks
 * on their own thread, put some of them into a record and release it; trying to remove each hook
 * afterwards tells whether the release took it. Record and module handle are shared by the whole
 * program, so the tests leave both empty when they end.
 */
#include "win32_hook/QXVHookRecord.h"

#include <cstddef>
#include <memory>

#include "win32_hook/HookModule.h"
#include "win32_hook/HookTestSupport.h"

#include <gtest/gtest.h>

namespace {

struct InstalledHooks
{
    HHOOK hooks[3] = {};
};

// Place i holds a hook of kind kTestHookKinds[i], or null if Windows refused to install it.
InstalledHooks InstallThree()
{
    InstalledHooks installed;
    for (int i = 0; i < 3; ++i)
        installed.hooks[i] = InstallTestHook(kTestHookKinds[i]);
    return installed;
}

} // namespace

TEST(QXVHookRecordTest, ReleasesOnlyTheHooksTheRecordHolds)
{
    struct Case
    {
        const char* name;
        bool recorded[3];
    };
    const Case cases[] = {
        {"only the second", {false, true, false}},
        {"all three", {true, true, true}},
        {"first and third", {true, false, true}},
        {"none", {false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InstalledHooks installed = InstallThree();
        auto record = std::make_unique<QXVHookRecord>();
        record->firstWord = 0xDEADBEEF;
        record->secondWord = 7;
        for (int i = 0; i < 3; ++i) {
            ASSERT_NE(installed.hooks[i], nullptr);
            // Null marks a place without a hook. The hook left out stays installed and must
            // survive the release.
            record->hooks[i] = c.recorded[i] ? installed.hooks[i] : nullptr;
        }
        SetHookRecord(std::move(record));
        ASSERT_NE(GetHookRecord(), nullptr);

        ReleaseHookRecord();
        EXPECT_EQ(GetHookRecord(), nullptr);
        ReleaseHookRecord(); // a second release has no record: nothing happens
        EXPECT_EQ(GetHookRecord(), nullptr);
        // For "only the second" the removals answer true, false, true. They also clean up, so no
        // hook is left for the next case.
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            // A removed hook cannot be removed again; the others are still installed.
            EXPECT_EQ(RemoveTestHook(installed.hooks[i]), !c.recorded[i]);
        }
    }
}

TEST(QXVHookRecordTest, WithoutARecordReleaseDoesNothing)
{
    ReleaseHookRecord();
    EXPECT_EQ(GetHookRecord(), nullptr);
    HHOOK unrelated = InstallTestHook(WH_CBT);
    ASSERT_NE(unrelated, nullptr);
    ReleaseHookRecord();
    EXPECT_TRUE(RemoveTestHook(unrelated)) << "a hook no record holds stays";
}

TEST(QXVHookRecordTest, ARecordSetOverAnotherReleasesItFirst)
{
    InstalledHooks installed = InstallThree();
    auto first = std::make_unique<QXVHookRecord>();
    first->hooks[0] = installed.hooks[0];
    SetHookRecord(std::move(first));
    auto second = std::make_unique<QXVHookRecord>();
    second->hooks[2] = installed.hooks[2];
    // Taken before the move, which leaves second empty; it is compared only while the record is
    // still held.
    QXVHookRecord* kept = second.get();
    SetHookRecord(std::move(second));
    EXPECT_EQ(GetHookRecord(), kept);
    // Already gone before any explicit release: setting the second record removed it. Hook 1 was
    // in neither record and is still there below.
    EXPECT_FALSE(RemoveTestHook(installed.hooks[0]));
    ReleaseHookRecord();
    EXPECT_TRUE(RemoveTestHook(installed.hooks[1]));
    EXPECT_FALSE(RemoveTestHook(installed.hooks[2]));
}

TEST(QXVHookRecordTest, RecordKeepsTwo32BitWordsBeforePointerSizedHandles)
{
    EXPECT_EQ(offsetof(QXVHookRecord, secondWord), 4u);
    EXPECT_EQ(sizeof(QXVHookRecord::hooks[0]), sizeof(void*));
    // Two words of 4 bytes end at 8, which suits 4-byte and 8-byte handles alike, so no padding
    // comes between.
    EXPECT_EQ(offsetof(QXVHookRecord, hooks), 8u);
}

// The library's entry, compiled into this program: called as the loader calls it, it stores
// the module handle it is given at process attach and keeps it through the thread notices.
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved);

TEST(HookModuleTest, TheEntryStoresItsModuleAtProcessAttach)
{
    HINSTANCE program = ::GetModuleHandleW(nullptr);
    ASSERT_NE(program, nullptr);
    // Cleared first, so the handle found after the process attach can only have come from the
    // entry.
    StoreHookModule(nullptr);
    const struct
    {
        const char* m_name;
        DWORD m_reason;
    } notices[] = {
        {"process attach", DLL_PROCESS_ATTACH},
        {"thread attach", DLL_THREAD_ATTACH},
        {"thread detach", DLL_THREAD_DETACH},
        {"process detach", DLL_PROCESS_DETACH},
    };
    for (const auto& notice : notices) {
        SCOPED_TRACE(notice.m_name);
        EXPECT_TRUE(DllMain(program, notice.m_reason, nullptr));
        EXPECT_EQ(GetHookModule(), program);
    }
    // Clears the handle for later tests and shows that null can be stored over a real one.
    StoreHookModule(nullptr);
    EXPECT_EQ(GetHookModule(), nullptr);
}

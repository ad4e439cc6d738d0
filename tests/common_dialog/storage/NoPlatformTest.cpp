#include <cstdlib>

#include <gtest/gtest.h>

#include "QCD/CQcdRunnable.h"
#include "QCD/CQcdRunningPanel.h"
#include "QCD/QXVCommonDialogExports.h"
#include "common/runtime/LQPlatformHolder.h"
#include "common_dialog/storage/StorageTestKit.h"

// Ids need the platform handed to the library: run alone, in a program that never had one.

namespace {

TEST(RunnableWithoutPlatformTest, GetIdMakesNoneAndTheTaskIsNotStored)
{
    if (std::getenv("QXV_QCD_NO_PLATFORM") == nullptr)
        GTEST_SKIP() << "runs alone in a program without a platform";
    ASSERT_EQ(GetPlatform(), nullptr);
    auto* task = new QcdTestTask();
    task->script = "nameless";
    EXPECT_STREQ(task->GetID(), "");
    EXPECT_STREQ(task->GetID(), "");
    UseStaticFactories();
    {
        CQcdRunningPanel panel(nullptr, nullptr, nullptr, nullptr);
        panel.AddWait(task);
        EXPECT_EQ(QcdCountOf(task), 2);
    }
    EXPECT_EQ(QcdCountOf(task), 1);
    task->Release();
    QXVCommonDialogProcessDetach();
}

} // namespace

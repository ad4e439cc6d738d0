/*
 * Asks twice for the toolkit's animator factory and expects the same object, then adopts a fader
 * from it whose repeat count must start at 1.
 */
#include "gui/toolkit/ToolkitAnimatorFactory.h"

#include <gtest/gtest.h>

#include "GP/IGPAnimatorFactory.h"
#include "GP/IGPFader.h"
#include "common/object/RefPtr.h"

namespace {

TEST(ToolkitAnimatorFactoryTest, OneFactoryForTheProcess)
{
    IGPAnimatorFactory* factory = GetToolkitAnimatorFactory();
    ASSERT_NE(factory, nullptr);
    EXPECT_EQ(GetToolkitAnimatorFactory(), factory);
    RefPtr<IGPFader> fader = RefPtr<IGPFader>::Adopt(factory->CreateFader(0, 0));
    ASSERT_TRUE(fader);
    EXPECT_EQ(fader->GetRepeatCount(), 1);
}

} // namespace

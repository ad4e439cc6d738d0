/*
 * Asks twice for the toolkit's style factory and expects the same object, then adopts a
 * mouse-brush style made with both flags off, which must already have a normal brush.
 */
#include "gui/toolkit/ToolkitStyleFactory.h"

#include <gtest/gtest.h>

#include "GP/IGPMouseBrushStyle.h"
#include "GP/IGPStyleFactory.h"
#include "common/object/RefPtr.h"

namespace {

TEST(ToolkitStyleFactoryTest, OneFactoryForTheProcess)
{
    IGPStyleFactory* factory = GetToolkitStyleFactory();
    ASSERT_NE(factory, nullptr);
    EXPECT_EQ(GetToolkitStyleFactory(), factory);
    RefPtr<IGPMouseBrushStyle> style =
        RefPtr<IGPMouseBrushStyle>::Adopt(factory->CreateMouseBrushStyle(false, false));
    ASSERT_TRUE(style);
    EXPECT_NE(style->GetNormalBrush(), nullptr);
}

} // namespace

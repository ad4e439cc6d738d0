/*
 * Loads two SVG files of the host's Adwaita theme by their content and expects a drawing with zero
 * bounds and no items for each. A host without these files fails the test.
 */
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "GP/GPVectorItem.h"
#include "GP/IGPVector.h"
#include "common/graphics/CGPRect.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "resource/vector/CLQVectorGraph.h"

#include <gtest/gtest.h>

// An SVG icon of the installed icon theme (native only: the host's files) is recognised
// and loads as an empty drawing.

namespace {

TEST(SvgAgainstIconThemeTest, ThemeIconLoadsAsAnEmptyDrawing)
{
    for (const char* path : {"/usr/share/icons/Adwaita/scalable/places/folder-symbolic.svg",
                             "/usr/share/icons/Adwaita/scalable/places/network-workgroup-symbolic.svg"}) {
        SCOPED_TRACE(path);
        std::ifstream in(path, std::ios::binary);
        ASSERT_TRUE(in) << "adwaita-icon-theme";
        // The extra parentheses keep this from being parsed as a function declaration.
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        RefPtr<CLQVectorGraph> registry = MakeRef<CLQVectorGraph>();
        RefPtr<IGPVector> drawing =
            RefPtr<IGPVector>::Adopt(registry->LoadMemory(bytes.data(), static_cast<int64_t>(bytes.size())));
        ASSERT_TRUE(drawing);
        EXPECT_EQ(*drawing->GetBounds(), CGPRect(0, 0, 0, 0));
        GPVectorItem* anchor = drawing->GetFirstItem();
        // The item list is a ring around an anchor, so in an empty one the anchor is its own
        // successor.
        EXPECT_EQ(anchor->next, anchor) << "no items";
    }
}

} // namespace

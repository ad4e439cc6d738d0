// The kit's portable headers come before <windows.h>, whose GetObject macro would rename
// the value and bag operations they declare.
#include "QUI/IQuiMagician.h"
#include "QUI/IQuiWindow.h"
#include "gui/controls/support/ControlKit.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "WindowTestSupport.h"
#include "gui/controls/win32/ControlKitWindow.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "platform_win32/win32/support/PngWriter.h"
#include "platform_win32/win32/support/ScreenCapture.h"

// The magician in a real window: the same face plain, halved by a zoom and inset by edges,
// each in a magician of its own, side by side on the GDI back end.

namespace {

constexpr int32_t kMagicianSlot = 100;
constexpr int32_t kMagicianWidth = 3 * kMagicianSlot;
constexpr int32_t kMagicianHeight = 120;
constexpr uint32_t kMagicianFace = 0xFF00C0FF; // orange on the screen
constexpr COLORREF kMagicianFaceOnScreen = RGB(0xFF, 0xC0, 0x00);

bool IsFaceAt(const std::vector<uint32_t>& pixels, int32_t x, int32_t y)
{
    return IsNearScreenColour(CapturedColourAt(pixels, kMagicianWidth, x, y), kMagicianFaceOnScreen);
}

// The box around the face's pixels in the slot, relative to the slot, and their count.
struct FaceSpread
{
    RECT box;
    int area;
};

FaceSpread SpreadInSlot(const std::vector<uint32_t>& pixels, int slot)
{
    FaceSpread spread{RECT{kMagicianSlot, kMagicianHeight, 0, 0}, 0};
    for (int32_t y = 0; y < kMagicianHeight; ++y)
        for (int32_t x = 0; x < kMagicianSlot; ++x)
            if (IsFaceAt(pixels, slot * kMagicianSlot + x, y)) {
                ++spread.area;
                spread.box.left = std::min<LONG>(spread.box.left, x);
                spread.box.top = std::min<LONG>(spread.box.top, y);
                spread.box.right = std::max<LONG>(spread.box.right, x + 1);
                spread.box.bottom = std::max<LONG>(spread.box.bottom, y + 1);
            }
    return spread;
}

TEST(TransformDecorationWindowTest, TheMagicianZoomsAndInsetsItsControlOnTheScreen)
{
    UseKitPlatform();
    {
        ControlKitWindow window(RECT{60, 60, 60 + kMagicianWidth, 60 + kMagicianHeight});
        RefPtr<IQuiControl> faces[3];
        RefPtr<IQuiControl> plain = MakeKitWrapping("magician", kMagicianFace, &faces[0]);
        RefPtr<IQuiControl> zoomed = MakeKitWrapping("magician", kMagicianFace, &faces[1]);
        dynamic_cast<IQuiMagician*>(zoomed.Get())->AddZoom(0.5f, 0.5f);
        RefPtr<IQuiControl> inset = MakeKitWrapping("magician", kMagicianFace, &faces[2]);
        dynamic_cast<IQuiMagician*>(inset.Get())->AddEdgesHV(10, 20);
        window.Add(plain.Get(), kMagicianSlot);
        window.Add(zoomed.Get(), kMagicianSlot);
        window.Add(inset.Get(), kMagicianSlot);

        std::vector<uint32_t> shown;
        EXPECT_EQ(window.ShowAndCapture(&shown), 0);

        ASSERT_EQ(shown.size(), static_cast<size_t>(kMagicianWidth) * kMagicianHeight);
        EXPECT_TRUE(SavePngToTestResults("TransformDecorationWindowTest", shown.data(), kMagicianWidth,
                                         kMagicianHeight));
        const FaceSpread plainFace = SpreadInSlot(shown, 0);
        EXPECT_EQ(plainFace.area, kMagicianSlot * kMagicianHeight) << "no effect: the face fills its slot";

        // The zoom halves the face about the slot's centre; the face was drawn a little
        // larger than the slot (the zoom's negative growth), so the half is about 52 x 62.
        const FaceSpread zoomedFace = SpreadInSlot(shown, 1);
        const LONG zoomedWidth = zoomedFace.box.right - zoomedFace.box.left;
        const LONG zoomedHeight = zoomedFace.box.bottom - zoomedFace.box.top;
        EXPECT_NEAR(zoomedWidth, kMagicianSlot / 2, 4);
        EXPECT_NEAR(zoomedHeight, kMagicianHeight / 2, 4);
        EXPECT_NEAR((zoomedFace.box.left + zoomedFace.box.right) / 2, kMagicianSlot / 2, 2);
        EXPECT_NEAR((zoomedFace.box.top + zoomedFace.box.bottom) / 2, kMagicianHeight / 2, 2);
        EXPECT_EQ(zoomedFace.area, zoomedWidth * zoomedHeight) << "one solid block";

        const FaceSpread insetFace = SpreadInSlot(shown, 2);
        EXPECT_EQ(insetFace.box.left, 10);
        EXPECT_EQ(insetFace.box.top, 20);
        EXPECT_EQ(insetFace.box.right, kMagicianSlot - 10);
        EXPECT_EQ(insetFace.box.bottom, kMagicianHeight - 20);
        EXPECT_EQ(insetFace.area, (kMagicianSlot - 20) * (kMagicianHeight - 40));
    }
    FreeWidgetRegistry();
}

} // namespace

#include "resource/images/CLQImageDatas.h"

#include <cstdint>
#include <vector>

#include "common/graphics/CGPRect.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "resource/images/CLQImageData.h"
#include "resource/support/CTestBitmapHook.h"

#include <gtest/gtest.h>

namespace {

// A frame set of three 2 x 1 frames whose pixels are the frame's index + 1; frame i has
// delay 10 x i (so frame 0 has none of its own).
RefPtr<CLQImageDatas> ThreeFrames()
{
    RefPtr<CLQImageDatas> set = MakeRef<CLQImageDatas>(3);
    CLQImageData* previous = nullptr;
    for (int i = 0; i < 3; ++i) {
        auto* frame = new CLQImageData(2, 1, static_cast<uint32_t>(i + 1));
        frame->SetDelay(10 * i);
        frame->SetOwningSet(set.Get());
        if (previous != nullptr)
            previous->SetNextFrame(frame);
        set->SetFrame(i, frame);
        previous = frame;
    }
    set->SetDelay(70);
    return set;
}

TEST(CLQImageDatasTest, FramesAndTheCurrentFrame)
{
    RefPtr<CLQImageDatas> set = ThreeFrames();
    EXPECT_EQ(set->GetImageCount(), 3);
    EXPECT_EQ(set->GetFrameCount(), 1);
    EXPECT_EQ(set->GetFrame(1), set->FrameAt(1));
    EXPECT_EQ(static_cast<CLQImageData*>(set->GetFrame(1))->GetPixel(0, 0), 2u);
    EXPECT_EQ(set->GetFrame(3), nullptr);
    EXPECT_EQ(set->GetFrame(-1), nullptr);
    EXPECT_EQ(set->FrameAt(0)->GetNextFrame(), set->FrameAt(1));

    EXPECT_EQ(set->GetPixel(0, 0), 1u);
    set->SelectFrame(2);
    EXPECT_EQ(set->GetPixel(0, 1), 3u);
    set->SelectFrame(5); // ignored
    EXPECT_EQ(set->GetPixels()[0], 3u);
    EXPECT_EQ(set->GetWidth(), 2);
    CGPRect bounds;
    set->GetBounds(&bounds);
    EXPECT_EQ(bounds, CGPRect(0, 0, 2, 1));

    // The set has no pixels of its own to hand out through GetPixelRGBA.
    uint8_t channels[4] = {1, 2, 3, 4};
    set->GetPixelRGBA(0, 0, &channels[0], &channels[1], &channels[2], &channels[3]);
    EXPECT_EQ(channels[0], 1);
    EXPECT_EQ(channels[3], 4);

    // A frame without its own delay or ignore-alpha flag inherits the set's.
    EXPECT_EQ(set->FrameAt(0)->GetDelay(), 70);
    EXPECT_EQ(set->FrameAt(1)->GetDelay(), 10);
    EXPECT_FALSE(set->FrameAt(0)->GetIgnoreAlpha());
    set->SetIgnoreAlpha(true);
    EXPECT_TRUE(set->FrameAt(0)->GetIgnoreAlpha());
    EXPECT_EQ(MakeRef<CLQImageData>()->GetDelay(), 0);
}

TEST(CLQImageDatasTest, ClearFramesForgetsWithoutFreeing)
{
    CLQImageData* frames[3] = {};
    {
        RefPtr<CLQImageDatas> set = ThreeFrames();
        for (int i = 0; i < 3; ++i)
            frames[i] = set->FrameAt(i);
        set->ClearFrames();
        EXPECT_EQ(set->GetImageCount(), 0);
        EXPECT_EQ(set->GetFrame(0), nullptr);
    }
    // The set is gone; LeakSanitizer tells if it freed the frames twice or they leak here.
    for (CLQImageData* frame : frames) {
        EXPECT_EQ(frame->GetPixel(0, 0), frame->GetPixel(0, 1));
        delete frame;
    }
}

TEST(CLQImageDatasTest, PushGrowsAndSetFrameStaysInside)
{
    RefPtr<CLQImageDatas> set = MakeRef<CLQImageDatas>(0);
    EXPECT_EQ(set->GetImageCount(), 0);
    auto* outside = new CLQImageData(1, 1, 0);
    set->SetFrame(0, outside); // beyond the count: not kept
    EXPECT_EQ(set->FrameAt(0), nullptr);
    delete outside;
    std::vector<CLQImageData*> pushed;
    for (int i = 0; i < 11; ++i) {
        pushed.push_back(new CLQImageData(1, 1, static_cast<uint32_t>(i)));
        ASSERT_TRUE(set->Push(pushed.back()));
    }
    EXPECT_EQ(set->GetImageCount(), 11);
    EXPECT_EQ(set->FrameAt(10), pushed[10]);
    set->DeleteFrames();
    EXPECT_EQ(set->GetImageCount(), 11);
    EXPECT_EQ(set->FrameAt(3), nullptr);
}

TEST(CLQImageDatasTest, TransparentColorReachesEveryFrame)
{
    RefPtr<CLQImageDatas> set = ThreeFrames();
    set->SetTransparentColor(1, 0x020000); // system colour: blue byte 2 -> pixel 0x000002
    EXPECT_EQ(set->FrameAt(1)->GetPixel(0, 0), 0x00000002u);
    EXPECT_EQ(set->FrameAt(0)->GetPixel(0, 0), 0xFF000001u);
    EXPECT_TRUE(set->FrameAt(2)->HasAlpha());
}

} // namespace

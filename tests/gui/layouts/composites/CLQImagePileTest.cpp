/*
 * Tests a pile whose pages are images, filled either by pushing single images or by giving it a
 * picture with several frames. Pushing replaces the last page, while a picture inserts one page
 * per frame and places the last by an offset. The checks read the pages back by position and
 * compare the requests that reach a recording parent container. Those requests tell a mere redraw
 * from a new arrangement, which depends on whether the image size changed.
 */
#include "gui/layouts/composites/CLQImagePile.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "gui/layouts/elements/CLQImage.h"
#include "gui/widgets/arrange/ArrangeWidget.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"
#include "gui/widgets/support/TestWidgets.h"
#include "tests/gui/painting/support/FakeImages.h"

namespace {

// A picture of a size that logs the frames selected and answers a delay.
class PilePicture final : public FakeBitmap
{
public:
    PilePicture(int w, int h, int delayMs = 0) : FakeBitmap("bitmap")
    {
        width = w;
        height = h;
        m_delay = delayMs;
    }
    // The pile is expected to use this as the page's show time, with 0 meaning that the default
    // applies.
    int GetDelay() override { return m_delay; }
    // Only the index is noted and no frame changes, so a test can see what was selected even when
    // the index lies beyond the frames.
    void SelectFrame(int index) override { m_selected.push_back(index); }

    int m_delay;
    std::vector<int> m_selected;
};

// A pile held by a container that records the requests reaching it.
class CLQImagePileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        parent = MakeRef<TestContainer>();
        pile = RefPtr<CLQImagePile>::Adopt(new CLQImagePile());
        parent->InsertChild(pile.Get(), false);
    }
    void TearDown() override
    {
        parent->Drop(pile.Get());
        pile = nullptr;
    }
    // The result is null if the widget at that position is not a CLQImage, so tests check it
    // before use where a page might be missing.
    CLQImage* PageAt(int32_t position) { return dynamic_cast<CLQImage*>(pile->GetWidgetAt(position)); }
    // Both axes must have the same arrange type, whichever way the page came in. A missing seat
    // ends only this helper, not the test that called it.
    void ExpectFilling(int32_t position)
    {
        IGPWidgetSeatImpl* seat = pile->GetSeatAt(position);
        ASSERT_NE(seat, nullptr);
        EXPECT_EQ(seat->GetArrangeType(0), 7);
        EXPECT_EQ(seat->GetArrangeType(1), 7);
    }

    RefPtr<TestContainer> parent;
    RefPtr<CLQImagePile> pile;
};

// The pile is its own painter manager, so the pointer it returns must be the pile itself, seen
// through that base class.
TEST_F(CLQImagePileTest, ANewPileIsALoopingFlipWithTheImagePainter)
{
    EXPECT_STREQ(pile->GetPainterType(), "image");
    EXPECT_EQ(pile->GetPainterManager(), static_cast<CLQPainterManager*>(pile.Get()));
    EXPECT_TRUE(pile->IsPlaying());
    EXPECT_FALSE(pile->IsStacked());
    EXPECT_EQ(pile->GetSeatCount(), 0);
}

TEST_F(CLQImagePileTest, PushedImagesReplaceTheLastPageAndRedrawOrRearrangeBySize)
{
    struct Case
    {
        int size;
        uint8_t request;
    };
    // The first image makes the page; one of the same size only redraws.
    const Case cases[] = {
        {32, kRequestArrange}, {32, kRequestRedraw}, {48, kRequestArrange}, {48, kRequestRedraw}};
    // The vector keeps each pushed image alive until the test ends, so a later image cannot reuse
    // the address of an earlier one and pass the pointer comparison by accident.
    std::vector<RefPtr<PilePicture>> images;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        images.push_back(RefPtr<PilePicture>::Adopt(new PilePicture(c.size, c.size)));
        parent->m_requests.clear();
        pile->PushImage(images.back().Get());
        EXPECT_EQ(pile->GetSeatCount(), 1);
        ASSERT_NE(PageAt(0), nullptr);
        EXPECT_EQ(PageAt(0)->GetImage(), static_cast<IGPImage*>(images.back().Get()));
        // A pushed image stands alone, so its page must not refer to any picture.
        EXPECT_EQ(PageAt(0)->GetPicture(), nullptr);
        ExpectFilling(0);
        if (c.request == kRequestRedraw) {
            EXPECT_EQ(parent->m_requests, std::vector<uint8_t>{kRequestRedraw});
        } else {
            // The number of arrangement requests is left open. There has to be at least one, and
            // no other kind may be among them.
            ASSERT_FALSE(parent->m_requests.empty());
            for (uint8_t code : parent->m_requests)
                EXPECT_EQ(code, kRequestArrange);
        }
    }
}

// Two frames give two pages. The push has to leave page 0 with its frame and exchange only the
// image of page 1, without adding a third.
TEST_F(CLQImagePileTest, OnlyTheLastOfSeveralPagesIsReplaced)
{
    auto picture = RefPtr<PilePicture>::Adopt(new PilePicture(10, 10));
    auto first = RefPtr<PilePicture>::Adopt(new PilePicture(10, 10));
    auto second = RefPtr<PilePicture>::Adopt(new PilePicture(10, 10));
    picture->frames = {first.Get(), second.Get()};
    pile->SetPicture(picture.Get(), 0);
    auto pushed = RefPtr<PilePicture>::Adopt(new PilePicture(10, 10));
    pile->PushImage(pushed.Get());
    ASSERT_EQ(pile->GetSeatCount(), 2);
    EXPECT_EQ(PageAt(0)->GetImage(), static_cast<IGPImage*>(first.Get()));
    EXPECT_EQ(PageAt(1)->GetImage(), static_cast<IGPImage*>(pushed.Get()));
}

TEST_F(CLQImagePileTest, APictureGivesOnePagePerFrameTheLastKeepingThePicture)
{
    struct Case
    {
        const char* name;
        int frames;
        int32_t offset;
        std::vector<int32_t> lastAt; // where the last frame's page lands among the pages
    };
    const Case cases[] = {
        {"one frame", 0, 0, {0}},
        {"three frames", 3, 0, {2}},
        // The offset moves only the last frame's page; past the end it is appended.
        {"three frames, offset 5", 3, 5, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases check absolute page positions, so each starts with a new, empty pile; pages
        // left by the case before would shift them.
        SetUp();
        auto picture = RefPtr<PilePicture>::Adopt(new PilePicture(20, 10));
        std::vector<RefPtr<PilePicture>> frames;
        for (int i = 0; i < c.frames; ++i) {
            // The delays are 100, 200 and 300, so a page that took its show time from another
            // frame is noticed.
            frames.push_back(RefPtr<PilePicture>::Adopt(new PilePicture(20, 10, 100 * (i + 1))));
            picture->frames.push_back(frames.back().Get());
        }
        pile->SetPicture(picture.Get(), c.offset);
        // The offset is also the frame selected in the picture, exactly once and unchanged: with
        // three frames and offset 5 the picture still gets 5.
        EXPECT_EQ(picture->m_selected, std::vector<int>{c.offset});
        // A picture without a frame list is its own single frame and gives one page.
        const int pages = c.frames == 0 ? 1 : c.frames;
        ASSERT_EQ(pile->GetSeatCount(), pages);
        for (int32_t i = 0; i < pages; ++i) {
            SCOPED_TRACE(i);
            ExpectFilling(i);
            const bool last = i == pages - 1;
            IGPImage* expected = c.frames == 0 ? static_cast<IGPImage*>(picture.Get()) : frames[i].Get();
            EXPECT_EQ(PageAt(i)->GetImage(), expected);
            // Only the last page refers to the whole picture; the earlier ones hold just their
            // frame.
            EXPECT_EQ(PageAt(i)->GetPicture(), last ? static_cast<IGPImage*>(picture.Get()) : nullptr);
            // The single picture has a delay of 0 and therefore gets the default time. The frames
            // keep their own delays.
            EXPECT_EQ(pile->ShowTimeAt(i), c.frames == 0 ? kFlipDefaultShowMs : 100 * (i + 1));
        }
        // The pile is dropped here, while this case's picture and frames still exist; they go out
        // of scope right after.
        TearDown();
    }
}

TEST_F(CLQImagePileTest, AnOffsetPutsTheLastFrameAmongEarlierPages)
{
    auto old = RefPtr<PilePicture>::Adopt(new PilePicture(5, 5));
    pile->PushImage(old.Get());
    auto picture = RefPtr<PilePicture>::Adopt(new PilePicture(20, 10));
    auto a = RefPtr<PilePicture>::Adopt(new PilePicture(20, 10));
    auto b = RefPtr<PilePicture>::Adopt(new PilePicture(20, 10));
    picture->frames = {a.Get(), b.Get()};
    // Frame 0 at 0 (before the old page), frame 1 at 1 + 1: after the old page.
    pile->SetPicture(picture.Get(), 1);
    // With offset 0 the last frame would go to position 0 + 1 = 1 and push the old page to the
    // end. The offset of 1 is what leaves the old page between the two frames.
    ASSERT_EQ(pile->GetSeatCount(), 3);
    EXPECT_EQ(PageAt(0)->GetImage(), static_cast<IGPImage*>(a.Get()));
    EXPECT_EQ(PageAt(1)->GetImage(), static_cast<IGPImage*>(old.Get()));
    EXPECT_EQ(PageAt(2)->GetImage(), static_cast<IGPImage*>(b.Get()));
}

// Null arguments must change nothing: no page appears and the parent hears no request.
TEST_F(CLQImagePileTest, NullAndEmptyPicturesAreHarmless)
{
    pile->SetPicture(nullptr, 0);
    pile->PushImage(nullptr);
    EXPECT_EQ(pile->GetSeatCount(), 0);
    EXPECT_TRUE(parent->m_requests.empty());
    // Frames of 0 x 0, and a frame the picture cannot hand out.
    auto picture = RefPtr<PilePicture>::Adopt(new PilePicture(0, 0));
    auto empty = RefPtr<PilePicture>::Adopt(new PilePicture(0, 0));
    picture->frames = {empty.Get(), nullptr, empty.Get()};
    pile->SetPicture(picture.Get(), 0);
    // The missing frame still takes up a page, only without an image, so page positions keep
    // matching the frame indexes.
    ASSERT_EQ(pile->GetSeatCount(), 3);
    EXPECT_EQ(PageAt(1)->GetImage(), nullptr);
    const CGPRect rect(0, 0, 50, 50);
    ArrangeWidget(pile.Get(), &rect, 0, nullptr);
    int32_t width = -1;
    int32_t height = -1;
    // The content size comes from the images, not from the 50 x 50 the pile was arranged in, so
    // empty frames give 0 x 0. The -1 start values prove that both were written.
    pile->GetContentSize(nullptr, &width, &height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
    // A 0 x 0 image pushed over a 0 x 0 page is the same size.
    parent->m_requests.clear();
    pile->PushImage(empty.Get());
    EXPECT_EQ(parent->m_requests, std::vector<uint8_t>{kRequestRedraw});
    // The pile (and its last page with the picture) goes before the frames.
}

} // namespace

/*
 * Checks how an image widget cuts its picture out of a strip, measures and draws it, and shares a
 * multi-frame picture with its clones. Nothing real is painted: the widget asks a provider for its
 * painter, and that painter records every draw while a spy surface records clip calls as text.
 * Each test starts with an empty image wired to that provider, gives it a picture and compares the
 * records or reference counts with expected numbers. Several tests are tables of cases run in a
 * loop, so state shared between rows has to be reset or read with care.
 */
#include "gui/layouts/elements/CLQImage.h"

#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "common/values/CLQBDPropBag.h"
#include "gui/layouts/elements/ElementDoubles.h"
#include "gui/layouts/support/LayoutDoubles.h"
#include "gui/painting/support/PainterDoubles.h"
#include "gui/painting/support/SpySurface.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/support/TestWidgets.h"

namespace {

// A picture with a name and an alpha channel as the test sets them, that counts the times
// it was told to forget its frames.
class NamedPicture final : public FakeBitmap
{
public:
    // The counter belongs to the test and is only pointed at, so it must outlive the picture.
    NamedPicture(int pictureWidth, int pictureHeight, int* forgotten = nullptr)
        : FakeBitmap("IGPBitmap"), m_forgotten(forgotten)
    {
        // The sizes are stored unchecked, which lets a test build a picture of negative width.
        width = pictureWidth;
        height = pictureHeight;
    }
    bool HasAlpha() override { return alpha; }
    // The pointer leads into the string itself and holds only until the name is next changed.
    const char* GetName() override { return name.c_str(); }
    void ClearFrames() override
    {
        if (m_forgotten != nullptr)
            ++*m_forgotten;
    }

    // Open to the test so it can change after the picture has been handed to the image.
    bool alpha = false;
    std::string name;

private:
    int* m_forgotten;
};

// A container whose painter is the one the test gives.
class PaintingParent final : public TestContainer
{
public:
    IGPPainter* GetPainter(int, IGPPainterManager*) override { return painter; }
    IGPPainter* painter = nullptr;
};

class CLQImageTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        // The provider answers with the recording painter, so a draw that goes through the
        // provider ends up in painter.draws.
        provider.answer = &painter;
        image->SetFirstProvider(&provider);
    }
    void TearDown() override
    {
        // The provider is taken off while it still exists, before the base class clears up.
        image->SetFirstProvider(nullptr);
        WidgetTest::TearDown();
    }
    // Draws into the rectangle with the clip; answers the spy's clip calls.
    int DrawClipped(const CGPRect& rect, const CGPRect& clip)
    {
        SpySurface spy;
        WidgetDrawContext context;
        // Both rectangles start equal, so one value is enough to check afterwards that drawing has
        // put them back.
        context.clip = clip;
        context.rect = clip;
        EXPECT_TRUE(image->OnDrawChildren(&spy, &rect, &context));
        EXPECT_EQ(context.clip, clip);
        EXPECT_EQ(context.rect, clip);
        int clips = 0;
        int ends = 0;
        for (const std::string& call : spy.calls) {
            // Searching backwards from position 0 can only match at the start, so this is a plain
            // test for a prefix.
            clips += call.rfind("BeginClipRegion", 0) == 0 ? 1 : 0;
            ends += call.rfind("EndClip", 0) == 0 ? 1 : 0;
        }
        // Each clip begun has to be ended, or later drawing on the same surface would stay cut.
        EXPECT_EQ(clips, ends);
        return clips;
    }

    // Declared before the provider and the image so that it is destroyed after both of them.
    ElementSpyPainter painter{"image"};
    LoggingProvider provider;
    // The arguments are the shown frame, the picture it comes from, and the flag that makes the
    // widget take its parent's painter; here there is no picture and the flag is off.
    RefPtr<CLQImage> image = MakeRef<CLQImage>(nullptr, nullptr, false, 1u);
};

TEST_F(CLQImageTest, CutsOneFrameOutOfAStrip)
{
    struct Case
    {
        const char* name;
        bool horizontal;
        int n;
        int index;
        bool cut;
        CGPRect expected;
    };
    // The strip is 64 x 16. Four frames side by side are 64 / 4 = 16 wide, so frame 1 spans 16 to
    // 32; four stacked ones are 16 / 4 = 4 high, so frame 2 spans 8 to 12. Valid indexes run from
    // 0 to n - 1. Seventeen stacked frames give 16 / 17 = 0 pixels, and nothing is cut. An index
    // of INT_MAX times 16 would not fit an int, so it has to be refused before any such product.
    const Case kCases[] = {
        {"frame 1 of 4", true, 4, 1, true, CGPRect(16, 0, 32, 16)},
        {"last frame", true, 4, 3, true, CGPRect(48, 0, 64, 16)},
        {"index n", true, 4, 4, false, CGPRect()},
        {"index -1", true, 4, -1, false, CGPRect()},
        {"n 0", true, 0, 0, false, CGPRect()},
        {"n -1", true, -1, 0, false, CGPRect()},
        {"n INT_MAX: frames below a pixel", true, INT_MAX, 5, false, CGPRect()},
        {"index INT_MAX", true, 4, INT_MAX, false, CGPRect()},
        {"vertical frame 2 of 4", false, 4, 2, true, CGPRect(0, 8, 64, 12)},
        {"vertical n 17", false, 17, 0, false, CGPRect()},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // A new strip and a new image for each row, so the list of cuts starts empty and no
        // earlier picture can hide a refused cut.
        RefPtr<StripBitmap> strip = MakeRef<StripBitmap>(64, 16);
        RefPtr<CLQImage> shown = MakeRef<CLQImage>(nullptr, nullptr, false, 1u);
        if (c.horizontal)
            shown->SetImageFromHorzStrip(strip.Get(), c.n, c.index);
        else
            shown->SetImageFromVertStrip(strip.Get(), c.n, c.index);
        if (!c.cut) {
            EXPECT_TRUE(strip->cuts.empty());
            EXPECT_EQ(shown->GetImage(), nullptr);
            continue;
        }
        ASSERT_EQ(strip->cuts.size(), 1u);
        EXPECT_EQ(strip->cuts[0], c.expected);
        ASSERT_NE(shown->GetImage(), nullptr);
        // The image shows the cut piece and not the strip: for frame 1 of 4 it is 16 wide, not 64.
        EXPECT_EQ(shown->GetImage()->GetWidth(), c.expected.Width());
        EXPECT_EQ(shown->GetImage()->GetHeight(), c.expected.Height());
    }
    image->SetImageFromHorzStrip(nullptr, 4, 1);
    image->SetImageFromVertStrip(nullptr, 4, 1);
    EXPECT_EQ(image->GetImage(), nullptr);
}

// A failed cut keeps the image shown before.
TEST_F(CLQImageTest, BadStripArgumentsKeepTheShownImage)
{
    RefPtr<NamedPicture> before = MakeRef<NamedPicture>(5, 5);
    image->SetImage(before.Get());
    RefPtr<StripBitmap> strip = MakeRef<StripBitmap>(64, 16);
    // Index 9 lies outside 0 to 3. In the next call the index is valid, but INT_MAX frames leave
    // each one 0 pixels wide.
    image->SetImageFromHorzStrip(strip.Get(), 4, 9);
    image->SetImageFromHorzStrip(strip.Get(), INT_MAX, 0);
    EXPECT_EQ(image->GetImage(), before.Get());
    // Unlike a refused cut, setting null on purpose does clear the image.
    image->SetImage(nullptr);
    EXPECT_EQ(image->GetImage(), nullptr);
}

TEST_F(CLQImageTest, MeasuresByTheImage)
{
    struct Case
    {
        const char* name;
        int width;
        int height;
        int32_t expected[2];
    };
    constexpr Case kCases[] = {
        {"30 x 20", 30, 20, {30, 20}},
        {"negative read as 0", -4, 7, {0, 7}},
        {"empty", 0, 0, {0, 0}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        RefPtr<NamedPicture> picture = MakeRef<NamedPicture>(c.width, c.height);
        image->SetImage(picture.Get());
        // Starting at -1 shows whether both outputs were really written, since 0 is itself an
        // expected answer.
        int32_t size[2] = {-1, -1};
        EXPECT_TRUE(image->GetContentSize(nullptr, &size[0], &size[1]));
        EXPECT_EQ(size[0], c.expected[0]);
        EXPECT_EQ(size[1], c.expected[1]);
        // Arranging must give the same numbers as the content size, including 0 for a width of -4.
        EXPECT_EQ(image->OnHorzArrange(nullptr, nullptr, nullptr), c.expected[0]);
        EXPECT_EQ(image->OnVertArrange(nullptr, nullptr, nullptr), c.expected[1]);
    }
    // With no image the question still succeeds and writes 0 x 0, so a caller need not handle a
    // failure.
    image->SetImage(nullptr);
    int32_t size[2] = {-1, -1};
    EXPECT_TRUE(image->GetContentSize(nullptr, &size[0], &size[1]));
    EXPECT_EQ(size[0], 0);
    EXPECT_EQ(size[1], 0);
    EXPECT_EQ(image->OnHorzArrange(nullptr, nullptr, nullptr), 0);
}

TEST_F(CLQImageTest, SizeAndOpacityQuestions)
{
    RefPtr<NamedPicture> shown = MakeRef<NamedPicture>(10, 8);
    // A different object of equal size: the comparison goes by width and height, not by identity.
    RefPtr<NamedPicture> same = MakeRef<NamedPicture>(10, 8);
    RefPtr<NamedPicture> other = MakeRef<NamedPicture>(10, 9);
    // An image without a picture matches no size and does not count as opaque.
    EXPECT_FALSE(image->HasSameSize(same.Get()));
    EXPECT_FALSE(image->IsOpaque());
    image->SetImage(shown.Get());
    EXPECT_TRUE(image->HasSameSize(same.Get()));
    EXPECT_FALSE(image->HasSameSize(other.Get()));
    EXPECT_FALSE(image->HasSameSize(nullptr));
    EXPECT_TRUE(image->IsOpaque());
    // The alpha channel is switched on after SetImage, so the answer has to come from the picture
    // at the time of the call and not from a stored copy.
    shown->alpha = true;
    EXPECT_FALSE(image->IsOpaque());
}

// An image larger than the visible part is drawn inside a clip; a smaller one without.
TEST_F(CLQImageTest, ClipsOnlyAnImageLargerThanTheVisiblePart)
{
    struct Case
    {
        const char* name;
        int width;
        int height;
        CGPRect clip;
        int clips;
    };
    // Sizes are compared with the visible part, not with the 40 x 30 drawing rectangle. A picture
    // 40 wide fits exactly and needs no clip, 41 needs one. The 30 wide picture would fit the
    // rectangle but not a clip 20 wide. An empty visible part begins no clip, although the picture
    // is larger.
    const Case kCases[] = {
        {"smaller", 20, 10, CGPRect(0, 0, 40, 30), 0},
        {"as large", 40, 30, CGPRect(0, 0, 40, 30), 0},
        {"wider", 41, 10, CGPRect(0, 0, 40, 30), 1},
        {"higher", 10, 31, CGPRect(0, 0, 40, 30), 1},
        {"larger than a narrowed clip", 30, 10, CGPRect(0, 0, 20, 30), 1},
        {"empty visible part", 100, 100, CGPRect(50, 50, 50, 50), 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        RefPtr<NamedPicture> picture = MakeRef<NamedPicture>(c.width, c.height);
        image->SetImage(picture.Get());
        EXPECT_EQ(DrawClipped(CGPRect(0, 0, 40, 30), c.clip), c.clips);
    }
    ASSERT_FALSE(painter.draws.empty());
    EXPECT_EQ(painter.draws.back().widget, static_cast<IGPWidget*>(image.Get()));
}

// Option bit 14 cuts the drawing rectangle at the visible right and bottom edges only.
TEST_F(CLQImageTest, LimitToContentCutsTheRightAndBottomEdgesOnly)
{
    RefPtr<NamedPicture> picture = MakeRef<NamedPicture>(100, 100);
    image->SetImage(picture.Get());
    image->SetMargins(1, 1, 1, 1);
    const CGPRect rect(0, 0, 100, 100);
    // The clip starts at 10, 20, inside the rectangle, so a cut at the left or top edge would show
    // up in the numbers.
    const CGPRect clip(10, 20, 60, 70);
    (void)DrawClipped(rect, clip);
    // The first draw ran with the option off, which makes it the uncut result to compare with.
    image->SetLimitToContent(true);
    EXPECT_TRUE(image->GetLimitToContent());
    (void)DrawClipped(rect, clip);
    (void)DrawClipped(rect, CGPRect(0, 0, 200, 200));
    ASSERT_EQ(painter.draws.size(), 3u);
    // Margins of 1 turn 0..100 into 1..99. With the option on, the right edge is the smaller of 99
    // and 60 and the bottom the smaller of 99 and 70, while left and top stay at 1. A clip of 200
    // lies beyond 99 and changes nothing.
    EXPECT_EQ(painter.draws[0].rect, CGPRect(1, 1, 99, 99));
    EXPECT_EQ(painter.draws[1].rect, CGPRect(1, 1, 60, 70));
    EXPECT_EQ(painter.draws[2].rect, CGPRect(1, 1, 99, 99));
    // The cast goes through IGPImage first because a void pointer made from another base of the
    // same object may hold a different address.
    EXPECT_EQ(painter.draws[0].item, static_cast<void*>(static_cast<IGPImage*>(picture.Get())));
}

TEST_F(CLQImageTest, NothingIsDrawnWithoutAnImageOrWhenTheContentIsSkipped)
{
    SpySurface spy;
    WidgetDrawContext context;
    const CGPRect rect(0, 0, 10, 10);
    EXPECT_FALSE(image->OnDrawChildren(&spy, &rect, &context));
    RefPtr<NamedPicture> picture = MakeRef<NamedPicture>(4, 4);
    image->SetImage(picture.Get());
    // In this mode the content is skipped, even though an image is now set.
    context.childrenMode = 2;
    EXPECT_FALSE(image->OnDrawChildren(&spy, &rect, &context));
    EXPECT_FALSE(image->OnDrawChildren(&spy, nullptr, &context));
    // A skipped draw must leave no trace: no painter call and no clip begun on the surface.
    EXPECT_TRUE(painter.draws.empty());
    EXPECT_TRUE(spy.calls.empty());
}

// The seat's alignments reach the painter as "horz_align" and "vert_align".
TEST_F(CLQImageTest, ThePainterGetsTheSeatAlignments)
{
    RefPtr<NamedPicture> picture = MakeRef<NamedPicture>(4, 4);
    image->SetImage(picture.Get());
    (void)DrawClipped(CGPRect(0, 0, 10, 10), CGPRect(0, 0, 10, 10));
    ASSERT_EQ(painter.draws.size(), 1u);
    EXPECT_TRUE(painter.draws[0].hasParams);
    // Outside a list the image has no seat; the painter still gets its parameters, and the
    // horizontal alignment reads as -1.
    EXPECT_EQ(painter.draws[0].horizontal, -1);

    RefPtr<TestList> list = MakeRef<TestList>();
    IGPWidgetSeatImpl* seat = list->InsertChild(image.Get(), false);
    ASSERT_NE(seat, nullptr);
    // True selects the horizontal axis. The two values differ so that swapped axes would be
    // noticed.
    seat->SetAlign(true, 3);
    seat->SetAlign(false, 2);
    (void)DrawClipped(CGPRect(0, 0, 10, 10), CGPRect(0, 0, 10, 10));
    ASSERT_EQ(painter.draws.size(), 2u);
    EXPECT_EQ(painter.draws[1].horizontal, static_cast<int8_t>(seat->GetAlign(true)));
    EXPECT_EQ(painter.draws[1].vertical, static_cast<int8_t>(seat->GetAlign(false)));
    EXPECT_EQ(painter.draws[1].horizontal, 3);
    EXPECT_EQ(painter.draws[1].vertical, 2);
    // The image belongs to the fixture and outlives this local list, so it is taken out before the
    // list goes.
    list->RemoveAllChildren(false);
}

// The bag is counted: a painter keeping it past the draw still reads it and lets it go.
TEST_F(CLQImageTest, APainterMayKeepTheAlignmentBag)
{
    RefPtr<NamedPicture> picture = MakeRef<NamedPicture>(4, 4);
    image->SetImage(picture.Get());
    RefPtr<TestList> list = MakeRef<TestList>();
    IGPWidgetSeatImpl* seat = list->InsertChild(image.Get(), false);
    ASSERT_NE(seat, nullptr);
    seat->SetAlign(true, 3);
    seat->SetAlign(false, 2);
    // From here on the painter holds a reference to the bag of each draw, beyond the end of the
    // call.
    painter.keepParams = true;
    (void)DrawClipped(CGPRect(0, 0, 10, 10), CGPRect(0, 0, 10, 10));
    (void)DrawClipped(CGPRect(0, 0, 10, 10), CGPRect(0, 0, 10, 10));
    ASSERT_EQ(painter.kept.size(), 2u);
    ASSERT_TRUE(painter.kept[0] && painter.kept[1]);
    // If draws shared one bag, a later draw could change the values that a painter had kept from
    // an earlier one.
    EXPECT_NE(painter.kept[0].Get(), painter.kept[1].Get()) << "a bag of its own for each draw";
    EXPECT_EQ(painter.kept[0]->GetChar("horz_align"), 3);
    EXPECT_EQ(painter.kept[1]->GetChar("vert_align"), 2);
    painter.kept.clear();
    list->RemoveAllChildren(false);
}

TEST_F(CLQImageTest, OptionBit6TakesTheParentsPainter)
{
    // Both painters carry the same name, so only their addresses tell which one was chosen.
    NamedPainter own("image");
    NamedPainter parents("image");
    provider.answer = &own;
    RefPtr<CLQImage> framed = MakeRef<CLQImage>(nullptr, nullptr, true, 1u);
    framed->SetFirstProvider(&provider);
    // Without a parent the answer is null; the widget does not fall back on its own provider,
    // which would have given a painter.
    EXPECT_EQ(framed->GetPainter(0, nullptr), nullptr);
    RefPtr<PaintingParent> parent = MakeRef<PaintingParent>();
    parent->painter = &parents;
    parent->Adopt(framed.Get());
    EXPECT_EQ(framed->GetPainter(0, nullptr), &parents);
    // The fixture's image was made with the flag off and still asks the provider, whose answer is
    // now this test's own painter.
    EXPECT_EQ(image->GetPainter(0, nullptr), &own);
    parent->Drop(framed.Get());
    framed->SetFirstProvider(nullptr);
}

// The picture is kept with the caller's reference and told to forget its frames at the
// end; the image has a reference of its own. A clone shares the picture and holds the image
// again: the picture forgets its frames only when the last of them goes.
TEST_F(CLQImageTest, KeepsThePictureAliveAndLetsItForgetItsFrames)
{
    int forgotten = 0;
    RefPtr<NamedPicture> frame = MakeRef<NamedPicture>(8, 8);
    // A plain new leaves one reference with the caller, and the image takes that one over. The
    // watching pointer adds its own, which gives the 2 expected below; a MakeRef here would
    // release a reference the image already owns.
    auto* picture = new NamedPicture(8, 8, &forgotten);
    RefPtr<NamedPicture> watch(picture);
    RefPtr<CLQImage> pile = MakeRef<CLQImage>(frame.Get(), picture, true, 1u);
    EXPECT_EQ(CountOf(watch.Get()), 2);
    EXPECT_EQ(CountOf(frame.Get()), 2);
    RefPtr<CLQImage> copy =
        RefPtr<CLQImage>::Adopt(static_cast<CLQImage*>(static_cast<IGPWidgetImpl*>(pile->Clone(1))));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetImage(), frame.Get());
    EXPECT_EQ(copy->GetPicture(), picture);
    // The clone adds no reference to the picture, so its count stays at 2, but takes one on the
    // frame, which goes from 2 to 3.
    EXPECT_EQ(CountOf(watch.Get()), 2);
    EXPECT_EQ(CountOf(frame.Get()), 3);
    copy = nullptr;
    EXPECT_EQ(forgotten, 0);
    pile = nullptr;
    EXPECT_EQ(forgotten, 1);
    // Only the references held by this test are left, so the image let go of both the picture and
    // the frame.
    EXPECT_EQ(CountOf(watch.Get()), 1);
    EXPECT_EQ(CountOf(frame.Get()), 1);
    EXPECT_EQ(MakeRef<CLQImage>(frame.Get(), nullptr, true, 1u)->GetPicture(), nullptr);
}

// A frame set as a reader makes it: it holds its frames and frees them with itself unless
// it was told to forget them first.
class FramePicture final : public FakeBitmap
{
public:
    FramePicture(int count, int* forgotten) : FakeBitmap("IGPBitmap"), m_forgotten(forgotten)
    {
        // The widths run 10, 11, 12 and so on, which makes the frames differ; the set itself
        // reports the size of the first.
        for (int index = 0; index < count; ++index)
            m_frames.push_back(MakeRef<NamedPicture>(10 + index, 6));
        width = 10;
        height = 6;
    }
    int GetImageCount() override { return static_cast<int>(m_frames.size()); }
    IGPImage* GetFrame(int index) override
    {
        // The pointer is lent without a new reference. After ClearFrames the list is empty, so
        // every index answers null.
        return index >= 0 && static_cast<size_t>(index) < m_frames.size()
                   ? m_frames[static_cast<size_t>(index)].Get()
                   : nullptr;
    }
    // The frames pass to the pages that show them.
    void ClearFrames() override
    {
        // The counter is required here, unlike in NamedPicture, where it may be null.
        ++*m_forgotten;
        m_frames.clear();
    }

private:
    std::vector<RefPtr<NamedPicture>> m_frames;
    int* m_forgotten;
};

// Whichever of a page and its clone goes first, the other still answers the picture's frames
// and draws its own frame; the picture forgets them once both are gone, and every frame is
// let go (LeakSanitizer and ASan watch the rest).
TEST_F(CLQImageTest, APageAndItsCloneShareThePictureWhicheverGoesFirst)
{
    struct Case
    {
        const char* name;
        int frames;
        bool cloneGoesFirst;
    };
    constexpr Case kCases[] = {
        {"one frame, clone goes first", 1, true},
        {"one frame, original goes first", 1, false},
        {"three frames, clone goes first", 3, true},
        {"three frames, original goes first", 3, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        int forgotten = 0;
        auto* set = new FramePicture(c.frames, &forgotten);
        RefPtr<FramePicture> watch(set);
        // A second reference to each frame, so the frames outlive the clearing and can be compared
        // and counted at the end.
        std::vector<RefPtr<IGPImage>> frames;
        for (int index = 0; index < c.frames; ++index)
            frames.emplace_back(set->GetFrame(index));
        // The last frame is shown: with three frames that is index 2, so a page that wrongly drew
        // frame 0 would be caught.
        IGPImage* shown = frames.back().Get();
        RefPtr<CLQImage> original = MakeRef<CLQImage>(shown, set, false, 1u);
        RefPtr<CLQImage> clone =
            RefPtr<CLQImage>::Adopt(static_cast<CLQImage*>(static_cast<IGPWidgetImpl*>(original->Clone(1))));
        ASSERT_TRUE(clone);
        // A reference to the variable itself, so setting it to null really releases that page. The
        // other page is copied into a second pointer and is therefore held twice.
        RefPtr<CLQImage>& first = c.cloneGoesFirst ? clone : original;
        RefPtr<CLQImage> kept = c.cloneGoesFirst ? original : clone;
        first = nullptr;
        EXPECT_EQ(forgotten, 0);

        ASSERT_EQ(kept->GetPicture(), static_cast<IGPImage*>(set));
        ASSERT_EQ(kept->GetPicture()->GetImageCount(), c.frames);
        for (int index = 0; index < c.frames; ++index)
            EXPECT_EQ(kept->GetPicture()->GetFrame(index), frames[static_cast<size_t>(index)].Get());
        SpySurface spy;
        WidgetDrawContext context;
        context.clip = CGPRect(0, 0, 40, 30);
        context.rect = context.clip;
        const CGPRect rect(0, 0, 40, 30);
        kept->SetFirstProvider(&provider);
        // The painter serves all rows, so draws from the row before have to go before one draw is
        // expected.
        painter.draws.clear();
        EXPECT_TRUE(kept->OnDrawChildren(&spy, &rect, &context));
        ASSERT_EQ(painter.draws.size(), 1u);
        EXPECT_EQ(painter.draws[0].item, static_cast<void*>(shown));
        EXPECT_EQ(painter.draws[0].widget, static_cast<IGPWidget*>(kept.Get()));
        kept->SetFirstProvider(nullptr);

        // Both pointers to the remaining page must be cleared, the copy and the variable it came
        // from; the third is already null.
        kept = nullptr;
        original = nullptr;
        clone = nullptr;
        // Exactly one: the page that went first must not clear the frames, and the last must not
        // clear them twice.
        EXPECT_EQ(forgotten, 1);
        EXPECT_EQ(CountOf(watch.Get()), 1);
        // The set is still alive through the watching pointer, so its references to the frames can
        // only have gone through ClearFrames.
        for (const RefPtr<IGPImage>& frame : frames)
            EXPECT_EQ(CountOf(frame.Get()), 1);
    }
}

TEST_F(CLQImageTest, SavesThePathOfTheImage)
{
    RefPtr<CLQBDPropBag> bag = MakeRef<CLQBDPropBag>(CaseFold::Off);
    image->SaveProperties(bag.Get());
    EXPECT_STREQ(bag->GetString("path"), "");
    RefPtr<NamedPicture> picture = MakeRef<NamedPicture>(8, 8);
    picture->name = "icons/open.png";
    image->SetImage(picture.Get());
    // Saving into the same bag again replaces the path from the first save.
    image->SaveProperties(bag.Get());
    EXPECT_STREQ(bag->GetString("path"), "icons/open.png");
    // A null bag is accepted and nothing is saved.
    image->SaveProperties(nullptr);
    EXPECT_STREQ(image->GetPainterType(), "image");
}

} // namespace

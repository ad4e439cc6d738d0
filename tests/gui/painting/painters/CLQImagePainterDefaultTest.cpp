/*
 * Checks where and how the default image painter puts a picture into a rectangle: aligned, in
 * slices with a stretched middle, or between grey brackets. A Picture wraps a fake bitmap and can
 * write the record the spy makes when that bitmap is drawn. DrawImage runs the painter once and
 * returns the calls, and the tests compare the whole list, so an extra or reordered call fails as
 * well. Settings live in the painter, while the alignment comes from the property bag passed with
 * each drawing.
 */
#include "gui/painting/painters/CLQImagePainterDefault.h"

#include <string>

#include "GP/PainterContext.h"
#include "common/graphics/CGPRect.h"
#include "common/object/MakeRef.h"
#include "common/values/CLQBDPropBag.h"
#include "gui/painting/support/FakeImages.h"
#include "gui/painting/support/SpySurface.h"

#include <gtest/gtest.h>

namespace {

using Calls = SpySurface::Calls;

// A bitmap of the given size, as the context item.
struct Picture
{
    // The record holds the bitmap's address, so an expected text matches only when it is built
    // from the same Picture that was drawn. That also tells two pictures of equal size apart.
    Picture(int width, int height) : bitmap("IGPBitmap")
    {
        bitmap.width = width;
        bitmap.height = height;
    }
    // The spy's record of drawing this picture.
    std::string Drawn(const char* destination, int mode, const char* source) const
    {
        return "DrawBitmap3 " + SpySurface::Ptr(&bitmap) + "," + destination + "," + std::to_string(mode) +
               "," + source + ",0";
    }

    FakeBitmap bitmap;
};

// The spy is new on each call, so the result holds this drawing alone. The painter is the
// caller's, which lets grey level and slices set beforehand take effect. Null params mean no
// alignment is given.
Calls DrawImage(CLQImagePainterDefault& painter, Picture& picture, const CGPRect& rect, IBDPropBag* params)
{
    SpySurface spy;
    PainterContext context{0, nullptr, nullptr, &picture.bitmap, params};
    painter.Draw(&spy, &rect, &context);
    return spy.calls;
}

TEST(CLQImagePainterDefaultTest, AlignsThePictureInModeZero)
{
    struct Case
    {
        const char* name;
        int width;
        uint8_t horizontal;
        uint8_t vertical;
        const char* destination;
    };
    // Alignment moves the left and top edges only; right and bottom stay those of the rectangle.
    // Centring a 20 wide picture in 100 gives (100 - 20) / 2 - 1 = 39, and right alignment gives
    // 100 - 20 = 80. Code 7 centres when there is room, as with the height, (50 - 10) / 2 - 1 =
    // 19, but leaves a picture as wide as the rectangle at 0, where centring would give -1.
    constexpr Case kCases[] = {
        {"centred and bottom", 20, 2, 3, "(39,40,100,50)"},
        {"right and top", 20, 3, 1, "(80,0,100,50)"},
        {"code 7 centres a small picture", 20, 7, 0, "(39,0,100,50)"},
        {"code 7 keeps a wide picture", 100, 7, 7, "(0,19,100,50)"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Picture picture(c.width, 10);
        auto bag = MakeRef<CLQBDPropBag>(CaseFold::Off);
        bag->SetByte("horz_align", &c.horizontal);
        bag->SetByte("vert_align", &c.vertical);
        CLQImagePainterDefault painter;
        EXPECT_EQ(DrawImage(painter, picture, CGPRect(0, 0, 100, 50), bag.Get()),
                  Calls{picture.Drawn(c.destination, 0, "null")});
    }
}

TEST(CLQImagePainterDefaultTest, NoPictureOrFramesDrawNothingOrTheFirstFrame)
{
    CLQImagePainterDefault painter;
    EXPECT_EQ(painter.GetKind(), 1010);
    SpySurface spy;
    const CGPRect rect(0, 0, 100, 50);
    // A context without an item and no context at all are both accepted and leave the surface
    // untouched.
    PainterContext empty{0, nullptr, nullptr, nullptr, nullptr};
    painter.Draw(&spy, &rect, &empty);
    painter.Draw(&spy, &rect, nullptr);
    EXPECT_TRUE(spy.calls.empty());

    Picture set(0, 0);
    Picture first(20, 10);
    Picture second(30, 30);
    // With frames present, the first frame is drawn in place of the bitmap that holds them.
    // Without params it gets the whole rectangle.
    set.bitmap.frames = {&first.bitmap, &second.bitmap};
    EXPECT_EQ(DrawImage(painter, set, rect, nullptr), Calls{first.Drawn("(0,0,100,50)", 0, "null")});
}

TEST(CLQImagePainterDefaultTest, GreyLevelBracketsTheDrawing)
{
    CLQImagePainterDefault painter;
    EXPECT_EQ(painter.GetGrey(), -1);
    painter.SetGrey(150);
    // Levels above 100 are held at 100, and negative ones become -1, the initial value, with which
    // the other tests here see no grey calls.
    EXPECT_EQ(painter.GetGrey(), 100);
    painter.SetGrey(-5);
    EXPECT_EQ(painter.GetGrey(), -1);
    painter.SetGrey(50);
    Picture picture(20, 10);
    const Calls expected{"BeginGray 50,0", picture.Drawn("(0,0,30,40)", 0, "null"), "EndGray"};
    EXPECT_EQ(DrawImage(painter, picture, CGPRect(0, 0, 30, 40), nullptr), expected);
}

// See note [image slices]: a 20 x 10 picture into (0, 0, 30, 40).
TEST(CLQImagePainterDefaultTest, SlicesStretchTheMiddle)
{
    struct Case
    {
        const char* name;
        uint8_t mode;
        int first;
        int middle;
        // A function and not a ready list, because the expected records contain the address of a
        // picture that is made only inside the loop.
        Calls (*expected)(const Picture&);
    };
    // Rows (4, 2) cut the height of 10 into 4, 2 and 4. The ends keep their size at 0..4 and
    // 36..40, and the middle fills 4..36; the width stays 20. Columns (4, 2) leave a last slice of
    // 20 - 6 = 14, which starts at 30 - 14 = 16. A negative first slice or a middle given as 0
    // stretches the whole picture along that axis. Slices are clamped to the picture: (8, 6)
    // becomes 8 and 2 with no last slice, and 100,000 leaves just a first slice of 10.
    const Case kCases[] = {
        {"rows (4, 2)", 1, 4, 2,
         [](const Picture& p) {
             return Calls{p.Drawn("(0,0,20,4)", 0, "(0,0,20,4)"), p.Drawn("(0,4,20,36)", 1, "(0,4,20,6)"),
                          p.Drawn("(0,36,20,40)", 0, "(0,6,20,10)")};
         }},
        {"first slice -1", 1, -1, 2,
         [](const Picture& p) { return Calls{p.Drawn("(0,0,20,40)", 1, "null")}; }},
        {"middle slice 0", 1, 4, 0,
         [](const Picture& p) { return Calls{p.Drawn("(0,0,20,40)", 1, "null")}; }},
        {"columns (4, 2)", 2, 4, 2,
         [](const Picture& p) {
             return Calls{p.Drawn("(0,0,4,10)", 0, "(0,0,4,10)"), p.Drawn("(4,0,16,10)", 2, "(4,0,6,10)"),
                          p.Drawn("(16,0,30,10)", 0, "(6,0,20,10)")};
         }},
        {"columns, first slice -1", 2, -1, 0,
         [](const Picture& p) { return Calls{p.Drawn("(0,0,30,10)", 2, "null")}; }},
        {"rows clamped (8, 6)", 1, 8, 6,
         [](const Picture& p) {
             return Calls{p.Drawn("(0,0,20,8)", 0, "(0,0,20,8)"), p.Drawn("(0,8,20,40)", 1, "(0,8,20,10)")};
         }},
        {"rows 100,000", 1, 100000, 100000,
         [](const Picture& p) { return Calls{p.Drawn("(0,0,20,10)", 0, "(0,0,20,10)")}; }},
        {"rows -100", 1, -100, -100,
         [](const Picture& p) { return Calls{p.Drawn("(0,0,20,40)", 1, "null")}; }},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CLQImagePainterDefault painter;
        painter.SetModeAndSlices(c.mode, c.first, c.middle);
        Picture picture(20, 10);
        EXPECT_EQ(DrawImage(painter, picture, CGPRect(0, 0, 30, 40), nullptr), c.expected(picture));
    }
}

// A destination shorter than both end slices: the ends are drawn, the middle is not.
TEST(CLQImagePainterDefaultTest, NoInvertedMiddleInAShortDestination)
{
    CLQImagePainterDefault painter;
    painter.SetModeAndSlices(1, 4, 2);
    Picture picture(20, 10);
    // The end slices of 4 each don't fit into a height of 5, so the last one starts at 5 - 4 = 1
    // and overlaps the first. The middle would run from 4 back to 1 and is skipped.
    const Calls expected{picture.Drawn("(0,0,20,4)", 0, "(0,0,20,4)"),
                         picture.Drawn("(0,1,20,5)", 0, "(0,6,20,10)")};
    EXPECT_EQ(DrawImage(painter, picture, CGPRect(0, 0, 30, 5), nullptr), expected);

    // A picture of size 0 x 0 has nothing to slice and draws nothing in mode 1. In mode 0 the size
    // isn't needed, and the bitmap is still handed on with the full rectangle.
    Picture nothing(0, 0);
    EXPECT_EQ(DrawImage(painter, nothing, CGPRect(0, 0, 30, 5), nullptr), Calls{});
    painter.SetModeAndSlices(0, -1, 0);
    EXPECT_EQ(DrawImage(painter, nothing, CGPRect(0, 0, 30, 5), nullptr),
              Calls{nothing.Drawn("(0,0,30,5)", 0, "null")});
}

} // namespace

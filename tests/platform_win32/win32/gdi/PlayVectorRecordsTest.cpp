/*
 * Builds pictures of vector records by hand, replays them with PlayVectorRecords on a small device
 * context and checks the pixels left there. A test fills the fixture's picture, calls Play, then
 * reads single pixels or compares with a second device context drawn by direct GDI calls. Play
 * gives each replay its own handle table and expects it to be empty afterwards. When a test ends,
 * the fixture compares the device context's state and the leak count, so a test that draws nothing
 * still checks that the replay put things back.
 */
#include "platform_win32/win32/gdi/PlayVectorRecords.h"

#include <windows.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "BD/IBDValue.h"
#include "BD/IBDValueList.h"
#include "common/object/MakeRef.h"
#include "gui/painting/support/SpySurface.h"
#include "platform_win32/win32/gdi/GdiHandleTable.h"
#include "platform_win32/win32/support/GdiTestDC.h"
#include "platform_win32/win32/support/TestVectorPicture.h"
#include "resource/images/CLQImageData.h"
#include "resource/support/DibBytes.h"

#include <gtest/gtest.h>

namespace {

// Record codes.
enum : uint16_t
{
    // The numbers match the item kinds that MetafileReadersTest expects from the readers, for
    // example 22 for a polygon; a change on one side has to be made on the other.
    kSave = 1,
    kRestore = 2,
    kBkMode = 3,
    kMapMode = 4,
    kBkColor = 8,
    kTextColor = 9,
    kSelect = 10,
    kDelete = 11,
    kWindowOrigin = 12,
    kWindowExtent = 13,
    kViewportOrigin = 14,
    kViewportExtent = 15,
    kLayout = 16,
    kPen = 17,
    kFont = 18,
    kBrush = 19,
    kExtPen = 20,
    kMoveTo = 21,
    kPolygon = 22,
    kPolyPolygon = 23,
    kPolyBezierTo = 25,
    kBeginPath = 26,
    kEndPath = 27,
    kCloseFigure = 28,
    kFillPath = 29,
    kClipRect = 30,
    kText = 31,
    kStretchDib = 32,
    kBitmap = 33,
};

// A COLORREF holds red in its low byte, while the pixels read back hold it in the high one:
// kRedRef is 0x0000FF but shows up as 0xFF0000.
constexpr COLORREF kRedRef = RGB(255, 0, 0);
constexpr COLORREF kGreenRef = RGB(0, 255, 0);
constexpr COLORREF kBlueRef = RGB(0, 0, 255);

// A text record of the characters at (x, y) (before the x 100), clip rectangle and options.
void AddText(TestVectorPicture& picture, const std::u16string& text, int x, int y, RECT clip, int options,
             int count = -1)
{
    // The integers run clip bottom, right, top, left, options, count, x, y, and the characters
    // follow as a block of two bytes each. A negative count means the real length; another count
    // lets a test claim more or fewer characters than the block holds.
    RefPtr<IBDValueList> values =
        MakeValues({static_cast<int>(clip.bottom), static_cast<int>(clip.right), static_cast<int>(clip.top),
                    static_cast<int>(clip.left), options, count < 0 ? static_cast<int>(text.size()) : count,
                    x * 100, y * 100});
    AppendBytes(*values, text.data(), text.size() * 2);
    picture.AddItem(kText, values.Get());
}

// A 2 x 2 opaque rectangle of the background colour at x: shows the colour in force.
void AddProbe(TestVectorPicture& picture, int x)
{
    // The opaque option fills the clip rectangle with the background colour, and the space adds no
    // ink, so one pixel tells which colour was in force.
    AddText(picture, u" ", x, 0, RECT{x, 0, x + 2, 2}, ETO_OPAQUE);
}

// The brush of the colour under index, selected, and a 4 x 4 square filled with it at x.
void AddSquare(TestVectorPicture& picture, int x, int y)
{
    // Adds only the polygon record; the fill comes from whichever brush the records before it
    // selected.
    picture.Add(kPolygon, {x, y, x + 4, y, x + 4, y + 4, x, y + 4});
}

// Members are built in the order declared, so the leak check starts after the device context
// exists. TearDown runs while all of them are still alive.
class PlayVectorRecordsTest : public testing::Test
{
protected:
    // Taken before the test body, so whatever a test saves on the device context it must restore
    // itself before it ends.
    void SetUp() override { before = CaptureDCState(dc.Get()); }
    void TearDown() override
    {
        ExpectSameDCState(before, CaptureDCState(dc.Get()));
        EXPECT_EQ(leaks.Leaked(), 0);
    }

    void Play(int dx = 0, int dy = 0, IGPSurface* surface = nullptr)
    {
        // A new table for each replay, so no index survives from one Play to the next.
        GdiHandleTable table;
        PlayVectorRecords(table, dc.Get(), picture.Get(), dx, dy, surface);
        EXPECT_EQ(table.GetCount(), 0) << "every handle is deleted after the replay";
    }
    uint32_t Rgb(int x, int y)
    {
        ::GdiFlush();
        // GDI batches its drawing, so the flush above has to come before the bits are read. The
        // mask drops the unused top byte.
        return dc.At(x, y) & 0xFFFFFF;
    }

    GdiTestDC dc{64, 48, kDibWhite};
    GdiLeakCheck leaks;
    DCState before{};
    RefPtr<TestVectorPicture> picture = MakeRef<TestVectorPicture>();
};

// The stack holds red, then green, while blue is in force. Restoring -1 brings back green and
// leaves both states, so -2 still reaches red. Restoring 0 brings back green but removes its
// state; with one state left, -2 reaches nothing and green stays.
TEST_F(PlayVectorRecordsTest, RestoreMinusOneKeepsTheStackAndZeroPopsIt)
{
    struct Case
    {
        const char* name;
        int first;
        uint32_t atZero; // the background colour after the first restore
        uint32_t atFour; // after a RestoreDC(-2)
    };
    const Case cases[] = {{"-1 keeps both states", -1, 0x00FF00, 0xFF0000},
                          {"0 pops the second", 0, 0x00FF00, 0x00FF00}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one device context, so each starts from white and from a new picture.
        dc.Fill(kDibWhite);
        picture = MakeRef<TestVectorPicture>();
        picture->Add(kBkColor, {static_cast<int>(kRedRef)});
        picture->Add(kSave, {});
        picture->Add(kBkColor, {static_cast<int>(kGreenRef)});
        picture->Add(kSave, {});
        picture->Add(kBkColor, {static_cast<int>(kBlueRef)});
        picture->Add(kRestore, {c.first});
        AddProbe(*picture, 0);
        picture->Add(kRestore, {-2});
        AddProbe(*picture, 4);
        Play();
        EXPECT_EQ(Rgb(0, 0), c.atZero);
        EXPECT_EQ(Rgb(4, 0), c.atFour);
    }
}

TEST_F(PlayVectorRecordsTest, RestoresReachOnlyStatesOfThisReplay)
{
    // The level of a state that belongs to the caller. The picture then names it directly, as
    // level 1, relatively and with extreme numbers, without having saved anything itself.
    int outer = ::SaveDC(dc.Get());
    ::SetBkColor(dc.Get(), kBlueRef);
    picture->Add(kBkColor, {static_cast<int>(kRedRef)});
    picture->Add(kRestore, {outer});
    picture->Add(kRestore, {1});
    picture->Add(kRestore, {-1});
    picture->Add(kRestore, {0});
    picture->Add(kRestore, {INT_MIN});
    picture->Add(kRestore, {INT_MAX});
    // Shows red, the picture's own colour, as long as none of the restores above took effect.
    AddProbe(*picture, 0);
    // With one state of its own saved, the picture tries levels above the caller's.
    picture->Add(kSave, {});
    picture->Add(kRestore, {outer + 2});
    picture->Add(kRestore, {outer + 3});
    Play();
    EXPECT_EQ(Rgb(0, 0), 0xFF0000u) << "nothing restored the states saved before the replay";
    EXPECT_EQ(::GetBkColor(dc.Get()), kBlueRef);
    // SaveDC returns the new depth, so outer + 1 proves that the stack is neither shorter nor
    // longer than before the replay. The RestoreDC below removes this state and the outer one, as
    // TearDown needs.
    EXPECT_EQ(::SaveDC(dc.Get()), outer + 1) << "the caller's saved state is still there";
    ::RestoreDC(dc.Get(), outer);
}

TEST_F(PlayVectorRecordsTest, AnIndexMadeTwiceKeepsTheFirstObject)
{
    // Brush values are hatch, colour, style and index; pen values are colour, two width numbers,
    // style and index. The index is always last.
    picture->Add(kBrush, {0, static_cast<int>(kRedRef), BS_SOLID, 3});
    picture->Add(kBrush, {0, static_cast<int>(kGreenRef), BS_SOLID, 3});
    picture->Add(kPen, {static_cast<int>(kRedRef), 0, 1, PS_NULL, 3}); // index taken: deleted at once
    picture->Add(kSelect, {3});
    AddSquare(*picture, 0, 0);
    // Nothing was made under 7, so the red brush must stay selected for the second square.
    picture->Add(kSelect, {7});
    AddSquare(*picture, 10, 0);
    Play();
    EXPECT_EQ(Rgb(2, 2), 0xFF0000u);
    EXPECT_EQ(Rgb(12, 2), 0xFF0000u) << "a missing index selects nothing";
}

TEST_F(PlayVectorRecordsTest, DeletingASelectedObjectFreesIt)
{
    picture->Add(kBrush, {0, static_cast<int>(kRedRef), BS_SOLID, 1});
    picture->Add(kSelect, {1});
    picture->Add(kDelete, {1});
    // The second delete and the select after it name an index that is already empty; both must do
    // nothing.
    picture->Add(kDelete, {1});
    picture->Add(kSelect, {1});
    AddSquare(*picture, 0, 0);
    Play();
    // The default brush is white, so the inside of the square cannot be told from the background.
    EXPECT_EQ(Rgb(2, 2), kDibWhite) << "the stock brush stands in";
}

// Draws the same two letters directly with GDI and compares the whole picture, so font, size and
// place are checked at once.
TEST_F(PlayVectorRecordsTest, TextIsDrawnAtAHundredthOfItsPlaceMoved)
{
    GdiTestDC expected{64, 48, kDibWhite};
    LOGFONTW font{};
    font.lfHeight = -16;
    std::wcscpy(font.lfFaceName, L"Liberation Sans");
    {
        GdiFont made(CountMade(::CreateFontIndirectW(&font)));
        SelectGuard selected(expected.Get(), made.Get());
        ::ExtTextOutW(expected.Get(), 12 + 5, 26 - 3, 0, nullptr, L"Hg", 2, nullptr);
    }
    // The font's numbers run from weight back to height. The block after them holds the eight
    // single-byte fields of a LOGFONT followed by the face name, and the index comes last.
    RefPtr<IBDValueList> values = MakeValues({FW_NORMAL, 0, 0, 0, -16});
    std::string block(8, '\0');
    block += "Liberation Sans";
    AppendBytes(*values, block.data(), block.size());
    AppendInt(*values, 4);
    picture->AddItem(kFont, values.Get());
    picture->Add(kSelect, {4});
    picture->Add(kBkMode, {TRANSPARENT});
    // x 1234 and y 2678 are drawn at (12, 26) before the offset.
    RefPtr<IBDValueList> text = MakeValues({0, 0, 0, 0, 0, 2, 1234, 2678});
    AppendBytes(*text, u"Hg", 4);
    picture->AddItem(kText, text.Get());
    Play(5, -3);
    ::GdiFlush();
    EXPECT_EQ(dc.Picture({0, 0, 64, 48}, {{kDibWhite, '.'}, {0, '#'}}),
              expected.Picture({0, 0, 64, 48}, {{kDibWhite, '.'}, {0, '#'}}));
    // Two blank pictures would also be equal, so some ink is required.
    EXPECT_NE(dc.BoundsNot(kDibWhite), CGPRect());
}

// The picture changes mapping, layout, colour and brush and restores none of it, so it is up to
// the replay to undo them.
TEST_F(PlayVectorRecordsTest, TheDeviceContextIsAsBeforeTheReplay)
{
    ::SetMapMode(dc.Get(), MM_TEXT);
    ::SetTextColor(dc.Get(), kBlueRef);
    picture->Add(kMapMode, {MM_ANISOTROPIC});
    picture->Add(kWindowOrigin, {20, 10});
    picture->Add(kWindowExtent, {2, 2});
    picture->Add(kViewportExtent, {1, 1});
    picture->Add(kViewportOrigin, {3, 3});
    picture->Add(kLayout, {LAYOUT_RTL});
    picture->Add(kTextColor, {static_cast<int>(kGreenRef)});
    picture->Add(kBrush, {0, static_cast<int>(kGreenRef), BS_SOLID, 1});
    picture->Add(kSelect, {1});
    Play();
    EXPECT_EQ(::GetMapMode(dc.Get()), MM_TEXT);
    EXPECT_EQ(::GetTextColor(dc.Get()), kBlueRef);
    EXPECT_EQ(::GetLayout(dc.Get()), 0u);
    // Starts at a value that cannot be right, so a failed query does not pass for an origin of 0.
    POINT origin{-1, -1};
    ::GetWindowOrgEx(dc.Get(), &origin);
    EXPECT_EQ(origin.x, 0);
    EXPECT_EQ(origin.y, 0);
    // Filling in logical coordinates tests the whole mapping at once: an extent, origin or layout
    // left behind would move or resize the square.
    HBRUSH red = ::CreateSolidBrush(kRedRef);
    RECT r{2, 2, 6, 6};
    ::FillRect(dc.Get(), &r, red);
    ::DeleteObject(red);
    EXPECT_EQ(dc.BoundsNot(kDibWhite), CGPRect(2, 2, 6, 6)) << "a later fill lands at its own place";
}

// The three brush fields are easy to confuse, so a hatch is used: reading them in another order
// would change the pattern or the colour.
TEST_F(PlayVectorRecordsTest, ABrushRecordIsReadHatchColourStyle)
{
    GdiTestDC expected{64, 48, kDibWhite};
    {
        GdiBrush hatch(CountMade(::CreateHatchBrush(HS_VERTICAL, kRedRef)));
        SelectGuard brush(expected.Get(), hatch.Get());
        SelectGuard pen(expected.Get(), ::GetStockObject(NULL_PEN));
        // The figure of the record, 36 by 26 from the origin, already moved by the offset of (4,
        // 4) given to Play.
        POINT points[] = {{4, 4}, {40, 4}, {40, 30}, {4, 30}};
        ::Polygon(expected.Get(), points, 4);
    }
    picture->Add(kBrush, {HS_VERTICAL, static_cast<int>(kRedRef), BS_HATCHED, 2});
    picture->Add(kPen, {0, 0, 0, PS_NULL, 5});
    picture->Add(kSelect, {2});
    picture->Add(kSelect, {5});
    picture->Add(kPolygon, {0, 0, 36, 0, 36, 26, 0, 26});
    Play(4, 4);
    std::vector<std::pair<uint32_t, char>> key{{kDibWhite, '.'}, {0xFF0000, '#'}};
    EXPECT_EQ(dc.Picture({0, 0, 64, 48}, key), expected.Picture({0, 0, 64, 48}, key));
    EXPECT_NE(dc.BoundsNot(kDibWhite), CGPRect()) << "the hatch is drawn";
    int red = 0;
    // Row 10 crosses 36 pixels of the figure. With a line every 8 pixels that makes 4 or 5 red
    // ones, between the two limits below.
    for (int x = 4; x < 40; ++x)
        red += Rgb(x, 10) == 0xFF0000 ? 1 : 0;
    EXPECT_GT(red, 2) << "lines of the hatch colour";
    EXPECT_LT(red, 10) << "vertical lines, not a fill";
}

TEST_F(PlayVectorRecordsTest, FiguresAreMovedByTheOffset)
{
    picture->Add(kBrush, {0, static_cast<int>(kRedRef), BS_SOLID, 1});
    picture->Add(kPen, {0, 0, 0, PS_NULL, 2});
    picture->Add(kSelect, {1});
    picture->Add(kSelect, {2});
    AddSquare(*picture, 0, 0);
    // Points of both polygons in one nested list: four for a square from (10, 0) to (16, 6), three
    // for a triangle. The counts 4 and 3 follow the list as plain integers.
    RefPtr<IBDValueList> points = MakeValues({10, 0, 16, 0, 16, 6, 10, 6, 20, 0, 24, 0, 24, 4});
    RefPtr<IBDValueList> poly = MakeValues();
    AppendObject(*poly, points.Get());
    AppendInt(*poly, 4);
    AppendInt(*poly, 3);
    picture->AddItem(kPolyPolygon, poly.Get());
    // The move comes before the path begins, so the path starts at a current point that must have
    // been moved by the offset too.
    picture->Add(kMoveTo, {0, 10});
    picture->Add(kBeginPath, {});
    // The curve runs from (0, 10) to (8, 10) and sags to 10 * 0.25 + 20 * 0.75 = 17.5 at x 4. The
    // probe (34, 34) is (4, 14) before the offset, so it lies inside.
    picture->Add(kPolyBezierTo, {0, 20, 8, 20, 8, 10});
    picture->Add(kCloseFigure, {});
    picture->Add(kEndPath, {});
    picture->Add(kFillPath, {});
    Play(30, 20);
    EXPECT_EQ(Rgb(32, 22), 0xFF0000u) << "the polygon";
    EXPECT_EQ(Rgb(43, 23), 0xFF0000u) << "the first polygon of the poly-polygon";
    EXPECT_EQ(Rgb(51, 21), 0xFF0000u) << "its second";
    EXPECT_EQ(Rgb(34, 34), 0xFF0000u) << "the path from the moved current point";
    // Where the first square would be without the offset.
    EXPECT_EQ(Rgb(2, 2), kDibWhite);
}

// Records whose counts disagree with their data must draw nothing and leave no object behind; Play
// and TearDown check the latter.
TEST_F(PlayVectorRecordsTest, UntrustedCountsSkipTheirRecords)
{
    picture->Add(kBrush, {0, static_cast<int>(kRedRef), BS_SOLID, 1});
    picture->Add(kSelect, {1});
    auto polyPolygon = [&](std::initializer_list<int> counts) {
        // Four points, so the counts of a valid record may add up to 4 at most.
        RefPtr<IBDValueList> points = MakeValues({0, 0, 8, 0, 8, 8, 0, 8});
        RefPtr<IBDValueList> values = MakeValues();
        AppendObject(*values, points.Get());
        for (int count : counts)
            AppendInt(*values, count);
        picture->AddItem(kPolyPolygon, values.Get());
    };
    polyPolygon({5});       // more vertices than points
    polyPolygon({2, 3});    // the second polygon runs past the points
    polyPolygon({1, 3});    // a count below 2
    polyPolygon({-1});      // negative
    polyPolygon({INT_MAX}); // huge
    // An integer stands where the list of points belongs.
    RefPtr<IBDValueList> notAList = MakeValues({0, 3});
    picture->AddItem(kPolyPolygon, notAList.Get());
    AddText(*picture, u"ab", 0, 20, RECT{0, 20, 20, 30}, ETO_OPAQUE, 3); // 3 characters, 2 present
    AddText(*picture, u"ab", 0, 20, RECT{0, 20, 20, 30}, ETO_OPAQUE, INT_MAX);
    AddText(*picture, u"ab", 0, 20, RECT{0, 20, 20, 30}, ETO_OPAQUE, 0);
    picture->Add(kBkColor, {static_cast<int>(kBlueRef)});
    // Style entries come first, then their count, hatch, colour, brush style, width, pen style,
    // four zeros and the index. The count is compared with the entries actually in front of it,
    // and with 16.
    RefPtr<IBDValueList> many =
        MakeValues({7, 7, 7, 3, 0, 0, BS_SOLID, 2, PS_GEOMETRIC | PS_USERSTYLE, 0, 0, 0, 0, 8});
    picture->AddItem(kExtPen, many.Get()); // 3 style entries for a count of 3: made
    picture->Add(kExtPen, {7, 7, 4, 0, 0, BS_SOLID, 2, PS_GEOMETRIC | PS_USERSTYLE, 0, 0, 0, 0, 9}); // 4 > 2
    picture->Add(kExtPen, {17, 0, 0, BS_SOLID, 2, PS_GEOMETRIC | PS_USERSTYLE, 0, 0, 0, 0, 10}); // 17 > 16
    picture->Add(kExtPen, {-1, 0, 0, BS_SOLID, 2, PS_GEOMETRIC, 0, 0, 0, 0, 11});
    picture->Add(kExtPen, {0, 0, 0, BS_DIBPATTERNPT, 2, PS_GEOMETRIC, 0, 0, 0, 0, 12}); // an address as brush
    // For these two styles the hatch field would hold a pointer or a bitmap handle, and a number
    // from a record is neither.
    picture->Add(kBrush, {0x1234, 0, BS_DIBPATTERNPT, 13});
    picture->Add(kBrush, {0x1234, 0, BS_PATTERN, 14});
    // Index 9 was refused above, so selecting it finds nothing.
    picture->Add(kSelect, {9});
    picture->Add(kSelect, {13});
    Play();
    EXPECT_EQ(dc.BoundsNot(kDibWhite), CGPRect());
}

TEST_F(PlayVectorRecordsTest, DibRecordsAreCheckedBeforeTheyAreStretched)
{
    // Two rows of two red pixels, stored as blue, green, red and a spare byte: 16 bytes of pixels
    // after the header.
    std::vector<uint8_t> good = PackedDib(DibHeader(2, 2, 32), {},
                                          Bytes({0, 0, 255, 0, 0, 0, 255, 0, //
                                                 0, 0, 255, 0, 0, 0, 255, 0}));
    auto stretch = [&](const std::vector<uint8_t>& dib, int x) {
        // Destination place and size, source place and size, then the raster operation; the bitmap
        // follows as a block. Each attempt gets its own x, so a wrongly drawn one would widen the
        // bounds checked below.
        RefPtr<IBDValueList> values = MakeValues({x, 0, 4, 4, 0, 0, 2, 2, static_cast<int>(SRCCOPY)});
        AppendBytes(*values, dib.data(), dib.size());
        picture->AddItem(kStretchDib, values.Get());
    };
    stretch(good, 0);
    // One byte less than the header's size calls for.
    std::vector<uint8_t> shortRows(good.begin(), good.end() - 1);
    stretch(shortRows, 10);
    std::vector<uint8_t> wideHeader = good;
    // Offset 0 is the header's own size, now far larger than the whole block.
    PutLe32(wideHeader, 0, 1000);
    stretch(wideHeader, 20);
    std::vector<uint8_t> lyingRle =
        PackedDib(DibHeader(2, 2, 8, kDibRle8), std::vector<uint32_t>(256, 0xFF), Bytes({2, 0, 0, 1}));
    PutLe32(lyingRle, 20, 5000); // image size beyond the block
    stretch(lyingRle, 30);
    // All nine numbers are there, but no bitmap after them.
    RefPtr<IBDValueList> nine = MakeValues({40, 0, 4, 4, 0, 0, 2, 2, 0});
    picture->AddItem(kStretchDib, nine.Get());
    Play(1, 2);
    // The 4 by 4 destination at (0, 0) moved by (1, 2) covers (1, 2) to (5, 6).
    EXPECT_EQ(dc.BoundsNot(kDibWhite), CGPRect(1, 2, 5, 6)) << "only the good bitmap, moved";
    EXPECT_EQ(Rgb(3, 4), 0xFF0000u);
}

TEST_F(PlayVectorRecordsTest, BitmapRecordsDrawThroughTheSurface)
{
    RefPtr<CLQImageData> image = MakeRef<CLQImageData>(2, 2, 0xFF00FF00);
    RefPtr<IBDValueList> values = MakeValues({3, 4});
    AppendObject(*values, image.Get());
    picture->AddItem(kBitmap, values.Get());
    RefPtr<IBDValueList> notABitmap = MakeValues({3, 4});
    // An object of another type in the image's place must be passed over, as must the plain
    // integer in the record after it.
    AppendObject(*notABitmap, MakeValues().Get());
    picture->AddItem(kBitmap, notABitmap.Get());
    picture->Add(kBitmap, {3, 4, 5});
    SpySurface spy;
    Play(10, 20, &spy);
    // Exactly one call is expected, at (3 + 10, 4 + 20) = (13, 24).
    EXPECT_EQ(spy.calls, SpySurface::Calls{"DrawBitmap1 " + SpySurface::Ptr(image.Get()) + ",13,24,0"});
    // Without a surface the same picture must still play through, with the bitmap records having
    // nowhere to go.
    Play(10, 20, nullptr);
}

TEST_F(PlayVectorRecordsTest, NothingToPlayLeavesTheDeviceContextAlone)
{
    // Calls the player directly, because Play always passes the fixture's device context and
    // picture.
    GdiHandleTable table;
    PlayVectorRecords(table, dc.Get(), nullptr, 0, 0, nullptr);
    PlayVectorRecords(table, dc.Get(), picture.Get(), 0, 0, nullptr); // an empty ring
    picture->Add(kBrush, {0, 0, BS_SOLID, 1});
    PlayVectorRecords(table, nullptr, picture.Get(), 0, 0, nullptr);
    // Kinds without a record code here, then a rectangle one value short and a polygon without a
    // value list.
    picture->AddItem(99, nullptr);
    picture->AddItem(24, nullptr);
    picture->AddItem(kClipRect, MakeValues({1, 2, 3}).Get());
    picture->AddItem(kPolygon, nullptr);
    Play();
    EXPECT_EQ(dc.BoundsNot(kDibWhite), CGPRect());
}

// Every record of a full picture, mutated: values dropped from the end, each value
// replaced by hostile numbers, byte blocks cut. Nothing may crash, leak or change the
// device context. Wine's GDI takes time in proportion to a figure's size (dashes along a
// line, glyphs of a font), so the coordinates and sizes of figures and fonts get the
// extremes of the 16 bits that metafiles store them in; every other value gets 32-bit
// extremes too.
TEST_F(PlayVectorRecordsTest, MutatedRecordsAreSafe)
{
    // Rows of three one-byte pixels are padded to four, so two rows take 8 bytes.
    std::vector<uint8_t> dib =
        PackedDib(DibHeader(3, 2, 8), std::vector<uint32_t>(256, 0x123456), std::vector<uint8_t>(8, 1));
    std::string face = std::string(8, '\0') + std::string(40, 'F'); // no terminator within the 32 bytes
    // Builds the picture anew for every mutation, since a mutation changes the item's values in
    // place and would otherwise add to the one before.
    auto full = [&] {
        RefPtr<TestVectorPicture> p = MakeRef<TestVectorPicture>();
        p->Add(kSave, {});
        p->Add(kPen, {0x0000FF, 0, 3, PS_DASH, 1});
        RefPtr<IBDValueList> font = MakeValues({FW_BOLD, 0, 900, 0, -12});
        AppendBytes(*font, face.data(), face.size());
        AppendInt(*font, 2);
        p->AddItem(kFont, font.Get());
        p->Add(kBrush, {HS_CROSS, 0x00FF00, BS_HATCHED, 3});
        // Two style entries, 4 and 2, with a matching count of 2. The unchanged record is valid,
        // so each mutation starts from something the player would accept.
        p->Add(kExtPen, {4, 2, 2, 0, 0xFF0000, BS_SOLID, 2, PS_GEOMETRIC | PS_USERSTYLE, 0, 0, 0, 0, 4});
        for (int index : {1, 2, 3, 4})
            p->Add(kSelect, {index});
        p->Add(kMapMode, {MM_ANISOTROPIC});
        p->Add(kWindowExtent, {100, 100});
        p->Add(kViewportExtent, {50, 50});
        p->Add(kMoveTo, {1, 1});
        p->Add(kPolygon, {1, 1, 30, 1, 30, 20});
        RefPtr<IBDValueList> points = MakeValues({0, 0, 9, 0, 9, 9, 20, 20, 30, 20, 30, 30});
        RefPtr<IBDValueList> poly = MakeValues();
        AppendObject(*poly, points.Get());
        AppendInt(*poly, 3);
        AppendInt(*poly, 3);
        p->AddItem(kPolyPolygon, poly.Get());
        p->Add(kBeginPath, {});
        p->Add(kPolyBezierTo, {2, 2, 10, 30, 40, 5});
        p->Add(kEndPath, {});
        p->Add(kFillPath, {});
        AddText(*p, u"text", 3, 3, RECT{0, 0, 30, 20}, ETO_CLIPPED | ETO_OPAQUE);
        RefPtr<IBDValueList> stretch = MakeValues({0, 0, 30, 20, 0, 0, 3, 2, static_cast<int>(SRCCOPY)});
        AppendBytes(*stretch, dib.data(), dib.size());
        p->AddItem(kStretchDib, stretch.Get());
        // Index 2 is the font, still selected at this point.
        p->Add(kDelete, {2});
        p->Add(kRestore, {-1});
        return p;
    };
    // 17 is one above the 16 style entries a pen may have; the last two are the ends of the signed
    // 16-bit range.
    const std::vector<int> hostile = {0, -1, 1, 17, -0x8000, 0x7FFF};
    const std::vector<int> extremes = {INT_MIN, INT_MAX, 100000};
    auto sized = [](uint16_t code) {
        return code == kFont || code == kPolygon || code == kPolyPolygon || code == kPolyBezierTo ||
               code == kMoveTo || code == kWindowExtent || code == kViewportExtent || code == kWindowOrigin ||
               code == kViewportOrigin;
    };
    RefPtr<TestVectorPicture> reference = full();
    int items = 0;
    for (GPVectorItem* item = reference->GetFirstItem()->next; item != reference->GetFirstItem();
         item = item->next)
        ++items;
    for (int target = 0; target < items; ++target) {
        int count = 0;
        uint16_t code = 0;
        {
            // A throwaway copy, only to learn the target's kind and how many values it has. Items
            // without values, such as a save, run neither loop below.
            RefPtr<TestVectorPicture> p = full();
            GPVectorItem* item = p->GetFirstItem()->next;
            for (int i = 0; i < target; ++i)
                item = item->next;
            count = item->values->GetCount();
            code = item->kind;
        }
        std::vector<int> values = hostile;
        if (!sized(code))
            values.insert(values.end(), extremes.begin(), extremes.end());
        // Plays the item with none of its values, then with one, up to one less than it had.
        for (int keep = 0; keep < count; ++keep) {
            picture = full();
            GPVectorItem* item = picture->GetFirstItem()->next;
            for (int i = 0; i < target; ++i)
                item = item->next;
            while (item->values->GetCount() > keep)
                RefPtr<IBDValue>::Adopt(item->values->RemoveTail());
            Play(3, 3);
        }
        // One replay for each place and number: a brush has four values and takes all nine
        // numbers, so 36 replays on top of the 4 shortened ones.
        for (int place = 0; place < count; ++place) {
            for (int value : values) {
                picture = full();
                GPVectorItem* item = picture->GetFirstItem()->next;
                for (int i = 0; i < target; ++i)
                    item = item->next;
                BDPosition position = nullptr;
                IBDValue* slot = nullptr;
                // Steps place + 1 times, as the first GetNext returns the value at place 0.
                for (int i = 0; i <= place; ++i)
                    slot = item->values->GetNext(&position);
                if (slot->GetType() == kValueBinary) {
                    int length = 0;
                    const uint8_t* bytes = slot->GetBinary(&length);
                    std::vector<uint8_t> cut(bytes, bytes + length);
                    // The number becomes a length from 0 to 63, never above the block's own: -1
                    // gives 0, 17 gives 17, 100000 gives 32 and 0x7FFF gives 63.
                    cut.resize(static_cast<size_t>(std::min(length, value < 0 ? 0 : value % 64)));
                    slot->SetBinary(cut.data(), static_cast<int>(cut.size()));
                } else {
                    // This also overwrites the list of points in the poly-polygon, which then has
                    // an integer in its place.
                    slot->SetInt(&value);
                }
                Play(-5, 7);
            }
        }
    }
    // Lets go of the last mutated picture before TearDown runs.
    picture = MakeRef<TestVectorPicture>();
}

} // namespace

/*
 * Checks how font and pen descriptors become GDI objects by reading the made object back with
 * GetObjectW and comparing its fields. Font tests select the font into a small test device
 * context, inspect it, then select the previous font back before the shared font is let go. The
 * style tests need no device context: they map numbers to GDI constants and build pens. Leak
 * checks sit outside the scope that owns the made objects, so they count after the owners are
 * gone.
 */
#include "platform_win32/win32/gdi/GdiObjects.h"

#include <windows.h>

#include <string>

#include "common/graphics/CGPFont.h"
#include "common/graphics/CGPPen.h"
#include "platform_win32/win32/CQXVPlatformWin32.h"
#include "platform_win32/win32/support/GdiTestDC.h"

#include <gtest/gtest.h>

namespace {

// A font that keeps an average character width, as the editing font does.
class CachingFont : public CGPFont
{
public:
    // With the fixed width of 10, the scaled width is easy to follow: 10 * 150 / 100 = 15.
    int GetCachedAverageWidth() const override { return 10; }
};

// Answers a zeroed LOGFONTW for an empty font. The fatal ASSERT macros work only in functions
// returning void, so the explicit check keeps the empty font from being dereferenced.
LOGFONTW Read(const SharedGdiFont& font)
{
    LOGFONTW log{};
    EXPECT_TRUE(font);
    if (!font)
        return log;
    EXPECT_EQ(::GetObjectW(font->Get(), sizeof log, &log), static_cast<int>(sizeof log));
    return log;
}

class GdiObjectsTest : public testing::Test
{
protected:
    // A fatal failure here skips the test body. The expected heights depend on the resolution: 9
    // points at 96 DPI are 9 * 96 / 72 = 12 pixels.
    void SetUp() override { ASSERT_EQ(GetPlatformObject()->GetDpi(false), 96) << "the cases assume 96 DPI"; }

    GdiTestDC dc{4, 4, 0};
};

TEST_F(GdiObjectsTest, SelectGdiFontBuildsTheGdiFontFromTheDescriptor)
{
    struct Case
    {
        const char* name;
        void (*setUp)(CGPFont&);
        int height;
        int escapement;
        const wchar_t* face;
        int weight;
    };
    // An untouched descriptor gives 12 pixels. Scale 50 would give 6 and is raised to 8, scale 200
    // gives 24, and size 0 stays 0. Heights are negative because GDI then takes them as character
    // height rather than cell height. Escapement is in tenths of a degree, so 90 becomes 900.
    const Case cases[] = {
        {"size 9", [](CGPFont&) {}, -12, 0, L"Tahoma", FW_NORMAL},
        {"scale Y 50 is raised to 8 pixels", [](CGPFont& f) { f.SetScaleY(50); }, -8, 0, L"Tahoma",
         FW_NORMAL},
        {"scale Y 200", [](CGPFont& f) { f.SetScaleY(200); }, -24, 0, L"Tahoma", FW_NORMAL},
        {"angle 90", [](CGPFont& f) { f.SetAngle(90); }, -12, 900, L"Tahoma", FW_NORMAL},
        {"face and bold",
         [](CGPFont& f) {
             f.SetFace("Arial");
             f.SetBold(true);
         },
         -12, 0, L"Arial", FW_BOLD},
        {"size 0 unscaled", [](CGPFont& f) { f.SetSize(0); }, 0, 0, L"Tahoma", FW_NORMAL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GdiLeakCheck leaks;
        // Taken before anything is selected, so the comparison after the block shows that
        // selecting the previous font back undoes the whole change.
        DCState before = CaptureDCState(dc.Get());
        {
            CGPFont font;
            c.setUp(font);
            // Holds the font while it is selected; the previous font has to be selected back
            // before this goes out of scope.
            SharedGdiFont made;
            HGDIOBJ previous = SelectGdiFont(dc.Get(), &font, 0, made);
            ASSERT_TRUE(made);
            EXPECT_EQ(previous, before.font);
            EXPECT_EQ(::GetCurrentObject(dc.Get(), OBJ_FONT), made->Get());
            LOGFONTW log = Read(made);
            EXPECT_EQ(log.lfHeight, c.height);
            EXPECT_EQ(log.lfWidth, 0);
            EXPECT_EQ(log.lfEscapement, c.escapement);
            EXPECT_EQ(log.lfWeight, c.weight);
            EXPECT_EQ(std::wstring(log.lfFaceName), c.face);
            ::SelectObject(dc.Get(), previous);
        }
        ExpectSameDCState(before, CaptureDCState(dc.Get()));
        EXPECT_EQ(leaks.Leaked(), 0);
    }
}

TEST_F(GdiObjectsTest, SelectGdiFontOfNullIsTheDefaultFont)
{
    SharedGdiFont made;
    // A null descriptor must give the same height and face as the untouched descriptor in the
    // "size 9" case above.
    HGDIOBJ previous = SelectGdiFont(dc.Get(), nullptr, 0, made);
    LOGFONTW log = Read(made);
    EXPECT_EQ(log.lfHeight, -12);
    EXPECT_EQ(std::wstring(log.lfFaceName), L"Tahoma");
    EXPECT_FALSE(log.lfItalic);
    ::SelectObject(dc.Get(), previous);
}

TEST_F(GdiObjectsTest, SelectGdiFontScaledWidensOnlyFontsThatKeepAnAverageWidth)
{
    struct Case
    {
        const char* name;
        bool caching;
        uint8_t scaleX;
        // Expected lfWidth; 0 leaves the width to GDI, which picks it from the font's own
        // proportions.
        int width;
    };
    const Case cases[] = {
        {"plain font, scale 150", false, 150, 0},
        {"caching font, scale 150", true, 150, 15},
        {"caching font, unscaled", true, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGPFont plain;
        CachingFont caching;
        // Bound by reference, so the object is not sliced and the virtual call still reaches the
        // override in CachingFont.
        CGPFont& font = c.caching ? caching : plain;
        font.SetScaleX(c.scaleX);
        SharedGdiFont made;
        HGDIOBJ previous = SelectGdiFontScaled(dc.Get(), &font, made);
        EXPECT_EQ(Read(made).lfWidth, c.width);
        ::SelectObject(dc.Get(), previous);
    }
    SharedGdiFont made;
    HGDIOBJ previous = SelectGdiFontScaled(dc.Get(), nullptr, made);
    EXPECT_EQ(Read(made).lfWidth, 0);
    ::SelectObject(dc.Get(), previous);
}

TEST(GdiStylesTest, MapsStylesAndHatches)
{
    // Values 0 and 7 fall back to horizontal. 0x106 must give the same hatch as 6, so its higher
    // bit has no effect.
    const std::pair<uint32_t, int> hatches[] = {
        {0, HS_HORIZONTAL}, {1, HS_HORIZONTAL}, {2, HS_VERTICAL},   {3, HS_FDIAGONAL},     {4, HS_BDIAGONAL},
        {5, HS_CROSS},      {6, HS_DIAGCROSS},  {7, HS_HORIZONTAL}, {0x106, HS_DIAGCROSS},
    };
    for (const auto& [param, hatch] : hatches)
        EXPECT_EQ(HatchStyleToGdi(param), hatch) << param;
    // Style 0 and the value just past the last known one, 6, both fall back to solid.
    const std::pair<uint8_t, DWORD> styles[] = {
        {0, PS_SOLID},   {1, PS_SOLID},      {2, PS_DASH},  {3, PS_DOT},
        {4, PS_DASHDOT}, {5, PS_DASHDOTDOT}, {6, PS_SOLID},
    };
    for (const auto& [style, gdi] : styles)
        EXPECT_EQ(PenStyleToGdi(style), gdi) << int(style);
}

TEST(GdiStylesTest, CreateGdiPenTakesStyleCapWidthAndColour)
{
    struct Case
    {
        const char* name;
        uint8_t style, endCap;
        uint16_t width;
        uint32_t geometric;
        DWORD expectedStyle;
        bool made;
    };
    // End caps 0 and 3 both come out round. The last argument makes a geometric pen for 1 and
    // 0x101 and a cosmetic one for 0, which GDI allows only with width 1. Width 0x8000 is -32768
    // as a signed 16-bit number, and no pen is made for it.
    const Case cases[] = {
        {"end cap 1 square", 1, 1, 3, 1, PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_SQUARE, true},
        {"end cap 0 round", 1, 0, 3, 1, PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_ROUND, true},
        {"end cap 3 round", 1, 3, 3, 1, PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_ROUND, true},
        {"end cap 2 flat, dashed", 2, 2, 4, 0x101, PS_GEOMETRIC | PS_DASH | PS_ENDCAP_FLAT, true},
        {"cosmetic", 3, 0, 1, 0, PS_COSMETIC | PS_DOT | PS_ENDCAP_ROUND, true},
        {"negative 16-bit width", 1, 0, 0x8000, 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GdiLeakCheck leaks;
        {
            CGPPen pen;
            // The top byte, 0x80, must not reach GDI: the pen reads back as 0x332211, which is red
            // 0x11, green 0x22 and blue 0x33.
            pen.Set(c.style, c.width, 0x80332211, c.endCap);
            GdiPen made = CreateGdiPen(&pen, c.geometric);
            ASSERT_EQ(static_cast<bool>(made), c.made);
            if (!c.made)
                continue;
            EXTLOGPEN log{};
            ASSERT_GT(::GetObjectW(made.Get(), sizeof log, &log), 0);
            EXPECT_EQ(log.elpPenStyle, c.expectedStyle);
            EXPECT_EQ(log.elpWidth, c.width);
            EXPECT_EQ(log.elpColor, 0x332211u);
        }
        // The pen's owner went out of scope with the block above, so a pen still alive here would
        // be a leak.
        EXPECT_EQ(leaks.Leaked(), 0);
    }
    EXPECT_FALSE(CreateGdiPen(nullptr, 1));
}

} // namespace

/*
 * Checks how a text box widget measures, draws, hit-tests, clones and arranges its text, using a
 * fake surface with fixed character widths so that expected pixels can be worked out by hand.
 * Box() makes a widget that falls back on that surface when a call brings no context, and
 * Measured() asks for the content size and returns the text that reached the surface last. The
 * surface's lists grow through a test, and only Measured() clears one of them, so the other checks
 * read the last entry or compare the whole list.
 */
#include "gui/layouts/text/wordbox/CLQWordbox.h"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GP/CGPTextFormat.h"
#include "common/graphics/CGPFont.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "gui/painting/support/SpySurface.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/arrange/CArrangeBreakPointProxy.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/arrange/WidgetTextRange.h"
#include "gui/widgets/support/TestWidgets.h"

namespace {

// Characters 8 x 16 px, except 'i' (2 px) and 'm' (14 px), so that the hit's estimate is
// wrong for irregular texts. Logs each measured or drawn text with the font's scale and
// the alignment asked.
class WordboxSurface final : public SpySurface
{
public:
    // A null text is logged as "(null)" and measures 0 px wide, which keeps it apart from an empty
    // text in the log.
    void MeasureText(const char* text, const CGPFont* font, int* size) override
    {
        measured.push_back(text != nullptr ? text : "(null)");
        // Packs both scales into one number, 80 and 80 giving 80080, which is unambiguous while
        // the second stays below 1000. -1 means that no font was passed.
        scales.push_back(font != nullptr ? font->GetScaleX() * 1000 + font->GetScaleY() : -1);
        int width = 0;
        for (const char* c = text; c != nullptr && *c != '\0'; ++c) {
            // UTF-8 continuation bytes have the form 10xxxxxx. Skipping them counts a character
            // once: the two bytes C3 A9 add 8 px, not 16.
            if ((static_cast<unsigned char>(*c) & 0xC0) == 0x80)
                continue;
            width += *c == 'i' ? 2 : *c == 'm' ? 14 : 8;
        }
        // size holds the width, then the height. The height is 16 even for an empty text, which
        // the test without text relies on.
        size[0] = width;
        size[1] = 16;
    }
    void DrawText(const CGPRect* rect, const char* text, const CGPTextFormat* format) override
    {
        // The values are copied out because the tests read them after the call has returned. drawn
        // gathers every call, while the rectangle, alignment and bold flag keep just the last one.
        drawn.push_back(text);
        drawnRect = *rect;
        aligns = {format->horizontalAlign, format->verticalAlign};
        drawnBold = format->font != nullptr && format->font->IsBold();
    }

    std::vector<std::string> measured;
    std::vector<int> scales;
    std::vector<std::string> drawn;
    CGPRect drawnRect;
    std::vector<int> aligns;
    bool drawnBold = false;
};

// A word box whose default measurer is the test's surface (no window here).
template <typename Base> class MeasuredWordbox final : public Base
{
public:
    // The measurer is borrowed and must outlive the box. The fixture owns the surface and the
    // boxes are locals of the test bodies, so the boxes go first.
    explicit MeasuredWordbox(IGPSurface* measurer) : Base(1), m_measurer(measurer) {}
    IGPSurface* GetDefaultMeasurer() override { return m_measurer; }

private:
    // Private, so a box can't live on the stack or be deleted directly; it ends when its last
    // reference is released.
    ~MeasuredWordbox() override = default;
    IGPSurface* m_measurer;
};

// Googletest builds a new fixture for each test, so the surface's lists start empty every time.
class CLQWordboxTest : public WidgetTest
{
protected:
    // Option 12 is switched on because HitCharacter answers false without it.
    RefPtr<MeasuredWordbox<CLQWordbox>> Box(const char* text)
    {
        auto box = MakeRef<MeasuredWordbox<CLQWordbox>>(&surface);
        box->SetText(text);
        box->SetOption12(true);
        return box;
    }
    std::string Measured(CLQWordbox* box, const WidgetTextRange* range, int32_t* width = nullptr)
    {
        // Cleared first, so that the last entry read below belongs to this call and not to an
        // earlier one.
        surface.measured.clear();
        ArrangeContext context;
        context.surface = &surface;
        context.textRange = range;
        // Preset to a value that no measuring gives, so a width left unwritten shows up in the
        // caller's check.
        int32_t w = -1;
        int32_t h = -1;
        EXPECT_TRUE(box->GetContentSize(&context, &w, &h));
        if (width != nullptr)
            *width = w;
        // "(none)" means that the surface was never asked, while an empty result means that it was
        // asked to measure an empty text.
        return surface.measured.empty() ? "(none)" : surface.measured.back();
    }

    WordboxSurface surface;
};

TEST_F(CLQWordboxTest, WithoutTextTheEmptyTextIsMeasured)
{
    // Made directly and not with Box(), whose default measurer would still be there for the call
    // with a null context below.
    RefPtr<CLQWordbox> box = MakeRef<CLQWordbox>(1u);
    EXPECT_EQ(box->GetText(), nullptr);
    EXPECT_EQ(box->GetFont(), nullptr);
    ArrangeContext context;
    context.surface = &surface;
    int32_t width = -1;
    int32_t height = -1;
    EXPECT_TRUE(box->GetContentSize(&context, &width, &height));
    EXPECT_EQ(surface.measured, (std::vector<std::string>{""}));
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 16);
    // Without any measurer nothing is measured and the size is 0 by 0.
    EXPECT_TRUE(box->GetContentSize(nullptr, &width, &height));
    EXPECT_EQ(width, 0);
    // The call before left 16 here, so 0 shows that the size is written even when nothing can
    // measure.
    EXPECT_EQ(height, 0);
}

TEST_F(CLQWordboxTest, TheContextsRangeSelectsThePart)
{
    struct Case
    {
        const char* text;
        // The bounds are pointers, so a missing bound (null) differs from a bound of 0.
        const int32_t* start;
        const int32_t* end;
        const char* part;
    };
    // Static, since the cases and the ranges built from them hold only the addresses.
    static const int32_t kMinus2 = -2, kMinus1 = -1, k0 = 0, k1 = 1, k2 = 2, k3 = 3, k5 = 5, k100 = 100;
    static const int32_t kMax = INT32_MAX, kMin = INT32_MIN;
    // A null or negative bound counts as missing. A missing start means 0 and a missing end means
    // the text's end, but with both missing nothing is selected. Ends past the text are cut back,
    // so 2..100 of "abcd" gives "cd". The accented literal is split before its b because b is a
    // hex digit and would join the escape in front of it.
    const Case cases[] = {
        {"abcd", &k1, &k3, "bc"},
        {"abcd", &k1, nullptr, "bcd"},
        {"abcd", nullptr, &k2, "ab"},
        {"abcd", &k0, &k2, "ab"},
        {"abcd", nullptr, nullptr, ""},
        {"abcd", &k0, &k0, ""},
        {"abcd", &k5, nullptr, ""}, // start past the end
        {"abcd", &k5, &k100, ""},
        {"abcd", &k3, &k1, ""},           // end below start
        {"abcd", &kMinus2, &kMinus1, ""}, // negative values count as none
        {"abcd", &kMinus1, &k2, "ab"},
        {"abcd", &k2, &k100, "cd"},
        {"abcd", &kMax, &kMax, ""},
        {"abcd", &kMin, &kMax, "abcd"},
        {"a\xC3\xA9\xE2\x82\xAC"
         "b",
         &k1, &k3, "\xC3\xA9\xE2\x82\xAC"}, // characters, not bytes
        {"", &k1, &k3, ""},
    };
    for (const Case& c : cases) {
        RefPtr<CLQWordbox> box = Box(c.text);
        WidgetTextRange range{c.start, c.end};
        // -99 stands for a null bound in the failure message.
        EXPECT_EQ(Measured(box.Get(), &range), c.part)
            << c.text << " " << (c.start ? *c.start : -99) << ".." << (c.end ? *c.end : -99);
    }
    // No range at all: the whole text.
    EXPECT_EQ(Measured(Box("abcd").Get(), nullptr), "abcd");
}

TEST_F(CLQWordboxTest, TheRangeOneToThreeIsMeasuredAndDrawn)
{
    RefPtr<CLQWordbox> box = Box("abcd");
    static const int32_t start = 1;
    static const int32_t end = 3;
    // One range serves both the measuring and the drawing, so the two must pick the same part of
    // the text.
    WidgetTextRange range{&start, &end};
    int32_t width = 0;
    EXPECT_EQ(Measured(box.Get(), &range, &width), "bc");
    // The end is exclusive: characters 1 and 2 at 8 px each.
    EXPECT_EQ(width, 16);

    WidgetDrawContext context;
    context.textRange = &range;
    const CGPRect rect{5, 5, 45, 25};
    EXPECT_TRUE(box->OnDrawChildren(&surface, &rect, &context));
    EXPECT_EQ(surface.drawn, (std::vector<std::string>{"bc"}));
    // The rectangle reaches the surface unchanged, not shrunk to the 16 px of text; placing the
    // text inside it is left to the alignment.
    EXPECT_EQ(surface.drawnRect, rect);
    // Without a seat the text is centred on both axes.
    EXPECT_EQ(surface.aligns, (std::vector<int>{2, 2}));
}

TEST_F(CLQWordboxTest, ALeafThatMustSkipItsContentDrawsNothing)
{
    RefPtr<CLQWordbox> box = Box("abcd");
    WidgetDrawContext context;
    context.childrenMode = 1;
    const CGPRect rect{0, 0, 40, 20};
    EXPECT_FALSE(box->OnDrawChildren(&surface, &rect, &context));
    EXPECT_FALSE(box->OnDrawChildren(nullptr, &rect, &context));
    EXPECT_FALSE(box->OnDrawChildren(&surface, nullptr, &context));
    EXPECT_FALSE(box->OnDrawChildren(&surface, &rect, nullptr));
    // drawn is never cleared, so this one check covers all four calls.
    EXPECT_TRUE(surface.drawn.empty());
}

TEST_F(CLQWordboxTest, TheFontTakesTheSmallerScaleOfTheContext)
{
    RefPtr<CLQWordbox> box = Box("ab");
    ArrangeContext context;
    context.surface = &surface;
    context.scale[0] = 150;
    context.scale[1] = 80;
    int32_t width = 0;
    int32_t height = 0;
    (void)box->GetContentSize(&context, &width, &height);
    // Both axes get the smaller of 150 and 80, so the text keeps its proportions.
    EXPECT_EQ(surface.scales.back(), 80 * 1000 + 80);
    // Now the first axis is the smaller one, at 30 against 80. Code that simply took the second
    // scale would pass the check above and fail this one.
    context.scale[0] = 30;
    (void)box->GetContentSize(&context, &width, &height);
    EXPECT_EQ(surface.scales.back(), 30 * 1000 + 30);
}

// "abcd" is 32 px wide.
TEST_F(CLQWordboxTest, CharacterHitsFindTheBoundaryBeforeThePoint)
{
    struct Case
    {
        const char* text;
        uint8_t axis;
        int32_t origin;
        int32_t point;
        bool hits;
        int32_t boundary;
    };
    // The distance from origin to point is compared with the summed widths, and the answer is the
    // last character boundary at or before it. For "abcd" the boundaries are 8, 16, 24 and 32, so
    // 110 - 100 = 10 gives 1 and 116 - 100 = 16 gives 2. For "miiii" they are 14, 16, 18, 20 and
    // 22, so 19 gives 3. A distance below the first boundary is no hit. INT32_MAX less INT32_MIN
    // does not fit in 32 bits and must still answer false.
    const Case cases[] = {
        {"abcd", 0, 100, 103, false, 0}, // before the first character's end
        {"abcd", 0, 100, 110, true, 1},
        {"abcd", 0, 100, 140, false, 0}, // past the extent
        {"abcd", 0, 100, 132, false, 0}, // at the extent's end
        {"abcd", 0, 100, 131, true, 3},
        {"abcd", 0, 100, 116, true, 2},
        {"abcd", 0, 100, 90, false, 0}, // before the origin
        // Irregular widths: "iiiim" is 2+2+2+2+14 = 22 px; the estimate of 4 px a
        // character lands far from the answer.
        {"iiiim", 0, 0, 9, true, 4},
        {"iiiim", 0, 0, 21, true, 4},
        {"miiii", 0, 0, 15, true, 1},
        {"miiii", 0, 0, 19, true, 3},
        // Axis 1 is bounded by the cached height (16).
        {"abcd", 1, 0, 15, false, 0},
        {"abcd", 1, 0, 17, false, 0},
        // The extremes of the point and the origin.
        {"abcd", 0, 0, INT32_MIN, false, 0},
        {"abcd", 0, 0, INT32_MAX, false, 0},
        {"abcd", 0, INT32_MIN, INT32_MAX, false, 0},
        {"abcd", 0, INT32_MAX, INT32_MIN, false, 0},
        {"", 0, 0, 5, false, 0},
    };
    for (const Case& c : cases) {
        // A new box for each case, so that no size cached by an earlier case carries over.
        RefPtr<CLQWordbox> box = Box(c.text);
        // -7 can't be a boundary, so finding it afterwards proves that a miss leaves the output
        // untouched.
        int32_t boundary = -7;
        EXPECT_FALSE(box->HitCharacter(nullptr, &boundary));
        WordboxHit hit{c.axis, c.origin, c.point};
        EXPECT_EQ(box->HitCharacter(&hit, &boundary), c.hits)
            << c.text << " axis " << int{c.axis} << " at " << c.point;
        EXPECT_EQ(boundary, c.hits ? c.boundary : -7) << c.text << " at " << c.point;
    }
}

TEST_F(CLQWordboxTest, AHitDropsTheCachedSizeAndOptionTwelveGatesIt)
{
    RefPtr<CLQWordbox> box = Box("abcd");
    // With no context given, the size comes from the default measurer and is cached, which sets up
    // the state that the hit must drop.
    box->MeasureSize(nullptr, nullptr, nullptr);
    EXPECT_FALSE(box->HasNoCachedSize());
    WordboxHit hit{0, 0, 10};
    int32_t boundary = 0;
    EXPECT_TRUE(box->HitCharacter(&hit, &boundary));
    // The hit succeeded and still emptied the cache, so code that needs the size after a hit has
    // to measure again.
    EXPECT_TRUE(box->HasNoCachedSize());
    // The same point hit a moment ago, so the option alone makes the next call fail.
    box->SetOption12(false);
    boundary = -7;
    EXPECT_FALSE(box->HitCharacter(&hit, &boundary));
    EXPECT_EQ(boundary, -7);
}

TEST_F(CLQWordboxTest, ACloneWithItsOwnFontHasAnIndependentCopy)
{
    auto box = MakeRef<MeasuredWordbox<CLQWordboxWithFont>>(&surface);
    box->SetText("abcd");
    // The plain clone of a box that never made its font has none either until asked.
    RefPtr<IQXVObject> bare = RefPtr<IQXVObject>::Adopt(box->Clone(0));
    ASSERT_NE(bare.Get(), nullptr);

    // The first call makes the font and later calls return the same one. The box owns it, so the
    // pointer is not released here.
    CGPFont* font = box->GetFont();
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(box->GetFont(), font); // made once
    font->SetBold(true);
    font->SetSize(17);
    RefPtr<CLQWordboxWithFont> copy =
        RefPtr<CLQWordboxWithFont>::Adopt(static_cast<CLQWordboxWithFont*>(box->Clone(0)));
    ASSERT_NE(copy.Get(), nullptr);
    CGPFont* copied = copy->GetFont();
    ASSERT_NE(copied, nullptr);
    // A different address with the same bold flag and size shows a copied font, not a shared one.
    EXPECT_NE(copied, font);
    EXPECT_TRUE(copied->IsBold());
    EXPECT_EQ(copied->GetSize(), 17);
    EXPECT_STREQ(copy->GetText(), "abcd");
    // Equal text at different addresses: the clone has a buffer of its own.
    EXPECT_NE(copy->GetText(), box->GetText());
    // Changing the copy must not reach the original; the two draws below repeat that check on the
    // font given to the surface.
    copied->SetBold(false);
    EXPECT_TRUE(font->IsBold());

    // The drawn font starts from the widget's own.
    WidgetDrawContext context;
    const CGPRect rect{0, 0, 40, 20};
    EXPECT_TRUE(box->OnDrawChildren(&surface, &rect, &context));
    EXPECT_TRUE(surface.drawnBold);
    EXPECT_TRUE(copy->OnDrawChildren(&surface, &rect, &context));
    // The draw before left this true, so false can only come from the copy's own draw.
    EXPECT_FALSE(surface.drawnBold);
}

TEST_F(CLQWordboxTest, SetTextCopiesAndNullLeavesNone)
{
    RefPtr<CLQWordbox> box = Box("abcd");
    std::string text = "xyz";
    box->SetText(text.c_str());
    // Changing the source after the call shows up if the box kept the pointer and not the
    // characters.
    text[0] = 'Q';
    EXPECT_STREQ(box->GetText(), "xyz");
    box->SetText(nullptr);
    EXPECT_EQ(box->GetText(), nullptr);
    RefPtr<IQXVObject> clone = RefPtr<IQXVObject>::Adopt(box->Clone(0));
    // A missing text stays null through a clone and does not turn into an empty string.
    EXPECT_EQ(static_cast<CLQWordbox*>(clone.Get())->GetText(), nullptr);
    // A megabyte of text measures and hits without trouble.
    std::string big(1 << 20, 'a');
    box->SetText(big.c_str());
    int32_t width = 0;
    EXPECT_EQ(Measured(box.Get(), nullptr, &width).size(), big.size());
    // 1048576 characters of 8 px each make 8388608 px.
    EXPECT_EQ(width, 8 << 20);
}

// The passes answer the measured size: the cache, or, while a wrapping layout's trial has
// its break points bound, the size kept in the current break point (as MeasureSize keeps
// it there); never below 0.
TEST_F(CLQWordboxTest, ThePassesAnswerTheSizeATrialKeptOrTheCachedOne)
{
    struct Case
    {
        const char* name;
        bool bound;
        CGPPoint kept;
        int32_t cached[2];
        int32_t answered[2];
    };
    // A bound break point wins over the cache unless it holds -1,-1, the mark for not measured
    // yet. A kept size of -5,0 is not that mark, so it is used and raised to 0,0 without falling
    // back to 32,16. An empty cache of -1,-1 also gives 0,0.
    const Case cases[] = {
        {"no trial", false, CGPPoint(-1, -1), {32, 16}, {32, 16}},
        {"a trial's break point", true, CGPPoint(20, 10), {32, 16}, {20, 10}},
        {"a break point not measured yet", true, CGPPoint(-1, -1), {32, 16}, {32, 16}},
        {"nothing cached", false, CGPPoint(-1, -1), {-1, -1}, {0, 0}},
        {"a negative kept size", true, CGPPoint(-5, 0), {32, 16}, {0, 0}},
    };
    RefPtr<MeasuredWordbox<CLQWordbox>> box = Box("abcd");
    // Smaller than every nonzero size expected below, so an answer cut down to the content
    // rectangle would fail.
    const CGPRect content(0, 0, 8, 8);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ArrangeBreakPointRecord* list = nullptr;
        ArrangeBreakPointRecord* record = AddArrangeBreakPoint(&list);
        ASSERT_NE(record, nullptr);
        record->measured = c.kept;
        CArrangeBreakPointProxy proxy(&list);
        (void)proxy.NextSeat(false, false);
        ASSERT_EQ(proxy.GetCurrent(), record);
        ArrangeContext context;
        // The record and proxy are built in every case, so the bound and unbound cases differ only
        // in this pointer.
        context.breakPoints = c.bound ? &proxy : nullptr;
        // Overwrites what the case before left, which is why one box can serve all cases.
        box->SetCachedSize(c.cached[0], c.cached[1], false);
        EXPECT_EQ(box->OnHorzArrange(&content, &context, nullptr), c.answered[0]);
        EXPECT_EQ(box->OnVertArrange(&content, &context, nullptr), c.answered[1]);
        // Without a context there is no trial to look at, so even the bound cases answer the
        // cached width, raised to 0 if negative.
        EXPECT_EQ(box->OnHorzArrange(&content, nullptr, nullptr), std::max(c.cached[0], 0));
        // The records belong to the test and are freed last, since the proxy and the context refer
        // to them until here.
        FreeArrangeBreakPoints(&list);
    }
}

} // namespace

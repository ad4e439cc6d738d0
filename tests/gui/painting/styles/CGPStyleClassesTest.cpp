/*
 * Checks that a style object hands out, through its getters, the same variant that ApplyForState
 * picks for the matching widget state. The table test colours one variant through a getter, then
 * applies the style to a fresh brush and looks for that colour. The later tests cover arguments
 * out of range, links that let one variant fall back on another, styles with nothing set, and font
 * settings merged from two calls. Getters create a variant on demand while applying does not, so
 * an untouched variant leaves its target unchanged.
 */
#include <functional>

#include <gtest/gtest.h>

#include "GP/WidgetStateRecord.h"
#include "common/graphics/CGPBrush.h"
#include "common/graphics/CGPFont.h"
#include "common/object/RefPtr.h"
#include "gui/painting/styles/CGPBrushStyles.h"
#include "gui/painting/styles/CGPFontStyles.h"

namespace {

constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kBlue = 0xFF0000FF;

// Sets enabled because styles with an inactive variant pick that one when the byte is 0; the cases
// start from here and change only the bytes they are about.
WidgetStateRecord Active()
{
    WidgetStateRecord state;
    state.enabled = 1;
    return state;
}

// The colour ApplyForState gives a fresh brush, or 0 when it sets none.
uint32_t ColourFor(IGPBrushStyle* style, WidgetStateRecord state)
{
    CGPBrush brush;
    style->ApplyForState(&state, &brush);
    // 0 can stand for "not set" because both test colours have a nonzero alpha byte.
    return brush.IsColorSet() ? brush.GetColor() : 0;
}

// Adopt takes over the reference that new starts with, so the RefPtr is the sole owner. Arguments
// travel by value, which suits the bool flags passed here.
template <typename T, typename... Args> RefPtr<T> Make(Args... args)
{
    return RefPtr<T>::Adopt(new T(args...));
}

TEST(CGPStyleClassesTest, EveryGetterIsTheVariantItsStatePicks)
{
    struct Case
    {
        const char* name;
        std::function<RefPtr<IGPBrushStyle>(CGPBrush**)> make; // style, and the getter's variant
        WidgetStateRecord state;
    };
    // Each case names only the bytes that differ from a plain enabled state, so its variant is
    // picked by those bytes alone.
    auto with = [](auto change) {
        WidgetStateRecord state = Active();
        change(state);
        return state;
    };
    const Case kCases[] = {
        {"mouse 2",
         [](CGPBrush** b) {
             auto s = Make<CGPMouseBrushStyle>(true, true);
             *b = s->GetBrush(2);
             // The interface pointer takes a reference of its own before s gives up the first one.
             // The variant pointer in *b is borrowed and is good only while the returned style
             // lives.
             return RefPtr<IGPBrushStyle>(s.Get());
         },
         with([](WidgetStateRecord& s) { s.mouseState = 2; })},
        {"mouse enable getter 1 is state 2 (variant 5)",
         [](CGPBrush** b) {
             // The argument is not the mark byte: 1 stands for mark 2 and 0 for mark 3. With both
             // flags set the four mouse states fill 0 to 3 and the inactive variant 4, which puts
             // these two at 5 and 6.
             auto s = Make<CGPMouseBrushStyle>(true, true);
             *b = s->GetEnableBrush(1);
             return RefPtr<IGPBrushStyle>(s.Get());
         },
         with([](WidgetStateRecord& s) { s.mark = 2; })},
        {"mouse enable getter 0 is state 3 (variant 6)",
         [](CGPBrush** b) {
             auto s = Make<CGPMouseBrushStyle>(true, true);
             *b = s->GetEnableBrush(0);
             return RefPtr<IGPBrushStyle>(s.Get());
         },
         with([](WidgetStateRecord& s) { s.mark = 3; })},
        {"mouse inactive getter (variant 4)",
         [](CGPBrush** b) {
             // The first constructor flag adds this variant, directly behind the mouse states.
             auto s = Make<CGPMouseBrushStyle>(true, true);
             *b = s->GetInactiveBrush();
             return RefPtr<IGPBrushStyle>(s.Get());
         },
         with([](WidgetStateRecord& s) { s.enabled = 0; })},
        {"select 1",
         [](CGPBrush** b) {
             auto s = Make<CGPSelectBrushStyle>(false, false);
             *b = s->GetBrush(1);
             return RefPtr<IGPBrushStyle>(s.Get());
         },
         with([](WidgetStateRecord& s) { s.selected = 1; })},
        {"focus inactive",
         [](CGPBrush** b) {
             // Only the first flag is set, so the style has 2 focus variants plus 1 inactive one,
             // at index 2.
             auto s = Make<CGPFocusBrushStyle>(true, false);
             *b = s->GetInactiveBrush();
             return RefPtr<IGPBrushStyle>(s.Get());
         },
         with([](WidgetStateRecord& s) { s.enabled = 0; })},
        {"clicked enable state 3 with inactive",
         [](CGPBrush** b) {
             // Two clicked variants, then the inactive one at 2, push the mark variants to 3 and
             // 4; mark 3 lands on 4. Without the first flag it would be 3.
             auto s = Make<CGPClickedBrushStyle>(true, true);
             *b = s->GetEnableBrush(0);
             return RefPtr<IGPBrushStyle>(s.Get());
         },
         with([](WidgetStateRecord& s) { s.mark = 3; })},
        {"enable 3",
         [](CGPBrush** b) {
             // Unlike GetEnableBrush, this getter takes the mark byte itself: 1, 2 and 3 stand for
             // variants 0, 1 and 2.
             auto s = Make<CGPEnableBrushStyle>();
             *b = s->GetBrush(3);
             return RefPtr<IGPBrushStyle>(s.Get());
         },
         with([](WidgetStateRecord& s) { s.mark = 3; })},
        {"active 0",
         [](CGPBrush** b) {
             // The argument is the enabled byte, not the index: 0 asks for the inactive variant,
             // which is stored at 1.
             auto s = Make<CGPActiveBrushStyle>();
             *b = s->GetBrush(0);
             return RefPtr<IGPBrushStyle>(s.Get());
         },
         with([](WidgetStateRecord& s) { s.enabled = 0; })},
        {"most (3, 1, 1)",
         [](CGPBrush** b) {
             auto s = Make<CGPMostBrushStyle>();
             *b = s->GetBrush(3, 1, 1);
             return RefPtr<IGPBrushStyle>(s.Get());
         },
         with([](WidgetStateRecord& s) { s.mouseState = 3, s.selected = 1, s.focus = 1; })},
        {"most mouse 2",
         [](CGPBrush** b) {
             // The short form names the mouse state alone, so it must meet a state with neither
             // selected nor focus set.
             auto s = Make<CGPMostBrushStyle>();
             *b = s->GetMouseBrush(2);
             return RefPtr<IGPBrushStyle>(s.Get());
         },
         with([](WidgetStateRecord& s) { s.mouseState = 2; })},
        {"most clicked (1, 1) is variant 19",
         [](CGPBrush** b) {
             // Clicked variants start at 16 and the two flags add up to 3, hence 16 + 3 = 19.
             auto s = Make<CGPMostBrushStyle>();
             *b = s->GetClickedBrush(1, 1);
             return RefPtr<IGPBrushStyle>(s.Get());
         },
         with([](WidgetStateRecord& s) { s.clicked = 1, s.selected = 1, s.focus = 1; })},
        {"most enable (0, 1)",
         [](CGPBrush** b) {
             // 0 means mark 3, whose pair starts at 22; the selected flag moves it on to 23.
             auto s = Make<CGPMostBrushStyle>();
             *b = s->GetEnableBrush(0, 1);
             return RefPtr<IGPBrushStyle>(s.Get());
         },
         with([](WidgetStateRecord& s) { s.mark = 3, s.selected = 1; })},
        {"most inactive (1, 1)",
         [](CGPBrush** b) {
             // The inactive group starts at 24, and both flags set give 24 + 3 = 27.
             auto s = Make<CGPMostBrushStyle>();
             *b = s->GetInactiveBrush(1, 1);
             return RefPtr<IGPBrushStyle>(s.Get());
         },
         with([](WidgetStateRecord& s) { s.enabled = 0, s.selected = 1, s.focus = 1; })},
        {"most inactive enable (1, 0)",
         [](CGPBrush** b) {
             // Here 1 means mark 2, as in GetEnableBrush, and without selection the index is 28.
             auto s = Make<CGPMostBrushStyle>();
             *b = s->GetInactiveEnableBrush(1, 0);
             return RefPtr<IGPBrushStyle>(s.Get());
         },
         with([](WidgetStateRecord& s) { s.enabled = 0, s.mark = 2; })},
        {"full",
         [](CGPBrush** b) {
             auto s = Make<CGPFullBrushStyle>();
             // This kind is addressed by a whole state instead of separate arguments, so the
             // record must match the case's own state byte for byte.
             WidgetStateRecord state = Active();
             state.mark = 3, state.mouseState = 2, state.clicked = 1;
             *b = s->GetBrush(&state);
             return RefPtr<IGPBrushStyle>(s.Get());
         },
         with([](WidgetStateRecord& s) { s.mark = 3, s.mouseState = 2, s.clicked = 1; })},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CGPBrush* variant = nullptr;
        RefPtr<IGPBrushStyle> style = c.make(&variant);
        // An assertion that stops the test is needed since the next line dereferences the pointer.
        ASSERT_NE(variant, nullptr);
        // Only the getter's variant gets a colour, so red can reach the fresh brush only if the
        // state picks that same variant.
        variant->SetColor(kRed);
        EXPECT_EQ(ColourFor(style.Get(), c.state), kRed);
        EXPECT_EQ(ColourFor(style.Get(), Active()), 0u); // the default variant was never made
    }
}

// A value a getter does not know leads to a usable variant instead of a null pointer. Comparing
// addresses works because repeated calls for one variant return the same brush.
TEST(CGPStyleClassesTest, GetterArgumentsOutsideTheirValuesAnswerVariantZero)
{
    auto select = Make<CGPSelectBrushStyle>(true, true);
    CGPBrush* zero = select->GetBrush(0);
    EXPECT_EQ(select->GetBrush(5), zero);
    EXPECT_EQ(select->GetBrush(-1), zero);
    EXPECT_EQ(select->GetBrush(255), zero);
    EXPECT_EQ(select->GetEnableBrush(7), zero);
    EXPECT_EQ(select->GetNormalBrush(), zero);

    auto mouse = Make<CGPMouseBrushStyle>(false, false);
    // Mouse states run from 0 to 3, so 4 is the first value past the end.
    EXPECT_EQ(mouse->GetBrush(4), mouse->GetBrush(0));
    EXPECT_EQ(mouse->GetEnableBrush(1), mouse->GetBrush(0)); // no enable-state variants
    EXPECT_EQ(mouse->GetInactiveBrush(), mouse->GetBrush(0));

    auto active = Make<CGPActiveBrushStyle>();
    // 7 is answered like 1, the enabled variant, which is this kind's variant 0.
    EXPECT_EQ(active->GetBrush(7), active->GetBrush(1));
    EXPECT_NE(active->GetBrush(0), active->GetBrush(1));

    auto enable = Make<CGPEnableBrushStyle>();
    // Mark 1 is variant 0 here, so that is where unknown marks go.
    EXPECT_EQ(enable->GetBrush(-1), enable->GetBrush(1));
    EXPECT_EQ(enable->GetBrush(255), enable->GetBrush(1));

    auto most = Make<CGPMostBrushStyle>();
    EXPECT_EQ(most->GetBrush(-4, 0, 0), most->GetBrush(0, 0, 0));
    // One bad argument discards the good ones too: the valid mouse state 1 is not kept, and the
    // answer is variant 0.
    EXPECT_EQ(most->GetBrush(1, 5, 0), most->GetBrush(0, 0, 0));
    EXPECT_EQ(most->GetClickedBrush(-1, 0), most->GetBrush(0, 0, 0));

    auto full = Make<CGPFullBrushStyle>();
    WidgetStateRecord wild;
    wild.focus = wild.selected = wild.enabled = wild.clicked = wild.mouseState = wild.mark = 255;
    EXPECT_NE(full->GetBrush(&wild), nullptr);
    EXPECT_EQ(full->GetBrush(nullptr), full->GetNormalBrush());
}

TEST(CGPStyleClassesTest, ChainsLeadToTheVariantLinked)
{
    auto style = Make<CGPMouseBrushStyle>(false, false);
    style->GetBrush(0)->SetColor(kBlue);
    WidgetStateRecord hover = Active();
    hover.mouseState = 1;
    WidgetStateRecord normal = Active();
    // Without a link a variant that was never made does not fall back on variant 0, although that
    // one is blue.
    EXPECT_EQ(ColourFor(style.Get(), hover), 0u);
    // The first state names the variant that gains a fallback, the second the one it falls back
    // on.
    style->LinkVariants(&hover, &normal);
    EXPECT_EQ(ColourFor(style.Get(), hover), kBlue);
}

// Following links round a cycle would never end, so a link that closes one is dropped and the
// earlier links stay as they were.
TEST(CGPStyleClassesTest, ALinkClosingACycleIsRefused)
{
    auto style = Make<CGPMouseBrushStyle>(false, false);
    WidgetStateRecord zero = Active();
    WidgetStateRecord one = Active();
    one.mouseState = 1;
    WidgetStateRecord two = Active();
    two.mouseState = 2;
    style->GetBrush(1)->SetColor(kRed);
    style->LinkVariants(&one, &zero);
    style->LinkVariants(&zero, &one); // refused
    style->LinkVariants(&two, &two);  // refused
    // Had the refused link been kept, variant 0 would reach variant 1 and answer red.
    EXPECT_EQ(ColourFor(style.Get(), zero), 0u);
    EXPECT_EQ(ColourFor(style.Get(), two), 0u);
    style->GetBrush(0)->SetColor(kBlue);
    // Variant 1 now has a blue fallback, but its own colour comes first.
    EXPECT_EQ(ColourFor(style.Get(), one), kRed);
    style->LinkVariants(&two, &one);
    CGPBrush brush;
    style->ApplyForState(&two, &brush);
    // The chain is 2, 1, 0: variant 2 has no colour, and the red of 1 is met before the blue of 0.
    EXPECT_EQ(brush.GetColor(), kRed);
}

TEST(CGPStyleClassesTest, AStyleWithoutVariantsAppliesNothing)
{
    auto mouse = Make<CGPMouseFontStyle>(true, true);
    CGPFont font;
    const CGPFont before;
    WidgetStateRecord state;
    mouse->ApplyForState(&state, &font);
    mouse->ApplyDefault(&font);
    // A null target is accepted by both calls, with or without a state.
    mouse->ApplyForState(&state, nullptr);
    mouse->ApplyDefault(nullptr);
    EXPECT_TRUE(font.IsEqual(&before));

    auto simple = Make<CGPSimpleBrushStyle>();
    simple->GetBrush()->SetColor(kRed);
    EXPECT_EQ(simple->GetNormalBrush(), simple->GetBrush());
    // A simple style has a single variant, so any two states name the same one and this is a link
    // to itself, which changes nothing.
    simple->LinkVariants(&state, &state);
    CGPBrush forState;
    CGPBrush byDefault;
    simple->ApplyForState(&state, &forState);
    simple->ApplyDefault(&byDefault);
    EXPECT_TRUE(forState == byDefault);
    EXPECT_EQ(forState.GetColor(), kRed);
}

TEST(CGPStyleClassesTest, FontStylesMergeTheirVariants)
{
    auto style = Make<CGPFocusFontStyle>(false, false);
    style->GetFont(1)->SetBold(true);
    style->GetFont(0)->SetItalic(true);
    WidgetStateRecord focused = Active();
    focused.focus = 1;
    CGPFont font;
    style->ApplyForState(&focused, &font);
    // The two variants are not linked: bold came from the focus variant above, and italic is added
    // by this second call without losing bold.
    style->ApplyDefault(&font);
    EXPECT_TRUE(font.IsBold());
    EXPECT_TRUE(font.IsItalic());
    // With both flags false the code is the bare kind, and the count is the 2 focus variants.
    EXPECT_EQ(style->GetCode(), kStyleFocus);
    EXPECT_EQ(style->GetCount(), 2);
}

} // namespace
